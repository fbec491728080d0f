#pragma once
// The arithmetic of the layout commands: the edge that Align Left, Right, Top and Bottom move the
// selected elements to, and the centres that Distribute Horizontal and Vertical give them. The
// rectangles are the selected elements' page rectangles (module pixels) in list order.
#include <optional>
#include <vector>

#include "pictures/PixelRect.h"

namespace ElementLayout {

// The element command codes the layout commands deliver (the element moves, keeping its size).
constexpr int kAlignLeft = 258;
constexpr int kAlignTop = 259;
constexpr int kAlignRight = 260;
constexpr int kAlignBottom = 261;
constexpr int kDistributeHorizontal = 263;
constexpr int kDistributeVertical = 264;

// The smallest left or top edge, or the largest right or bottom edge, of the rectangles; none
// without rectangles or for a code that is no alignment.
std::optional<int> AlignmentEdge(int code, const std::vector<PixelRect>& selected);

// One element that distribution moves: its position in the list given, and the centre it gets.
struct CentreMove {
    int index = 0;
    int centre = 0;
    friend bool operator==(const CentreMove&, const CentreMove&) = default;
};

// The horizontal or vertical centre of a rectangle (the half size truncated).
int CentreOf(int code, const PixelRect& rect);

// Equal steps between the centres: sorted by centre, the first and the last stay, the ones
// between go to first + i x step (truncated). Nothing moves with fewer than three rectangles or
// for a code that is no distribution.
std::vector<CentreMove> DistributionTargets(int code, const std::vector<PixelRect>& selected);

} // namespace ElementLayout
