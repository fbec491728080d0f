// The Bitmap grid: the colours of the bits, the show type, and the bitmap VP whose size the
// element takes, in both display forms and both UI languages.
#include "BarGraphBitmapFixture.h"

namespace {

using namespace PropKey;

// The bitmap starts at {600, 300, 700, 400} with show type 1, which the grid shows as the
// foreground colour (1) word.
class BitmapSheetTest : public BarGraphBitmapFixture {
protected:
    CPageElement* bitmap = nullptr;

    void SetUp() override
    {
        BarGraphBitmapFixture::SetUp();
        bitmap = AddElement(ElementKind::kBitmap, {600, 300, 700, 400});
        bitmap->option = 1;
        Show(ElementKind::kBitmap, bitmap);
    }
};

TEST_P(BitmapSheetTest, TheGridShowsTheBitmap)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kBitmap);
    PropGrid& grid = *pane.grid(PaneGrid::kBitmap);
    ASSERT_EQ(grid.groupCount(), 3);
    const SheetDef& def = pane.sheet(PaneGrid::kBitmap);
    // The definition holds pointers to UiTexts members rather than strings, so relabelling reads
    // the current language.
    EXPECT_EQ(def.groups[0].rows[0].kindName, &UiTexts::strTipBitmap);
    EXPECT_EQ(def.groups[1].rows[0].label, &UiTexts::strPropForegroundColor1);
    EXPECT_EQ(def.groups[1].rows[1].label, &UiTexts::strPropBackgroundColor0);
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    EXPECT_FALSE(RowOf(kHeight)->isEnabled());
    EXPECT_EQ(TextOf(kShowType), ui().strPropForegroundColor1);
    if (GetParam() == kLanguageChinese) {
        EXPECT_EQ(TextOf(kShowType), "前景色(1)");
    }
    // The list offers "None" and the fixture's single 320 x 240 bitmap VP.
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, bitmap320}));
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
}

TEST_P(BitmapSheetTest, TheVpGivesTheSize)
{
    Edit(kVpAddress, bitmap320);
    EXPECT_EQ(bitmap->vpName, bitmap320);
    // The VP gives 320 x 240. From {600, 300} the right edge would be 920 and the bottom 540 on
    // the 800 x 480 screen, so the corner moves to {480, 240}.
    EXPECT_EQ(bitmap->pageRect, (PixelRect{480, 240, 800, 480}));
    // Refreshes handles and clears the posted messages, so the next call counts only later posts.
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(RowOf(kWidth)->integer(), 320);
    EXPECT_EQ(RowOf(kHeight)->integer(), 240);

    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(bitmap->vpName, "None");
    // "None" keeps the last size and posts nothing.
    EXPECT_EQ(bitmap->pageRect, (PixelRect{480, 240, 800, 480}));
    EXPECT_EQ(Refreshes(), 0);

    // Within the screen the top-left corner stays.
    bitmap->pageRect = bitmap->screenRect = {10, 20, 50, 60};
    Edit(kVpAddress, bitmap320);
    // At {10, 20} the 320 x 240 fits, so the corner stays: 10 + 320 = 330 and 20 + 240 = 260.
    EXPECT_EQ(bitmap->pageRect, (PixelRect{10, 20, 330, 260}));
}

TEST_P(BitmapSheetTest, TheRegisterFormIsShownAndStoredLinear)
{
    // Display mode 1 shows addresses in word form, produced by LinearToWordAddressText from the
    // stored linear text.
    project.iniFlags.addressDisplayMode = 1;
    bitmap->vpName = bitmap320;
    Show(ElementKind::kBitmap, bitmap);
    const QString word = LinearToWordAddressText(bitmap320);
    EXPECT_EQ(TextOf(kVpAddress), word);
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, word}));
    // "None" is chosen first so that choosing the word form is a change. The element stores the
    // linear text.
    Edit(kVpAddress, ui().strPropNone);
    Edit(kVpAddress, word);
    EXPECT_EQ(bitmap->vpName, bitmap320);
}

TEST_P(BitmapSheetTest, ShowTypeAndColours)
{
    Edit(kShowType, ui().strPropBackgroundColor0);
    // The background colour (0) word stores option 2, an unknown word keeps 2, and Show All stores
    // 0.
    EXPECT_EQ(bitmap->option, 2);
    Edit(kShowType, QStringLiteral("Sometimes"));
    EXPECT_EQ(bitmap->option, 2);
    Edit(kShowType, ui().strPropShowAll);
    EXPECT_EQ(bitmap->option, 0);
    Edit(kFontColour, 0x0000FFu);
    Edit(kBackgroundColour, 0x00FF00u);
    EXPECT_EQ(bitmap->foreColor, 0x0000FFu);
    EXPECT_EQ(bitmap->backColor, 0x00FF00u);
    // Five edits give five redraws, the ignored show type word included.
    EXPECT_EQ(Count("redraw"), 5);
    Edit(kX, 20);
    EXPECT_EQ(bitmap->pageRect.left, 20);
}

TEST_P(BitmapSheetTest, AProjectWithoutBitmapVpsOffersOnlyNone)
{
    project.addressTable.BitmapAddresses().clear();
    // The stored address exists but there are no bitmap VPs, so the row shows "None".
    bitmap->vpName = QStringLiteral("0x040000");
    Show(ElementKind::kBitmap, bitmap);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList{ui().strPropNone});
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
}

SHEET_TEST_LANGUAGES(BitmapSheetTest);

} // namespace
