#pragma once
// The node images of the resource tree: one strip of 41 pictures of 15 x 15 pixels, 24-bit, with
// light grey (0xC0C0C0) as the transparent colour. What each index shows is listed in
// TreeImages.cpp; NodeImageOf (resources/NodeKind.h) gives a node kind's index.
#include <QIcon>
#include <QImage>
#include <QRgb>

constexpr QRgb kTreeImageTransparent = 0xC0C0C0;

// The strip, 41 x 15 pixels wide and 15 high, RGB888.
const QImage& TreeImageStrip();
// The picture of one index (cell index x 15 of the strip) as ARGB32 with the transparent colour
// cleared; a null image for an index outside the strip.
QImage TreeImageCell(int index);
// The icon of one index; null outside the strip.
QIcon TreeIcon(int index);
