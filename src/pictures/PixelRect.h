#pragma once
#include <QtGlobal>

// A rectangle in whole pixels as pages and elements keep it: left and top inside, right and
// bottom outside (the width is right - left). Files may hold any values, so the width and the
// height are taken in 64 bits.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    qint64 Width() const { return qint64(right) - left; }
    qint64 Height() const { return qint64(bottom) - top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
