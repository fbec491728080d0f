/*
 * Tests ZoomRect, which scales each edge of a PixelRect by a zoom factor, and UnzoomRect, which
 * divides by it. Halves round away from zero in both directions and the arithmetic is single
 * precision. A factor of 1 returns the rectangle unchanged, and extreme page rectangles keep their
 * edges inside the int range.
 */
#include <gtest/gtest.h>

#include "editor/Zoom.h"

namespace {

TEST(Zoom, RoundsHalfAwayFromZeroBothWays)
{
    struct Case {
        float factor;
        PixelRect page;
        PixelRect canvas;
    };
    const Case cases[] = {
        {1.5f, {1, 1, 3, 3}, {2, 2, 5, 5}},           // 1.5 and 4.5 round up
        {1.5f, {-1, -3, 0, 2}, {-2, -5, 0, 3}},       // negatives round away from zero
        {0.25f, {4, 4, 8, 8}, {1, 1, 2, 2}},
        {2.0f, {0, 10, 400, 240}, {0, 20, 800, 480}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomRect(c.page, c.factor), c.canvas) << c.factor;
        // Each case also goes back the other way: 5 / 1.5 = 3.33 rounds to 3 and -5 / 1.5 = -3.33
        // rounds to -3, so every canvas rectangle unzooms to its page rectangle.
        EXPECT_EQ(UnzoomRect(c.canvas, c.factor), c.page) << c.factor;
    }
}

TEST(Zoom, UnzoomAtAQuarterAndIdentityAtOne)
{
    EXPECT_EQ(UnzoomRect({1, 1, 2, 2}, 0.25f), (PixelRect{4, 4, 8, 8}));
    const PixelRect odd{-7, 3, 123456789, 2147483647};
    EXPECT_EQ(ZoomRect(odd, 1.0f), odd);
    EXPECT_EQ(UnzoomRect(odd, 1.0f), odd);
}

TEST(Zoom, ComputesInSinglePrecision)
{
    // 1118483 x 1.5 = 1677724.5 rounds to 1677725 exactly, but single precision
    // (x 10 + 5) / 10 lands on 1677724.
    EXPECT_EQ(ZoomRect({1118483, 0, 0, 0}, 1.5f).left, 1677724);
    // 1258291 / 0.75 = 1677721.33 gives 1677722 in single precision.
    EXPECT_EQ(UnzoomRect({1258291, 0, 0, 0}, 0.75f).left, 1677722);
}

TEST(Zoom, SaturatesRectanglesOfDamagedPages)
{
    const PixelRect huge{-2147483647 - 1, 0, 2147483647, 0};
    const PixelRect zoomed = ZoomRect(huge, 3.0f);
    EXPECT_EQ(zoomed.left, -2147483647 - 1);
    EXPECT_GT(zoomed.right, 2147483000);
}

} // namespace
