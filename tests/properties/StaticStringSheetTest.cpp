// The Static String grid: the shared text rows and the text, cleaned of the escapes of the
// byte 0 with a box that shows both forms, in both UI languages.
#include "SheetFixture.h"

namespace {

using namespace PropKey;

// A Static String at 100,50 to 200,66 that stores "Hi##" in iconName2 and previews "Hi#" in text,
// right-aligned. It is shown in SetUp, so each test starts with an empty log.
class StaticStringSheetTest : public SheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        element = AddElement(ElementKind::kStaticString, {100, 50, 200, 66});
        element->iconName2 = QStringLiteral("Hi##");
        element->text = QStringLiteral("Hi#");
        element->align = QStringLiteral("Right");
        Show(ElementKind::kStaticString, element);
    }
};

// The grid has four groups, and the text row shows the stored form in iconName2 rather than the
// preview.
TEST_P(StaticStringSheetTest, TheGridShowsTheText)
{
    PropGrid& grid = *pane.grid(PaneGrid::kStaticString);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Static String");
    EXPECT_EQ(grid.group(1)->subCount(), 4); // Font, the two colours, Transparent: no Mask
    EXPECT_EQ(RowOf(kMask), nullptr);
    EXPECT_EQ(TextOf(kAlign), ui().strPropRight);
    EXPECT_EQ(TextOf(kStaticText), "Hi##");
}

TEST_P(StaticStringSheetTest, TextsAreCleanedOfNulEscapes)
{
    struct Case {
        QString typed, stored, preview;
        bool box;
    };
    // Each case gives the typed text, what iconName2 then holds, what text previews and whether a
    // warning box appears. "A#00B" loses its "#00", so it stores "AB" and warns. "#41##" holds no
    // "#00" and is kept as typed. An empty text stays empty but previews "Static Text".
    const Case cases[] = {
        {"Plain", "Plain", "Plain", false},
        {"A#00B", "AB", "AB", true},
        {"#41##", "#41##", "#41##", false},
        {"", "", "Static Text", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The boxes, the flag and the log are reset on each pass, so every case is checked on its
        // own.
        frame.boxes.clear();
        element->stateFlag = 0;
        log.clear();
        Edit(kStaticText, c.typed);
        EXPECT_EQ(element->iconName2, c.stored);
        EXPECT_EQ(element->text, c.preview);
        // Every edit sets stateFlag to 1, including those where nothing was cleaned.
        EXPECT_EQ(element->stateFlag, 1);
        EXPECT_EQ(TextOf(kStaticText), c.stored);
        if (c.box) {
            ASSERT_EQ(frame.boxes.size(), 1u);
            // The box joins the warning, the original and the corrected text, each line ending in
            // CRLF.
            EXPECT_EQ(frame.boxes[0], ui().strDlgWarningInputDataInvalid + ui().strDlgOriginal + c.typed + "\r\n" +
                                          ui().strDlgCorrected + c.stored + "\r\n");
            if (GetParam() == kLanguageEnglish) {
                EXPECT_EQ(frame.boxes[0], "Warning! Input data invalid.\r\nOriginal:A#00B\r\nCorrected:AB\r\n");
            }
            // The box comes after the edit was handled.
            EXPECT_EQ(log, (std::vector<QString>{"redraw", "box"}));
        } else {
            EXPECT_TRUE(frame.boxes.empty());
        }
    }
}

// The text is 600 x's, then "#00", then 100 y's. The escape past the 600th character is still
// removed, which leaves 700 characters.
TEST_P(StaticStringSheetTest, ALongTextIsCleanedWhole)
{
    const QString typed = QString(600, u'x') + QStringLiteral("#00") + QString(100, u'y');
    Edit(kStaticText, typed);
    EXPECT_EQ(element->iconName2, QString(600, u'x') + QString(100, u'y'));
}

TEST_P(StaticStringSheetTest, AFontChangeMakesOneTextLine)
{
    // The 32 font makes the rectangle one line of that font tall, so the bottom moves from 66 to
    // 82. In the log, the posted 0x50D is delivered by the host's SelectFont before its "font"
    // entry.
    Edit(kFont, "32_ASCII_Sys");
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 200, 82}));
    EXPECT_EQ(log, (std::vector<QString>{"rect", "0x50D", "font", "redraw"}));
    Edit(kAlign, ui().strPropCenter);
    EXPECT_EQ(element->align, "Center");
}

SHEET_TEST_LANGUAGES(StaticStringSheetTest);

} // namespace
