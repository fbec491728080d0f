/*
 * Turns slider positions, wheel requests, window widths and cursor positions into zoom factors,
 * status text and scroll positions, with no widgets involved. The slider functions and StepWheel
 * share the 0.25 grid of kStep. RescrollPosition starts from a CanvasOffset taken at the zoom and
 * the factor before it.
 */
#include "editor/ZoomSteps.h"

namespace ZoomSteps {

float FactorOfSliderPosition(int position)
{
    // Position 3 (kSliderPositionOfOne) gives 1.0; position 11 (kLastSliderPosition) gives 3.0,
    // which is kLargest.
    return float(position + 1) * kStep;
}

int SliderPositionOfFactor(float factor)
{
    // On the grid this undoes FactorOfSliderPosition: 1.0 gives 3. Off the grid it truncates, so
    // 1.2 gives 3.8 and lands on 3 as well.
    return int(factor * 4.0f - 1.0f);
}

QString StatusText(float factor)
{
    // 0.75 shows as 75; any fraction of a percent is cut off, not rounded.
    return QString::asprintf("     %d%%", int(factor * 100.0f));
}

WheelStep StepWheel(float factor, float previous, int request)
{
    // The inputs are returned as they are for any request but 1 or 2.
    WheelStep step{factor, previous, false};
    if (request == 1) {
        // previous takes the current factor even when the step is refused.
        step.previous = factor;
        step.factor = factor - kStep;
        // From 0.5 zooming out gives 0.25, which still applies; from 0.25 it gives 0, so apply is
        // false and the factor is pinned at 0.25.
        step.apply = step.factor >= kSmallest;
        if (!step.apply)
            step.factor = kSmallest;
    } else if (request == 2) {
        step.previous = factor;
        step.factor = factor + kStep;
        step.apply = step.factor <= kLargest;
        if (!step.apply)
            step.factor = kLargest;
    }
    return step;
}

std::optional<float> ActivationFactor(int canvasWidth, int screenWidth)
{
    if (canvasWidth <= 0 || screenWidth <= 0)
        return std::nullopt;
    // A canvas 960 wide on an 800-wide screen gives r = 1.2, within 0.05 of 1.25, so 1.25 is
    // returned; 1.1 lies 0.1 from 1.0 and 0.15 from 1.25 and comes back as 1.1.
    const float r = float(canvasWidth) / float(screenWidth);
    for (int k = 1; k <= 12; ++k) {
        const float grid = float(k) * kStep;
        if (r > grid - 0.05f && r < grid + 0.05f)
            return grid;
    }
    // A ratio off every window is returned unsnapped, so it may lie outside kSmallest to kLargest.
    return r;
}

QPoint CanvasOffset(const QPoint& cursorInView, const QPoint& cursorInCanvas, const QPoint& scroll)
{
    return cursorInView - cursorInCanvas + scroll;
}

namespace {

// One axis: trunc((x - trunc(x / r - scroll / f)) x f) - offset.
int RescrollAxis(int cursor, int scroll, int offset, float factor, float ratio)
{
    // Cursor 100, scroll 50, zooming from 1.0 to 2.0 (ratio 2): pageStart = 50 - 25 = 25, and the
    // axis scrolls to (100 - 25) x 2 = 150, less the canvas offset.
    const int pageStart = int(float(cursor) / ratio - float(scroll) / factor);
    return int(float(cursor - pageStart) * factor) - offset;
}

} // namespace

QPoint RescrollPosition(const RescrollInput& in, int& sliderZoom)
{
    // The flag is consumed, so only the first rescroll after a slider zoom goes to the corner.
    if (sliderZoom) {
        sliderZoom = 0;
        return {0, 0};
    }
    // A NaN factor also fails this test and goes to the corner.
    if (!(in.factor > 1.0f))
        return {0, 0};
    const float ratio = in.factor / in.previousFactor;
    return {RescrollAxis(in.cursorOnPage.x(), in.scroll.x(), in.canvasOffset.x(), in.factor, ratio),
            RescrollAxis(in.cursorOnPage.y(), in.scroll.y(), in.canvasOffset.y(), in.factor, ratio)};
}

} // namespace ZoomSteps
