#pragma once
// What the picture and animation tables need of the project they belong to: the folders of
// the working copy, the screen size and the editor's image gammas. The project object fills
// one for each call; tests fill their own.
#include <QString>

struct ResourceContext {
    QString iconsFolder;          // "Resource/Icons/" of the working copy
    QString backgroundsFolder;    // "Resource/Background Images/"
    QString animationsFolder;     // "Resource/Animations/"
    QString animationTempFolder;  // "Resource/Animation_temp/"
    QString outputFolder;         // the module output folder "Output/QPNL/"
    int screenWidth = 0;
    int screenHeight = 0;
    float gammaRed = 1.0f;
    float gammaGreen = 1.0f;
    float gammaBlue = 1.0f;
};
