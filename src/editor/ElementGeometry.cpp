/*
 * Turns mouse input on the page canvas into element rectangles. SelectionHandles places eight
 * handle squares around a selected frame, and HitTracker maps a press to a handle code, the middle
 * or nothing. The handle code then decides, through the Moves predicates, which edges
 * DraggedTrackerRect and GetResizeRect change. ConstrainResize afterwards pulls back sizes that an
 * element's picture or VP fixes, and AdjustPopPosition shifts a pop-up window's stored position to
 * follow a handle drag. The functions hold no state; the caller carries the tracker rectangle from
 * StartTrackerRect through the drag into GetResizeRect.
 */
#include "editor/ElementGeometry.h"

#include <algorithm>
#include <cmath>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/Saturating.h"
#include "project/NoReference.h"

namespace ElementGeometry {

namespace {

constexpr int kHandleSize = 5; // module pixels, as the frame is drawn

// An element has a picture when iconName holds anything other than kNoReference; ConstrainResize
// uses this to decide whether the picture fixes the size.
bool HasPicture(const CPageElement& e)
{
    return e.iconName != kNoReference;
}

bool HasVp(const CPageElement& e)
{
    return e.vpName != kNoReference;
}

// The old extent on one axis with the new one's position (moves only).
void KeepSpan(int& low, int& high, int oldLow, int oldHigh)
{
    low = oldLow;
    high = oldHigh;
}

} // namespace

// Each predicate matches both corners and the side on its edge; kMiddle (8) and kNothing (-1)
// match none of the four, so they change no edge.
bool MovesLeft(int h)
{
    return h == kTopLeft || h == kBottomLeft || h == kLeft;
}
bool MovesTop(int h)
{
    return h == kTopLeft || h == kTopRight || h == kTop;
}
bool MovesRight(int h)
{
    return h == kTopRight || h == kBottomRight || h == kRight;
}
bool MovesBottom(int h)
{
    return h == kBottomRight || h == kBottomLeft || h == kBottom;
}

std::array<PixelRect, 8> SelectionHandles(const PixelRect& r)
{
    // The frame in inclusive coordinates, as it is drawn.
    const int left = r.left + 1;
    const int top = r.top + 1;
    // Right and bottom drop by 2, one for the exclusive edge and one for the inset frame: the rect
    // {10, 20, 50, 60} gives a frame from 11 to 48 across and 21 to 58 down.
    const int right = r.right - 2;
    const int bottom = r.bottom - 2;
    const int s = kHandleSize;
    // Columns sit just outside the left edge, at the frame centre, and just outside the right
    // edge; for the frame above with s = 5 they start at 6, 27 and 49, and the rows at 16, 37 and
    // 59.
    const int xs[] = {left - s, (left + right) / 2 - s / 2, right + 1};
    const int ys[] = {top - s, (top + bottom) / 2 - s / 2, bottom + 1};
    const auto square = [](int x, int y) { return PixelRect{x, y, x + s, y + s}; };
    // Entries follow Hit codes 0 to 7: corners clockwise from top left, then the side middles top,
    // right, bottom, left. This lets HitTracker return the array index as the handle code.
    return {square(xs[0], ys[0]), square(xs[2], ys[0]), square(xs[2], ys[2]), square(xs[0], ys[2]),
            square(xs[1], ys[0]), square(xs[2], ys[1]), square(xs[1], ys[2]), square(xs[0], ys[1])};
}

bool Contains(const PixelRect& r, int x, int y)
{
    // Half-open: a point on r.right or r.bottom counts as outside.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int HitTracker(const PixelRect& pageRect, const PixelRect& screenRect, float zoom, int x, int y)
{
    // Handles are built from the unzoomed pageRect and zoomed one by one, so they line up with the
    // canvas at any zoom; the middle test uses screenRect as given.
    const auto handles = SelectionHandles(pageRect);
    // Handles are tested in code order and the first hit wins, so on a tiny element a corner beats
    // an overlapping side middle.
    for (int h = 0; h < 8; ++h)
        if (Contains(ZoomRect(handles[size_t(h)], zoom), x, y))
            return h;
    // A press on a handle square that lies outside screenRect still returns the handle, because
    // the handles are tested first.
    return Contains(screenRect, x, y) ? kMiddle : kNothing;
}

PixelRect StartTrackerRect(const PixelRect& screenRect)
{
    // Client coordinates start at 0, so a 40 x 30 window gives {1, 1, 39, 29}.
    return {1, 1, SaturateToInt(screenRect.Width() - 1), SaturateToInt(screenRect.Height() - 1)};
}

PixelRect DraggedTrackerRect(const PixelRect& start, int handle, int dx, int dy, bool allowInverted)
{
    PixelRect t = start;
    if (MovesLeft(handle))
        t.left += dx;
    if (MovesRight(handle))
        t.right += dx;
    if (MovesTop(handle))
        t.top += dy;
    if (MovesBottom(handle))
        t.bottom += dy;
    // Normalising only raises right and bottom. Dragging the left handle by 50 from {1, 1, 39, 29}
    // gives left 51, and right is lifted to 51, a zero-width rectangle rather than swapped edges.
    if (!allowInverted) {
        t.right = std::max(t.right, t.left);
        t.bottom = std::max(t.bottom, t.top);
    }
    return t;
}

PixelRect GetResizeRect(const PixelRect& c, const PixelRect& tracker, int handle, const PixelRect& canvasRect)
{
    // Min and max make an inverted tracker usable: {39, 29, 1, 1} reads as {1, 1, 39, 29}.
    const PixelRect t{std::min(tracker.left, tracker.right), std::min(tracker.top, tracker.bottom),
                      std::max(tracker.left, tracker.right), std::max(tracker.top, tracker.bottom)};
    PixelRect r = c;
    // Tracker coordinates are relative to the element, so each moved edge is c.left or c.top plus
    // a tracker edge; left and top stop at 0, right and bottom at the canvas.
    if (MovesLeft(handle))
        r.left = std::max(0, c.left + t.left);
    if (MovesTop(handle))
        r.top = std::max(0, c.top + t.top);
    if (MovesRight(handle))
        r.right = std::min(canvasRect.right, c.left + t.right);
    if (MovesBottom(handle)) {
        // The bottom side handle uses the tracker's height instead of its bottom. For c.top 100
        // and a tracker from top 1 to bottom 60, kBottom gives 100 + 59 = 159, while kBottomRight
        // gives 160.
        const int bottom = handle == kBottom ? c.top + (t.bottom - t.top) : c.top + t.bottom;
        r.bottom = std::min(canvasRect.bottom, bottom);
    }
    return r;
}

PixelRect ConstrainResize(const CPageElement& e, const PixelRect& newRect, const PixelRect& oldRect)
{
    using namespace ElementKind;
    PixelRect r = newRect;
    // Sizes are compared rather than edges, so a pure move passes unchanged through every case
    // except kQrCode.
    const bool widthChanged = newRect.Width() != oldRect.Width();
    const bool heightChanged = newRect.Height() != oldRect.Height();
    switch (e.kind) {
    case kTouchKey:
        // A touch key with option 2 and a picture takes the new position but keeps its old size: a
        // drag from 40 x 20 to a rect at (5, 5) yields {5, 5, 45, 25}.
        if (e.option == 2 && HasPicture(e))
            r = {newRect.left, newRect.top, SaturatingAdd(newRect.left, oldRect.Width()),
                 SaturatingAdd(newRect.top, oldRect.Height())};
        break;
    case kAnimation:
    case kStaticIcon:
    case kIndexedIcon:
    case kTachometer:
        // For these kinds a picture fixes both sizes, so any size change restores the whole old
        // rectangle, position included.
        if (HasPicture(e) && (widthChanged || heightChanged))
            r = oldRect;
        break;
    case kQrCode:
        // A QR code's rectangle is never changed here; the result is always oldRect.
        r = oldRect;
        break;
    case kBitmap:
        if (HasVp(e) && (widthChanged || heightChanged))
            r = oldRect;
        break;
    case kGraph:
        // A graph with a VP has only its width fixed; a change of height alone passes.
        if (HasVp(e) && widthChanged)
            r = oldRect;
        break;
    case kProgressBar:
        if (!HasPicture(e))
            break;
        // Modes 4 and 5 keep the old vertical span and modes 6 and 7 the old horizontal span;
        // other modes, and bars without a picture, resize freely.
        if ((e.mode == 4 || e.mode == 5) && heightChanged)
            KeepSpan(r.top, r.bottom, oldRect.top, oldRect.bottom);
        if ((e.mode == 6 || e.mode == 7) && widthChanged)
            KeepSpan(r.left, r.right, oldRect.left, oldRect.right);
        break;
    case kDecimalIcon:
        // A decimal icon with a picture keeps its old vertical span on a height change, while its
        // width stays free.
        if (HasPicture(e) && heightChanged)
            KeepSpan(r.top, r.bottom, oldRect.top, oldRect.bottom);
        break;
    default:
        break;
    }
    return r;
}

void AdjustPopPosition(CPageElement& w, const PixelRect& rect, int handle, int screenWidth, int screenHeight)
{
    // A moved left edge shifts maxValue by the same delta, never below 0: pageRect.left 50 moved
    // to 40 with maxValue 100 gives 90. This needs pageRect to still hold the old rectangle.
    if (MovesLeft(handle))
        w.maxValue = std::max(0, w.maxValue + (rect.left - w.pageRect.left));
    if (MovesTop(handle))
        w.minValue = std::max(0, w.minValue + (rect.top - w.pageRect.top));
    // A moved right edge pulls maxValue back so that maxValue plus the new width fits the screen:
    // screen 320, width 100 and maxValue 250 give 220.
    if (MovesRight(handle) && w.maxValue + rect.Width() > screenWidth)
        w.maxValue = screenWidth - rect.Width();
    if (MovesBottom(handle) && w.minValue + rect.Height() > screenHeight)
        w.minValue = screenHeight - rect.Height();
}

int RoundHalfAway(double value)
{
    // For example, 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
    return int(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

} // namespace ElementGeometry
