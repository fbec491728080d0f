#include <gtest/gtest.h>

#include "editor/ZoomSteps.h"

namespace {

using namespace ZoomSteps;

TEST(ZoomSteps, SliderPositionsAndFactorsMapBothWays)
{
    for (int p = 0; p <= kLastSliderPosition; ++p) {
        const float factor = FactorOfSliderPosition(p);
        EXPECT_FLOAT_EQ(factor, float(p + 1) * 0.25f) << p;
        EXPECT_EQ(SliderPositionOfFactor(factor), p) << p;
    }
    EXPECT_EQ(SliderPositionOfFactor(1.375f), 4); // 4.5 truncated
    EXPECT_EQ(SliderPositionOfFactor(1.2f), 3);
    EXPECT_EQ(StatusText(FactorOfSliderPosition(3)), QStringLiteral("     100%"));
    EXPECT_EQ(StatusText(FactorOfSliderPosition(11)), QStringLiteral("     300%"));
    EXPECT_EQ(StatusText(FactorOfSliderPosition(0)), QStringLiteral("     25%"));
    EXPECT_EQ(StatusText(1.375f), QStringLiteral("     137%"));
}

TEST(ZoomSteps, WheelStepsAQuarterAndStopsAtBothEnds)
{
    const struct {
        float factor;
        int request;
        float expected;
        bool apply;
    } cases[] = {
        {1.0f, 1, 0.75f, true},  {1.0f, 2, 1.25f, true},  {0.5f, 1, 0.25f, true},
        {0.25f, 1, 0.25f, false}, // out at the smallest stays
        {2.75f, 2, 3.0f, true},
        {3.0f, 2, 3.0f, false},   // in at the largest stays
        {1.375f, 2, 1.625f, true}, // a factor off the grid steps from where it is
        {0.3f, 1, 0.25f, false},
    };
    for (const auto& c : cases) {
        const WheelStep step = StepWheel(c.factor, 0.5f, c.request);
        EXPECT_FLOAT_EQ(step.factor, c.expected) << c.factor << " " << c.request;
        EXPECT_FLOAT_EQ(step.previous, c.factor) << c.factor << " " << c.request;
        EXPECT_EQ(step.apply, c.apply) << c.factor << " " << c.request;
    }
    const WheelStep none = StepWheel(1.5f, 0.5f, 0);
    EXPECT_FLOAT_EQ(none.factor, 1.5f);
    EXPECT_FLOAT_EQ(none.previous, 0.5f);
    EXPECT_FALSE(none.apply);
}

TEST(ZoomSteps, ActivationSnapsNearQuarterSteps)
{
    const struct {
        int canvas;
        int screen;
        float factor;
        int slider;
        const char* status;
    } cases[] = {
        {1016, 800, 1.25f, 4, "     125%"},  // 1.27 snaps
        {1100, 800, 1.375f, 4, "     137%"},  // 1.375 stays
        {800, 800, 1.0f, 3, "     100%"},
        {760, 800, 0.95f, 2, "     95%"},    // exactly 0.05 off 1.0 stays
        {2392, 800, 3.0f, 11, "     300%"},  // 2.99 snaps
        {4000, 800, 5.0f, 19, "     500%"},  // beyond the grid stays
        {100, 800, 0.125f, 0, "     12%"},   // trunc(-0.5) is 0
    };
    for (const auto& c : cases) {
        const std::optional<float> factor = ActivationFactor(c.canvas, c.screen);
        ASSERT_TRUE(factor) << c.canvas;
        EXPECT_FLOAT_EQ(*factor, c.factor) << c.canvas;
        EXPECT_EQ(SliderPositionOfFactor(*factor), c.slider) << c.canvas;
        EXPECT_EQ(StatusText(*factor), QString::fromLatin1(c.status)) << c.canvas;
    }
    EXPECT_EQ(ActivationFactor(800, 0), std::nullopt);  // no project loaded
    EXPECT_EQ(ActivationFactor(0, 800), std::nullopt);  // a window not laid out yet
    EXPECT_EQ(ActivationFactor(-5, 800), std::nullopt);
}

TEST(ZoomSteps, RescrollKeepsThePointUnderTheCursor)
{
    // 1.0 to 2.0 with the view scrolled to (100, 50), the cursor on the page at (300, 200) and
    // the canvas 10 and 20 pixels into the view:
    // x: trunc((300 - trunc(300 / 2 - 100 / 2)) x 2) - 10 = (300 - 100) x 2 - 10 = 390
    // y: trunc((200 - trunc(200 / 2 - 50 / 2)) x 2) - 20 = (200 - 75) x 2 - 20 = 230
    RescrollInput in;
    in.factor = 2.0f;
    in.previousFactor = 1.0f;
    in.scroll = {100, 50};
    in.cursorOnPage = {300, 200};
    in.canvasOffset = {10, 20};
    int sliderZoom = 0;
    EXPECT_EQ(RescrollPosition(in, sliderZoom), QPoint(390, 230));
    EXPECT_EQ(sliderZoom, 0);

    // 2.0 to 2.25, scrolled to (7, 3), cursor (33, 11), no offset:
    // x: trunc((33 - trunc(33 / 1.125 - 7 / 2.25)) x 2.25) = trunc((33 - trunc(26.22)) x 2.25) = 15
    // y: trunc((11 - trunc(9.78 - 1.33)) x 2.25) = trunc(3 x 2.25) = 6
    in = {};
    in.factor = 2.25f;
    in.previousFactor = 2.0f;
    in.scroll = {7, 3};
    in.cursorOnPage = {33, 11};
    EXPECT_EQ(RescrollPosition(in, sliderZoom), QPoint(15, 6));

    // A slider zoom and factors of 1.0 or less start at the top-left corner.
    in.factor = 2.0f;
    sliderZoom = 1;
    EXPECT_EQ(RescrollPosition(in, sliderZoom), QPoint(0, 0));
    EXPECT_EQ(sliderZoom, 0);
    for (float f : {1.0f, 0.75f, 0.25f}) {
        in.factor = f;
        EXPECT_EQ(RescrollPosition(in, sliderZoom), QPoint(0, 0)) << f;
    }

    EXPECT_EQ(CanvasOffset({120, 90}, {40, 30}, {15, 5}), QPoint(95, 65));
}

} // namespace
