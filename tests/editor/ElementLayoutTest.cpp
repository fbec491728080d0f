#include <gtest/gtest.h>

#include "editor/ElementLayout.h"

namespace {

using namespace ElementLayout;

// Three elements whose left, top, right and bottom edges all differ in order.
const std::vector<PixelRect> kThree = {{30, 40, 80, 60}, {10, 70, 50, 90}, {20, 5, 90, 25}};

TEST(ElementLayout, AlignmentEdgeIsTheExtremeEdgeOfTheSelection)
{
    const struct {
        int code;
        int edge;
    } cases[] = {
        {kAlignLeft, 10},   // smallest left
        {kAlignTop, 5},     // smallest top
        {kAlignRight, 90},  // largest right
        {kAlignBottom, 90}, // largest bottom
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlignmentEdge(c.code, kThree), c.edge) << c.code;
    EXPECT_EQ(AlignmentEdge(kAlignLeft, {}), std::nullopt);
    EXPECT_EQ(AlignmentEdge(kDistributeHorizontal, kThree), std::nullopt);
    EXPECT_EQ(AlignmentEdge(262, kThree), std::nullopt);
}

// A rectangle of the width 20 around a horizontal centre (or height 20 around a vertical one).
PixelRect AroundX(int centre) { return {centre - 10, 0, centre + 10, 30}; }
PixelRect AroundY(int centre) { return {0, centre - 10, 30, centre + 10}; }

TEST(ElementLayout, DistributionMovesTheMiddleElementsToEqualSteps)
{
    // Centres 10, 100, 40: sorted 10, 40, 100, step 45; the element at 40 (list position 2)
    // goes to 55 and the ends stay.
    EXPECT_EQ(DistributionTargets(kDistributeHorizontal, {AroundX(10), AroundX(100), AroundX(40)}),
              (std::vector<CentreMove>{{2, 55}}));
    EXPECT_EQ(DistributionTargets(kDistributeVertical, {AroundY(10), AroundY(100), AroundY(40)}),
              (std::vector<CentreMove>{{2, 55}}));
    // Five centres out of order: 0, 10, 20, 30 and 100 give the step 25, targets truncated.
    EXPECT_EQ(DistributionTargets(kDistributeHorizontal,
                                  {AroundX(100), AroundX(30), AroundX(0), AroundX(20), AroundX(10)}),
              (std::vector<CentreMove>{{4, 25}, {3, 50}, {1, 75}}));
    // Centres 0, 1, 9, 10: step 10/3 gives 3.33 and 6.66, truncated to 3 and 6.
    EXPECT_EQ(DistributionTargets(kDistributeHorizontal, {AroundX(0), AroundX(1), AroundX(9), AroundX(10)}),
              (std::vector<CentreMove>{{1, 3}, {2, 6}}));
}

TEST(ElementLayout, CentresTruncateTheHalfSize)
{
    EXPECT_EQ(CentreOf(kDistributeHorizontal, {10, 0, 15, 1}), 12); // 10 + 5 / 2
    EXPECT_EQ(CentreOf(kDistributeVertical, {0, -7, 1, 0}), -4);    // -7 + 7 / 2
    EXPECT_EQ(CentreOf(kDistributeVertical, {0, 4, 1, 1}), 3);      // an inverted rectangle: 4 + (-3) / 2
}

TEST(ElementLayout, FewerThanThreeSelectedMoveNothing)
{
    for (size_t n : {0u, 1u, 2u}) {
        const std::vector<PixelRect> selected(kThree.begin(), kThree.begin() + long(n));
        EXPECT_TRUE(DistributionTargets(kDistributeHorizontal, selected).empty()) << n;
        EXPECT_TRUE(DistributionTargets(kDistributeVertical, selected).empty()) << n;
    }
    EXPECT_TRUE(DistributionTargets(kAlignLeft, kThree).empty());
}

} // namespace
