// The DGUS clocks and clock-setting keys as elements, on a fake 800 x 480 project.
#include "ConversionFixture.h"

#include "dgus/ClockConversions.h"
#include "dgus/DisplayRules.h"
#include "editor/ElementKind.h"

namespace {

using ClockConversionsTest = ConversionTest;

// A VPK/RTC line: key number 1, title right and top 5 and 4, colour 6, size 8, keyboard page
// 11, area 12-15 and window corner 16, 17.
QByteArray VpkLine(int number, int titleRight, int titleTop, int size, int keyboardPage = 12)
{
    // With number 7, title 300, 40 and size 8, this gives
    // "7,0,3,300,40,63488,0,8,0,0,12,100,200,420,440,50,20".
    return QStringLiteral("%1,0,3,%2,%3,63488,0,%4,0,0,%5,100,200,420,440,50,20")
        .arg(number).arg(titleRight).arg(titleTop).arg(size).arg(keyboardPage).toLatin1();
}

// A TPK/RTC line: key (10, 20, 60, 40), pressed look 6, title right and top 7 and 8, size 11,
// keyboard page 14, area 15-18 and window corner 19, 20.
QByteArray TpkLine(int pressedLook, int titleRight, int titleTop, int size, int keyboardPage = 12)
{
    return QStringLiteral("10,20,60,40,65280,%1,%2,%3,31,0,%4,1,1,%5,100,200,420,440,50,20")
        .arg(pressedLook).arg(titleRight).arg(titleTop).arg(size).arg(keyboardPage).toLatin1();
}

} // namespace

TEST(DgusClockFormat, CapitalLettersChooseTheFormat)
{
    // The result is not built letter by letter: "M-D" widens to a full date, "Q:S" narrows to
    // "mm", "Y-D" keeps only the year, and lower-case, empty or unrecognised text falls back to
    // "HH:mm:ss".
    const std::pair<const char*, const char*> cases[] = {
        {"Y-M-D H:Q:S", "YYYY-MM-dd HH:mm:ss"}, {"W Y-M-D H:Q:S", "W YYYY-MM-dd HH:mm:ss"},
        {"M-D", "YYYY-MM-dd"}, {"H:Q", "HH:mm:ss"}, {"Q:S", "mm"}, {"S", "ss"}, {"y-m-d", "HH:mm:ss"},
        {"", "HH:mm:ss"}, {"Y-D", "YYYY"}, {"Y-M", "YYYY-MM-dd"}, {"M-D H", "YYYY-MM-dd HH:mm:ss"}, {"M", "MM"},
        {"D", "DD"}, {"H", "HH"}, {"../W/", "HH:mm:ss"},
    };
    for (const auto& [dgus, expected] : cases)
        EXPECT_EQ(ConvertRtcFormat(QString::fromLatin1(dgus)), QLatin1String(expected)) << dgus;
}

TEST_F(ClockConversionsTest, ClocksAreAsWideAsTheirFormat)
{
    struct Case {
        const char* line;
        QString font;
        PixelRect rect;
        const char* format;
    };
    const QString defaultFont = CPageElement::DefaultFontName(false);
    // Size column 8 picks the 8x16 font: 19 characters × 8 gives right 252, and height 16 gives
    // bottom 36. Size 12 picks 12x24: 19 × 12 gives 328, bottom 44. Size 70 with 64x128 would
    // reach past 800 x 480, so the rectangle ends at the screen edge. An empty format gives zero
    // width, and "/.." falls back to 8 characters, giving 164.
    const Case cases[] = {
        {"100,20,63488,0,8,Y-M-D H:Q:S", "16_ASCII_NewSong (8x16)", {100, 20, 252, 36}, "YYYY-MM-dd HH:mm:ss"},
        {"100,20,63488,0,12,Y-M-D H:Q:S", "24_ASCII_NewSong (12x24)", {100, 20, 328, 44}, "YYYY-MM-dd HH:mm:ss"},
        {"100,20,63488,0,71,Y-M-D H:Q:S", defaultFont, {100, 20, 110, 36}, "YYYY-MM-dd HH:mm:ss"},
        {"700,460,63488,0,70,H:Q", "128_ASCII_NewSong (64x128)", {700, 460, 800, 480}, "HH:mm:ss"},
        {"100,20,63488,0,8,", "16_ASCII_NewSong (8x16)", {100, 20, 100, 36}, ""},
        {"100,20,63488,0,8,/..", "16_ASCII_NewSong (8x16)", {100, 20, 164, 36}, "HH:mm:ss"},
    };
    // Each case imports a single-line file onto a new page, and exactly one element must come out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/DIG_RTC", 1, c.line);
        RunOnNewPage(ImportDigRtc);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kRealTimeClock);
        EXPECT_EQ(e->fontName, c.font);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->format, QLatin1String(c.format));
        EXPECT_EQ(e->foreColor, 0x0000FFu);
        EXPECT_EQ(e->transparent, -1);
    }
    // An empty format column keeps the previous line's format.
    Csv("VAR/DIG_RTC", 1, "100,20,63488,0,8,Q\n100,40,63488,0,8,");
    RunOnNewPage(ImportDigRtc);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(1).format, QStringLiteral("mm"));
    EXPECT_TRUE(TakeProblems().isEmpty());
}

TEST_F(ClockConversionsTest, VirtualClockKeysFillRowsAcrossTheScreen)
{
    // Keyboard page 12 from the lines resolves to this page name, which becomes the popup window's
    // target.
    context.pages = {{12, QStringLiteral("PG0012-kb")}};
    QByteArray lines;
    // Twenty-eight keys become 20 px squares laid left to right from x 250 in steps of 20. Key 26
    // ends at 790, so key 27 starts a new row 20 px lower at x 250.
    for (int i = 0; i < 28; ++i)
        lines += VpkLine(i, 300, 40, 8) + '\n';
    Csv("VPK/RTC", 1, lines);
    RunOnNewPage(ImportVpkRtc);
    ASSERT_EQ(Count(), 28u);
    EXPECT_EQ(At(0).pageRect, (PixelRect{250, 5, 270, 25}));
    EXPECT_EQ(At(26).pageRect, (PixelRect{770, 5, 790, 25}));
    EXPECT_EQ(At(27).pageRect, (PixelRect{250, 25, 270, 45}));
    for (std::size_t i = 0; i < Count(); ++i) {
        const CPageElement& key = At(i);
        EXPECT_EQ(key.kind, ElementKind::kVirtualKey);
        EXPECT_EQ(key.id, int(i));
        EXPECT_EQ(key.vpName, QStringLiteral("0x080000_0x0000"));
        EXPECT_EQ(key.touchFunction, QStringLiteral("PIP RTC"));
        EXPECT_EQ(key.mode, 127);
        EXPECT_EQ(key.option, 1);
        EXPECT_EQ(key.format, QStringLiteral("Signed"));
        EXPECT_TRUE(key.text.isEmpty());
        ASSERT_EQ(key.hasPopup, 1);
        EXPECT_EQ(key.popupTitle->mode, 4);
        // Title top 40 and right 300 are kept; size 8 picks the 8x16 font, so the title is 16 px
        // tall.
        EXPECT_EQ(key.popupTitle->pageRect, (PixelRect{140, 40, 300, 56}));
        EXPECT_EQ(key.popupTitle->fontName, QStringLiteral("16_ASCII_NewSong (8x16)"));
        EXPECT_EQ(key.popupTitle->foreColor, 0x0000FFu);
        EXPECT_EQ(key.popupTitle->vpName, QStringLiteral("0x000000-BUFF"));
        // The area columns 100, 200, 420, 440 span 320 × 240, which is placed at the window corner
        // (50, 20).
        EXPECT_EQ(key.popupWindow->pageRect, (PixelRect{50, 20, 370, 260}));
        EXPECT_EQ(key.popupWindow->maxValue, 100);
        EXPECT_EQ(key.popupWindow->minValue, 200);
        EXPECT_EQ(key.popupWindow->targetPage, QStringLiteral("PG0012-kb"));
        EXPECT_EQ(key.popupWindow->id, key.id);
    }
    EXPECT_TRUE(TakeProblems().isEmpty());
}

TEST_F(ClockConversionsTest, KeyNumbersBecomeIdsBelowTheLimit)
{
    context.pages = {{12, QStringLiteral("PG0012-kb")}};
    // The keys are 7, 3, a repeated 7, 64, and 200 with keyboard page 13. The repeat and the
    // numbers at or over 64 must not keep their number, and page 13 is not in context.pages.
    const QString path = Csv("VPK/RTC", 1, VpkLine(7, 300, 40, 8) + '\n' + VpkLine(3, 300, 40, 8) + '\n'
                                               + VpkLine(7, 300, 40, 8) + '\n' + VpkLine(64, 300, 40, 8) + '\n'
                                               + VpkLine(200, 300, 40, 200, 13));
    RunOnNewPage(ImportVpkRtc);
    ASSERT_EQ(Count(), 5u);
    EXPECT_EQ(At(0).id, 7);
    EXPECT_EQ(At(1).id, 3);
    EXPECT_NE(At(2).id, 7);
    EXPECT_NE(At(3).id, 64);
    EXPECT_LT(At(4).id, 64);
    // Size 200 doubles to 144: no font, the title keeps (0, top, right, 0).
    EXPECT_EQ(At(4).popupTitle->pageRect, (PixelRect{0, 40, 300, 0}));
    EXPECT_EQ(At(4).popupWindow->targetPage, QStringLiteral("None"));
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 4").arg(path))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("WARNING:%1 line 5").arg(path))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("13"))) << lines[2].toStdString();
}

TEST_F(ClockConversionsTest, TouchClockKeysKeepTheirAreaAndPressedLook)
{
    context.pages = {{12, QStringLiteral("PG0012-kb")}};
    context.backgrounds = {{3, QStringLiteral("DP0003-bg")}};
    struct Case {
        QByteArray line;
        PixelRect title;
        const char* font;
        const char* pressedLook;
        int option;
        int warnings;
    };
    // The title is 19 characters wide, ending at right 300: 300 − 19 × 8 = 148, and 300 − 19 × 9 =
    // 129 with height 18. Pressed looks 65280 and 1000 give "None" and option 0, while 3 matches
    // the background DP0003-bg and becomes option 3. Size 69 has no font, so it takes the default
    // font with one warning.
    const Case cases[] = {
        {TpkLine(65280, 300, 40, 8), {148, 40, 300, 56}, "16_ASCII_NewSong (8x16)", "None", 0, 0},
        {TpkLine(1000, 300, 40, 9), {129, 40, 300, 58}, "18_ASCII_NewSong (9x18)", "None", 0, 0},
        {TpkLine(3, 300, 40, 8), {148, 40, 300, 56}, "16_ASCII_NewSong (8x16)", "DP0003-bg", 3, 0},
        {TpkLine(7, 300, 40, 69), {290, 40, 300, 50}, nullptr, "None", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        Csv("TPK/RTC", 1, c.line);
        RunOnNewPage(ImportTpkRtc);
        const CPageElement* key = Only();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->kind, ElementKind::kTouchKey);
        EXPECT_EQ(key->pageRect, (PixelRect{10, 20, 60, 40}));
        EXPECT_EQ(key->text, QStringLiteral("Touch Key"));
        EXPECT_EQ(key->touchFunction, QStringLiteral("PIP RTC"));
        EXPECT_EQ(key->vpName, QStringLiteral("0x080000_0x0000"));
        EXPECT_EQ(key->targetPage, QStringLiteral("None"));
        EXPECT_EQ(key->iconName, QLatin1String(c.pressedLook));
        EXPECT_EQ(key->option, c.option);
        EXPECT_EQ(key->id, 0);
        ASSERT_EQ(key->hasPopup, 1);
        EXPECT_EQ(key->popupTitle->pageRect, c.title);
        EXPECT_EQ(key->popupTitle->fontName,
                  c.font ? QString::fromLatin1(c.font) : CPageElement::DefaultFontName(false));
        EXPECT_EQ(key->popupTitle->foreColor, 0xFF0000u);
        EXPECT_EQ(key->popupWindow->pageRect, (PixelRect{50, 20, 370, 260}));
        EXPECT_EQ(key->popupWindow->maxValue, 100);
        EXPECT_EQ(key->popupWindow->minValue, 200);
        EXPECT_EQ(TakeProblems().size(), c.warnings);
    }
}

TEST_F(ClockConversionsTest, AFullPageDropsTheRemainingKeysWithTheirLines)
{
    // Every slot limit is set to 2, so the third touch key does not fit. It is dropped with a
    // single warning naming its line, 3.
    project.limits.slots.fill(2);
    const QString path = Csv("TPK/RTC", 1, TpkLine(65280, 300, 40, 8) + '\n' + TpkLine(65280, 300, 40, 8) + '\n'
                                               + TpkLine(65280, 300, 40, 8));
    context.pages = {{12, QStringLiteral("PG0012-kb")}};
    RunOnNewPage(ImportTpkRtc);
    EXPECT_EQ(Count(), 2u);
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 3").arg(path))) << lines[0].toStdString();
}
