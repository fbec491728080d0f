// Red, green and blue against hue, saturation and luminance, as the colour dialog's edits show
// them.
#include <gtest/gtest.h>

#include "properties/ColourMath.h"

namespace {

// Colours go through RgbToHsl, then HslPartToEdit, into 0..255 edits. Green's hue 85 and blue's
// 170 are a third and two thirds of 255, and yellow's sixth (42.5) rounds to 43.
TEST(ColourMath, ColoursLoadIntoTheEdits)
{
    struct Case {
        Rgb8 rgb;
        int hue, saturation, luminance;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0, 255, 128},   {{0, 255, 0}, 85, 255, 128}, {{0, 0, 255}, 170, 255, 128},
        {{255, 255, 255}, 0, 0, 255}, {{0, 0, 0}, 0, 0, 0},        {{128, 128, 128}, 0, 0, 128},
        {{255, 255, 0}, 43, 255, 128},
    };
    for (const Case& c : cases) {
        const Hsl hsl = RgbToHsl(c.rgb);
        EXPECT_EQ(HslPartToEdit(hsl.hue), c.hue) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
        EXPECT_EQ(HslPartToEdit(hsl.saturation), c.saturation) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
        EXPECT_EQ(HslPartToEdit(hsl.luminance), c.luminance) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
    }
}

TEST(ColourMath, EditsGiveColoursBack)
{
    struct Case {
        int hue, saturation, luminance;
        Rgb8 rgb;
    };
    const Case cases[] = {
        {0, 255, 127, {255, 3, 0}},   {85, 255, 127, {0, 255, 3}},  {170, 255, 127, {3, 0, 255}},
        {0, 0, 255, {255, 255, 255}}, {200, 0, 127, {128, 127, 128}}, {40, 128, 64, {97, 94, 32}},
    };
    for (const Case& c : cases) {
        const Rgb8 rgb = HslToRgb(Hsl{EditToHslPart(c.hue), EditToHslPart(c.saturation), EditToHslPart(c.luminance)});
        EXPECT_EQ(rgb.red, c.rgb.red) << c.hue << "," << c.saturation << "," << c.luminance;
        EXPECT_EQ(rgb.green, c.rgb.green) << c.hue << "," << c.saturation << "," << c.luminance;
        EXPECT_EQ(rgb.blue, c.rgb.blue) << c.hue << "," << c.saturation << "," << c.luminance;
    }
    // Every colour survives the way through HSL.
    for (int red = 0; red < 256; red += 17)
        for (int green = 0; green < 256; green += 51)
            for (int blue = 0; blue < 256; blue += 85) {
                const Rgb8 back = HslToRgb(RgbToHsl(Rgb8{red, green, blue}));
                EXPECT_EQ(ColourWord(back), ColourWord(Rgb8{red, green, blue}));
            }
}

TEST(ColourMath, PartsAreClamped)
{
    EXPECT_EQ(HslPartToEdit(1.0), 255);
    // 0.999 times 255 is 254.7, which rounds to 255, the same as 1.0.
    EXPECT_EQ(HslPartToEdit(0.999), 255);
    // 255.5/255 would pass 1.0, so the top edit is clamped to exactly 1.0.
    EXPECT_DOUBLE_EQ(EditToHslPart(255), 1.0);
    EXPECT_DOUBLE_EQ(EditToHslPart(0), 0.5 / 255);
    EXPECT_EQ(ClampEditValue(300), 255);
    EXPECT_EQ(ClampEditValue(-4), 0);
    // Red sits in the low byte of the word, and 300 is clamped to 0xFF.
    EXPECT_EQ(ColourWord(Rgb8{300, 0, 0}), 0xFFu);
    // ColourParts and ColourWord undo each other for any packed colour.
    EXPECT_EQ(ColourWord(ColourParts(0x123456)), 0x123456u);
}

} // namespace
