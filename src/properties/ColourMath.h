#pragma once
// Red, green and blue against hue, saturation and luminance, as the colour dialog's edits and
// pickers use them. HSL parts are fractions in [0, 1]; grey has hue 0 and saturation 0.
#include <cstdint>

struct Hsl {
    double hue = 0;
    double saturation = 0;
    double luminance = 0;
};

struct Rgb8 {
    int red = 0;
    int green = 0;
    int blue = 0;
};

Hsl RgbToHsl(const Rgb8& colour);
Rgb8 HslToRgb(const Hsl& colour);

// An HSL part as the 0..255 edits show it: value * 255 + 0.5, truncated, at most 255.
int HslPartToEdit(double part);
// An edit's value as an HSL part: (value + 0.5) / 255, at most 1.
double EditToHslPart(int value);
// An edit's value kept to 0..255.
int ClampEditValue(int value);

// A colour word (0x00BBGGRR) and its parts.
Rgb8 ColourParts(std::uint32_t colour);
std::uint32_t ColourWord(const Rgb8& colour);
