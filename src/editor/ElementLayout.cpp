/*
 * Computes layout targets from a list of page rectangles without touching any element.
 * AlignmentEdge picks the extreme edge for an alignment code, and DistributionTargets sorts the
 * centres from CentreOf and spaces the inner ones evenly. Callers apply the returned edge or
 * centres themselves, using the list positions that the results carry.
 */
#include "editor/ElementLayout.h"

#include <algorithm>
#include <utility>

namespace ElementLayout {

std::optional<int> AlignmentEdge(int code, const std::vector<PixelRect>& selected)
{
    // Empty input returns before min_element or max_element, which need a non-empty range.
    if (selected.empty())
        return std::nullopt;
    auto edges = [&](auto edgeOf) {
        std::vector<int> values;
        values.reserve(selected.size());
        for (const PixelRect& r : selected)
            values.push_back(edgeOf(r));
        return values;
    };
    // Left and top align to the smallest value, right and bottom to the largest: lefts 30, 10 and
    // 20 give 10.
    switch (code) {
    case kAlignLeft: {
        const auto v = edges([](const PixelRect& r) { return r.left; });
        return *std::min_element(v.begin(), v.end());
    }
    case kAlignTop: {
        const auto v = edges([](const PixelRect& r) { return r.top; });
        return *std::min_element(v.begin(), v.end());
    }
    case kAlignRight: {
        const auto v = edges([](const PixelRect& r) { return r.right; });
        return *std::max_element(v.begin(), v.end());
    }
    case kAlignBottom: {
        const auto v = edges([](const PixelRect& r) { return r.bottom; });
        return *std::max_element(v.begin(), v.end());
    }
    default:
        return std::nullopt;
    }
}

int CentreOf(int code, const PixelRect& rect)
{
    // Any code other than kDistributeVertical yields the horizontal centre: left 10 with width 25
    // gives 10 + 12 = 22.
    if (code == kDistributeVertical)
        return rect.top + int(rect.Height() / 2);
    return rect.left + int(rect.Width() / 2);
}

std::vector<CentreMove> DistributionTargets(int code, const std::vector<PixelRect>& selected)
{
    const int n = int(selected.size());
    // With fewer than three rectangles there is no inner element to move.
    if ((code != kDistributeHorizontal && code != kDistributeVertical) || n < 3)
        return {};
    std::vector<std::pair<float, int>> centres; // centre, position in the list
    centres.reserve(selected.size());
    for (int i = 0; i < n; ++i)
        centres.emplace_back(float(CentreOf(code, selected[size_t(i)])), i);
    // Exchange sort: an entry with a larger centre than a later one changes places with it, so
    // equal centres keep the order the exchanges leave them in.
    for (size_t i = 0; i < centres.size(); ++i)
        for (size_t j = i + 1; j < centres.size(); ++j)
            if (centres[i].first > centres[j].first)
                std::swap(centres[i], centres[j]);
    const float first = centres.front().first;
    // Example: centres 10, 50, 20, 100 in list order sort to 10, 20, 50, 100, and with n = 4 the
    // step is 90 / 3 = 30.
    const float step = (centres.back().first - first) / float(n - 1);
    std::vector<CentreMove> moves;
    // Only the inner entries move, in sorted order. For the example, list index 2 goes to 40 and
    // list index 1 to 70, each truncated toward zero.
    for (int i = 1; i <= n - 2; ++i)
        moves.push_back({centres[size_t(i)].second, int(first + float(i) * step)});
    return moves;
}

} // namespace ElementLayout
