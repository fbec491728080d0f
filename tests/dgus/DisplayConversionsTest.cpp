// The DGUS variable displays as elements: one table of CSV lines and the element fields they give
// per kind, on a fake 800 x 480 project with icon pictures made here.
#include "ConversionFixture.h"

#include "common/OutputLog.h"
#include "compiler/CompilerFixture.h"

#include "dgus/DisplayRules.h"
#include "dgus/DisplayConversions.h"
#include "editor/ElementKind.h"

namespace {

using DisplayConversionsTest = ConversionTest;

const QString kDefaultFont = CPageElement::DefaultFontName(false);

// Used finds a standard font by name and is true only when its used flag is 1. A name not among
// the fonts gives false.
bool Used(const DwConversionContext& context, const QString& font)
{
    for (int i = 0; i < DwStandardFonts::kCount; ++i)
        if (context.standardFonts[i].name == font)
            return context.standardFonts[i].used == 1;
    return false;
}

} // namespace

// The results are in 0x00BBGGRR order, so the red 0xF800 gives 0x0000FF. The bit above the low 16
// in 0x1F800 makes no difference here.
TEST(DgusColor, SixteenBitColoursBecomeElementColours)
{
    const std::pair<int, quint32> cases[] = {
        {0xF800, 0x0000FF}, {0x07E0, 0x00FC00}, {0xF81F, 0xF800F8}, {0x0000, 0x000000},
        {0xFFFF, 0xFFFFFF}, {0x07FF, 0xFFFF00}, {0x001F, 0xFF0000}, {0x1F800, 0x0000FF},
    };
    for (const auto& [dgus, expected] : cases)
        EXPECT_EQ(ConvertDgusColor(dgus), expected) << std::hex << dgus;
}

// The context lives across cases while RunOnNewPage only resets the page, so font used flags build
// up from case to case. The VP 4096 is named 0x082000_0x1000, and VP 0 is named "None". The last
// case starts at 790,450, and its rectangle stops at the screen edge, 800,480.
TEST_F(DisplayConversionsTest, NumbersTakeTheFontLadderAndStayOnTheScreen)
{
    struct Case {
        const char* line;
        QString font;
        PixelRect rect;
        int vpWidth;
        const char* align;
        const char* vpName;
    };
    const Case cases[] = {
        {"4096,100,50,63488,0,8,0,3,2,0", "16_ASCII_NewSong (8x16)", {100, 50, 140, 66}, 16, "Left", "0x082000_0x1000"},
        {"0,100,50,0,0,8,1,4,3,1", "16_ASCII_NewSong (8x16)", {100, 50, 140, 66}, 32, "Right", "None"},
        {"1,100,50,0,0,70,2,3,2,4", kDefaultFont, {100, 50, 110, 60}, 32, "Center", "0x080002_0x0001"},
        {"1,100,50,0,0,130,7,1,0,9", "16_ASCII_NewSong (8x16)", {100, 50, 108, 66}, 0, "Center", "0x080002_0x0001"},
        {"1,790,450,0,0,34,0,2,0,6", "64_ASCII_NewSong (32x64)", {790, 450, 800, 480}, 32, "Left", "0x080002_0x0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/DATA", 1, c.line);
        RunOnNewPage(ImportVarData);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kNumberVariable);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->fontName, c.font);
        EXPECT_EQ(e->vpWidth, c.vpWidth);
        EXPECT_EQ(e->align, QLatin1String(c.align));
        EXPECT_EQ(e->vpName, QLatin1String(c.vpName));
        EXPECT_EQ(e->vpType, QStringLiteral("VP_N16"));
        EXPECT_EQ(e->integerDigits, QStringLiteral("Auto"));
        EXPECT_EQ(e->transparent, -1);
        EXPECT_EQ(e->text, QStringLiteral("123"));
    }
    Csv("VAR/DATA", 1, "4096,100,50,63488,0,8,0,3,2,0");
    RunOnNewPage(ImportVarData);
    // 63488 is 0xF800, which gives the same colour as in the colour table test.
    EXPECT_EQ(Only()->foreColor, 0x0000FFu);
    EXPECT_EQ(Only()->decimalDigits, QStringLiteral("2"));
    // The 64 font was marked used by the last table case. The 20 font was never chosen.
    EXPECT_TRUE(Used(context, QStringLiteral("64_ASCII_NewSong (32x64)")));
    EXPECT_FALSE(Used(context, QStringLiteral("20_ASCII_NewSong (10x20)")));
    EXPECT_TRUE(TakeProblems().isEmpty());
}

TEST_F(DisplayConversionsTest, CompileAsWidthByVariableType)
{
    // The two tables differ only at type 4. Types 7 to 9, and 255, give width 0.
    const int data[] = {16, 32, 16, 16, 32, 16, 32, 0, 0, 0};
    const int art[] = {16, 32, 16, 16, 16, 16, 32, 0, 0, 0};
    for (int type = 0; type < 10; ++type) {
        EXPECT_EQ(DataVarWidth(type), data[type]) << type;
        EXPECT_EQ(ArtVarWidth(type), art[type]) << type;
    }
    EXPECT_EQ(DataVarWidth(255), 0);
}

// The right edge stays at the given 300, and the left edge is worked back from the digit size.
// Heights show that the size comes from the picture one index up: 24 for library 30 and 30 for
// library 31. With 0 integer digits the count becomes "Auto".
TEST_F(DisplayConversionsTest, ArtDigitNumbersWorkTheirLeftEndBackFromTheDigitSize)
{
    IconPicture(30, 2, 12, 24, 5); // a narrow first icon: the next one gives the size
    IconPicture(30, 3, 20, 24);
    IconPicture(31, 3, 64, 30);
    IconPicture(25, 1, 10, 10, 6);
    struct Case {
        const char* line;
        PixelRect rect;
        const char* icon;
        const char* integerDigits;
        const char* align;
        int vpWidth;
    };
    const Case cases[] = {
        {"4096,0,300,40,30,2,0,3,1,4,0", {230, 40, 300, 64}, "DI0005-30_2", "3", "Left", 16},
        {"4096,0,300,40,31,2,0,3,0,4,1", {140, 40, 300, 70}, "None", "3", "Right", 16},
        {"4096,0,300,40,30,2,0,0,0,6,1", {290, 40, 300, 64}, "DI0005-30_2", "Auto", "Right", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/WORDART", 1, c.line);
        RunOnNewPage(ImportWordArt);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kDecimalIcon);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->iconName, QLatin1String(c.icon));
        EXPECT_EQ(e->integerDigits, QLatin1String(c.integerDigits));
        EXPECT_EQ(e->align, QLatin1String(c.align));
        EXPECT_EQ(e->vpWidth, c.vpWidth);
        EXPECT_EQ(e->vpName, QStringLiteral("0x082000_0x1000"));
        EXPECT_EQ(e->mask, QStringLiteral("0xFFFF"));
        EXPECT_EQ(e->transparent, 0);
    }
    // The icon of 31_2 is not listed: its line is named.
    Csv("VAR/WORDART", 1, "4096,0,300,40,31,2,0,3,0,4,1");
    // Earlier problems are cleared so that exactly the warning for this line is counted.
    TakeProblems();
    RunOnNewPage(ImportWordArt);
    ASSERT_EQ(TakeProblems().size(), 1);

    // Library 25 is drawn transparent on black.
    Csv("VAR/WORDART", 1, "0,0,300,40,25,0,0,3,0,0,1");
    // This line has VP 0, so its name is "None" as well.
    RunOnNewPage(ImportWordArt);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->transparent, -1);
    EXPECT_EQ(Only()->backColor, 0u);
    EXPECT_EQ(Only()->vpName, QStringLiteral("None"));

    TakeProblems();
    // Without the digit pictures there is no number.
    const QString path = Csv("VAR/WORDART", 1, "4096,0,300,40,33,2,0,3,0,4,1");
    RunOnNewPage(ImportWordArt);
    EXPECT_EQ(Count(), 0u);
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 1").arg(path))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("33_3.bmp"))) << lines[0].toStdString();
}

// A word from 1 to 0x7FFF becomes its byte address 0x080000 + 2 * word with the word after it, so
// 0x5000 gives 0x08A000_0x5000. The words 0 and 0xFFFF give "0xFFFF" silently. Any other word
// gives "0xFFFF" and a warning at the given place.
TEST_F(DisplayConversionsTest, LocationPointersNameVpWordsOnly)
{
    const DwCsvPlace source{QStringLiteral("f.csv"), 4};
    const std::tuple<int, const char*, int> cases[] = {
        {0, "0xFFFF", 0}, {0xFFFF, "0xFFFF", 0}, {0x5000, "0x08A000_0x5000", 0},
        {0x7FFF, "0x08FFFE_0x7FFF", 0}, {0x8000, "0xFFFF", 1}, {-1, "0xFFFF", 1}, {0x10000, "0xFFFF", 1},
    };
    for (const auto& [word, expected, warnings] : cases) {
        EXPECT_EQ(DgusLocationPointer(context, word, source), QLatin1String(expected)) << word;
        const QStringList lines = TakeProblems();
        ASSERT_EQ(lines.size(), warnings) << word;
        if (warnings) {
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:f.csv line 4"))) << lines[0].toStdString();
        }
    }
}

// Left and top come from the fifth and sixth fields when these are given, and otherwise from the
// second and third. The third case gives 129,195 rather than 1,2. Sizes with no matching font,
// such as 137, or 53 under the ninth mode, take the default font, which is not marked used.
TEST_F(DisplayConversionsTest, TextsTakeTheirFontByTheSelectedSize)
{
    struct Case {
        const char* line;
        PixelRect rect;
        QString font;
    };
    const Case cases[] = {
        {"12288,129,195,0,,,258,229,16,0,1,24,24,0,0,0", {129, 195, 258, 229}, "24_GBK_NewSong (24x24)"},
        {"12288,129,195,0,,,258,229,16,0,1,28,28,0,0,0", {129, 195, 258, 229}, "28_GBK_NewSong (28x28)"},
        {"12288,1,2,63488,129,195,258,229,16,0,0,14,24,128,0,0", {129, 195, 258, 229}, "24_ASCII_NewSong (12x24)"},
        {"12288,1,2,0,,,258,229,16,0,0,0,137,0,0,0", {1, 2, 258, 229}, kDefaultFont},
        {"12288,1,2,0,,,258,229,16,0,9,53,16,0,0,0", {1, 2, 258, 229}, kDefaultFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/TEXT", 1, c.line);
        RunOnNewPage(ImportVarText);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kStringVariable);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->fontName, c.font);
        EXPECT_EQ(e->vpName, QStringLiteral("0x086000_0x3000"));
        EXPECT_EQ(e->option, 16);
        EXPECT_EQ(e->mode, 1);
        EXPECT_EQ(e->vpWidth, 16);
        EXPECT_EQ(e->spacing, 0);
        EXPECT_EQ(e->transparent, -1);
        EXPECT_EQ(e->text, QStringLiteral("Abc"));
        if (c.font != kDefaultFont) {
            EXPECT_TRUE(Used(context, c.font));
        }
    }
    EXPECT_FALSE(Used(context, QStringLiteral("16_GBK_NewSong (16x16)")));

    // The first line has zero width (left 10, right 10), and the short second line has zero height
    // (top 10, bottom 10). Each is warned and neither becomes an element.
    const QString path = Csv("VAR/TEXT", 1, "12288,10,10,0,,,10,30,16,0,0,0,24,0,0,0\n12288,10,10,0,,,20,10");
    RunOnNewPage(ImportVarText);
    EXPECT_EQ(Count(), 0u);
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("WARNING:%1 line 2").arg(path))) << lines[1].toStdString();
}

// The knob picture 30_5 is 10 x 16, so the bar is 16 high. The VP 4608 is 0x1200, giving 0x082400.
TEST_F(DisplayConversionsTest, SlidersAreIconModeBarsAsHighAsTheirKnob)
{
    IconPicture(30, 5, 10, 16, 9);
    Csv("VAR/SLIDER", 1, "4608,0,100,50,250,5,60,3,1,30,1,2\n4608,10,20,50,250,6,60,3,1,30,1,2");
    RunOnNewPage(ImportSlider);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(0).kind, ElementKind::kProgressBar);
    EXPECT_EQ(At(0).pageRect, (PixelRect{50, 60, 250, 76}));
    EXPECT_EQ(At(0).iconName, QStringLiteral("DI0009-30_5"));
    EXPECT_EQ(At(0).minValue, 0);
    EXPECT_EQ(At(0).maxValue, 100);
    EXPECT_EQ(At(0).mode, 4);
    EXPECT_EQ(At(0).param2, 0);
    EXPECT_EQ(At(0).vpName, QStringLiteral("0x082400_0x1200"));
    EXPECT_EQ(At(0).text, QStringLiteral("100"));
    // No knob picture: 40 high, no icon, its line named.
    EXPECT_EQ(At(1).pageRect, (PixelRect{50, 60, 250, 100}));
    EXPECT_EQ(At(1).iconName, QStringLiteral("None"));
    EXPECT_EQ(At(1).minValue, 10);
    EXPECT_EQ(At(1).maxValue, 20);
    EXPECT_EQ(TakeProblems().size(), 1);
}

// The last field chooses the style: 0 draws transparent with the picture's corner colour as back
// colour and vpWidth 1, while 1 is opaque on white. For library 4 the index 10 is missing, so the
// range starts 5 steps on at 15, giving 5 to 5 and the size of 4_15. The 6_10 picture is on disk
// but not listed: its size is used, the icon is "None", and one warning is given.
TEST_F(DisplayConversionsTest, IconsShowTheirRangeFromTheFirstPicture)
{
    IconPicture(3, 10, 32, 32, 0, qRgb(0x11, 0x22, 0x33));
    IconPicture(4, 15, 20, 10, 1);
    IconPicture(6, 10, 8, 8); // on disk, not listed
    struct Case {
        const char* line;
        PixelRect rect;
        const char* icon;
        int minimum, maximum;
        bool transparent;
        int warnings;
    };
    const Case cases[] = {
        {"4096,10,20,0,5,3,10,15,0", {10, 20, 42, 52}, "DI0000-3_10", 0, 5, true, 0},
        {"4096,10,20,0,5,3,10,15,1", {10, 20, 42, 52}, "DI0000-3_10", 0, 5, false, 0},
        {"4096,10,20,0,5,4,10,15,1", {10, 20, 30, 30}, "DI0001-4_15", 5, 5, false, 0},
        {"4096,10,20,0,5,6,10,15,1", {10, 20, 18, 28}, "None", 5, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/ICON", 1, c.line);
        RunOnNewPage(ImportVarIcon);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kIndexedIcon);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->iconName, QLatin1String(c.icon));
        EXPECT_EQ(e->minValue, c.minimum);
        EXPECT_EQ(e->maxValue, c.maximum);
        EXPECT_EQ(e->vpName, QStringLiteral("0x082000_0x1000"));
        EXPECT_EQ(e->transparent, c.transparent ? -1 : 0);
        EXPECT_EQ(e->vpWidth, c.transparent ? 1 : 0);
        EXPECT_EQ(e->backColor, c.transparent ? Rgb(0x11, 0x22, 0x33) : CPageElement::kWhite);
        EXPECT_EQ(TakeProblems().size(), c.warnings);
    }
    // Neither picture: no element, its line named.
    const QString path = Csv("VAR/ICON", 1, "4096,10,20,0,5,7,10,15,0");
    // Library 7 has no pictures in either index.
    RunOnNewPage(ImportVarIcon);
    EXPECT_EQ(Count(), 0u);
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 1").arg(path))) << lines[0].toStdString();
}

// The listed picture 30_300 sets the 24 x 12 size at 11,22, and the VP 5376 is 0x1500, giving
// 0x082A00. The minimum and maximum are both set to the one value shown. A picture on disk that is
// not listed still gives a 16 x 16 size with icon "None".
TEST_F(DisplayConversionsTest, BitIconsShowOneIconOfAWordIndex)
{
    IconPicture(30, 300, 24, 12, 7);
    IconPicture(30, 44, 10, 10, 8);
    IconPicture(30, 2, 16, 16); // not listed
    struct Case {
        const char* line;
        PixelRect rect;
        const char* icon;
        int value;
        const char* vpName;
    };
    const Case cases[] = {
        {"5376,5377,255,1,0,1,30,0,1,300,3,11,22", {11, 22, 35, 34}, "DI0007-30_300", 1, "0x082A00_0x1500"},
        {"0,5377,255,1,0,1,30,0,1,2,3,11,22", {11, 22, 27, 38}, "None", 0, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Csv("VAR/BIT", 1, c.line);
        RunOnNewPage(ImportVarBit);
        const CPageElement* e = Only();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, ElementKind::kIndexedIcon);
        EXPECT_EQ(e->pageRect, c.rect);
        EXPECT_EQ(e->iconName, QLatin1String(c.icon));
        EXPECT_EQ(e->minValue, c.value);
        EXPECT_EQ(e->maxValue, c.value);
        EXPECT_EQ(e->vpName, QLatin1String(c.vpName));
        EXPECT_EQ(e->transparent, 0);
    }
    // Index 5 has no picture, so no element is made and one warning is given.
    Csv("VAR/BIT", 1, "5376,5377,255,1,0,1,30,0,1,5,3,11,22");
    TakeProblems();
    RunOnNewPage(ImportVarBit);
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(TakeProblems().size(), 1);
}

TEST_F(DisplayConversionsTest, GraphicsAreDrawPadsOnTheirRectangle)
{
    // The rectangle is taken as written. The VP 5632 is 0x1600, giving 0x082C00, and VP 0 names
    // none without a warning.
    Csv("VAR/GRAPHIC", 1, "5632,1,2,300,400\n0,5,6,7,8");
    RunOnNewPage(ImportGraphic);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(0).kind, ElementKind::kDrawPad);
    EXPECT_EQ(At(0).pageRect, (PixelRect{1, 2, 300, 400}));
    EXPECT_EQ(At(0).vpName, QStringLiteral("0x082C00_0x1600"));
    EXPECT_EQ(At(1).pageRect, (PixelRect{5, 6, 7, 8}));
    EXPECT_EQ(At(1).vpName, QStringLiteral("None"));
    EXPECT_TRUE(TakeProblems().isEmpty());

    // VPs outside the 16-bit VP words name none, each with its line.
    const QString path = Csv("VAR/GRAPHIC", 1, "32767,1,2,3,4\n32768,1,2,3,4\n-1,1,2,3,4");
    RunOnNewPage(ImportGraphic);
    ASSERT_EQ(Count(), 3u);
    EXPECT_EQ(At(0).vpName, QStringLiteral("0x08FFFE_0x7FFF"));
    EXPECT_EQ(At(1).vpName, QStringLiteral("None"));
    EXPECT_EQ(At(2).vpName, QStringLiteral("None"));
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 2").arg(path))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("32768"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("WARNING:%1 line 3").arg(path))) << lines[1].toStdString();
}

// The first square is limited by the right edge: from 700 to 800 is 100. The second is limited by
// the bottom: from 400 to 480 is 80. A line that starts on the edge, at x 800 or y 480, has no
// room and is warned.
TEST_F(DisplayConversionsTest, QrCodesFillTheLargestSquareToTheScreenEdge)
{
    const QString path = Csv("VAR/QR", 1, "5888,700,100,4\n5888,100,400,3\n5888,800,100,4\n5888,10,480,4");
    RunOnNewPage(ImportVarQr);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(0).kind, ElementKind::kQrCode);
    EXPECT_EQ(At(0).pageRect, (PixelRect{700, 100, 800, 200}));
    EXPECT_EQ(At(0).mode, 4);
    EXPECT_EQ(At(1).pageRect, (PixelRect{100, 400, 180, 480}));
    EXPECT_EQ(At(1).mode, 3);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(At(i).param1, 45);
        EXPECT_EQ(At(i).vpName, QStringLiteral("0x082E00_0x1700"));
        EXPECT_EQ(At(i).text, QStringLiteral("QR Code %1").arg(At(i).id));
    }
    const QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 3").arg(path))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("WARNING:%1 line 4").arg(path))) << lines[1].toStdString();
}

// Reading the file of page 5 fills nextPage for 5 to 8 in the context, with 8 linking back to 5.
// Each later page looks up its link there. Page 9 is outside the chain and gets no link.
TEST_F(DisplayConversionsTest, PageAnimationsChainThePagesConvertedAfterThem)
{
    for (int id : {5, 6, 7, 8, 9, 998, 999, 20})
        context.pages.push_back({id, QStringLiteral("PG%1-p").arg(id, 4, 10, QLatin1Char('0'))});
    Csv("VAR/ANI_IMAGE", 5, "0,5,8,0\n0,30,20,0");
    const auto linkOf = [this](int pageNumber) {
        RunOnNewPage(ImportAniImage, pageNumber);
        return page.autoJumpDelay == 0 ? QStringLiteral("-") : page.linkedPage;
    };
    EXPECT_EQ(linkOf(5), QStringLiteral("PG0006"));
    EXPECT_EQ(page.autoJumpDelay, 1);
    EXPECT_EQ(linkOf(6), QStringLiteral("PG0007"));
    EXPECT_EQ(linkOf(7), QStringLiteral("PG0008"));
    EXPECT_EQ(linkOf(8), QStringLiteral("PG0005"));
    EXPECT_EQ(linkOf(9), QStringLiteral("-"));
    EXPECT_TRUE(TakeProblems().isEmpty());

    // Read on a later page, the pages before it keep no link.
    DwConversionContext later{project, temp.path()};
    later.pages = context.pages;
    Csv("VAR/ANI_IMAGE", 9, "0,5,8,0");
    Csv("VAR/ANI_IMAGE", 5, "");
    for (int p : {5, 6, 7, 8}) {
        page.Reset(432);
        ImportAniImage(later, page, p);
        EXPECT_EQ(page.autoJumpDelay, 0) << p;
    }
    page.Reset(432);
    ImportAniImage(later, page, 9);
    EXPECT_EQ(page.autoJumpDelay, 0);
    EXPECT_EQ(later.nextPage[5], 6);
    EXPECT_EQ(later.nextPage[8], 5);

    // Entries stop at 999; page 1000 is not in the project, so 999 gets no link.
    const QString path = Csv("VAR/ANI_IMAGE", 998, "0,998,1002,0");
    EXPECT_EQ(linkOf(998), QStringLiteral("PG0999"));
    EXPECT_EQ(context.nextPage[998], 999);
    EXPECT_EQ(context.nextPage[999], 0);
    QStringList lines = TakeProblems();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WARNING:%1 line 1").arg(path))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("PG0999-p"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("1000"))) << lines[0].toStdString();

    // Without those pages in the project, the entries are written as they come.
    DwConversionContext bare{project, temp.path()};
    page.Reset(432);
    ImportAniImage(bare, page, 998);
    EXPECT_EQ(bare.nextPage[998], 999);
    EXPECT_EQ(bare.nextPage[999], 1000);
    EXPECT_TRUE(TakeProblems().isEmpty());

    // A chain through a page the project lacks: the missing link is not set.
    Csv("VAR/ANI_IMAGE", 20, "0,20,21,0");
    EXPECT_EQ(linkOf(20), QStringLiteral("-"));
    EXPECT_EQ(TakeProblems().size(), 1);
}

TEST(DisplayConversionsBuild, AnImportedQrCodeCompilesWithoutError)
{
    // english lives until the end of the test and so covers the compile below.
    EnglishUiTexts english;
    QTemporaryDir dir;
    FakeBuildProject project;
    // The module folder is set to the temporary folder, with a trailing slash.
    project.moduleFolder = dir.path() + QLatin1Char('/');
    DwConversionContext context{project, dir.path()};
    const QString path = dir.path() + QStringLiteral("/qr.csv");
    WriteFile(path, "5888,700,100,4\n");
    std::vector<DwQrCodeVar> list;
    ASSERT_TRUE(ReadVarQrCsv(context, path, list));
    auto page = MakePage(1);
    ConvertVarQr(context, *page, list);
    ASSERT_EQ(page->elements.Elements().size(), 1u);

    OutputCapture output;
    CFWBin bin(project);
    bin.CompilePage(page.get(), 1);
    // The compile must report no line starting with "ERROR:" and must give some page bytes.
    for (const QString& line : output.Texts())
        EXPECT_FALSE(line.startsWith(QStringLiteral("ERROR:"))) << line.toStdString();
    EXPECT_FALSE(bin.Pages2FileBytes().isEmpty());
}
