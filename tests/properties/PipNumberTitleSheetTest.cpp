// The grid of a number-keyboard pop-up's title: shown for titles of type 3 only, with the key's
// ID read-only; the text rows, the number layout and the font change that posts the title's
// own kind.
#include "SheetFixture.h"

#include "properties/PaneGrids.h"

namespace {

using namespace PropKey;

// Fixture with a touch key of ID 7 that has a type-3 pop-up pair made by loggingHost; its title
// has preset digits and alignment and is shown under the code ShowCodeOf gives for its kind and
// mode.
class PipNumberTitleSheetTest : public SheetFixture {
protected:
    CPageElement* key = nullptr;
    CPageElement* title = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        key = AddElement(ElementKind::kTouchKey, {10, 10, 60, 40});
        key->id = 7;
        loggingHost.CreatePipPair(*key, 3);
        title = key->popupTitle.get();
        ASSERT_NE(title, nullptr);
        title->integerDigits = QStringLiteral("4");
        title->decimalDigits = QStringLiteral("2");
        title->align = QStringLiteral("Center");
        // Mode 3 maps to the number-title show code.
        Show(ShowCodeOf(title->kind, title->mode), title);
    }
};

TEST_P(PipNumberTitleSheetTest, TheTitleShowsItsKeysIdReadOnly)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kPipNumberTitle);
    EXPECT_EQ(pane.CurrentCode(), ShowCode::kPipNumberTitle);
    PropGrid& grid = *pane.grid(PaneGrid::kPipNumberTitle);
    ASSERT_EQ(grid.groupCount(), 3);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "PIP Number Title");
    EXPECT_EQ(grid.group(1)->subCount(), 4); // Font, the two colours, Transparent
    EXPECT_EQ(grid.group(2)->subCount(), 3); // Align and the digits
    // This grid has no mask row.
    EXPECT_EQ(RowOf(kMask), nullptr);
    // The first row names its kind through a pointer to the UiTexts member, so its text follows
    // the current language.
    EXPECT_EQ(pane.sheet(PaneGrid::kPipNumberTitle).groups[0].rows[0].kindName, &UiTexts::strPropPIPNumberTitle);

    EXPECT_EQ(RowOf(kId)->integer(), 7);
    EXPECT_FALSE(RowOf(kId)->isEnabled());
    // The ID row is read-only: the edit is refused, and the title keeps the key's ID, 7.
    EXPECT_FALSE(Edit(kId, 3));
    EXPECT_EQ(title->id, 7);

    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
    EXPECT_EQ(TextOf(kIntegerDigits), "4");
    EXPECT_EQ(TextOf(kDecimalDigits), "2");
    EXPECT_EQ(RowOf(kY)->integer(), title->pageRect.top);
}

// Titles of pop-up types 1, 2 and 4 show the plain pop-title grid instead.
TEST_P(PipNumberTitleSheetTest, TitlesOfTheOtherPopupTypesShowThePopTitleGrid)
{
    for (int style : {1, 2, 4}) {
        SCOPED_TRACE(style);
        loggingHost.CreatePipPair(*key, style);
        Show(ShowCodeOf(key->popupTitle->kind, key->popupTitle->mode), key->popupTitle.get());
        EXPECT_EQ(pane.ShownGrid(), PaneGrid::kPopTitle);
    }
}

// Whatever the UI language, the digit rows store language-independent words: choosing the
// translated Auto stores "Auto", and loading "Auto" shows it translated again.
TEST_P(PipNumberTitleSheetTest, TheDigitsAreStoredAsTheirWords)
{
    // Relabel rebuilds the row options in the language the test runs in.
    pane.Relabel(); // the options in the current language
    ASSERT_EQ(RowOf(kIntegerDigits)->options().value(0), ui().strPropAuto);
    Edit(kIntegerDigits, ui().strPropAuto);
    EXPECT_EQ(title->integerDigits, "Auto");
    Edit(kIntegerDigits, QStringLiteral("9"));
    EXPECT_EQ(title->integerDigits, "9");
    Edit(kDecimalDigits, QStringLiteral("0"));
    EXPECT_EQ(title->decimalDigits, "0");
    // The layout shows on the module only.
    EXPECT_TRUE(log.empty());

    title->integerDigits = QStringLiteral("Auto");
    Show(ShowCode::kPipNumberTitle, title);
    EXPECT_EQ(TextOf(kIntegerDigits), ui().strPropAuto);
    if (GetParam() == kLanguageChinese) {
        EXPECT_EQ(TextOf(kIntegerDigits), "自动");
    }
}

TEST_P(PipNumberTitleSheetTest, AlignAndTransparent)
{
    Edit(kAlign, ui().strPropRight);
    EXPECT_EQ(title->align, "Right");
    Edit(kTransparent, ui().strPropTrue);
    // True is stored as -1 and False as 0; a transparent title disables the background-colour row.
    EXPECT_EQ(title->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(title->transparent, 0);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kFontColour, 0x00FFFFu);
    EXPECT_EQ(title->foreColor, 0x00FFFFu);
    // Each of the four edits causes one redraw.
    EXPECT_EQ(log, (std::vector<QString>(4, "redraw")));
}

// The title starts 16 high with its bottom at 476. The 32-high font would pass 480, so the title
// is moved up to 448..480.
TEST_P(PipNumberTitleSheetTest, AFontChangeAtThePageBottomMovesTheTitleUp)
{
    title->pageRect = {266, 460, 532, 476};
    title->screenRect = title->pageRect;
    Edit(kFont, QStringLiteral("32_ASCII_Sys"));
    EXPECT_EQ(title->pageRect, (PixelRect{266, 448, 532, 480}));
    // The host calls come in this order: rect, 0x50D, font, redraw.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "0x50D", "font", "redraw"}));
    ASSERT_EQ(frame.messages.size(), 1u);
    // One message is posted, carrying the title pointer and its kind.
    EXPECT_EQ(frame.messages[0].wParam, qintptr(title));
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kPopupTitle);

    // The main window's handling of the message updates this grid.
    pane.RefreshElementGeometry(title, int(frame.messages[0].lParam));
    EXPECT_EQ(RowOf(kY)->integer(), 448);
    EXPECT_EQ(RowOf(kHeight)->integer(), 32);
}

// Runs these tests in each UI language.
SHEET_TEST_LANGUAGES(PipNumberTitleSheetTest);

} // namespace
