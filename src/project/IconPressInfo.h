#pragma once
#include <QRect>
#include <QString>

// A pressed-look icon that the page compiler generated for a Touch Key during a build.
struct __Icon_Press_Info {
    qint32 iconId = 0;
    QString pictureKey; // the first six characters of the picture's name
    QRect rect;         // the key's rectangle in module pixels
};
