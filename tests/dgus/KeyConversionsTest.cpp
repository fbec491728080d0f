// DGUS touch keys and virtual keys, CSV lines in, Touch Keys and Virtual Keys out: page links,
// pressed looks, key codes, VPs, pop-up pairs with their fonts, the rows of virtual keys and
// their key numbers as ids, and what is reported for what names nothing.
#include "dgus/KeyConversions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include "common/Multilingual.h"
#include "dgus/CsvReading.h"
#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "support/Files.h"

// Rectangles in failure messages (found by argument-dependent lookup).
static void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

namespace {

using Step = void (*)(DwConversionContext&, CWorkArea&, int);

// The fields the key-function conversions set.
struct KeyFields {
    // Each default is what a key with no link, look, function or VP reports, so KeyFields{} is the
    // expectation for a line that names nothing.
    QString touchFunction = QStringLiteral("None");
    QString value;
    QString vpName = QStringLiteral("None");
    QString targetPage = QStringLiteral("None");
    QString iconName = QStringLiteral("None");
    int option = 0;
    // Each setter returns the same object, so a case chains only the fields it changes, as in
    // KeyFields().Link(kPage12).Look(kLook3).
    KeyFields& Function(const QString& text) { return Set(touchFunction, text); }
    KeyFields& Value(const QString& text) { return Set(value, text); }
    KeyFields& Vp(const QString& text) { return Set(vpName, text); }
    KeyFields& Link(const QString& text) { return Set(targetPage, text); }
    // A pressed look shows the background cropped.
    KeyFields& Look(const QString& text)
    {
        option = 3;
        return Set(iconName, text);
    }
    // A Virtual Key's number A is its "Monitor-Value" 1.
    KeyFields& Virtual()
    {
        option = 1;
        return *this;
    }
    KeyFields& Set(QString& field, const QString& text)
    {
        field = text;
        return *this;
    }
    // The defaulted comparison checks all six fields, so any single difference fails an EXPECT_EQ.
    friend bool operator==(const KeyFields&, const KeyFields&) = default;
    // Lets gtest print both sides of a failed comparison as {function | value | VP | page | icon |
    // option}.
    friend std::ostream& operator<<(std::ostream& out, const KeyFields& f)
    {
        return out << '{' << f.touchFunction.toStdString() << " | " << f.value.toStdString() << " | "
                   << f.vpName.toStdString() << " | " << f.targetPage.toStdString() << " | "
                   << f.iconName.toStdString() << " | " << f.option << '}';
    }
};

KeyFields FieldsOf(const CPageElement& key)
{
    // The aggregate follows the order of KeyFields, so the key's iconName2 is compared as value
    // and its iconName as iconName.
    return {key.touchFunction, key.iconName2, key.vpName, key.targetPage, key.iconName, key.option};
}

// A line of `count` fields, "0" but for the columns given (1-based; a later one wins).
QByteArray Columns(int count, const std::vector<std::pair<int, qint64>>& set)
{
    // Every column starts as "0", so a caller names only the columns it cares about; Columns(3,
    // {{2, 7}}) gives "0,7,0".
    QList<QByteArray> fields(count, QByteArray("0"));
    for (const auto& [column, value] : set)
        fields[column - 1] = QByteArray::number(value);
    return fields.join(',');
}

// The names a conversion is expected to write for page 12, page 999, background 3 and the buffer
// VP.
const QString kPage12 = QStringLiteral("PG0012-twelve");
const QString kPage999 = QStringLiteral("PG0999-last");
const QString kLook3 = QStringLiteral("DP0003-three");
const QString kBuffer = QStringLiteral("0x000000-BUFF");

class KeyConversionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // With English texts the checks can expect "Touch Key"; TearDown puts Chinese back for
        // whatever runs next.
        CMultilingual::FillAll(kLanguageEnglish);
        // Only pages 12 and 999 exist, so any other page number in a line is expected to warn
        // NoPage.
        context.pages = {{12, kPage12}, {999, kPage999}};
        // Background 3 is the only look the project has; other look numbers are expected to warn
        // NoBackground.
        context.backgrounds = {{3, kLook3}};
        // Every problem a conversion reports is kept in order, so a case can compare the kinds or
        // read line, value and file.
        context.SetProblemSink([this](const DwProblem& problem) { problems.push_back(problem); });
        NewPage();
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    void NewPage()
    {
        page = std::make_unique<CWorkArea>();
        page->Reset(432);
        // Clearing here makes each Run or One see only the problems of its own file.
        problems.clear();
    }

    // The kind's file of page 5 holds the bytes; the step runs on a new page. The keys made.
    std::vector<CPageElement*> Run(const char* folder, Step step, const QByteArray& csv, int pageNumber = 5)
    {
        NewPage();
        // The CSV is written where the step looks for that kind's page, for example
        // TPK/RETURN/5.csv; the folder is made first because the temporary directory starts empty.
        const QString path = PageCsvPath(context.workFolder, QString::fromLatin1(folder), pageNumber);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, csv);
        step(context, *page, pageNumber);
        std::vector<CPageElement*> keys;
        // Keys come back in the page's element order, which the checks read as the order of the
        // lines.
        for (const auto& element : page->elements.Elements())
            keys.push_back(element.get());
        return keys;
    }
    CPageElement& One(const char* folder, Step step, const QByteArray& line)
    {
        const auto keys = Run(folder, step, line);
        EXPECT_EQ(keys.size(), 1u) << line.toStdString();
        // A static default element gives a valid reference when no key was made; the EXPECT_EQ
        // above has already marked that case as failed.
        static CPageElement none;
        return keys.empty() ? none : *keys[0];
    }

    std::vector<DwProblem::Kind> ProblemKinds() const
    {
        std::vector<DwProblem::Kind> kinds;
        for (const DwProblem& problem : problems)
            kinds.push_back(problem.kind);
        return kinds;
    }

    // Members are built in declaration order, so temp and project exist before context is built
    // from project and temp.path().
    QTemporaryDir temp;
    FakePageProject project;
    DwConversionContext context{project, temp.path()};
    std::unique_ptr<CWorkArea> page;
    std::vector<DwProblem> problems;
};

using K = DwProblem::Kind;
using Kinds = std::vector<K>;

// One CSV line, the fields its key must get, and the problem kinds in the order they are reported.
struct KeyCase {
    const char* line;
    KeyFields expected;
    Kinds warnings;
};

} // namespace

TEST_F(KeyConversionsTest, StandardKeysLinkOrSendTheirKeyCode)
{
    // Columns are left, top, right, bottom, page, pressed look and key code. A page the project
    // holds makes a link and the key code then gives no function, while with 1000 the code picks
    // it: 241 is Enter, 321 gives the Con function with value 0x0141. Page 500 warns NoPage and
    // leaves every field default.
    const KeyCase cases[] = {
        {"10,20,60,40,999,65280,241", KeyFields().Link(kPage999), {}},
        {"10,20,60,40,1000,65280,241", KeyFields().Function("Enter"), {}},
        {"10,20,60,40,500,65280,241", {}, {K::NoPage}},
        {"10,20,60,40,12,3,241", KeyFields().Link(kPage12).Look(kLook3), {}},
        {"10,20,60,40,12,65279,241", KeyFields().Link(kPage12), {K::NoBackground}},
        {"10,20,60,40,12,7,241", KeyFields().Link(kPage12), {K::NoBackground}},
        {"10,20,60,40,12,-1,241", KeyFields().Link(kPage12), {K::NoBackground}},
        {"10,20,60,40,12,65280,241", KeyFields().Link(kPage12), {}},
        {"10,20,60,40,1000,65280,321",
         KeyFields().Function("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))").Value("0x0141").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,8497",
         KeyFields().Function("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))").Value("0x2131").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,245", KeyFields().Function("*VP := Value,Enter").Value("245").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,32", KeyFields().Function("*VP := Value,Enter").Value("32").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,244", KeyFields().Function("CapLock").Value("0x00F4"), {}},
        {"10,20,60,40,1000,65280,240", KeyFields().Function("Esc"), {}},
        {"10,20,60,40,1000,65280,242", KeyFields().Function("VP := DelLastChar(VP)").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,243", KeyFields().Function("VP := DelLastChar(VP)").Vp(kBuffer), {}},
        {"10,20,60,40,1000,65280,247", KeyFields().Function("Move Cursor Left"), {}},
        {"10,20,60,40,1000,65280,248", KeyFields().Function("Move Cursor Right"), {}},
        // DGUS writes 0xFFxx for a key without code: it only jumps or shows its look.
        {"10,20,60,40,1000,65280,65280", {}, {}},
        {"10,20,60,40,1000,65280,65535", {}, {}},
        {"10,20,60,40,1200,65280", {}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line is a file of its own on a fresh page, so no values carry over between cases.
        const CPageElement& key = One("TPK/STANDARD", ImportTpkStandard, c.line);
        EXPECT_EQ(FieldsOf(key), c.expected);
        EXPECT_EQ(ProblemKinds(), c.warnings);
        // Whatever the line, a standard touch key keeps its rectangle, the "Touch Key" text, the
        // Signed format and noTitle 0.
        EXPECT_EQ(key.kind, ElementKind::kTouchKey);
        EXPECT_EQ(key.pageRect, (PixelRect{10, 20, 60, 40}));
        EXPECT_EQ(key.text, QStringLiteral("Touch Key"));
        EXPECT_EQ(key.format, QStringLiteral("Signed"));
        EXPECT_EQ(key.noTitle, 0);
    }
}

TEST_F(KeyConversionsTest, EmptyFieldsKeepThePreviousLineAndEmptyLinesAddNothing)
{
    // The first line's empty left reads 0. The second sets only left 1 and page 1000 and keeps top
    // 20, right 60, bottom 40, look 3 and code 0 from the first. Code 0 with page 1000 gives "*VP
    // := Value,Enter" with value "0". Blank lines and the \r add no key.
    const auto keys = Run("TPK/STANDARD", ImportTpkStandard, ",20,60,40,12,3,0\n\n1,,,,1000,,\r\n\n");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]->pageRect, (PixelRect{0, 20, 60, 40}));
    EXPECT_EQ(keys[1]->pageRect, (PixelRect{1, 20, 60, 40}));
    EXPECT_EQ(FieldsOf(*keys[1]), (KeyFields().Function("*VP := Value,Enter").Value("0").Vp(kBuffer).Look(kLook3)));
    // Ids follow the order of the lines, from 0.
    EXPECT_EQ(keys[0]->id, 0);
    EXPECT_EQ(keys[1]->id, 1);
}

TEST_F(KeyConversionsTest, ReturnAndIncrementKeysWorkOnTheirVp)
{
    // Columns are rectangle, page, look, VP, an eighth column, then the value. VP n is named as
    // 0x080000 plus 2n, then n: 16 gives 0x080020_0x0010 and 32767 gives 0x08FFFE_0x7FFF. 32768
    // and -1 warn VpGetsNone and leave the VP None. When both warn, NoBackground comes before
    // NoPage.
    const KeyCase returns[] = {
        {"0,0,10,10,1000,1000,16,9,77", KeyFields().Function("VP := Value").Value("77").Vp("0x080020_0x0010"), {}},
        {"0,0,10,10,12,3,32767,0,-5",
         KeyFields().Function("VP := Value").Value("-5").Vp("0x08FFFE_0x7FFF").Link(kPage12).Look(kLook3),
         {}},
        {"0,0,10,10,1000,1000,32768,0,1", KeyFields().Function("VP := Value").Value("1"), {K::VpGetsNone}},
        {"0,0,10,10,1000,1000,-1,0,1", KeyFields().Function("VP := Value").Value("1"), {K::VpGetsNone}},
        {"0,0,10,10,500,7,16,0,1", KeyFields().Function("VP := Value").Value("1").Vp("0x080020_0x0010"),
         {K::NoBackground, K::NoPage}},
    };
    for (const KeyCase& c : returns) {
        SCOPED_TRACE(c.line);
        const CPageElement& key = One("TPK/RETURN", ImportTpkReturn, c.line);
        EXPECT_EQ(FieldsOf(key), c.expected);
        EXPECT_EQ(ProblemKinds(), c.warnings);
        // Every return key reports mode 4, whatever its line.
        EXPECT_EQ(key.reportMode, 4);
        EXPECT_EQ(key.text, QStringLiteral("Touch Key"));
    }

    struct IncCase {
        int direction, wrap;
        const char* function;
    };
    // Column 9 picks the sign, where 1 and 7 both add, and column 10 picks Loop, where 1 and 2
    // both wrap.
    const IncCase incs[] = {{0, 0, "VP := VP - Value"},
                            {1, 0, "VP := VP + Value"},
                            {0, 1, "VP := VP - Value, Loop"},
                            {7, 2, "VP := VP + Value, Loop"}};
    for (const IncCase& c : incs) {
        // Page and look 1000 give neither link nor look; column 11 is the step, and columns 12 and
        // 13 are the limits.
        const QByteArray line = Columns(13, {{5, 1000}, {6, 1000}, {7, 16}, {9, c.direction}, {10, c.wrap}, {11, 5},
                                             {12, 0}, {13, 100}});
        SCOPED_TRACE(line.toStdString());
        const CPageElement& key = One("TPK/INC", ImportTpkInc, line);
        EXPECT_EQ(FieldsOf(key), (KeyFields().Function(c.function).Value("5").Vp("0x080020_0x0010")));
        // The limits from columns 12 and 13 go into the 64-bit fields, while minValue and maxValue
        // stay 0 and 0x7FFF.
        EXPECT_EQ(key.minValue64, 0);
        EXPECT_EQ(key.maxValue64, 100);
        EXPECT_EQ(key.minValue, 0);
        EXPECT_EQ(key.maxValue, 0x7FFF);
        EXPECT_EQ(key.text, QStringLiteral("Touch Key"));
        EXPECT_TRUE(problems.empty());
    }
    // 16-bit fields: limits and a VP from 0x8000, looks and links below 1000.
    const CPageElement& key =
        One("TPK/INC", ImportTpkInc, Columns(13, {{5, 65536 + 12}, {6, 3}, {7, 0x8000}, {11, 70000}, {12, -1}, {13, 65535}}));
    // Page 65536 + 12 is cut to 12, step 70000 to 70000 − 65536 = 4464, and min -1 reads as 65535;
    // VP 0x8000 warns VpGetsNone.
    EXPECT_EQ(FieldsOf(key), (KeyFields().Function("VP := VP - Value").Value("4464").Link(kPage12).Look(kLook3)));
    EXPECT_EQ(key.minValue64, 65535);
    EXPECT_EQ(key.maxValue64, 65535);
    EXPECT_EQ(ProblemKinds(), (Kinds{K::VpGetsNone}));
}

namespace {

// A text key: rectangle (1, 2, 3, 4), no link or look, VP 0x20, keyboard page 12, area
// (0, 100, 200, 180) shown at (300, 40), title (50, 60, 150, ...) with bottom 90.
QByteArray TextKey(const std::vector<std::pair<int, qint64>>& more)
{
    // The extra pairs are appended after these, and in Columns a later pair wins, so a caller can
    // override any base column.
    std::vector<std::pair<int, qint64>> set{{1, 1},   {2, 2},   {3, 3},    {4, 4},   {5, 1000}, {6, 1000}, {7, 0x20},
                                            {8, 10},  {11, 8},  {15, 50},  {16, 60}, {18, 150}, {19, 90},  {21, 12},
                                            {22, 0},  {23, 100}, {24, 200}, {25, 180}, {26, 300}, {27, 40}};
    set.insert(set.end(), more.begin(), more.end());
    return Columns(28, set);
}

// A number key: VP 0x30 of type 0, 3 integer and 2 decimal digits, title at x 200, y 50 in font
// size 8, keyboard page 12 with the same area and place as the text key.
QByteArray NumberKey(const std::vector<std::pair<int, qint64>>& more)
{
    // As with TextKey, a pair passed in replaces the base value of its column.
    std::vector<std::pair<int, qint64>> set{{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 1000}, {6, 1000},
                                            {7, 0x30}, {8, 0},  {9, 3},   {10, 2},  {11, 200}, {12, 50},
                                            {15, 8},  {17, 1},  {19, 12}, {20, 0},  {21, 100}, {22, 200},
                                            {23, 180}, {24, 300}, {25, 40}};
    set.insert(set.end(), more.begin(), more.end());
    return Columns(28, set);
}

} // namespace

TEST_F(KeyConversionsTest, TextKeysPopUpAKeyboardWithATitleInTheLadderFont)
{
    // Column 8 = 10 gives mode 20, and VP 0x20 gives 0x080040_0x0020 with a vpWidth of 128.
    const CPageElement& key = One("TPK/TEXT", ImportTpkText, TextKey({}));
    EXPECT_EQ(key.pageRect, (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(FieldsOf(key), (KeyFields().Function("PIP Keyboard").Vp("0x080040_0x0020")));
    EXPECT_EQ(key.mode, 20);
    EXPECT_EQ(key.vpWidth, 128);
    EXPECT_EQ(key.text, QStringLiteral("Touch Key"));
    ASSERT_EQ(key.hasPopup, 1);
    const CPageElement& window = *key.popupWindow;
    // The window stands at columns 26 and 27 and takes the area's size: 300 + (200 − 0) = 500 and
    // 40 + (180 − 100) = 120.
    EXPECT_EQ(window.pageRect, (PixelRect{300, 40, 500, 120}));
    // The window's maxValue and minValue hold the area's left and top, here 0 and 100.
    EXPECT_EQ(window.maxValue, 0);
    EXPECT_EQ(window.minValue, 100);
    EXPECT_EQ(window.targetPage, kPage12);
    EXPECT_EQ(window.id, key.id);
    const CPageElement& title = *key.popupTitle;
    EXPECT_EQ(title.text, QStringLiteral("ABCD"));
    EXPECT_EQ(title.vpName, kBuffer);
    EXPECT_EQ(title.transparent, -1);
    EXPECT_EQ(title.option, 127);
    EXPECT_EQ(title.mask, QString());
    EXPECT_EQ(title.noTitle, 0);
    // Font size 8 in column 11 picks the 8x16 font, and the title's bottom becomes top plus font
    // height, 60 + 16 = 76, in place of column 19's 90.
    EXPECT_EQ(title.fontName, QStringLiteral("16_ASCII_NewSong (8x16)"));
    EXPECT_EQ(title.pageRect, (PixelRect{50, 60, 150, 76}));
    EXPECT_TRUE(problems.empty());
    // The conversion marks the first standard font as used.
    EXPECT_EQ(context.standardFonts[0].used, 1);

    struct Case {
        int column8;
        int fontSize;
        int mask;
        int mode;
        const char* font; // none: the title's default
        int titleBottom;
        const char* maskText;
    };
    const QString defaultFont = CPageElement(false).fontName;
    // Mode is twice column 8 kept to 8 bits: 200 gives 400 − 256 = 144, and 128 gives 0. Sizes 8,
    // 11, 12 and 68 pick fonts n wide and 2n tall, so 12 ends the title at 60 + 24 = 84 and 68 at
    // 60 + 128 = 188. Size 128 picks the 8x16 font, and 69 picks none, keeping bottom 90. Column
    // 28 = 1 masks with "*", while 0 and 2 do not.
    const Case cases[] = {
        {10, 8, 0, 20, "16_ASCII_NewSong (8x16)", 76, ""},
        {200, 12, 1, 144, "24_ASCII_NewSong (12x24)", 84, "*"},
        {127, 69, 2, 254, nullptr, 90, ""},
        {128, 128, 1, 0, "16_ASCII_NewSong (8x16)", 76, "*"},
        {0, 68, 0, 0, "128_ASCII_NewSong (64x128)", 188, ""},
        {0, 11, 0, 0, "20_ASCII_NewSong (10x20)", 80, ""},
    };
    for (const Case& c : cases) {
        const QByteArray line = TextKey({{8, c.column8}, {11, c.fontSize}, {28, c.mask}});
        SCOPED_TRACE(line.toStdString());
        const CPageElement& k = One("TPK/TEXT", ImportTpkText, line);
        EXPECT_EQ(k.mode, c.mode);
        ASSERT_EQ(k.hasPopup, 1);
        EXPECT_EQ(k.popupTitle->fontName, c.font ? QString::fromLatin1(c.font) : defaultFont);
        EXPECT_EQ(k.popupTitle->pageRect, (PixelRect{50, 60, 150, c.titleBottom}));
        EXPECT_EQ(k.popupTitle->mask, QString::fromLatin1(c.maskText));
    }

    // A negative keyboard page ends the key after its input length.
    const CPageElement& plain = One("TPK/TEXT", ImportTpkText, TextKey({{21, -1}, {5, 12}, {6, 3}}));
    // Link 12 and look 3 come through as for a standard key; mode stays 20, but there is no pop-up
    // and vpWidth is 0.
    EXPECT_EQ(FieldsOf(plain), (KeyFields().Link(kPage12).Look(kLook3)));
    EXPECT_EQ(plain.mode, 20);
    EXPECT_EQ(plain.hasPopup, 0);
    EXPECT_EQ(plain.vpWidth, 0);
    // A keyboard page that names no page.
    const CPageElement& lost = One("TPK/TEXT", ImportTpkText, TextKey({{21, 40}}));
    ASSERT_EQ(lost.hasPopup, 1);
    EXPECT_EQ(lost.popupWindow->targetPage, QStringLiteral("None"));
    EXPECT_EQ(ProblemKinds(), (Kinds{K::NoPage}));
}

TEST_F(KeyConversionsTest, PopUpWindowsCutTheirPlaceTo16BitsAndTheAreaStartsEveryLineAtZero)
{
    // The first line's place is cut to 16 bits, 65536 + 300 to 300 and -1 to 65535, but the bottom
    // 65535 + 80 = 65615 is not cut. The second line sets only the rectangle.
    const auto keys = Run("TPK/TEXT", ImportTpkText,
                          TextKey({{26, 65536 + 300}, {27, -1}}) + "\n" + "1,2,3,4,,,,,,,,,,,,,,,,,,,,,,,,");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]->popupWindow->pageRect, (PixelRect{300, 65535, 500, 65615}));
    // The second line keeps every other column of the first.
    EXPECT_EQ(keys[1]->popupWindow->pageRect, (PixelRect{300, 65535, 300, 65535}));
    // The second line's area columns read 0, so its window has no size and minValue 0, while the
    // keyboard page and VP carry over.
    EXPECT_EQ(keys[1]->popupWindow->minValue, 0);
    EXPECT_EQ(keys[1]->popupWindow->targetPage, kPage12);
    EXPECT_EQ(keys[1]->vpName, QStringLiteral("0x080040_0x0020"));
}

TEST_F(KeyConversionsTest, NumberKeysTakeTheirTypeDigitsAndARightAlignedTitle)
{
    // Type 0 in column 8 makes a 16-bit Unsigned key over 0..0xFFFF, and VP 0x30 gives
    // 0x080060_0x0030.
    const CPageElement& key = One("TPK/VAR", ImportTpkVar, NumberKey({}));
    EXPECT_EQ(key.pageRect, (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(FieldsOf(key), (KeyFields().Function("PIP Keyboard").Vp("0x080060_0x0030")));
    // Mode 6 comes from 3 integer and 2 decimal digits; with 0 decimals it is 3.
    EXPECT_EQ(key.mode, 6);
    EXPECT_EQ(key.vpWidth, 16);
    EXPECT_EQ(key.format, QStringLiteral("Unsigned"));
    EXPECT_EQ(key.minValue, 0);
    EXPECT_EQ(key.maxValue, 0xFFFF);
    EXPECT_EQ(key.minValue64, 0);
    EXPECT_EQ(key.maxValue64, 0xFFFF);
    ASSERT_EQ(key.hasPopup, 1);
    const CPageElement& title = *key.popupTitle;
    // The title ends at column 11's x = 200 and is mode characters of the font's width wide: 6 × 8
    // = 48 gives left 152, with height 16 from size 8.
    EXPECT_EQ(title.pageRect, (PixelRect{152, 50, 200, 66}));
    EXPECT_EQ(title.text, QStringLiteral("1234"));
    EXPECT_EQ(title.align, QStringLiteral("Right"));
    EXPECT_EQ(title.mask, QString());
    EXPECT_EQ(title.vpName, kBuffer);
    EXPECT_EQ(title.transparent, -1);
    EXPECT_EQ(title.option, 127);
    EXPECT_EQ(key.popupWindow->pageRect, (PixelRect{300, 40, 500, 120}));
    EXPECT_EQ(key.popupWindow->maxValue, 0);
    EXPECT_EQ(key.popupWindow->minValue, 100);
    EXPECT_EQ(key.popupWindow->targetPage, kPage12);

    struct Case {
        std::vector<std::pair<int, qint64>> set;
        int mode;
        PixelRect title;
        const char* mask;
    };
    // 3 × 8 = 24 gives left 176; size 12 gives 6 × 12 = 72, so left 128 and height 24; column 17 =
    // 0 masks with "*".
    const Case cases[] = {
        {{{10, 0}}, 3, {176, 50, 200, 66}, ""},
        {{{10, 255}}, 3, {176, 50, 200, 66}, ""},          // 255 + 1 is 0 in 8 bits
        {{{17, 0}}, 6, {152, 50, 200, 66}, "*"},
        {{{15, 12}}, 6, {128, 50, 200, 74}, ""},
        {{{15, 69}}, 6, {190, 50, 200, 60}, ""},            // no font: a 10-pixel box
    };
    for (const Case& c : cases) {
        const QByteArray line = NumberKey(c.set);
        SCOPED_TRACE(line.toStdString());
        const CPageElement& k = One("TPK/VAR", ImportTpkVar, line);
        EXPECT_EQ(k.mode, c.mode);
        ASSERT_EQ(k.hasPopup, 1);
        EXPECT_EQ(k.popupTitle->pageRect, c.title);
        EXPECT_EQ(k.popupTitle->mask, QString::fromLatin1(c.mask));
    }

    // Type 1 is 32-bit Unsigned up to 0x7FFFFFFF; type 2 is 64-bit Signed with limits 0..0x7FFF.
    const CPageElement& wide = One("TPK/VAR", ImportTpkVar, NumberKey({{8, 1}}));
    EXPECT_EQ(wide.vpWidth, 32);
    EXPECT_EQ(wide.format, QStringLiteral("Unsigned"));
    EXPECT_EQ(wide.minValue, 0);
    EXPECT_EQ(wide.maxValue, 0x7FFFFFFF);
    EXPECT_EQ(wide.minValue64, 0);
    EXPECT_EQ(wide.maxValue64, 0x7FFFFFFF);
    const CPageElement& longest = One("TPK/VAR", ImportTpkVar, NumberKey({{8, 2}}));
    EXPECT_EQ(longest.vpWidth, 64);
    EXPECT_EQ(longest.format, QStringLiteral("Signed"));
    EXPECT_EQ(longest.minValue, 0);
    EXPECT_EQ(longest.maxValue, 0x7FFF);
    EXPECT_EQ(longest.minValue64, 0);
    EXPECT_EQ(longest.maxValue64, 0x7FFF);

    // A negative keyboard page: the VP and type stay, no pop-up.
    const CPageElement& own = One("TPK/VAR", ImportTpkVar, NumberKey({{19, -1}}));
    EXPECT_EQ(FieldsOf(own), (KeyFields().Vp("0x080060_0x0030")));
    EXPECT_EQ(own.hasPopup, 0);
    EXPECT_EQ(own.vpWidth, 16);
}

TEST_F(KeyConversionsTest, MenuKeysPopUpAMenuWithoutTitle)
{
    // Columns are rectangle, page 999, look 3 and VP 0x40, then keyboard page 12 in column 9, the
    // area 10, 20, 110, 70 and the place 5, 6.
    const QByteArray line = Columns(15, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 999}, {6, 3}, {7, 0x40}, {9, 12},
                                         {10, 10}, {11, 20}, {12, 110}, {13, 70}, {14, 5}, {15, 6}});
    const CPageElement& key = One("TPK/PIP", ImportTpkPip, line);
    EXPECT_EQ(FieldsOf(key), (KeyFields().Function("PIP Menu").Vp("0x080080_0x0040").Link(kPage999).Look(kLook3)));
    EXPECT_EQ(key.text, QStringLiteral("Touch Key"));
    ASSERT_EQ(key.hasPopup, 1);
    // A menu's title is a 1x1 box with noTitle set.
    EXPECT_EQ(key.popupTitle->pageRect, (PixelRect{0, 0, 1, 1}));
    EXPECT_EQ(key.popupTitle->noTitle, 1);
    // 5 + (110 − 10) = 105 and 6 + (70 − 20) = 56; maxValue and minValue hold the area's left 10
    // and top 20.
    EXPECT_EQ(key.popupWindow->pageRect, (PixelRect{5, 6, 105, 56}));
    EXPECT_EQ(key.popupWindow->maxValue, 10);
    EXPECT_EQ(key.popupWindow->minValue, 20);
    EXPECT_EQ(key.popupWindow->targetPage, kPage12);
    EXPECT_TRUE(problems.empty());

    // Page and look 1000 with keyboard page -1 leave every field default, even the VP, and make no
    // pop-up.
    const CPageElement& none = One("TPK/PIP", ImportTpkPip, Columns(15, {{5, 1000}, {6, 1000}, {7, 0x40}, {9, -1}}));
    EXPECT_EQ(FieldsOf(none), KeyFields{});
    EXPECT_EQ(none.hasPopup, 0);
}

namespace {

// Each generated line is followed by '\n', and the generator is given its index from 0.
QByteArray Lines(int count, const std::function<QByteArray(int)>& line)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += line(i) + '\n';
    return text;
}

std::vector<PixelRect> RectsOf(const std::vector<CPageElement*>& keys)
{
    std::vector<PixelRect> rects;
    for (const CPageElement* key : keys)
        rects.push_back(key->pageRect);
    return rects;
}

} // namespace

TEST_F(KeyConversionsTest, VirtualKeysStandInRowsAtTheTopOfThePage)
{
    // Menu keys are tested before they are set: the 32nd ends at 800 and stays.
    auto keys = Run("VPK/PIP", ImportVpkPip, Lines(34, [](int) { return QByteArray("0,0,1000,0,0,12,0,0,0,0,0,0"); }));
    // Key i of the first row spans 5 + 25i to 25 + 25i, so key 31 covers 780..800 and key 32
    // starts a second row at top 30.
    ASSERT_EQ(keys.size(), 34u);
    EXPECT_EQ(keys[0]->pageRect, (PixelRect{5, 5, 25, 25}));
    EXPECT_EQ(keys[31]->pageRect, (PixelRect{780, 5, 800, 25}));
    EXPECT_EQ(keys[32]->pageRect, (PixelRect{5, 30, 25, 50}));
    EXPECT_EQ(keys[33]->pageRect, (PixelRect{30, 30, 50, 50}));

    // Standard keys are tested after the step; the rows after the first are 20 pixels wide.
    keys = Run("VPK/STANDARD", ImportVpkStandard, Lines(42, [](int) { return QByteArray("0,0,1000,241"); }));
    // First-row keys are 15 wide and 10 tall at 5 + 20i, so key 39 covers 785..800; the next row
    // sits at top 30 with keys 20 wide.
    ASSERT_EQ(keys.size(), 42u);
    EXPECT_EQ(keys[0]->pageRect, (PixelRect{5, 10, 20, 20}));
    EXPECT_EQ(keys[1]->pageRect, (PixelRect{25, 10, 40, 20}));
    EXPECT_EQ(keys[39]->pageRect, (PixelRect{785, 10, 800, 20}));
    EXPECT_EQ(keys[40]->pageRect, (PixelRect{5, 30, 25, 40}));
    EXPECT_EQ(keys[41]->pageRect, (PixelRect{25, 30, 45, 40}));

    // On a narrow screen the first text key lies outside and the second starts a row.
    project.screenWidth = 320;
    keys = Run("VPK/TEXT", ImportVpkText, Lines(3, [](int) { return Columns(25, {{3, 12}, {18, 12}}); }));
    // The first key lies at 400..410, past the 320-pixel width, and the next keys start a row at
    // top 22 from left 2.
    EXPECT_EQ(RectsOf(keys), (std::vector<PixelRect>{{400, 5, 410, 15}, {2, 22, 17, 32}, {22, 22, 37, 32}}));

    // Every file starts again.
    keys = Run("VPK/TEXT", ImportVpkText, Lines(1, [](int) { return Columns(25, {{3, 12}, {18, 12}}); }));
    // A new file puts its first key at the same place again.
    EXPECT_EQ(RectsOf(keys), (std::vector<PixelRect>{{400, 5, 410, 15}}));
}

TEST_F(KeyConversionsTest, VirtualKeysTakeTheirKeyNumberAsId)
{
    // Column 1 is the key number, column 3 the page and column 4 the key code.
    auto keys = Run("VPK/STANDARD", ImportVpkStandard, "7,0,1000,241\n3,0,1000,241\n7,0,1000,241\n64,0,12,0\n200,0,12,0\n");
    ASSERT_EQ(keys.size(), 5u);
    std::vector<int> ids;
    for (const CPageElement* key : keys)
        ids.push_back(key->id);
    // 7 and 3 are kept; the repeated 7 and the numbers 64 and 200 take the lowest free ids, 0, 1
    // and 2. Only 64 and 200 warn, and the repeat reports nothing.
    EXPECT_EQ(ids, (std::vector<int>{7, 3, 0, 1, 2}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, K::KeyNumberBeyondLimit);
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_EQ(problems[0].value, 64);
    EXPECT_EQ(problems[1].value, 200);
    EXPECT_TRUE(problems[1].OutputLine().contains(QStringLiteral("200"))) << problems[1].OutputLine().toStdString();
    // Virtual Keys added later on the page get other ids.
    EXPECT_EQ(page->elements.NewElementId(ElementKind::kVirtualKey, project), 4);
    for (const CPageElement* key : keys) {
        SCOPED_TRACE(key->id);
        EXPECT_EQ(key->kind, ElementKind::kVirtualKey);
        EXPECT_EQ(key->option, 1);
        EXPECT_EQ(key->format, QStringLiteral("Signed"));
        EXPECT_EQ(key->noTitle, 0);
        EXPECT_EQ(key->text, QString());
        EXPECT_EQ(key->monitorVp, QStringLiteral("None"));
        // Each key's label ends with its id.
        EXPECT_TRUE(key->label.endsWith(QString::number(key->id))) << key->label.toStdString();
    }
    // Page 1000 with code 241 gives Enter, and page 12 with code 0 links to page 12; both keep
    // option 1.
    EXPECT_EQ(FieldsOf(*keys[0]), (KeyFields().Virtual().Function("Enter")));
    EXPECT_EQ(FieldsOf(*keys[3]), (KeyFields().Virtual().Link(kPage12)));

    // The pop-up pair carries the final id.
    keys = Run("VPK/PIP", ImportVpkPip, "9,0,1000,16,0,12,10,20,110,70,5,6\n");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->id, 9);
    ASSERT_EQ(keys[0]->hasPopup, 1);
    EXPECT_EQ(keys[0]->popupTitle->id, 9);
    EXPECT_EQ(keys[0]->popupWindow->id, 9);
}

TEST_F(KeyConversionsTest, VirtualMenuStandardAndTextKeys)
{
    // Columns are key number, an unused 0, page 999, VP 16, a second 0, keyboard page 12, the area
    // 10, 20, 110, 70 and the place 5, 6. A virtual key has no look and an empty text.
    const CPageElement& menu = One("VPK/PIP", ImportVpkPip, "1,0,999,16,0,12,10,20,110,70,5,6");
    EXPECT_EQ(FieldsOf(menu), (KeyFields().Virtual().Function("PIP Menu").Vp("0x080020_0x0010").Link(kPage999)));
    ASSERT_EQ(menu.hasPopup, 1);
    EXPECT_EQ(menu.popupTitle->pageRect, (PixelRect{0, 0, 1, 1}));
    EXPECT_EQ(menu.popupTitle->noTitle, 1);
    EXPECT_EQ(menu.popupWindow->pageRect, (PixelRect{5, 6, 105, 56}));
    EXPECT_EQ(menu.popupWindow->maxValue, 10);
    EXPECT_EQ(menu.popupWindow->minValue, 20);
    EXPECT_EQ(menu.popupWindow->targetPage, kPage12);
    EXPECT_EQ(menu.text, QString());

    // With page 1000, code 65 gives the Con function with value 0x0041 and 511 gives "*VP :=
    // Value,Enter" with value 255; a page the project holds links instead.
    const KeyCase standards[] = {
        {"1,0,1000,241", KeyFields().Virtual().Function("Enter"), {}},
        {"1,0,12,241", KeyFields().Virtual().Link(kPage12), {}},
        {"1,0,999,65", KeyFields().Virtual().Link(kPage999), {}},
        {"1,0,1000,65", KeyFields().Virtual().Function("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))").Value("0x0041").Vp(kBuffer), {}},
        {"1,0,1000,511", KeyFields().Virtual().Function("*VP := Value,Enter").Value("255").Vp(kBuffer), {}},
        {"1,0,65536,240", KeyFields().Virtual(), {K::NoPage}}, // page 0 in 16 bits, which the project lacks
    };
    for (const KeyCase& c : standards) {
        SCOPED_TRACE(c.line);
        const CPageElement& key = One("VPK/STANDARD", ImportVpkStandard, c.line);
        EXPECT_EQ(FieldsOf(key), c.expected);
        EXPECT_EQ(ProblemKinds(), c.warnings);
    }

    // Column 1 numbers the key, column 3 is the page (65279 names none, hence NoPage) and column 5
    // = 200 gives mode 400, with no 8-bit cut. Column 8 is the font size and column 18 the
    // keyboard page. Columns 19 to 22 are the window rectangle as it stands, 23 and 24 its
    // maxValue and minValue, and 25 = 1 masks with "*".
    const QByteArray textLine =
        Columns(25, {{1, 2}, {3, 65279}, {4, 0x20}, {5, 200}, {8, 12}, {12, 50}, {13, 60}, {15, 150}, {16, 90},
                     {18, 12}, {19, 300}, {20, 40}, {21, 500}, {22, 120}, {23, 7}, {24, 8}, {25, 1}});
    const CPageElement& text = One("VPK/TEXT", ImportVpkText, textLine);
    EXPECT_EQ(FieldsOf(text), (KeyFields().Virtual().Function("PIP Keyboard").Vp("0x080040_0x0020")));
    EXPECT_EQ(ProblemKinds(), (Kinds{K::NoPage}));
    EXPECT_EQ(text.id, 2);
    EXPECT_EQ(text.mode, 400);
    EXPECT_EQ(text.vpWidth, 128);
    ASSERT_EQ(text.hasPopup, 1);
    EXPECT_EQ(text.popupWindow->pageRect, (PixelRect{300, 40, 500, 120}));
    EXPECT_EQ(text.popupWindow->maxValue, 7);
    EXPECT_EQ(text.popupWindow->minValue, 8);
    EXPECT_EQ(text.popupWindow->targetPage, kPage12);
    EXPECT_EQ(text.popupTitle->text, QStringLiteral("ABCD"));
    EXPECT_EQ(text.popupTitle->mask, QStringLiteral("*"));
    EXPECT_EQ(text.popupTitle->fontName, QStringLiteral("24_ASCII_NewSong (12x24)"));
    // Size 12 picks the 12x24 font, so the title's bottom is 60 + 24 = 84.
    EXPECT_EQ(text.popupTitle->pageRect, (PixelRect{50, 60, 150, 84}));
    EXPECT_EQ(text.popupTitle->transparent, -1);
    EXPECT_EQ(text.popupTitle->option, 127);
    EXPECT_EQ(text.popupTitle->vpName, kBuffer);
    // Page 999 links. Font size 70 picks no font, so the title keeps only bottom 90 from column
    // 16, and VP 0 gives 0x080000_0x0000.
    const CPageElement& linked = One("VPK/TEXT", ImportVpkText, Columns(25, {{3, 999}, {8, 70}, {16, 90}, {18, 12}}));
    EXPECT_EQ(linked.targetPage, kPage999);
    EXPECT_EQ(linked.popupTitle->pageRect, (PixelRect{0, 0, 0, 90}));
    EXPECT_EQ(linked.vpName, QStringLiteral("0x080000_0x0000"));
    // 65280 in the page column gives no link and no warning.
    const CPageElement& unlinked = One("VPK/TEXT", ImportVpkText, Columns(25, {{3, 65280}, {18, 12}}));
    EXPECT_EQ(unlinked.targetPage, QStringLiteral("None"));
    EXPECT_TRUE(problems.empty());
}

TEST_F(KeyConversionsTest, APageHoldsAtMostItsLimitOfKeys)
{
    const auto keys = Run("TPK/RETURN", ImportTpkReturn, Lines(257, [](int) { return QByteArray("0,0,1,1,1000,1000,1,0,1"); }));
    EXPECT_EQ(keys.size(), 256u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, K::ElementLimit);
    EXPECT_EQ(problems[0].line, 257);
    EXPECT_TRUE(problems[0].OutputLine().startsWith(QStringLiteral("WARNING:") + problems[0].file + QStringLiteral(" line 257")));
    EXPECT_TRUE(problems[0].file.endsWith(QStringLiteral("TPK/RETURN/5.csv"))) << problems[0].file.toStdString();

    const auto virtualKeys =
        Run("VPK/STANDARD", ImportVpkStandard, Lines(65, [](int i) { return QByteArray::number(i) + ",0,12,0"; }));
    EXPECT_EQ(virtualKeys.size(), 64u);
    EXPECT_EQ(ProblemKinds(), (Kinds{K::ElementLimit}));
}

TEST_F(KeyConversionsTest, NothingOfOnePagesFileReachesTheNextPage)
{
    // Page 5 gets one key linking to page 12 with look 3.
    EXPECT_EQ(Run("TPK/STANDARD", ImportTpkStandard, "1,2,3,4,12,3,65").size(), 1u);
    // Another page without a file, and one whose file starts with empty fields.
    NewPage();
    // Page 6 has no file, so the step adds nothing.
    ImportTpkStandard(context, *page, 6);
    EXPECT_TRUE(page->elements.Elements().empty());
    // Page 7's empty fields read as 0 and not as page 5's values, so the key has no link or look
    // and both warnings appear.
    const auto keys = Run("TPK/STANDARD", ImportTpkStandard, ",,,,,,", 7);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->pageRect, (PixelRect{0, 0, 0, 0}));
    EXPECT_EQ(FieldsOf(*keys[0]), (KeyFields{}));
    EXPECT_EQ(ProblemKinds(), (Kinds{K::NoBackground, K::NoPage}));
}

TEST_F(KeyConversionsTest, ARefusedFileGivesItsErrorAndNoKeys)
{
    // The second line holds a byte that gets the whole file refused: even the good first line
    // gives no key, and the single problem is an error.
    const auto keys = Run("TPK/STANDARD", ImportTpkStandard, QByteArray("1,2,3,4,12,3,65\n1,2,3,4,\xFF,3,65\n"));
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, K::NotCodePage936);
    EXPECT_TRUE(problems[0].IsError());
}

TEST_F(KeyConversionsTest, HostileLinesGiveKeysOrWarnings)
{
    const QByteArray huge = "99999999999999999999";
    const QByteArray longField(100000, '7');
    // Short, overflowing, negative and very long fields, many overflowing fields, letters, and a
    // line of commas only.
    const QByteArray lines[] = {
        "-5",
        huge,
        "-" + huge,
        longField,
        "1,2,3,4," + longField + "," + longField + "," + longField,
        Lines(30, [&](int i) { return i % 2 ? huge : "-" + huge; }).replace('\n', ','),
        "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z,,",
        ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
    };
    const std::pair<const char*, Step> steps[] = {
        {"TPK/STANDARD", ImportTpkStandard}, {"TPK/RETURN", ImportTpkReturn}, {"TPK/INC", ImportTpkInc},
        {"TPK/TEXT", ImportTpkText},         {"TPK/VAR", ImportTpkVar},       {"TPK/PIP", ImportTpkPip},
        {"VPK/PIP", ImportVpkPip},           {"VPK/STANDARD", ImportVpkStandard}, {"VPK/TEXT", ImportVpkText},
    };
    for (const auto& [folder, step] : steps) {
        SCOPED_TRACE(folder);
        QByteArray all;
        for (const QByteArray& line : lines)
            all += line + '\n';
        const auto keys = Run(folder, step, all);
        // For every kind each line gives exactly one key, whatever it holds, and every problem
        // reported is a warning.
        EXPECT_EQ(keys.size(), std::size(lines));
        for (const DwProblem& problem : problems)
            EXPECT_TRUE(problem.OutputLine().startsWith(QStringLiteral("WARNING:"))) << problem.OutputLine().toStdString();
        for (const CPageElement* key : keys) {
            // Every pop-up window shares the id of its key.
            if (key->hasPopup == 1) {
                EXPECT_EQ(key->popupWindow->id, key->id);
            }
        }
    }
}
