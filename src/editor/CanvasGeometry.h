#pragma once
// The geometry rules of the page canvas, kept apart from the widgets: the canvas size at a zoom,
// the rubber band, the frame size, the kind filter's visibility and the status-bar position.
#include <QSize>
#include <QtGlobal>

#include <algorithm>

#include "pictures/PixelRect.h"

namespace CanvasGeometry {

// Element creation needs a band of at least this many canvas pixels each way.
constexpr int kMinBandSize = 10;
// The page frame is this much larger than the screen (module pixels).
constexpr int kFrameExtraWidth = 50;
constexpr int kFrameExtraHeight = 60;

// Left below right, top below bottom.
inline PixelRect Normalised(const PixelRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Whether a normalised band is large enough to create an element on.
inline bool BandCreatesElement(const PixelRect& band)
{
    return band.Width() >= kMinBandSize && band.Height() >= kMinBandSize;
}

// The band the selection tests elements against: 1 pixel wider on the left and top, 2 on the
// right and bottom.
inline PixelRect SelectionBand(const PixelRect& band)
{
    return {band.left - 1, band.top - 1, band.right + 2, band.bottom + 2};
}

// The canvas of a screen at a zoom: right and bottom scaled and truncated.
inline PixelRect CanvasRect(int screenWidth, int screenHeight, float zoom)
{
    return {0, 0, int(float(screenWidth) * zoom), int(float(screenHeight) * zoom)};
}

inline QSize FrameSize(int screenWidth, int screenHeight)
{
    return {screenWidth + kFrameExtraWidth, screenHeight + kFrameExtraHeight};
}

// The status bar's cursor word: x in the high 16 bits, y in the low ones (canvas pixels).
inline qintptr CursorWord(int x, int y)
{
    return qintptr((quint32(x) << 16) | (quint32(y) & 0xFFFF));
}

// Whether the kind filter shows an element of the kind: in showing mode (1) the filter kind and
// "All" (2) show, in hiding mode they hide.
inline bool ShownByKindFilter(int kind, int filterKind, int filterMode)
{
    const bool matches = filterKind == 2 || filterKind == kind;
    return filterMode == 1 ? matches : !matches;
}

} // namespace CanvasGeometry
