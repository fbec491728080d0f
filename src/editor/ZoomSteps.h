#pragma once
// The arithmetic of the zoom: the slider's positions and factors, a Ctrl+wheel step, the factor a
// page window takes when it becomes active, the scroll position after a zoom and the status-bar
// text. The main window gathers the inputs and applies the results.
#include <QPoint>
#include <QString>

#include <optional>

namespace ZoomSteps {

constexpr float kStep = 0.25f;
constexpr float kSmallest = 0.25f;
constexpr float kLargest = 3.0f;
constexpr int kLastSliderPosition = 11;
constexpr int kSliderPositionOfOne = 3;

// Slider position p (0 to 11) stands for (p + 1) x 0.25.
float FactorOfSliderPosition(int position);
// A factor is shown at trunc(factor x 4 - 1).
int SliderPositionOfFactor(float factor);
// Status pane 3: "     %d%%" with trunc(factor x 100).
QString StatusText(float factor);

// A wheel-zoom request carried out: 1 zooms out, 2 in, by one step. Past 0.25 or 3.0 the factor
// stays at that end and nothing is applied. Any other request changes nothing.
struct WheelStep {
    float factor = 1.0f;
    float previous = 1.0f;
    bool apply = false;
};
WheelStep StepWheel(float factor, float previous, int request);

// The factor of a page window that becomes active: its canvas width over the screen width,
// snapped to k x 0.25 (k = 1 to 12) when strictly within 0.05 of it. None when either width is
// not positive (no project loaded, a window not laid out yet).
std::optional<float> ActivationFactor(int canvasWidth, int screenWidth);

// Where the canvas lies in the scrolled view: the cursor in the view, less the cursor in the
// canvas, plus the scroll position.
QPoint CanvasOffset(const QPoint& cursorInView, const QPoint& cursorInCanvas, const QPoint& scroll);

// What the scroll after a zoom starts from.
struct RescrollInput {
    float factor = 1.0f;
    float previousFactor = 1.0f;
    QPoint scroll;        // the view's scroll position before the zoom
    QPoint cursorOnPage;  // the last cursor position on the page, module pixels
    QPoint canvasOffset;  // CanvasOffset at the zoom
};
// The scroll position after a zoom, so that the page point under the cursor stays near it. A
// slider zoom (the flag, which is cleared) and a factor of 1.0 or less start at the top-left
// corner.
QPoint RescrollPosition(const RescrollInput& in, int& sliderZoom);

} // namespace ZoomSteps
