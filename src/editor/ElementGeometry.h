#pragma once
// The geometry rules of element input on the page canvas, apart from the widgets: where a
// selected element's handles are, what a handle drag does to the rectangle, which sizes an
// element's content fixes, and how a pop-up window keeps its view of the linked page.
#include <array>

#include "pictures/PixelRect.h"

class CPageElement;

namespace ElementGeometry {

// Tracker hit codes: the eight handles, the middle, nothing.
enum Hit {
    kTopLeft = 0,
    kTopRight = 1,
    kBottomRight = 2,
    kBottomLeft = 3,
    kTop = 4,
    kRight = 5,
    kBottom = 6,
    kLeft = 7,
    kMiddle = 8,
    kNothing = -1,
};

bool MovesLeft(int handle);
bool MovesTop(int handle);
bool MovesRight(int handle);
bool MovesBottom(int handle);

// The handles of a selected element's frame in module pixels, by hit code: squares at the
// corners and the middles of the sides, outside the frame (pageRect shrunk by one).
std::array<PixelRect, 8> SelectionHandles(const PixelRect& pageRect);

// What a press at a canvas point meets of a selected element: one of its handles (zoomed from
// SelectionHandles), its middle (screenRect), or nothing.
int HitTracker(const PixelRect& pageRect, const PixelRect& screenRect, float zoom, int x, int y);
// The same for an element that is not selected: its middle or nothing.
bool Contains(const PixelRect& r, int x, int y);

// The tracker rectangle before a drag: the element window's client rectangle shrunk by one.
PixelRect StartTrackerRect(const PixelRect& screenRect);
// The tracker rectangle after a handle was dragged by (dx, dy): the edges the handle moves
// follow the mouse; normalised unless `allowInverted`.
PixelRect DraggedTrackerRect(const PixelRect& start, int handle, int dx, int dy, bool allowInverted);

// The canvas rectangle a handle drag gives: `tracker` (relative to the element, normalised)
// applied to `current` on the edges the handle moves, clamped to 0 and to the canvas; the
// other edges stay.
PixelRect GetResizeRect(const PixelRect& current, const PixelRect& tracker, int handle, const PixelRect& canvasRect);

// The rectangle a resize may give the element: the element's content keeps the sizes it fixes
// (rectangles in canvas pixels).
PixelRect ConstrainResize(const CPageElement& element, const PixelRect& newRect, const PixelRect& oldRect);

// After a pop-up window's handle resize (`newPageRect`, module pixels; pageRect is still the
// old one): a moved left or top edge shifts the pop position with it, a moved right or bottom
// edge keeps the window's view within the screen.
void AdjustPopPosition(CPageElement& window, const PixelRect& newPageRect, int handle, int screenWidth,
                       int screenHeight);

// Rounds half away from zero, as the centre alignments do.
int RoundHalfAway(double value);

} // namespace ElementGeometry
