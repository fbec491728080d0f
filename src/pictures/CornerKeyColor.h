#pragma once
// The key colour of an icon picture, found in its corners.
#include <QtGlobal>

class QImage;

// The colour (0x00BBGGRR) of the corners (0, 0), (right, 0), (0, bottom) and (right, bottom):
// the top-left one when it equals any other; else the top-right one when it equals the
// bottom-left or the bottom-right one; else the bottom-left one when it equals the bottom-right
// one; else the top-left one. right and bottom are held inside the picture; 0 for a null
// picture.
quint32 CornerKeyColor(const QImage& picture, int right, int bottom);
