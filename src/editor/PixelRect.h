#pragma once
// A rectangle in whole pixels as pages and elements keep it: left and top inside, right and
// bottom outside (the width is right - left).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
