// The Progress Bar grid: the mode table, the enable table, the icon fit, the clamped steps,
// gaps, range and preview value, and the VP rows, in both UI languages.
#include "BarGraphBitmapFixture.h"

#include "properties/ProgressBarSheet.h"

namespace {

using namespace PropKey;

TEST(ProgressBarRulesTest, TheModeTableRunsBothWays)
{
    // A mode code is mode * 4 + direction over 0..7; for example, code 6 splits into mode 1,
    // direction 2 and builds back to 6. Codes outside 0..7, modes outside 0..1 and directions
    // outside 0..3 give no value.
    for (int code = 0; code < 8; ++code) {
        const auto mode = ProgressBarModeOf(code);
        ASSERT_TRUE(mode.has_value()) << code;
        EXPECT_EQ(mode->mode, code / 4);
        EXPECT_EQ(mode->direction, code % 4);
        EXPECT_EQ(ProgressBarModeCode(mode->mode, mode->direction), code);
    }
    for (int code : {-1, 8, 100})
        EXPECT_FALSE(ProgressBarModeOf(code).has_value()) << code;
    for (auto [mode, direction] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {1, 4}})
        EXPECT_FALSE(ProgressBarModeCode(mode, direction).has_value());
}

TEST(ProgressBarRulesTest, TheEnableTable)
{
    struct Case {
        int code;
        bool width, height, colourRows, icon;
    };
    // Codes 0-3 (colour mode) enable size and colour rows but not the icon. Codes 4-5 (icon,
    // horizontal) enable width and icon only. Codes 6-7 (icon, vertical) enable height and icon
    // only.
    const Case cases[] = {
        {0, true, true, true, false},  {1, true, true, true, false},  {2, true, true, true, false},
        {3, true, true, true, false},  {4, true, false, false, true}, {5, true, false, false, true},
        {6, false, true, false, true}, {7, false, true, false, true},
    };
    for (const Case& c : cases) {
        const ProgressBarEnables e = ProgressBarEnablesOf(c.code);
        EXPECT_EQ(e.width, c.width) << c.code;
        EXPECT_EQ(e.height, c.height) << c.code;
        EXPECT_EQ(e.colourRows, c.colourRows) << c.code;
        EXPECT_EQ(e.icon, c.icon) << c.code;
    }
}

// Fixture bar: 200 by 30 at (100, 100), colour mode, left to right, VP_N16 at 0x080020, range
// 0..100. It has step width 5 in param1 and gap width 2 in param2.
class ProgressBarSheetTest : public BarGraphBitmapFixture {
protected:
    CPageElement* bar = nullptr;

    void SetUp() override
    {
        BarGraphBitmapFixture::SetUp();
        bar = AddElement(ElementKind::kProgressBar, {100, 100, 300, 130});
        bar->mode = 0;
        bar->vpType = QStringLiteral("VP_N16");
        bar->vpName = QStringLiteral("0x080020");
        bar->minValue = 0;
        bar->maxValue = 100;
        bar->param1 = 5;
        bar->param2 = 2;
        // The stored text has a leading space and trailing letters, yet the preview value reads 42
        // from it.
        bar->text = QStringLiteral(" 42abc");
        Show(ElementKind::kProgressBar, bar);
    }

    bool Enabled(int key) { return RowOf(key)->isEnabled(); }
    // The helpers turn a word list index into the current language's text, so comparisons hold in
    // both languages.
    QString Shown(const SheetWordList& words, int index) { return words[size_t(index)].In(ui()); }
    QString Mode(int index) { return Shown(SheetWords::ProgressBarModes(), index); }
    QString Direction(int index) { return Shown(SheetWords::ProgressBarDirections(), index); }
};

TEST_P(ProgressBarSheetTest, TheGridShowsTheBar)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kProgressBar);
    PropGrid& grid = *pane.grid(PaneGrid::kProgressBar);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(1)->subCount(), 7);
    EXPECT_EQ(grid.group(2)->subCount(), 5);
    EXPECT_EQ(grid.group(3)->subCount(), 1);
    const SheetDef& def = pane.sheet(PaneGrid::kProgressBar);
    // The sheet definition holds pointers to UiTexts members, so each label is looked up in the
    // active language. The initial values are fixed strings.
    EXPECT_EQ(def.groups[0].rows[0].kindName, &UiTexts::strTipProgressBar);
    EXPECT_EQ(def.groups[1].rows[2].label, &UiTexts::strPropForecolor1);
    EXPECT_EQ(def.groups[1].rows[3].label, &UiTexts::strPropForecolor2);
    EXPECT_EQ(def.groups[1].rows[0].initial.toString(), "Horizontal:Left to Right");
    EXPECT_EQ(def.groups[1].rows[1].initial.toString(), "Horizontal:Left to Right");
    EXPECT_EQ(def.groups[2].rows[0].initial.toString(), "VP_STR");
    EXPECT_TRUE(RowOf(kMode)->allowEdit());
    EXPECT_EQ(RowOf(kBarColour1)->otherLabel(), "other...");

    EXPECT_EQ(TextOf(kMode), Mode(0));
    EXPECT_EQ(TextOf(kDirection), Direction(0));
    EXPECT_FALSE(Enabled(kIcon));
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_EQ(RowOf(kIcon)->options(), (QStringList{ui().strPropNone, tallIcon, wideIcon}));
    EXPECT_EQ(RowOf(kStepWidth)->integer(), 5);
    EXPECT_EQ(RowOf(kGapWidth)->integer(), 2);
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kMaxValue)->integer(), 100);
    // The preview value is read from the stored text.
    EXPECT_EQ(RowOf(kCharacter)->integer(), 42);
    EXPECT_EQ(bar->previewValue, 42);
}

TEST_P(ProgressBarSheetTest, TheGridFollowsEveryModeCode)
{
    // The icon name is set once before the loop and still shows in every mode, even where the icon
    // row is disabled.
    bar->iconName = tallIcon;
    for (int code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        bar->mode = code;
        Show(ElementKind::kProgressBar, bar);
        const ProgressBarEnables e = ProgressBarEnablesOf(code);
        EXPECT_EQ(TextOf(kMode), Mode(code / 4));
        EXPECT_EQ(TextOf(kDirection), Direction(code % 4));
        EXPECT_EQ(Enabled(kWidth), e.width);
        EXPECT_EQ(Enabled(kHeight), e.height);
        for (int key : {kBarColour1, kBarColour2, kGapColour, kGapWidth, kStepWidth})
            EXPECT_EQ(Enabled(key), e.colourRows) << key;
        EXPECT_EQ(Enabled(kIcon), e.icon);
        EXPECT_EQ(TextOf(kIcon), tallIcon);
    }
}

TEST_P(ProgressBarSheetTest, IconModeThenTheIconFitsTheBar)
{
    // Mode 1 keeps the direction, so the code becomes 1 * 4 + 0 = 4. With no icon chosen yet,
    // nothing is fitted and nothing is refreshed.
    bar->pageRect = bar->screenRect = {100, 460, 300, 470};
    Edit(kMode, Mode(1));
    EXPECT_EQ(bar->mode, 4);
    EXPECT_TRUE(Enabled(kIcon));
    EXPECT_TRUE(Enabled(kWidth));
    EXPECT_FALSE(Enabled(kHeight));
    EXPECT_FALSE(Enabled(kStepWidth));
    EXPECT_EQ(Refreshes(), 0); // no picture: no fit

    log.clear();
    Edit(kIcon, tallIcon);
    EXPECT_EQ(bar->iconName, tallIcon);
    // 40 high from top 460 passes the 480 screen: moved back to end on its edge.
    EXPECT_EQ(bar->pageRect, (PixelRect{100, 440, 300, 480}));
    EXPECT_EQ(log, (std::vector<QString>{"rect", "redraw", "0x50D"}));
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(RowOf(kHeight)->integer(), 40);
    EXPECT_EQ(RowOf(kY)->integer(), 440);

    // Vertical: the bar takes the icon's width.
    Edit(kDirection, Direction(2));
    EXPECT_EQ(bar->mode, 6);
    // Direction 2 gives code 6. The vertical bar takes the icon's width, 30, so right = 100 + 30.
    EXPECT_EQ(bar->pageRect, (PixelRect{100, 440, 130, 480}));
    EXPECT_FALSE(Enabled(kWidth));
    EXPECT_TRUE(Enabled(kHeight));
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(RowOf(kWidth)->integer(), 30);

    // At the right edge the bar is moved back.
    bar->pageRect = bar->screenRect = {780, 100, 790, 300};
    Edit(kIcon, wideIcon);
    // The wide icon is 60 wide: 780 + 60 passes 800, so the bar is put at 740..800. The height of
    // 200 is kept because the bar is vertical.
    EXPECT_EQ(bar->pageRect, (PixelRect{740, 100, 800, 300}));
}

TEST_P(ProgressBarSheetTest, ColourModeDropsThePictureAndIconModeDoesNotFit)
{
    bar->mode = 4;
    bar->iconName = tallIcon;
    Show(ElementKind::kProgressBar, bar);
    // Going back to colour mode resets the icon to "None". Going to icon mode again with no icon
    // leaves the rectangle alone.
    Edit(kMode, Mode(0));
    EXPECT_EQ(bar->mode, 0);
    EXPECT_EQ(bar->iconName, "None");
    EXPECT_FALSE(Enabled(kIcon));
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_TRUE(Enabled(kHeight));
    EXPECT_TRUE(Enabled(kGapColour));

    const PixelRect before = bar->pageRect;
    Edit(kMode, Mode(1));
    EXPECT_EQ(bar->mode, 4);
    EXPECT_TRUE(Enabled(kIcon));
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_EQ(bar->pageRect, before);
    EXPECT_EQ(Refreshes(), 0);
}

TEST_P(ProgressBarSheetTest, AMissingPictureLeavesTheRectangle)
{
    bar->mode = 4;
    Show(ElementKind::kProgressBar, bar);
    const PixelRect before = bar->pageRect;
    // A name whose picture is gone: stored as chosen, no 0-pixel bar.
    project.iconTable.pictures.Entries().front()->fileName = QStringLiteral("IC9999-gone");
    Edit(kIcon, tallIcon);
    EXPECT_EQ(bar->iconName, tallIcon);
    EXPECT_EQ(bar->pageRect, before);
    EXPECT_EQ(Refreshes(), 0);
}

TEST_P(ProgressBarSheetTest, TypedJunkInModeOrDirectionChangesNothing)
{
    bar->mode = 5;
    bar->iconName = tallIcon;
    Show(ElementKind::kProgressBar, bar);
    const PixelRect before = bar->pageRect;
    Edit(kMode, QStringLiteral("Sideways"));
    EXPECT_EQ(bar->mode, 5);
    EXPECT_EQ(bar->iconName, tallIcon);
    EXPECT_TRUE(Enabled(kWidth));
    EXPECT_FALSE(Enabled(kHeight));
    Edit(kDirection, QStringLiteral("Diagonal"));
    EXPECT_EQ(bar->mode, 5);
    EXPECT_EQ(bar->pageRect.top, before.top);
    // A direction paired with a junk mode leaves the code too.
    Edit(kDirection, Direction(3));
    EXPECT_EQ(bar->mode, 5);
}

TEST_P(ProgressBarSheetTest, StepsGapsAndColours)
{
    struct Case {
        int key, typed, shown;
        qint32 CPageElement::*field;
    };
    // Step width is held to 1..50 (0 and -3 give 1, 99 gives 50). Gap width is held to 0..50 (-1
    // gives 0, 51 gives 50).
    const Case cases[] = {
        {kStepWidth, 7, 7, &CPageElement::param1},  {kStepWidth, 0, 1, &CPageElement::param1},
        {kStepWidth, -3, 1, &CPageElement::param1}, {kStepWidth, 99, 50, &CPageElement::param1},
        {kGapWidth, 0, 0, &CPageElement::param2},   {kGapWidth, -1, 0, &CPageElement::param2},
        {kGapWidth, 51, 50, &CPageElement::param2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        log.clear();
        // The row is first set to a different value, so every Edit is a real change. A commit of
        // an unchanged value would not notify.
        RowOf(c.key)->setInt(c.typed == 1000 ? 0 : 1000);
        Edit(c.key, c.typed);
        EXPECT_EQ(bar->*c.field, c.shown);
        EXPECT_EQ(RowOf(c.key)->integer(), c.shown);
        EXPECT_EQ(log, std::vector<QString>{"redraw"});
    }
    Edit(kBarColour1, 0x0000FFu);
    Edit(kBarColour2, 0x00FF00u);
    Edit(kGapColour, 0xFF0000u);
    EXPECT_EQ(bar->barColor1, 0x0000FFu);
    EXPECT_EQ(bar->barColor2, 0x00FF00u);
    EXPECT_EQ(bar->gapColor, 0xFF0000u);
}

TEST_P(ProgressBarSheetTest, TheRangeIsClampedToTheVp)
{
    struct Case {
        const char* vp;
        int minimum, maximum;
        int key, typed, expected;
    };
    // An address on the 16-bit list, or "None", caps the maximum at 65535, while 0x020000 does not
    // cap it. A typed -1 is read unsigned, so it is over the cap. A maximum below the minimum
    // becomes the minimum, and a minimum above the maximum (including -5 read unsigned) becomes
    // the maximum.
    const Case cases[] = {
        {"0x080020", 0, 100, kMaxValue, 70000, 65535},
        {"None", 0, 100, kMaxValue, 70000, 65535},
        {"0x020000", 0, 100, kMaxValue, 70000, 70000},
        {"0x080020", 50, 100, kMaxValue, 10, 50},
        {"0x080020", 0, 100, kMaxValue, -1, 65535}, // unsigned: above the limit
        {"0x080020", 0, 100, kMinValue, 200, 100},
        {"0x080020", 0, 100, kMinValue, 30, 30},
        {"0x020000", 0, 100000, kMinValue, 70000, 70000},
        {"0x080020", 0, 100, kMinValue, -5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.typed));
        bar->vpName = QString::fromLatin1(c.vp);
        bar->minValue = c.minimum;
        bar->maxValue = c.maximum;
        Show(ElementKind::kProgressBar, bar);
        Edit(c.key, c.typed);
        EXPECT_EQ(c.key == kMaxValue ? bar->maxValue : bar->minValue, c.expected);
        EXPECT_EQ(RowOf(c.key)->integer(), c.expected);
    }
}

TEST_P(ProgressBarSheetTest, TheCharacterIsHeldInTheRange)
{
    // The value is held in min..max: 500 becomes 100, and with min 10, 3 becomes 10. The result is
    // written back to text in decimal.
    Edit(kCharacter, 500);
    EXPECT_EQ(bar->previewValue, 100);
    EXPECT_EQ(bar->text, "100");
    EXPECT_EQ(RowOf(kCharacter)->integer(), 100);
    EXPECT_EQ(log, std::vector<QString>{"redraw"});
    bar->minValue = 10;
    Edit(kCharacter, 3);
    EXPECT_EQ(bar->text, "10");
    Edit(kCharacter, 64);
    EXPECT_EQ(bar->text, "64");
    EXPECT_EQ(bar->previewValue, 64);
}

TEST_P(ProgressBarSheetTest, TheVpRows)
{
    // A 32-bit bar loads its 32-bit list; "VP_N16" then shows "None" and keeps the name.
    bar->vpType = QStringLiteral("VP_N32");
    bar->vpName = QStringLiteral("0x020004");
    Show(ElementKind::kProgressBar, bar);
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, "0x020000", "0x020004"}));
    EXPECT_EQ(TextOf(kVpAddress), "0x020004");
    // Switching to the 16-bit type swaps the address list. The row shows None while the stored
    // 32-bit name is kept.
    Edit(kVpResource, QStringLiteral("VP_N16"));
    EXPECT_EQ(bar->vpType, "VP_N16");
    EXPECT_EQ(RowOf(kVpAddress)->options(), (QStringList{ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(bar->vpName, "0x020004");

    Edit(kVpAddress, QStringLiteral("0x080010"));
    EXPECT_EQ(bar->vpName, "0x080010");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(bar->vpName, "None");

    // The register form in display mode 1, stored linear.
    project.iniFlags.addressDisplayMode = 1;
    bar->vpName = QStringLiteral("0x080020");
    Show(ElementKind::kProgressBar, bar);
    EXPECT_EQ(TextOf(kVpAddress), "4:0x0010");
    Edit(kVpAddress, QStringLiteral("4:0x0008"));
    EXPECT_EQ(bar->vpName, "0x080010");
}

TEST_P(ProgressBarSheetTest, AProjectWithoutVpsOrIconsOffersOnlyNone)
{
    // With both tables empty, each list offers only None.
    project.addressTable.N16Addresses().clear();
    project.iconTable.pictures.Clear();
    Show(ElementKind::kProgressBar, bar);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList{ui().strPropNone});
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(RowOf(kIcon)->options(), QStringList{ui().strPropNone});
}

TEST_P(ProgressBarSheetTest, GeometryAndId)
{
    Edit(kWidth, 150);
    EXPECT_EQ(bar->pageRect.Width(), 150);
    Edit(kX, 50);
    EXPECT_EQ(bar->pageRect.left, 50);
    // Unlike the pop-up title, an ID typed here is stored.
    Edit(kId, 9);
    EXPECT_EQ(bar->id, 9);
}

// Each test runs once per UI language.
SHEET_TEST_LANGUAGES(ProgressBarSheetTest);

} // namespace
