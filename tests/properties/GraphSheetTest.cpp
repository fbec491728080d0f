// The Graph grid: the dot width that fits the graph to its VP's points or is refused, the VP
// fit, the 16-bit range and the graph VP list in both display forms, in both UI languages.
#include "BarGraphBitmapFixture.h"

namespace {

using namespace PropKey;

// Each test starts with a graph at (300, 100) to (600, 200) on the 300-point graph VP, one dot
// wide, three dots high, with min and max both 10.
class GraphSheetTest : public BarGraphBitmapFixture {
protected:
    CPageElement* graph = nullptr;

    void SetUp() override
    {
        BarGraphBitmapFixture::SetUp();
        graph = AddElement(ElementKind::kGraph, {300, 100, 600, 200});
        graph->vpName = graph300;
        graph->param1 = 1;
        graph->param2 = 3;
        graph->minValue = 10;
        graph->maxValue = 10;
        Show(ElementKind::kGraph, graph);
    }

    // Dot counts are 1-based; the word is taken from the shared pixel list in the current
    // language.
    QString Pixel(int dots) { return SheetWords::Pixels()[size_t(dots - 1)].In(ui()); }
};

TEST_P(GraphSheetTest, TheGridShowsTheGraph)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kGraph);
    PropGrid& grid = *pane.grid(PaneGrid::kGraph);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(0)->sub(4)->name(), "Area Width");
    // The Width row is read-only on a graph, since the dot width and the VP set it.
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    EXPECT_EQ(pane.sheet(PaneGrid::kGraph).groups[0].rows[0].kindName, &UiTexts::strTipGraph);
    EXPECT_EQ(pane.sheet(PaneGrid::kGraph).groups[1].rows[0].label, &UiTexts::strPropForegroundColor);
    EXPECT_EQ(TextOf(kDotWidth), Pixel(1));
    EXPECT_EQ(TextOf(kDotHeight), Pixel(3));
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, graph300, graph500}));
    EXPECT_EQ(TextOf(kVpAddress), graph300);
    EXPECT_EQ(RowOf(kMinValue)->integer(), 10);
}

TEST_P(GraphSheetTest, TheDotWidthFitsTheGraphOrIsRefused)
{
    Edit(kDotWidth, Pixel(2));
    EXPECT_EQ(graph->param1, 2);
    // 300 points at 2 dots make 600; from left 300 it would end at 900, so the graph is moved left
    // to end at 800.
    EXPECT_EQ(graph->pageRect, (PixelRect{200, 100, 800, 200}));
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(RowOf(kWidth)->integer(), 600);
    EXPECT_TRUE(OutputLines().isEmpty());

    // 300 points at 3 dots make 900, wider than the screen, so the edit is refused, the row goes
    // back and Failed is written.
    Edit(kDotWidth, Pixel(3));
    EXPECT_EQ(graph->param1, 2);
    EXPECT_EQ(TextOf(kDotWidth), Pixel(2));
    EXPECT_EQ(graph->pageRect, (PixelRect{200, 100, 800, 200}));
    EXPECT_EQ(OutputLines(), QStringList{ui().strOutFailed});
    EXPECT_EQ(Refreshes(), 1);
    if (GetParam() == kLanguageChinese) {
        EXPECT_EQ(OutputLines(), QStringList{"错误:失败!"});
    }

    // Inside the screen the graph keeps its left edge.
    graph->pageRect = graph->screenRect = {10, 100, 310, 200};
    Edit(kDotWidth, Pixel(1));
    EXPECT_EQ(graph->pageRect, (PixelRect{10, 100, 310, 200}));
    Edit(kDotHeight, Pixel(4));
    EXPECT_EQ(graph->param2, 4);
}

TEST_P(GraphSheetTest, AGraphWithoutVpTakesAnyDotWidth)
{
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(graph->vpName, "None");
    EXPECT_EQ(graph->pageRect, (PixelRect{300, 100, 600, 200}));
    // Clearing the VP keeps the rectangle and refreshes nothing.
    EXPECT_EQ(Refreshes(), 0);
    Edit(kDotWidth, Pixel(4));
    EXPECT_EQ(graph->param1, 4);
    EXPECT_EQ(graph->pageRect, (PixelRect{300, 100, 600, 200}));
    // The one refresh comes from the dot width edit.
    EXPECT_EQ(Refreshes(), 1);
}

TEST_P(GraphSheetTest, TheVpFitsTheGraph)
{
    graph->param1 = 2;
    Edit(kVpAddress, graph500);
    EXPECT_EQ(graph->vpName, graph500);
    EXPECT_EQ(graph->pageRect, (PixelRect{0, 100, 800, 200}));
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(RowOf(kX)->integer(), 0);

    graph->param1 = 1;
    Edit(kVpAddress, graph300);
    // Back to one dot on the 300-point VP, the graph keeps left 0 and is 300 wide.
    EXPECT_EQ(graph->pageRect, (PixelRect{0, 100, 300, 200}));
}

TEST_P(GraphSheetTest, TheRangeStaysInSixteenBits)
{
    struct Case {
        int key, minimum, maximum, typed, expected;
    };
    // Typed values are clamped to -32768..32767; a max typed below min becomes min + 1 (5 with min
    // 10 gives 11), a min typed above max becomes max - 1 (20 with max 10 gives 9), and a value
    // equal to the other bound is kept.
    const Case cases[] = {
        {kMaxValue, 0, 100, 40000, 32767},   {kMaxValue, 10, 100, 5, 11},    {kMaxValue, 10, 100, 10, 10},
        {kMaxValue, 32767, 32767, 5, 32767}, {kMinValue, 0, 10, 20, 9},      {kMinValue, 0, 10, -40000, -32768},
        {kMinValue, -32768, -32768, 5, -32768}, {kMinValue, 0, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.typed));
        graph->minValue = c.minimum;
        graph->maxValue = c.maximum;
        Show(ElementKind::kGraph, graph);
        // The row is first set to a value other than the typed one, so that the edit is always a
        // change.
        RowOf(c.key)->setInt(c.typed == 1 ? 2 : 1);
        Edit(c.key, c.typed);
        EXPECT_EQ(c.key == kMaxValue ? graph->maxValue : graph->minValue, c.expected);
        EXPECT_EQ(RowOf(c.key)->integer(), c.expected);
    }
}

TEST_P(GraphSheetTest, TheVpListInBothFormsAndAnyCase)
{
    // Graph VP texts are lower case; a name spelled in upper case still finds its VP.
    graph->vpName = graph500.toUpper();
    Show(ElementKind::kGraph, graph);
    EXPECT_EQ(TextOf(kVpAddress), graph500);

    // Mode 1 shows graph VPs in the register form, beginning with the register number and a colon.
    project.iniFlags.addressDisplayMode = 1;
    Show(ElementKind::kGraph, graph);
    const QString word500 = LinearToWordAddressText(graph500);
    EXPECT_TRUE(word500.startsWith("3:0x"));
    EXPECT_EQ(TextOf(kVpAddress), word500);
    EXPECT_EQ(RowOf(kVpAddress)->options(),
              (QStringList{ui().strPropNone, LinearToWordAddressText(graph300), word500}));
    graph->param1 = 1;
    Edit(kVpAddress, LinearToWordAddressText(graph300));
    EXPECT_EQ(graph->vpName.toLower(), graph300.toLower());
    // The word form chosen is stored as the linear name, and the graph reads its 300 points from
    // it.
    EXPECT_EQ(graph->GetGraphLength(project), 300);

    Edit(kFontColour, 0x00FF00u);
    EXPECT_EQ(graph->foreColor, 0x00FF00u);
}

TEST_P(GraphSheetTest, AProjectWithoutGraphVpsOffersOnlyNone)
{
    project.addressTable.GraphAddresses().clear();
    Show(ElementKind::kGraph, graph);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList{ui().strPropNone});
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    // Without its VP the graph has no length: any dot width, the size kept.
    Edit(kDotWidth, Pixel(4));
    EXPECT_EQ(graph->param1, 4);
    EXPECT_EQ(graph->pageRect, (PixelRect{300, 100, 600, 200}));
}

SHEET_TEST_LANGUAGES(GraphSheetTest);

} // namespace
