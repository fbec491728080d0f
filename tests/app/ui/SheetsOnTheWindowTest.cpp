// The page, Number Variable, String Variable and Static String grids on the real main window:
// elements drawn with their tools, edits made in the grid view as a user makes them, and what
// the page canvas then shows.
#include "SheetWindowFixture.h"

namespace {

using namespace PropKey;

using SheetsOnTheWindowTest = SheetWindowFixture;

TEST_F(SheetsOnTheWindowTest, ThePageGridEditsTheBackground)
{
    // A click on an empty canvas spot selects the page itself, so the page grid shows with the
    // page data as current object.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(400, 300));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPage));
    EXPECT_EQ(pane().pane().CurrentObject(), &pageData());
    EXPECT_TRUE(row(kPageColour)->isEnabled());

    Choose(kBackgroundImage, QStringLiteral("DP0001-Sky"));
    EXPECT_EQ(pageData().backgroundName, "DP0001-Sky");
    // With a picture chosen the page colour row is greyed.
    EXPECT_FALSE(row(kPageColour)->isEnabled());
    // The pixel under the click now shows the sky's green.
    EXPECT_EQ(canvas()->PageImage().pixel(400, 300) & 0xFFFFFF, qRgb(0, 200, 0) & 0xFFFFFF);

    Choose(kBackgroundImage, QStringLiteral("None"));
    EXPECT_TRUE(row(kPageColour)->isEnabled());
    // Red is stored as 0x0000FF, so the red byte is the lowest; blue later stores as 0xFF0000.
    PickPalette(kPageColour, 13); // red
    EXPECT_EQ(pageData().backgroundColor, 0x0000FFu);
    EXPECT_EQ(canvas()->PageImage().pixel(400, 300) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(SheetsOnTheWindowTest, TheNumberVariableGrid)
{
    CPageElement* number = Draw(Command::kToolNumberVariable, 20, 20);
    ASSERT_EQ(number->kind, ElementKind::kNumberVariable);
    ASSERT_EQ(view(), pane().view(PaneGrid::kNumberVariable));

    // A 48-pixel font: the element and the grid follow once the posted message is handled.
    Choose(kFont, QStringLiteral("48_NUM_Sys"));
    // The element's height and the grid's height row both take the font's 48 pixels.
    EXPECT_EQ(number->pageRect.Height(), 48);
    EXPECT_EQ(row(kHeight)->integer(), 48);

    // Transparent greys the background colour, which then opens no editor.
    Choose(kTransparent, QStringLiteral("True"));
    EXPECT_FALSE(row(kBackgroundColour)->isEnabled());
    EXPECT_EQ(OpenEditor(kBackgroundColour), nullptr);
    Choose(kTransparent, QStringLiteral("False"));

    // A palette font colour shows in the page image.
    Choose(kFont, kSolidAsciiFont);
    PickPalette(kFontColour, 16); // blue
    EXPECT_EQ(number->foreColor, 0xFF0000u);
    // More than 20 blue pixels inside the element's rectangle show the number drawn in the picked
    // colour.
    EXPECT_GT(PixelsOf(canvas()->PageImage(), qRgb(0, 0, 255), QRect(number->pageRect.left, number->pageRect.top,
                                                                        number->pageRect.Width(), number->pageRect.Height())),
              20);

    Type(kMask, QStringLiteral("AB"));
    // Of the two typed characters the element and the row keep only "A".
    EXPECT_EQ(number->mask, "A");
    EXPECT_EQ(row(kMask)->text(), "A");

    // A VP picked in the register display is stored linear.
    frame->Action(Command::kAddressDisplay)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(app.project.iniFlags.addressDisplayMode, 1);
    Choose(kVpResource, QStringLiteral("VP_N32"));
    Choose(kVpAddress, QStringLiteral("1:0x0000"));
    EXPECT_EQ(number->vpName, "0x020000");
}

TEST_F(SheetsOnTheWindowTest, TheStringVariableGrid)
{
    CPageElement* string = Draw(Command::kToolStringVariable, 20, 120);
    ASSERT_EQ(view(), pane().view(PaneGrid::kStringVariable));
    // The typed 200 is limited to 127, both in the element's option and in the row.
    Type(kLength, QStringLiteral("200"));
    EXPECT_EQ(string->option, 127);
    EXPECT_EQ(row(kLength)->integer(), 127);

    // Character spacing is enabled for the solid font and greyed for the built-in 24_ASCII_Sys.
    Choose(kFont, kSolidAsciiFont);
    EXPECT_TRUE(row(kCharSpacing)->isEnabled());
    Choose(kFont, QStringLiteral("24_ASCII_Sys"));
    EXPECT_FALSE(row(kCharSpacing)->isEnabled());
}

TEST_F(SheetsOnTheWindowTest, TheStaticStringGrid)
{
    CPageElement* text = Draw(Command::kToolStaticString, 20, 220);
    ASSERT_EQ(view(), pane().view(PaneGrid::kStaticString));
    // The "#00" is dropped, so "A#00B" becomes "AB", and one warning with the original and
    // corrected text is recorded.
    Type(kStaticText, QStringLiteral("A#00B"));
    EXPECT_EQ(text->iconName2, "AB");
    EXPECT_EQ(row(kStaticText)->text(), "AB");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], "Warning! Input data invalid.\r\nOriginal:A#00B\r\nCorrected:AB\r\n");
}

// ---- the key grids and the pop-up pair ----

QPoint Middle(const CPageElement& e)
{
    // Uses screenRect, the canvas coordinates clicks need; integer halves, e.g. left 20 and right
    // 200 give x 110.
    return {(e.screenRect.left + e.screenRect.right) / 2, (e.screenRect.top + e.screenRect.bottom) / 2};
}

QRect AreaOf(const CPageElement& e)
{
    // Shrinks pageRect by 4 on every side so comparisons skip the border: a 180 x 40 element gives
    // 172 x 32.
    return QRect(e.pageRect.left + 4, e.pageRect.top + 4, e.pageRect.Width() - 8, e.pageRect.Height() - 8);
}

TEST_F(SheetsOnTheWindowTest, TheTouchKeyGridMakesAndRemovesThePopupPair)
{
    CPageElement* key = Draw(Command::kToolTouchKey, 20, 20);
    ASSERT_EQ(key->kind, ElementKind::kTouchKey);
    ASSERT_EQ(view(), pane().view(PaneGrid::kTouchKey));
    const QImage before = canvas()->PageImage().copy();

    // The pop-up keyboard gives the key a title and a window, reached through popupTitle and
    // popupWindow.
    Choose(kCallKeyboard, QStringLiteral("PIP Number Keyboard"));
    ASSERT_EQ(key->hasPopup, 1);
    CPageElement* title = key->popupTitle.get();
    CPageElement* window = key->popupWindow.get();
    // The window's inner area differs from the image taken before, so the pop-up window is drawn.
    EXPECT_NE(canvas()->PageImage().copy(AreaOf(*window)), before.copy(AreaOf(*window)));

    // The title shows the number-title grid with the key's ID, read-only.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*title));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPipNumberTitle));
    EXPECT_EQ(pane().pane().CurrentObject(), title);
    EXPECT_EQ(row(kId)->integer(), key->id);
    EXPECT_FALSE(row(kId)->isEnabled());

    // A new ID on the key reaches the title.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*key));
    ASSERT_EQ(view(), pane().view(PaneGrid::kTouchKey));
    // The new ID is written on the key, and the title and the window take it too.
    Type(kId, QStringLiteral("7"));
    EXPECT_EQ(key->id, 7);
    EXPECT_EQ(title->id, 7);
    EXPECT_EQ(window->id, 7);

    // Another function removes the pair: gone from the pane and the undo records.
    Choose(kCallOperation, QStringLiteral("VP := Value"));
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_EQ(row(kCallKeyboard)->text(), "None");
    EXPECT_NE(row(kTitleValue), nullptr);
    for (const COperation& record : canvas()->UndoRecords().Records())
        EXPECT_EQ(record.element, key);

    // The title value gets the same correction: "#00" is dropped and one warning is recorded.
    Type(kTitleValue, QStringLiteral("A#00"));
    EXPECT_EQ(key->iconName2, "A");
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(SheetsOnTheWindowTest, SwitchingPopupKeyboardsKeepsOnePair)
{
    CPageElement* key = Draw(Command::kToolTouchKey, 20, 20);
    Choose(kCallKeyboard, QStringLiteral("PIP Keyboard"));
    CPageElement* oldTitle = key->popupTitle.get();
    // The old title's grid is shown before the switch, so switching happens with the pane having
    // shown the pair.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*oldTitle));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPopTitle));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*key));
    Choose(kCallKeyboard, QStringLiteral("PIP RTC"));
    ASSERT_EQ(key->hasPopup, 1);
    EXPECT_EQ(key->popupTitle->mode, 4);
    // The page list still holds one element: the pair is not counted among the page's elements.
    EXPECT_EQ(pageData().elements.Elements().size(), 1u);
    for (const COperation& record : canvas()->UndoRecords().Records())
        EXPECT_EQ(record.element, key);

    // Undoing the key's creation leaves the empty grid; an edit then writes nowhere.
    ASSERT_TRUE(canvas()->UndoLastStep());
    EXPECT_TRUE(pageData().elements.Elements().empty());
    EXPECT_EQ(pane().pane().CurrentObject() == key, false);
    if (PropItem* call = FindRow(*pane().view(PaneGrid::kTouchKey)->grid(), kCallKeyboard))
        pane().view(PaneGrid::kTouchKey)->grid()->commitFromUser(call, QStringLiteral("PIP Menu"));
    EXPECT_TRUE(pageData().elements.Elements().empty());
}

TEST_F(SheetsOnTheWindowTest, ThePopupTitleAndWindowGrids)
{
    // A second page with the sky as background, to pop up over.
    app.project.pagesTable.Pages().Append(
        std::make_unique<CUnit>(1u, QStringLiteral("PG0001"), QStringLiteral("PG0001")));
    app.project.lastNewPageName = QStringLiteral("PG0001");
    PageFrame* skyPage = wiring->Documents().NewPage();
    ASSERT_NE(skyPage, nullptr);
    skyPage->Document().Page().SetBackgroundImage(QStringLiteral("DP0001-Sky"), app.project);
    // The first page is made active again before drawing on it.
    frame->MdiArea()->setActiveSubWindow(page);
    QCoreApplication::processEvents();

    CPageElement* key = Draw(Command::kToolTouchKey, 20, 20);
    Choose(kCallKeyboard, QStringLiteral("PIP Keyboard"));
    CPageElement* title = key->popupTitle.get();
    CPageElement* window = key->popupWindow.get();

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*title));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPopTitle));
    Choose(kFont, kSolidAsciiFont);
    // After the font choice the height row equals the title's page height.
    EXPECT_EQ(row(kHeight)->integer(), title->pageRect.Height());
    EXPECT_TRUE(row(kBackgroundColour)->isEnabled());
    Choose(kTransparent, QStringLiteral("True"));
    EXPECT_FALSE(row(kBackgroundColour)->isEnabled());

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*key));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, Middle(*window));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPopWindow));
    Type(kWidth, QStringLiteral("200"));
    EXPECT_EQ(window->pageRect.Width(), 200);
    // The typed 700 is limited to 600, stored in the window's maxValue and shown by the row.
    Type(kXPopPosition, QStringLiteral("700"));
    EXPECT_EQ(window->maxValue, 600);
    EXPECT_EQ(row(kXPopPosition)->integer(), 600);

    Choose(kPopAreaPage, QStringLiteral("PG0001"));
    EXPECT_EQ(window->targetPage, "PG0001");
    const QRect area = AreaOf(*window);
    // More than half of the window's inner area shows the sky's green from PG0001.
    EXPECT_GT(PixelsOf(canvas()->PageImage(), qRgb(0, 200, 0), area), area.width() * area.height() / 2);
}

TEST_F(SheetsOnTheWindowTest, TheVirtualKeyGridAndTheKeyboardLists)
{
    CPageElement* key = Draw(Command::kToolVirtualKey, 20, 20);
    ASSERT_EQ(key->kind, ElementKind::kVirtualKey);
    ASSERT_EQ(view(), pane().view(PaneGrid::kVirtualKey));
    Type(kWidth, QStringLiteral("15"));
    EXPECT_EQ(key->pageRect.Width(), 15);
    const int monitorValue = key->option;
    // A monitor value of 0 is refused: the element keeps its previous option and the row shows it.
    Type(kMonitorValue, QStringLiteral("0"));
    EXPECT_EQ(key->option, monitorValue);
    EXPECT_EQ(row(kMonitorValue)->integer(), monitorValue);
    Choose(kCallOperation, QStringLiteral("VP := VP + Value"));
    EXPECT_EQ(key->touchFunction, "VP := VP + Value");
    EXPECT_NE(row(kMinValue), nullptr);
    // The 32-bit VPs (the timers among them) and the 16-bit ones.
    EXPECT_TRUE(row(kVpAddress)->options().contains("0x020000"));
    EXPECT_EQ(row(kVpAddress)->options().last(), "0x080010");

    // As a project's files are loaded: without GUI_KEYBOARD only the pop-up keyboards.
    PostWindowMessage(&pane(), WindowMessage::kProjectOpened, 0, 0);
    QCoreApplication::processEvents();
    for (int grid : {PaneGrid::kTouchKey, PaneGrid::kVirtualKey})
        EXPECT_EQ(FindRow(*pane().view(grid)->grid(), kCallKeyboard)->options().size(), 5) << grid;
}

} // namespace
