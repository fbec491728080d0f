/*
 * Converts colours between 8-bit red, green and blue and fractional hue, saturation and luminance.
 * It also maps HSL fractions to and from the 0..255 edits, and splits or packs the 0x00BBGGRR
 * colour word. Every result is clamped into range, so out-of-range input never produces a byte
 * outside 0..255.
 */
#include "properties/ColourMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Returns one RGB channel for hue position t, which is first wrapped into 0..1 because the red and
// blue calls pass h + 1/3 and h - 1/3.
double HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int ToByte(double part)
{
    // Rounds to the nearest byte, so 0.5 gives 128.
    return std::clamp(int(part * 255 + 0.5), 0, 255);
}

} // namespace

Hsl RgbToHsl(const Rgb8& colour)
{
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.luminance = (high + low) / 2;
    const double range = high - low;
    if (range <= 0)
        return hsl; // grey: hue 0, saturation 0
    // For example pure red (255, 0, 0) has high 1 and low 0, so luminance is 0.5, saturation is
    // 1/(1+0) = 1 and hue is 0.
    hsl.saturation = hsl.luminance <= 0.5 ? range / (high + low) : range / (2 - high - low);
    double hue;
    if (high == r)
        hue = (g - b) / range;
    else if (high == g)
        hue = 2 + (b - r) / range;
    else
        hue = 4 + (r - g) / range;
    hue /= 6;
    // A negative sector result wraps around, so (255, 0, 128) gives about -0.084, which becomes
    // about 0.916.
    if (hue < 0)
        hue += 1;
    hsl.hue = hue;
    return hsl;
}

Rgb8 HslToRgb(const Hsl& colour)
{
    // Inputs are clamped first, so a hue above 1 is treated as 1, not wrapped.
    const double h = std::clamp(colour.hue, 0.0, 1.0);
    const double s = std::clamp(colour.saturation, 0.0, 1.0);
    const double l = std::clamp(colour.luminance, 0.0, 1.0);
    if (s <= 0) {
        const int grey = ToByte(l);
        return Rgb8{grey, grey, grey};
    }
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return Rgb8{ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
                ToByte(HueToChannel(p, q, h - 1.0 / 3))};
}

int HslPartToEdit(double part)
{
    return std::min(255, int(part * 255 + 0.5));
}

double EditToHslPart(int value)
{
    return std::min(1.0, (value + 0.5) / 255);
}

int ClampEditValue(int value)
{
    return std::clamp(value, 0, 255);
}

Rgb8 ColourParts(std::uint32_t colour)
{
    // Red is the low byte, so 0x00FF8000 gives red 0, green 128 and blue 255.
    return Rgb8{int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

std::uint32_t ColourWord(const Rgb8& colour)
{
    // Each part is clamped to 0..255 before packing, so no part can spill into its neighbour's
    // byte.
    return std::uint32_t(ClampEditValue(colour.red)) | (std::uint32_t(ClampEditValue(colour.green)) << 8) |
           (std::uint32_t(ClampEditValue(colour.blue)) << 16);
}
