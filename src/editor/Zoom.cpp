#include "editor/Zoom.h"

#include <algorithm>
#include <climits>

namespace {

// Rounds half away from zero the way the editor always has: (v x 10 +/- 5) / 10, truncated,
// all in float. Values beyond the int range (only a damaged page holds such rectangles)
// saturate instead of overflowing.
int RoundScaled(float scaled)
{
    float rounded = 0.0f;
    if (scaled > 0.0f)
        rounded = (scaled * 10.0f + 5.0f) / 10.0f;
    else if (scaled < 0.0f)
        rounded = (scaled * 10.0f - 5.0f) / 10.0f;
    constexpr float kLow = float(INT_MIN);
    constexpr float kHigh = 2147483520.0f; // the largest float below 2^31
    return int(std::clamp(rounded, kLow, kHigh));
}

template <class Scale>
PixelRect ScaleRect(const PixelRect& r, Scale scale)
{
    return {RoundScaled(scale(r.left)), RoundScaled(scale(r.top)), RoundScaled(scale(r.right)),
            RoundScaled(scale(r.bottom))};
}

} // namespace

PixelRect ZoomRect(const PixelRect& pageRect, float factor)
{
    if (factor == 1.0f)
        return pageRect;
    return ScaleRect(pageRect, [factor](int v) { return float(v) * factor; });
}

PixelRect UnzoomRect(const PixelRect& canvasRect, float factor)
{
    if (factor == 1.0f)
        return canvasRect;
    return ScaleRect(canvasRect, [factor](int v) { return float(v) / factor; });
}
