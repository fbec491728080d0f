#pragma once
// The preview routines the element drawing hands pictures, progress bars and tachometer dials
// to: the build's picture code, answered as what the element shows.
#include <QImage>
#include <QRect>
#include <QString>

#include "pictures/PreviewDrawing.h"
#include "pictures/TachometerMaker.h"

enum class PreviewResult {
    Drawn,    // the preview is in the target
    Missing,  // a picture it needs does not exist: nothing drawn
    NotBuilt, // the routine is not available: the caller draws the label box
};

// A picture file copied at (x, 0) of the target in its own size (animation frames).
PreviewResult DrawPictureFile(QImage& target, const QString& path, int x);

// The Progress Bar at its value within the area of the target.
PreviewResult DrawProgressBarPreview(QImage& target, const QRect& area, const DrawProgressBarRecord& record);

// One dial frame at the sweep index; nothing when the index exceeds 359 or a path is empty.
PreviewResult DrawTachometerDial(QImage& target, TachometerSweepInfo& settings, int sweepIndex,
                                 const QString& dialPath, const QString& pointerPath);
