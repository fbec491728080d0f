#pragma once
// Drawing routines of the page canvas for pictures and progress bars. They draw into an image
// the caller owns, keep nothing between calls and report failure only by their result.
// Colours are editor colour words (0x00BBGGRR).
#include <QString>
#include <QtGlobal>

#include "pictures/PixelRect.h"

class QImage;

// What a Progress Bar preview draws. The page colour and picture come along with the element
// but the bar does not use them; the bar's size is the element rectangle's.
struct DrawProgressBarRecord {
    int maximum = 0;
    int minimum = 0;
    int value = 0;
    int stepWidth = 0;
    int gapWidth = 0;
    int mode = 0; // 0-3 colour, 4-7 icon, 8-11 tiled icon: left to right, right to left, down, up
    quint32 color1 = 0;
    quint32 color2 = 0;
    quint32 gapColor = 0;
    quint32 pageColor = 0;
    PixelRect elementRect;
    QString pageBackgroundPath;
    QString iconPath;
};

// Draws the bar at its value into the area [left, right) x [top, bottom) of the target (the
// canvas passes 0, 0, element width, element height): 0 for a null target, else 1.
int DrawProgressBar(QImage* target, const DrawProgressBarRecord& record, int left, int top, int right, int bottom);

// Columns left to right - 1, each from top to bottom - 1, in the blend from a to b; column i of
// N = right - left takes step i.
void FillGradientColumns(QImage& target, int left, int top, int right, int bottom, quint32 a, quint32 b);
// Rows 0 to height - 1, each width pixels from x 0, in the blend from a to b; row i of N = height
// takes step i.
void FillGradientRows(QImage& target, int width, int height, quint32 a, quint32 b);
// Step i of n of the blend from a to b: a + (b - a) * i / n per channel, truncated toward zero.
quint32 BlendStep(quint32 a, quint32 b, int i, int n);

// A picture file at (x, 0) of the target in its own size: 0 when the file does not exist or is
// not a picture, else 1.
int DrawImageFile(QImage* target, const QString& path, int x);
