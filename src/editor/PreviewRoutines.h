#pragma once
// The preview routines the element drawing hands pictures, progress bars and tachometer dials
// to. They belong with the build's picture code; until they are joined here each answers
// NotBuilt, and the element shows its label box instead. Switching one over is a change of
// its body alone.
#include <QImage>
#include <QRect>
#include <QString>

#include "editor/PixelRect.h"

enum class PreviewResult {
    Drawn,    // the preview is in the target
    Missing,  // a picture it needs does not exist: nothing drawn
    NotBuilt, // the routine is not available yet: the caller draws the label box
};

// A picture file copied at (x, 0) of the target in its own size (animation frames).
PreviewResult DrawPictureFile(QImage& target, const QString& path, int x);

// What a Progress Bar preview draws, in the order the bar renderer takes it.
struct ProgressBarRecord {
    int maximum = 0;
    int minimum = 0;
    int value = 0;
    int stepWidth = 0;
    int gapWidth = 0;
    int direction = 0; // 0 to 7
    quint32 fillColor1 = 0;
    quint32 fillColor2 = 0;
    quint32 gapColor = 0;
    quint32 pageColor = 0;
    PixelRect elementRect;
    QString pageBackgroundPath;
    QString fillPicturePath;
};
PreviewResult DrawProgressBarPreview(QImage& target, const QRect& area, const ProgressBarRecord& record);

// The settings of one tachometer dial frame.
struct TachometerRecord {
    int mode = 0;
    int direction = 4; // 4 clockwise from the start angle, 3 the other way
    quint16 startAngle = 0;
    quint16 endAngle = 0;
    int transparencyEffect = 16; // 16 normal, 17 darken, 18 lighten
    quint16 range = 0;
    quint32 secondKeyColor = 0;
    int width = 0;
    int height = 0;
    int centreX = 0;
    int centreY = 0;
    PixelRect elementRect;
    quint32 pageColor = 0;
    QString pageBackgroundPath;
    quint32 keyColor = 0;
};
// One dial frame at the sweep index; nothing when the index exceeds 359 or a path is empty.
PreviewResult DrawTachometerDial(QImage& target, const TachometerRecord& record, int sweepIndex,
                                 const QString& dialPath, const QString& pointerPath);
