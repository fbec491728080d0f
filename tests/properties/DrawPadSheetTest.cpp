// The Draw Pad grid: English labels in both UI languages, its size, ID and VP.
#include "SheetFixture.h"

namespace {

using namespace PropKey;

// Each test starts with a 200 x 100 Draw Pad at (100, 50) on VP_N16 address 0x080020, shown in the
// grid.
class DrawPadSheetTest : public SheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        element = AddElement(ElementKind::kDrawPad, {100, 50, 300, 150});
        element->vpType = QStringLiteral("VP_N16");
        element->vpName = QStringLiteral("0x080020");
        Show(ElementKind::kDrawPad, element);
    }

    // Collects each group's name followed by its rows' names, in grid order.
    QStringList Labels()
    {
        QStringList labels;
        PropGrid& grid = *pane.grid(PaneGrid::kDrawPad);
        for (int g = 0; g < grid.groupCount(); ++g) {
            labels << grid.group(g)->name();
            for (int i = 0; i < grid.group(g)->subCount(); ++i)
                labels << grid.group(g)->sub(i)->name();
        }
        return labels;
    }
};

// The Draw Pad grid's labels stay these ten English words in either UI language.
const QStringList kEnglishLabels = {"General", "Name",    "ID",          "X",         "Y",
                                    "Width",   "Height",  "Content",     "VP Resource", "VP Address"};

TEST_P(DrawPadSheetTest, TheGridStaysEnglishAfterARelabel)
{
    // Relabel reapplies the language's labels to every grid, which the Draw Pad grid must ignore.
    pane.Relabel();
    EXPECT_EQ(Labels(), kEnglishLabels);
    EXPECT_EQ(Row(PaneGrid::kDrawPad, 0, 0)->text(), "Draw Pad");
    // Other grids follow the language.
    EXPECT_EQ(pane.grid(PaneGrid::kBitIcon)->group(2)->sub(3)->name(), ui().strPropICON1);
    EXPECT_EQ(pane.grid(PaneGrid::kQrCode)->group(0)->name(), ui().strPropGeneral);

    // "None" is the current language's.
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
}

TEST_P(DrawPadSheetTest, EditsApplyInEitherLanguage)
{
    pane.Relabel();
    Edit(kWidth, 150);
    Edit(kHeight, 60);
    // Width 150 from left 100 gives right 250; height 60 from top 50 gives bottom 110.
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 250, 110}));
    // Starting at x 100, a width of 790 is refused as too large, so the width stays 150 and the
    // warning is written.
    Edit(kWidth, 790);
    EXPECT_EQ(element->pageRect.Width(), 150);
    EXPECT_EQ(output.Texts().back(), ui().strOutValueIsTooLarge);

    // Another VP kind keeps the VP; the row shows "None".
    log.clear();
    Edit(kVpResource, QStringLiteral("VP_STR"));
    EXPECT_EQ(element->vpType, "VP_STR");
    // The address is kept although the new type's list does not hold it; only the row falls back
    // to None.
    EXPECT_EQ(element->vpName, "0x080020");
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x000080", "0x000100"}));
    // A VP chosen in the register form is stored linear and shown again.
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    // The third option is the second string VP in the register form.
    const QString shown = RowOf(kVpAddress)->options().at(2);
    Edit(kVpAddress, shown);
    EXPECT_EQ(element->vpName, "0x000100");
    pane.Reload();
    EXPECT_EQ(TextOf(kVpAddress), shown);
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");
    // Three edits since the log was cleared, each with one redraw.
    EXPECT_EQ(Count("redraw"), 3);

    // A VP type of neither list offers only "None" and leaves the shown value.
    element->vpType = QStringLiteral("VP_N64");
    element->vpName = QStringLiteral("0x030000");
    pane.Reload();
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone}));
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
}

TEST_P(DrawPadSheetTest, IdsStayUniqueAndBelowEight)
{
    // The second pad gets the next free id, 1.
    CPageElement* second = AddElement(ElementKind::kDrawPad, {400, 50, 500, 150});
    ASSERT_EQ(second->id, 1);
    Show(ElementKind::kDrawPad, second);
    // Id 0 is already used by the first pad, so the edit is refused, the row goes back to 1 and
    // the failure is written.
    Edit(kId, 0);
    EXPECT_EQ(second->id, 1);
    EXPECT_EQ(RowOf(kId)->integer(), 1);
    EXPECT_EQ(output.Texts().back(), uiFormat(ui().strOutSettingFailedIDDHasBeenExisted, 0));
    // Draw pad ids run from 0 to 7, so 8 is refused as well.
    Edit(kId, 8);
    EXPECT_EQ(second->id, 1);
    EXPECT_EQ(RowOf(kId)->integer(), 1);
    Edit(kId, 5);
    EXPECT_EQ(second->id, 5);
}

SHEET_TEST_LANGUAGES(DrawPadSheetTest);

} // namespace
