// The Indexed Icon grid: transparency, the VP, the run of icons with its range and the preview
// value, loaded from an element and edited back, in both UI languages.
#include "PictureSheetFixture.h"

#include "properties/IndexedIconSheet.h"

namespace {

using namespace PropKey;

// Fixture holding one Indexed Icon element at 100,50 to 200,90, shown with the 16-bit VP 0x080020,
// the run starting at run[0], the range 0 to 5 and the text "3", so every test starts from a
// loaded grid.
class IndexedIconSheetTest : public PictureSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        PictureSheetFixture::SetUp();
        element = AddElement(ElementKind::kIndexedIcon, {100, 50, 200, 90});
        element->vpType = QStringLiteral("VP_N16");
        element->vpName = QStringLiteral("0x080020");
        element->iconName = run[0];
        element->minValue = 0;
        element->maxValue = 5;
        element->text = QStringLiteral("3");
        // Show comes after every field is set, so the grid reads these values rather than the
        // defaults AddElement gives.
        Show(ElementKind::kIndexedIcon, element);
    }

    // Checks the element and both grid rows together, so an edit that changes only one side fails.
    void ExpectRange(int minimum, int maximum)
    {
        EXPECT_EQ(element->minValue, minimum);
        EXPECT_EQ(element->maxValue, maximum);
        EXPECT_EQ(RowOf(kMinValue)->integer(), minimum);
        EXPECT_EQ(RowOf(kMaxValue)->integer(), maximum);
    }
};

TEST_P(IndexedIconSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kIndexedIcon);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Indexed Icon");
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_TRUE(RowOf(kTransparent)->allowEdit());
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(TextOf(kIcon), run[0]);
    EXPECT_EQ(RowOf(kIcon)->options(), IconOptions());
    EXPECT_EQ(RowOf(kMinValue)->integer(), 0);
    EXPECT_EQ(RowOf(kMaxValue)->integer(), 5);
    // The spin box tops out at 32767, the same bound the range message box names in TheRangeRules.
    EXPECT_EQ(RowOf(kMaxValue)->spinHigh(), 32767);
    EXPECT_EQ(RowOf(kCharacter)->integer(), 3);
    EXPECT_EQ(element->previewValue, 3);
    // Showing the element alone must not call the host: no redraw, no resize and no posted
    // message.
    EXPECT_TRUE(log.empty());

    // "VP Resource" always shows the kind's one type and leaves the element's; another type
    // offers only "None" and keeps the shown VP.
    element->vpType = QStringLiteral("VP_STR");
    element->vpName = QStringLiteral("0x080010");
    element->text = QStringLiteral("12abc");
    pane.Reload();
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(element->vpType, "VP_STR");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone}));
    // Only the leading digits of "12abc" count, so the Character row shows 12; the text "x" below
    // has none and gives 0, while the element's text is kept as typed.
    EXPECT_EQ(RowOf(kCharacter)->integer(), 12);
    element->text = QStringLiteral("x");
    pane.Reload();
    EXPECT_EQ(element->previewValue, 0);
    EXPECT_EQ(element->text, "x");
}

// Clearing the icon first makes picking run[0] a change, so the sheet resizes and logs its host
// calls.
TEST_P(IndexedIconSheetTest, TheFirstIconSizesTheElementToTheLargestOfTheRun)
{
    element->iconName = kNoReference;
    pane.Reload();
    log.clear();
    Edit(kIcon, run[0]);
    EXPECT_EQ(element->iconName, run[0]);
    // Icons 10 to 15: the widest is 40, the highest 30.
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 140, 80}));
    // The order is fixed: the rectangle changes, then the redraw, then the 0x50D message to the
    // main window.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "redraw", "0x50D"}));
    ASSERT_EQ(Posted(), 1);
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kIndexedIcon);

    // A shorter run, kept on the screen at the bottom right.
    element->pageRect = element->screenRect = PixelRect{790, 470, 800, 480};
    // With the range cut to 0..1 the run's largest icon is 24 x 12; the right and bottom edges
    // stay at 800 and 480, so the left and top move to 800 - 24 = 776 and 480 - 12 = 468.
    Edit(kMaxValue, 1);
    EXPECT_EQ(element->pageRect, (PixelRect{776, 468, 800, 480}));
    EXPECT_EQ(Posted(), 2);

    // "None" empties the range.
    Edit(kIcon, ui().strPropNone);
    EXPECT_EQ(element->iconName, "None");
    ExpectRange(0, 0);
    EXPECT_EQ(element->pageRect, (PixelRect{776, 468, 800, 480}));
}

TEST_P(IndexedIconSheetTest, AFirstIconWithoutItsPictureLeavesTheRectangle)
{
    Edit(kIcon, gone);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 200, 90}));
    EXPECT_EQ(log, (std::vector<QString>{"redraw"}));
}

// Each case sets a range, reloads, edits one end and checks both ends and the boxes. A maximum
// below the minimum drags the minimum to it (4..8, max 2 gives 2..2); a minimum above the maximum
// lifts the maximum (0..5, min 9 gives 9..9). A minimum of 40000 is refused with the 0..32767 box,
// while a maximum of 40000 is cut to 32767 silently. A negative minimum becomes 0 and keeps the
// maximum.
TEST_P(IndexedIconSheetTest, TheRangeRules)
{
    struct Case {
        int minimum, maximum;
        int key, value;
        int minAfter, maxAfter;
        bool box;
    };
    const Case cases[] = {
        {4, 8, kMaxValue, 2, 2, 2, false},
        {0, 5, kMinValue, 9, 9, 9, false},
        {0, 100, kMinValue, 40000, 0, 100, true},
        {3, 100, kMaxValue, 40000, 3, 32767, false},
        {0, 100, kMaxValue, -5, 0, 0, false}, // a negative maximum counts as 0
        {2, 100, kMaxValue, -5, 0, 0, false},
        {4, 100, kMinValue, -3, 0, 100, false},
        {4, 100, kMinValue, 7, 7, 100, false},
        {4, 100, kMaxValue, 70, 4, 70, false},
    };
    for (const Case& c : cases) {
        element->minValue = c.minimum;
        element->maxValue = c.maximum;
        pane.Reload();
        // Boxes are cleared for each case so the expectation sees only the one this edit raised.
        frame.boxes.clear();
        Edit(c.key, c.value);
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " key " << c.key << " := " << c.value);
        ExpectRange(c.minAfter, c.maxAfter);
        EXPECT_EQ(frame.boxes, c.box ? std::vector<QString>{ui().strDlgRange032767} : std::vector<QString>{});
    }
}

TEST_P(IndexedIconSheetTest, ThePreviewValueStaysInTheRange)
{
    struct Case {
        int minimum, maximum, value, shown;
    };
    // A value above the range shows the maximum (50 in 0..5 gives 5), one below shows the minimum
    // (1 in 2..5 gives 2), and one inside stays.
    const Case cases[] = {{0, 5, 50, 5}, {2, 5, 1, 2}, {2, 5, 4, 4}};
    for (const Case& c : cases) {
        element->minValue = c.minimum;
        element->maxValue = c.maximum;
        pane.Reload();
        Edit(kCharacter, c.value);
        EXPECT_EQ(RowOf(kCharacter)->integer(), c.shown) << c.value;
        EXPECT_EQ(element->previewValue, c.shown) << c.value;
        EXPECT_EQ(element->text, QString::number(c.shown)) << c.value;
    }
}

TEST_P(IndexedIconSheetTest, TransparencyAndTheVp)
{
    // A typed text that is none of the options switches transparency off.
    element->transparent = -1;
    element->vpWidth = 1;
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrueAuto);
    Edit(kTransparent, QStringLiteral("perhaps"));
    EXPECT_EQ(element->transparent, 0);
    // The same edit that turns transparency off also clears vpWidth, which was 1 before.
    EXPECT_EQ(element->vpWidth, 0);

    // "True(Auto)" takes the corner colour of the first icon's new picture.
    element->iconName = kNoReference;
    // True(Auto) is chosen while no icon is set, so the corner colour can only come from the icon
    // picked after it.
    Edit(kTransparent, ui().strPropTrueAuto);
    Edit(kMaxValue, 0);
    Edit(kIcon, lamp);
    EXPECT_EQ(element->backColor, kCornerColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kCornerColour);

    Edit(kVpAddress, QStringLiteral("0x080010"));
    EXPECT_EQ(element->vpName, "0x080010");
    Edit(kVpAddress, ui().strPropNone);
    // Choosing the UI "None" stores the English word "None", whatever the UI language.
    EXPECT_EQ(element->vpName, "None");
}

// Runs each test of this fixture once per UI language; GetParam gives the language.
SHEET_TEST_LANGUAGES(IndexedIconSheetTest);

} // namespace
