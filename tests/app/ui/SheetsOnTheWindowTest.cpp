// The page, Number Variable, String Variable and Static String grids on the real main window:
// elements drawn with their tools, edits made in the grid view as a user makes them, and what
// the page canvas then shows.
#include "SheetWindowFixture.h"

namespace {

using namespace PropKey;

using SheetsOnTheWindowTest = SheetWindowFixture;

TEST_F(SheetsOnTheWindowTest, ThePageGridEditsTheBackground)
{
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(400, 300));
    ASSERT_EQ(view(), pane().view(PaneGrid::kPage));
    EXPECT_EQ(pane().pane().CurrentObject(), &pageData());
    EXPECT_TRUE(row(kPageColour)->isEnabled());

    Choose(kBackgroundImage, QStringLiteral("DP0001-Sky"));
    EXPECT_EQ(pageData().backgroundName, "DP0001-Sky");
    EXPECT_FALSE(row(kPageColour)->isEnabled());
    EXPECT_EQ(canvas()->PageImage().pixel(400, 300) & 0xFFFFFF, qRgb(0, 200, 0) & 0xFFFFFF);

    Choose(kBackgroundImage, QStringLiteral("None"));
    EXPECT_TRUE(row(kPageColour)->isEnabled());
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
    EXPECT_GT(PixelsOf(canvas()->PageImage(), qRgb(0, 0, 255), QRect(number->pageRect.left, number->pageRect.top,
                                                                        number->pageRect.Width(), number->pageRect.Height())),
              20);

    Type(kMask, QStringLiteral("AB"));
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
    Type(kLength, QStringLiteral("200"));
    EXPECT_EQ(string->option, 127);
    EXPECT_EQ(row(kLength)->integer(), 127);

    Choose(kFont, kSolidAsciiFont);
    EXPECT_TRUE(row(kCharSpacing)->isEnabled());
    Choose(kFont, QStringLiteral("24_ASCII_Sys"));
    EXPECT_FALSE(row(kCharSpacing)->isEnabled());
}

TEST_F(SheetsOnTheWindowTest, TheStaticStringGrid)
{
    CPageElement* text = Draw(Command::kToolStaticString, 20, 220);
    ASSERT_EQ(view(), pane().view(PaneGrid::kStaticString));
    Type(kStaticText, QStringLiteral("A#00B"));
    EXPECT_EQ(text->iconName2, "AB");
    EXPECT_EQ(row(kStaticText)->text(), "AB");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], "Warning! Input data invalid.\r\nOriginal:A#00B\r\nCorrected:AB\r\n");
}

} // namespace
