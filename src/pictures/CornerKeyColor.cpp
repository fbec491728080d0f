/*
 * Picks an icon's key colour by a match among its four corner pixels, preferring the top-left one,
 * and returns it packed as 0x00BBGGRR.
 */
#include "pictures/CornerKeyColor.h"

#include <QImage>

#include <algorithm>

quint32 CornerKeyColor(const QImage& picture, int right, int bottom)
{
    if (picture.isNull())
        return 0;
    right = std::clamp(right, 0, picture.width() - 1);
    bottom = std::clamp(bottom, 0, picture.height() - 1);
    const QRgb topLeft = picture.pixel(0, 0);
    const QRgb topRight = picture.pixel(right, 0);
    const QRgb bottomLeft = picture.pixel(0, bottom);
    const QRgb bottomRight = picture.pixel(right, bottom);
    QRgb chosen = topLeft;
    // For example, corners A, B, B, C select B through the second test, and four distinct colours
    // leave the top-left one.
    if (topLeft == topRight || topLeft == bottomLeft || topLeft == bottomRight)
        chosen = topLeft;
    else if (topRight == bottomLeft || topRight == bottomRight)
        chosen = topRight;
    else if (bottomLeft == bottomRight)
        chosen = bottomLeft;
    return quint32(qRed(chosen)) | quint32(qGreen(chosen)) << 8 | quint32(qBlue(chosen)) << 16;
}
