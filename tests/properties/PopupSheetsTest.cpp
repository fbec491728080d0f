// The grids of a key's pop-up pair: the Pop Title's text rows and the Pop Window's size, pop
// position and pop area page; in both UI languages.
#include "KeySheetFixture.h"

#include "properties/PaneGrids.h"

namespace {

using namespace PropKey;

// Fixture for a touch key with id 5 whose pop-up pair is made by CreatePipPair. The title and
// window pointers are read back from the key's popupTitle and popupWindow, so they stay valid only
// while the key holds them. The clamps tested below assume an 800 by 480 screen.
class PopupSheetsTest : public KeySheetFixture {
protected:
    CPageElement* key = nullptr;
    CPageElement* title = nullptr;
    CPageElement* window = nullptr;

    void SetUp() override
    {
        KeySheetFixture::SetUp();
        key = AddElement(ElementKind::kTouchKey);
        key->id = 5;
        key->touchFunction = QStringLiteral("PIP Keyboard");
        key->CreatePipPair(1, 800, 480, 1.0f);
        title = key->popupTitle.get();
        window = key->popupWindow.get();
        title->fontName = QStringLiteral("24_ASCII_Sys");
        title->foreColor = Rgb(255, 0, 0);
        title->mask = QStringLiteral("*");
        title->align = QStringLiteral("Right");
        // The window is 200 wide and 100 high at (100, 100). The pop position clamps below come
        // from these numbers: 800 - 200 = 600 and 480 - 100 = 380.
        window->pageRect = window->screenRect = PixelRect{100, 100, 300, 200};
    }

    // The title's grid is chosen through ShowCodeOf from its kind and mode, not from a fixed kind.
    void ShowTitle() { Show(ShowCodeOf(title->kind, title->mode), title); }
    void ShowWindow() { Show(ElementKind::kPopupWindow, window); }
};

TEST_P(PopupSheetsTest, TheTitleShowsAndEditsItsTextRows)
{
    ShowTitle();
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kPopTitle);
    EXPECT_EQ(RowOf(kId)->integer(), 5);
    EXPECT_EQ(RowOf(kX)->integer(), title->pageRect.left);
    EXPECT_EQ(TextOf(kFont), "24_ASCII_Sys");
    EXPECT_EQ(RowOf(kFontColour)->colour(), Rgb(255, 0, 0));
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(TextOf(kMask), "*");
    EXPECT_EQ(TextOf(kAlign), ui().strPropRight);
    // SetUp never sets title->text, yet the row is expected to read "PIP Title 5".
    EXPECT_EQ(TextOf(kCharacter), "PIP Title 5");

    Edit(kFontColour, uint(Rgb(1, 2, 3)));
    EXPECT_EQ(title->foreColor, Rgb(1, 2, 3));
    Edit(kBackgroundColour, uint(Rgb(4, 5, 6)));
    EXPECT_EQ(title->backColor, Rgb(4, 5, 6));
    Edit(kTransparent, ui().strPropTrue);
    // Transparent is stored as -1 for true and 0 for false. While it is set, the background colour
    // row is disabled.
    EXPECT_EQ(title->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    // Junk leaves the flag.
    Edit(kTransparent, "maybe");
    EXPECT_EQ(title->transparent, -1);
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(title->transparent, 0);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kAlign, ui().strPropCenter);
    EXPECT_EQ(title->align, "Center");
    Edit(kCharacter, "Speed?");
    EXPECT_EQ(title->text, "Speed?");
    // Seven edits were made and seven redraws counted, so the junk transparent edit redraws too,
    // even though it stores nothing.
    EXPECT_EQ(Count("redraw"), 7);

    // A typed ID changes nothing; the row keeps it until the title is shown again.
    Edit(kId, 9);
    EXPECT_EQ(title->id, 5);
    EXPECT_EQ(RowOf(kId)->integer(), 9);
    ShowTitle();
    EXPECT_EQ(RowOf(kId)->integer(), 5);
}

TEST_P(PopupSheetsTest, TheMaskIsOneCharacterOfTheEightBitRange)
{
    ShowTitle();
    // Only the first character is kept, and only if it fits in eight bits. "AB" stores "A", a wide
    // character stores nothing, and an empty entry stays empty.
    const std::pair<QString, QString> cases[] = {{"AB", "A"}, {QStringLiteral("中"), ""}, {"", ""}, {"#", "#"}};
    for (const auto& [typed, stored] : cases) {
        Edit(kMask, typed);
        EXPECT_EQ(title->mask, stored) << typed.toStdString();
        EXPECT_EQ(TextOf(kMask), stored);
    }
}

TEST_P(PopupSheetsTest, AFontChangeTellsTheMainWindowWithTheTitlesKind)
{
    // The title starts 24 high, so the height change to 48 after the font edit comes from the new
    // font.
    title->pageRect = title->screenRect = PixelRect{100, 100, 300, 124};
    ShowTitle();
    Edit(kFont, "48_NUM_Sys");
    EXPECT_EQ(title->fontName, "48_NUM_Sys");
    EXPECT_EQ(title->pageRect.Height(), 48);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].code, WindowMessage::kRefreshElementGeometry2);
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kPopupTitle);
    // The height row still shows the old 24 until the main window answers the message. The answer
    // calls RefreshElementGeometry with the kind carried in lParam.
    EXPECT_EQ(RowOf(kHeight)->integer(), 24);
    pane.RefreshElementGeometry(title, int(frame.messages[0].lParam));
    EXPECT_EQ(RowOf(kHeight)->integer(), 48);
}

TEST_P(PopupSheetsTest, TheWindowPopsWhereItStandsWithoutAPage)
{
    ShowWindow();
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kPopWindow);
    EXPECT_EQ(TextOf(kId), "5");
    // maxValue and minValue hold the X and Y pop position. With no page, showing the window sets
    // them to the window's own left and top, 100 and 100.
    EXPECT_EQ(window->maxValue, 100);
    EXPECT_EQ(window->minValue, 100);
    EXPECT_EQ(RowOf(kXPopPosition)->integer(), 100);
    EXPECT_EQ(TextOf(kPopAreaPage), ui().strPropNone);
    EXPECT_EQ(RowOf(kPopAreaPage)->options(),
              QStringList({ui().strPropNone, "PG0001-Main", "PG0002-Blue", "PG0003"}));
    EXPECT_TRUE(output.Texts().isEmpty());

    // A page that went: the warning on every load, then "None".
    for (int load = 1; load <= 2; ++load) {
        window->targetPage = QStringLiteral("PG0042-Gone");
        window->maxValue = 7;
        pane.Reload();
        EXPECT_EQ(window->targetPage, "None");
        EXPECT_EQ(TextOf(kPopAreaPage), ui().strPropNone);
        EXPECT_EQ(RowOf(kXPopPosition)->integer(), 7);
        ASSERT_EQ(output.Texts().size(), load);
        EXPECT_EQ(output.Texts().back(), uiFormat(ui().strOutTargetPageSDoesNotExist, "PG0042-Gone"));
    }
}

TEST_P(PopupSheetsTest, SizesAndPopPositionStayOnTheScreen)
{
    ShowWindow();
    // Pop X 700 plus width 200 would pass 800, so it becomes 600. Pop Y 400 plus height 100 would
    // pass 480, so it becomes 380.
    Edit(kXPopPosition, 700);
    EXPECT_EQ(window->maxValue, 600);
    EXPECT_EQ(RowOf(kXPopPosition)->integer(), 600);
    Edit(kYPopPosition, 400);
    EXPECT_EQ(window->minValue, 380);
    EXPECT_EQ(RowOf(kYPopPosition)->integer(), 380);
    // Negative values count as too large.
    Edit(kXPopPosition, -1);
    EXPECT_EQ(window->maxValue, 600);

    // Width is bounded from the pop X: 600 + 300 passes 800, so 200 is stored and shown. Height
    // works the same way: 380 + 150 passes 480, so it becomes 100.
    Edit(kWidth, 300);
    EXPECT_EQ(RowOf(kWidth)->integer(), 200);
    EXPECT_EQ(window->pageRect.Width(), 200);
    Edit(kWidth, 150);
    EXPECT_EQ(window->pageRect.Width(), 150);
    Edit(kHeight, 150);
    EXPECT_EQ(RowOf(kHeight)->integer(), 100);
    EXPECT_EQ(window->pageRect.Height(), 100);
    Edit(kX, 50);
    EXPECT_EQ(window->pageRect.left, 50);
}

TEST_P(PopupSheetsTest, ThePopAreaPageGivesThePreview)
{
    ShowWindow();
    Edit(kXPopPosition, 20);
    // Choosing a page gives the window that page's colour as its preview and leaves the pop
    // position at 20.
    Edit(kPopAreaPage, "PG0002-Blue");
    EXPECT_EQ(window->targetPage, "PG0002-Blue");
    EXPECT_EQ(window->backColor, Rgb(0, 0, 255));
    EXPECT_EQ(window->maxValue, 20);
    // Loading keeps the page and its preview.
    window->backColor = 0;
    pane.Reload();
    EXPECT_EQ(TextOf(kPopAreaPage), "PG0002-Blue");
    EXPECT_EQ(window->backColor, Rgb(0, 0, 255));

    window->picturePath = QStringLiteral("/somewhere/DP0001.bmp");
    window->iconName = QStringLiteral("DP0001");
    // Choosing None clears the picture path, sets the icon to "None" and puts both pop positions
    // back to the window's left and top of 100.
    Edit(kPopAreaPage, ui().strPropNone);
    EXPECT_EQ(window->targetPage, "None");
    EXPECT_TRUE(window->picturePath.isEmpty());
    EXPECT_EQ(window->iconName, "None");
    EXPECT_EQ(window->maxValue, 100);
    EXPECT_EQ(RowOf(kXPopPosition)->integer(), 100);
    EXPECT_EQ(RowOf(kYPopPosition)->integer(), 100);
}

TEST_P(PopupSheetsTest, ACanvasMoveRefreshesTheWindowsRows)
{
    ShowWindow();
    window->pageRect = PixelRect{10, 20, 110, 70};
    window->maxValue = 10;
    // A move on the canvas is copied into the rows. The rect (10, 20)-(110, 70) shows as width 100
    // and height 50, and maxValue shows in the pop X row.
    pane.RefreshElementGeometry(window, ElementKind::kPopupWindow);
    EXPECT_EQ(RowOf(kX)->integer(), 10);
    EXPECT_EQ(RowOf(kY)->integer(), 20);
    EXPECT_EQ(RowOf(kWidth)->integer(), 100);
    EXPECT_EQ(RowOf(kHeight)->integer(), 50);
    EXPECT_EQ(RowOf(kXPopPosition)->integer(), 10);
}

// Each test runs once per UI language.
SHEET_TEST_LANGUAGES(PopupSheetsTest);

} // namespace
