/*
 * Checks how CFWBin lays out the pages file and routes records into it. The file opens with 1000
 * page flags and 25 16-bit list counts, 1050 bytes in all. Per-page slot and background records
 * follow, ordered by page number, then the record lists in compile order. AddRecord accepts or
 * refuses a record by page, size, kind and a size byte inside it, and sends it to a count. Two
 * kinds go only to the Pages2 file. Further tests cover link, background and page event records,
 * and the RecordField helpers that turn decimal, VP and colour texts into numbers.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CompilerFixture.h"
#include "common/OutputLog.h"
#include "compiler/PageDatabase.h"
#include "compiler/RecordFields.h"
#include "editor/ElementKind.h"
#include "pictures/Rgb565Image.h"
#include "project/PageEvent.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

using namespace ElementKind;

// Builds a zeroed record of the given size and sets single bytes from (offset, value) pairs, e.g.
// RecordOf(48, {{12, 16}}) is 48 zeros with 16 at byte 12.
QByteArray RecordOf(int size, std::initializer_list<std::pair<int, int>> bytes = {})
{
    QByteArray record(size, '\0');
    for (const auto& [offset, value] : bytes)
        record[offset] = char(value);
    return record;
}

} // namespace

TEST(PageCompiler, OneEmptyPageGivesTheGoldenFile)
{
    FakeBuildProject project;
    CFWBin bin(project);
    auto page = MakePage(0);
    bin.CompilePage(page.get(), 0);

    // Page 0's flag is byte 0. Counts 0 and 1 sit at bytes 1000 and 1002, one background record
    // and one slot record. The 6-byte slot record begins at 1050 and the 16-byte background record
    // at 1056.
    QByteArray expected(1072, '\0');
    expected[0] = 1;
    expected[1000] = 1;
    expected[1002] = 1;
    // Slot record: page number 0, then the words 0x0320 and 0x01E0.
    expected.replace(1050, 6, HexBytes("00 00 20 03 E0 01"));
    // With no background set, the record's last word, the colour, is FF FF.
    expected[1070] = char(0xFF);
    expected[1071] = char(0xFF);
    EXPECT_EQ(HexDump(bin.PagesFileBytes()), HexDump(expected));

    // A stale, longer file from an earlier build is replaced, never appended to.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pages.bin"));
    WriteFile(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(bin.AppendPageToFile(path));
    EXPECT_EQ(ReadFile(path), expected);
    // The target folder must already exist; nothing creates it.
    EXPECT_FALSE(bin.AppendPageToFile(dir.filePath(QStringLiteral("missing/Pages.bin"))));

    // Nothing for Pages2.bin: no file.
    const QString pages2 = dir.filePath(QStringLiteral("Pages2.bin"));
    // With no Pages2 records, writing succeeds and creates no file.
    EXPECT_TRUE(bin.WritePages2File(pages2));
    EXPECT_FALSE(QFile::exists(pages2));

    bin.FreeRecords();
    // FreeRecords clears flags, counts and records, leaving only the 1050 zero header bytes.
    EXPECT_EQ(bin.PagesFileBytes(), QByteArray(1050, '\0'));
}

TEST(PageCompiler, PageSlotsAreOrderedByNumberAndListsByCompilation)
{
    FakeBuildProject project;
    CFWBin bin(project);
    auto page5 = MakePage(5);
    auto page2 = MakePage(2);
    AddElement(*page5, kNumberVariable, 1);
    AddElement(*page2, kNumberVariable, 2);
    bin.CompilePage(page5.get(), 5);
    bin.CompilePage(page2.get(), 2);

    const QByteArray file = bin.PagesFileBytes();
    EXPECT_TRUE(bin.PageFlag(2) && bin.PageFlag(5) && !bin.PageFlag(0));
    // Page 5 was compiled first, yet slot records are ordered by page number: page 2 at 1050, page
    // 5 at 1056.
    EXPECT_EQ(U16At(file, 1050), 2);
    EXPECT_EQ(U16At(file, 1056), 5);
    EXPECT_EQ(U16At(file, 1062 + 12), 2); // background records, same order
    EXPECT_EQ(U16At(file, 1078 + 12), 5);
    const int lists = 1062 + 32;
    // Lists keep compile order, so the page 5 record comes first. Each Number Variable record is
    // 48 bytes with its page at byte 14.
    EXPECT_EQ(U16At(file, lists + 14), 5); // Number Variable records in compile order
    EXPECT_EQ(U16At(file, lists + 48 + 14), 2);
    EXPECT_EQ(file.size(), lists + 2 * 48);
}

TEST(PageCompiler, TimersJoinTheThirtyTwoBitNumberList)
{
    FakeBuildProject project;
    CFWBin bin(project);
    auto page = MakePage(0);
    AddElement(*page, kTimer, 0)->vpName = QStringLiteral("0x02FFE0");
    AddElement(*page, kTimer, 1)->vpName = QStringLiteral("0x080000");
    AddElement(*page, kNumberVariable, 0)->vpType = QStringLiteral("VP_N16");
    bin.CompilePage(page.get(), 0);
    // Counts 4, 5 and 6 are the 16-, 32- and 64-bit Number Variable lists. Both timers land in the
    // 32-bit one.
    EXPECT_EQ(bin.Count(4), 1);
    EXPECT_EQ(bin.Count(5), 2);
    EXPECT_EQ(bin.Count(6), 0);
}

TEST(PageCompiler, AddRecordRoutesAndRefuses)
{
    FakeBuildProject project;
    CFWBin bin(project);
    struct Case {
        int page;
        QByteArray record;
        int kind;
        int accepted;
        int countIndex; // -1: none
    };
    // Refused cases: page 1000, an empty record, kinds 110, 119 and 124, a size byte of 8 for kind
    // 103 or 64 for kind 122, and a length that does not match the kind. Kind 103 is routed by
    // byte 12 to counts 4 to 6, and kind 122 by byte 25 to 20 or 21. Kinds 121 and 127 share count
    // 19, and page 999 is still accepted. Kinds 125 and 126 are accepted without touching any
    // count.
    const Case cases[] = {
        {1000, RecordOf(12), 19, 0, -1},
        {0, QByteArray(), 19, 0, -1},
        {0, RecordOf(48), 110, 0, -1},
        {0, RecordOf(48), 119, 0, -1},
        {0, RecordOf(48), 124, 0, -1},
        {0, RecordOf(48, {{12, 8}}), 103, 0, -1},
        {0, RecordOf(56, {{25, 64}}), 122, 0, -1},
        {0, RecordOf(11), 19, 0, -1},          // not the kind's size
        {0, RecordOf(48, {{12, 16}}), 103, 1, 4},
        {0, RecordOf(48, {{12, 32}}), 103, 1, 5},
        {0, RecordOf(48, {{12, 64}}), 103, 1, 6},
        {0, RecordOf(56, {{25, 16}}), 122, 1, 20},
        {0, RecordOf(56, {{25, 32}}), 122, 1, 21},
        {0, RecordOf(48, {{0, 1}}), 121, 1, 19},
        {0, RecordOf(48, {{0, 2}}), 127, 1, 19},
        {0, RecordOf(12, {{8, 0x55}}), 19, 1, 17},
        {999, RecordOf(24), 20, 1, 22},
        {0, RecordOf(40), 125, 1, -1},
        {0, RecordOf(40), 126, 1, -1},
    };
    std::array<int, 25> counts{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(bin.AddRecord(quint16(c.page), c.record, quint8(c.kind)), c.accepted);
        if (c.countIndex >= 0)
            ++counts[size_t(c.countIndex)];
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(bin.Count(i), counts[size_t(i)]) << "count " << i;
    }
    // A Tachometer shares the Indexed Icon list, in the order added; link words are written as 0.
    const QByteArray file = bin.PagesFileBytes();
    // With no slot or background records, lists begin at 1050. They appear in count order, so
    // lists 4, 5 and 6, one 48-byte record each, come before list 17.
    const int link = 1050 + 3 * 48; // after the three Number Variable lists
    EXPECT_EQ(file.mid(link, 12), RecordOf(12));
    const int indexed = link + 12;
    EXPECT_EQ(file[indexed], 1);
    EXPECT_EQ(file[indexed + 48], 2);
    // The two 40-byte records of kinds 125 and 126 make up the Pages2 file, 2 x 40 = 80 bytes.
    EXPECT_EQ(bin.Pages2FileBytes().size(), 80);
}

TEST(PageCompiler, ASecondSlotRecordReplacesTheFirstWithoutCounting)
{
    FakeBuildProject project;
    CFWBin bin(project);
    // Kind 108 is a page's 6-byte slot record and kind 17 its 16-byte background record. A second
    // one for page 3 replaces the first, so the counts stay at 1 and the file keeps the later
    // bytes 2 and 9.
    EXPECT_EQ(bin.AddRecord(3, RecordOf(6, {{0, 1}}), 108), 1);
    EXPECT_EQ(bin.AddRecord(3, RecordOf(6, {{0, 2}}), 108), 1);
    EXPECT_EQ(bin.AddRecord(3, RecordOf(16), 17), 1);
    EXPECT_EQ(bin.AddRecord(3, RecordOf(16, {{0, 9}}), 17), 1);
    EXPECT_EQ(bin.Count(1), 1);
    EXPECT_EQ(bin.Count(0), 1);
    const QByteArray file = bin.PagesFileBytes();
    ASSERT_EQ(file.size(), 1050 + 6 + 16);
    EXPECT_EQ(file[1050], 2);
    EXPECT_EQ(file[1056], 9);
}

TEST(PageCompiler, AFullListRefusesWithOneErrorLine)
{
    FakeBuildProject project;
    CFWBin bin(project);
    EnglishUiTexts english;
    OutputCapture output;
    const QByteArray link = RecordOf(12);
    // A count is a 16-bit word, so a list holds at most 0xFFFF records. Refusals past that produce
    // only one error line however many follow.
    for (int i = 0; i < 0xFFFF; ++i)
        ASSERT_EQ(bin.AddRecord(0, link, 19), 1);
    EXPECT_EQ(bin.AddRecord(0, link, 19), 0);
    EXPECT_EQ(bin.AddRecord(0, link, 19), 0);
    EXPECT_EQ(bin.Count(17), 0xFFFF);
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("ERROR:")));
}

TEST(PageCompiler, LinkAndBackgroundRecords)
{
    FakeBuildProject project;
    project.pageIds.insert(QStringLiteral("PG0007"), 7);
    project.backgrounds.insert(QStringLiteral("DP0003"));
    struct Case {
        const char* linkedPage;
        int delay;
        int target; // -1: no link record
    };
    const Case cases[] = {
        {"PG0007-next", 3, 7}, {"PG0007-next", 0, 0xFFFF}, {"PG0009", 3, 0xFFFF}, {"None", 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkedPage);
        CFWBin bin(project);
        auto page = MakePage(4);
        page->linkedPage = QString::fromLatin1(c.linkedPage);
        page->autoJumpDelay = c.delay;
        bin.CompilePage(page.get(), 4);
        const QByteArray file = bin.PagesFileBytes();
        if (c.target < 0) {
            EXPECT_EQ(bin.Count(17), 0);
            continue;
        }
        EXPECT_EQ(bin.Count(17), 1);
        // Link record: page 4 at bytes 2 and 3, the delay at 4, the target page at 6 and 7.
        EXPECT_EQ(HexDump(file.mid(kFirstListByte, 12)),
                  HexDump(RecordOf(12, {{2, 4}, {4, c.delay}, {6, c.target & 0xFF}, {7, c.target >> 8}})));
    }

    EnglishUiTexts english;
    OutputCapture output;
    CFWBin bin(project);
    auto page = MakePage(4);
    page->backgroundName = QStringLiteral("DP0003-sky");
    page->backgroundColor = Rgb(255, 0, 0);
    bin.CompilePage(page.get(), 4);
    // Background record: "DP0003.Bin" in a 12-byte field, page 4, then red as the RGB565 word
    // F800.
    EXPECT_EQ(HexDump(bin.PagesFileBytes().mid(1056, 16)),
              "44 50 30 30 30 33 2E 42 69 6E 00 00 04 00 00 F8");
    ASSERT_EQ(project.referencedBackgrounds.size(), 1u);
    // The background is recorded with its number 3 and its name cut at the dash.
    EXPECT_EQ(project.referencedBackgrounds[0], std::make_pair(3, QStringLiteral("DP0003")));
    EXPECT_EQ(bin.BackgroundFile(), QStringLiteral("/qpnl/DP0003.bin"));
    EXPECT_TRUE(output.Texts().isEmpty());

    // A background the project does not hold is still written, with a warning.
    page->backgroundName = QStringLiteral("DP0008-gone");
    bin.CompilePage(page.get(), 4);
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("DP0008-gone")));
    // Compiling page 4 again replaces its background record, so the count stays 1.
    EXPECT_EQ(bin.Count(0), 1);
}

TEST(PageCompiler, PageEventRecord)
{
    FakeBuildProject project;
    CFWBin bin(project);
    auto page = MakePage(0);
    auto event = std::make_unique<CPageEvent>();
    event->id = 0x105;
    event->operation = QStringLiteral("VP := VP + Value");
    event->value = QStringLiteral("A#41");
    event->inputLength = 0x10020;
    event->vpName = QStringLiteral("0x080010");
    event->maxValue = QStringLiteral("70000");
    event->minValue = QStringLiteral("-1");
    page->elements.Events().push_back(std::move(event));
    bin.CompilePage(page.get(), 9);

    EXPECT_EQ(bin.Count(16), 1);
    QByteArray expected(88, '\0');
    // Only the id's low byte reaches byte 0, 0x105 becoming 0x05. Byte 2 is the operation code
    // 129, and byte 66 the page number 9 passed to CompilePage.
    expected[0] = 0x05;
    expected[2] = char(129);
    expected[3] = 'A';
    expected[4] = 'A';
    expected[66] = 9;
    expected[68] = 0x20;
    // The input length 0x10020 keeps its low byte 0x20 at byte 68. Byte 72 holds VP 0x080010, then
    // 70000 as 0x00011170 and -1 as FF FF FF FF.
    expected.replace(72, 12, HexBytes("10 00 08 00 70 11 01 00 FF FF FF FF"));
    EXPECT_EQ(HexDump(bin.PagesFileBytes().mid(kFirstListByte, 88)), HexDump(expected));
}

TEST(PageCompiler, DecimalAndVpTexts)
{
    // Values wrap modulo 2^32, so 4294967297 gives 1 and -1 gives 0xFFFFFFFF. Texts too long for
    // 64 bits saturate instead. Leading spaces and a plus sign are accepted, reading stops at the
    // first non-digit, and text without digits gives 0.
    const std::pair<const char*, quint32> decimals[] = {
        {"65535", 65535}, {"0", 0}, {"-1", 0xFFFFFFFF}, {"4294967296", 0}, {"4294967297", 1},
        {"99999999999999999999", 0xFFFFFFFF}, {"-99999999999999999999", 0}, {"abc", 0}, {"", 0},
        {" 12x", 12}, {"+7", 7},
    };
    for (const auto& [text, value] : decimals)
        EXPECT_EQ(RecordField::DecimalValue(QString::fromLatin1(text)), value) << text;

    // A VP text needs six hex digits after "0x", and anything after them is ignored. Five digits
    // or "None" give 0, while eight bare hex digits are read whole.
    const std::pair<const char*, quint32> vps[] = {
        {"0x080010", 0x080010}, {"0x000080_(16x16)", 0x80}, {"0x08001", 0}, {"None", 0}, {"02FFE0AB", 0x02FFE0AB},
    };
    for (const auto& [text, value] : vps)
        EXPECT_EQ(RecordField::VpAddress(QString::fromLatin1(text)), value) << text;
}

TEST(PageCompiler, TheTwoColourWordsStayApart)
{
    // The page database puts red high, the module pictures blue high.
    EXPECT_EQ(RecordField::Rgb565(Rgb(255, 0, 0)), 0xF800);
    EXPECT_EQ(RecordField::Rgb565(Rgb(0, 0, 255)), 0x001F);
    EXPECT_EQ(RecordField::Rgb565(Rgb(0, 255, 0)), 0x07E0);
    // 0x12 >> 3 = 2 goes to bits 11 to 15, 0x34 >> 2 = 13 to bits 5 to 10, and 0x56 >> 3 = 10 to
    // bits 0 to 4: 0x1000 + 0x1A0 + 0xA = 0x11AA.
    EXPECT_EQ(RecordField::Rgb565(Rgb(0x12, 0x34, 0x56)), 0x11AA);
    EXPECT_EQ(ColorToPixelWord(Rgb(255, 0, 0)), 0x001F);
    EXPECT_EQ(ColorToPixelWord(Rgb(0, 0, 255)), 0xF800);
    // The same fields with red and blue swapped: 10 << 11, 0x1A0 and 2 give 0x51A2.
    EXPECT_EQ(ColorToPixelWord(Rgb(0x12, 0x34, 0x56)), 0x51A2);
    EXPECT_EQ(RecordField::Rgb888(Rgb(1, 2, 3)), 0x010203u);
}

TEST(PageCompiler, KeyPopupsAreCountedAndTooManyWarn)
{
    FakeBuildProject project;
    EnglishUiTexts english;
    OutputCapture output;
    CFWBin bin(project);
    auto page = MakePage(0);
    for (int i = 0; i < 256; ++i) {
        CPageElement* key = AddElement(*page, i % 2 ? kTouchKey : kVirtualKey, i);
        key->hasPopup = 1;
        key->popupTitle = std::make_unique<CPageElement>();
        key->popupWindow = std::make_unique<CPageElement>();
    }
    AddElement(*page, kTouchKey, 999)->hasPopup = 1; // flag without a pair: no pop-up
    bin.CompilePage(page.get(), 0);
    // 256 complete pairs give 256 pop-ups and a single warning line. The key with only the flag
    // set adds none.
    EXPECT_EQ(bin.PopupIndex(), 256);
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
}

TEST(PageCompiler, PagesOutsideTheTableGiveNothing)
{
    FakeBuildProject project;
    CFWBin bin(project);
    auto page = MakePage(0);
    AddElement(*page, kNumberVariable);
    // A page number past the 1000-entry table and a null page both leave the header all zero.
    bin.CompilePage(page.get(), 1000);
    bin.CompilePage(nullptr, 0);
    EXPECT_EQ(bin.PagesFileBytes(), QByteArray(1050, '\0'));
}
