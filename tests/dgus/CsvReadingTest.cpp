// The reading rules of the work folder's CSV files and the project-level list readers.
#include "dgus/CsvReading.h"
#include "dgus/ProjectLists.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace {

// Files are written into a temporary folder owned by the fixture, and Write returns the full path
// so that the path can be handed to a reader.
class CsvFiles : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

// PopCsvField returns the text before the first comma and removes that text and the comma from the
// line. Spaces are kept, and an empty field gives an empty string.
TEST(CsvRules, FieldsAndNumbers)
{
    QString line = QStringLiteral("a, b,,c");
    EXPECT_EQ(PopCsvField(line), QStringLiteral("a"));
    EXPECT_EQ(PopCsvField(line), QStringLiteral(" b"));
    EXPECT_EQ(PopCsvField(line), QString());
    EXPECT_EQ(PopCsvField(line), QStringLiteral("c"));
    // A field with no comma after it is returned but not removed, so a loop over fields must stop
    // on its own.
    EXPECT_EQ(PopCsvField(line), QStringLiteral("c")); // no comma: the rest repeats

    // CsvDecimal skips leading white space such as a tab and takes an optional sign. It reads
    // digits until the first non-digit, so "-12abc" gives -12. Text with no digits gives 0, and
    // values beyond the int range are held at the int limits.
    const std::pair<const char*, int> numbers[] = {{" -12abc", -12}, {"abc", 0}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1}, {"+7", 7}, {"", 0}, {"\t42", 42}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(CsvDecimal(QString::fromLatin1(text)), value) << text;

    std::uint16_t narrow = 9;
    // The value is stored modulo 65536 in the 16-bit target, so 70000 - 65536 = 4464.
    TakeCsvNumber(QStringLiteral("70000"), narrow);
    EXPECT_EQ(narrow, 4464);
    // An empty field leaves the target unchanged, for numbers as for text. This is how empty CSV
    // fields keep the previous line's value.
    TakeCsvNumber(QString(), narrow);
    EXPECT_EQ(narrow, 4464);
    QString text = QStringLiteral("kept");
    TakeCsvText(QString(), text);
    EXPECT_EQ(text, QStringLiteral("kept"));

    // The folder already ends in a slash, and the kind folder and "<page>.csv" are appended to it.
    EXPECT_EQ(PageCsvPath(QStringLiteral("/w/TMP/"), QStringLiteral("VAR/ICON"), 12), QStringLiteral("/w/TMP/VAR/ICON/12.csv"));
}

TEST_F(CsvFiles, LinesAreDecodedFromCodePage936)
{
    const QString path = Write(QStringLiteral("a.csv"), QByteArray("1,\xC4\xE3\xBA\xC3\r\n\r\n\n2,x"));
    const CsvLines lines = ReadCsvLines(path);
    ASSERT_TRUE(lines.IsRead());
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[0].text, QStringLiteral("1,你好"));
    EXPECT_EQ(lines.lines[1].number, 4);
    EXPECT_EQ(lines.lines[1].text, QStringLiteral("2,x"));
    EXPECT_EQ(ReadCsvLines(dir.filePath(QStringLiteral("none.csv"))).status, CsvLines::Status::Missing);
}

// One byte outside the code page refuses the whole file. The offset counts bytes from the start of
// the file: "0,a.bmp\n" is 8 bytes and "1,b" is 3 more, so the offset is 11. In "0," the offset is
// 2.
TEST_F(CsvFiles, BytesOutsideTheCodePageRefuseTheFile)
{
    struct Case {
        QByteArray bytes;
        int line;
        qint64 offset;
    };
    const Case cases[] = {{QByteArray("0,a.bmp\n1,b\x81\n"), 2, 11}, {QByteArray("0,\xFF.bmp\n"), 1, 2}};
    for (const Case& c : cases) {
        const QString path = Write(QStringLiteral("bkg.csv"), c.bytes);
        // The list is preloaded so the test can show that a refused file leaves it as it was.
        std::vector<DwIdName> list{{5, QStringLiteral("old")}};
        DwProblems problems;
        EXPECT_FALSE(ReadBkgCsv(path, list, &problems));
        ASSERT_EQ(list.size(), 1u); // as for a missing file
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, DwProblem::Kind::NotCodePage936);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_EQ(problems[0].byteOffset, c.offset);
        EXPECT_TRUE(problems[0].OutputLine().contains(QString::number(c.offset)));
    }
}

// In file order, "7" has no comma, so the name field repeats the 7 itself. "9," keeps the name
// a.bmp from the line before. The pages 1000 and -1 are out of range, "../x.bmp" and "a\\b.bmp"
// are not plain names, and the second page 8 is a repeat. Pages 7, 8, 9 and 5 remain, and the old
// entry is replaced.
TEST_F(CsvFiles, BkgLinesGivePagesAndPictures)
{
    const QString path = Write(QStringLiteral("bkg.csv"),
        "7\n8,a.bmp\n9,\n1000,b.bmp\n-1,c.bmp\n3,../x.bmp\n4,a\\b.bmp\n5,d.bmp\n8,e.bmp");
    std::vector<DwIdName> list{{1, QStringLiteral("old")}};
    DwProblems problems;
    ASSERT_TRUE(ReadBkgCsv(path, list, &problems));
    const QString folder = dir.path() + u'/';
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].page, 7);
    EXPECT_EQ(list[0].path, folder + u'7');
    // Picture paths are taken relative to the folder that holds bkg.csv.
    EXPECT_EQ(list[1].path, folder + QStringLiteral("a.bmp"));
    EXPECT_EQ(list[2].page, 9);
    EXPECT_EQ(list[2].path, folder + QStringLiteral("a.bmp")); // an empty name keeps the previous one
    EXPECT_EQ(list[3].page, 5);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].kind, DwProblem::Kind::PageOutOfRange);
    EXPECT_EQ(problems[1].kind, DwProblem::Kind::PageOutOfRange);
    EXPECT_EQ(problems[2].kind, DwProblem::Kind::NotPlainName);
    EXPECT_EQ(problems[2].line, 6);
    EXPECT_EQ(problems[3].kind, DwProblem::Kind::NotPlainName);
    // The prefix depends on the current UI language, which this test leaves unset, so either
    // prefix is accepted.
    EXPECT_TRUE(problems[3].OutputLine().startsWith(QStringLiteral("ERROR:")) || problems[3].OutputLine().startsWith(QStringLiteral("错误:")));
    // A second line of page 8 would write the same page file.
    EXPECT_EQ(problems[4].kind, DwProblem::Kind::PageRepeated);
    EXPECT_EQ(problems[4].line, 9);
}

// The first line takes id 0, and the id then moves by the step in index within a library: 0, 1, 5.
// A new library continues one past 5, at 6. Lines dropped as not plain still count, so ok.bmp at
// index 2 gets id 2. In the wrap case the third line, index 5, lands on id 2, which is two past
// the first line's index 3.
TEST_F(CsvFiles, IconIdsFollowTheLibraryAndIndexRuns)
{
    struct Case {
        const char* csv;
        std::vector<int> ids;
        std::vector<DwProblem::Kind> problems;
    };
    using K = DwProblem::Kind;
    const Case cases[] = {
        {"0,1,0,1_0.bmp\n1,1,1,1_1.bmp\n2,1,5,1_5.bmp\n3,2,0,2_0.bmp", {0, 1, 5, 6}, {}},
        // a repeated index repeats the id; the lines after it keep the running arithmetic
        {"0,1,0,a\n1,1,1,b\n2,1,1,c\n3,1,2,d", {0, 1, 2}, {K::IconIdRepeated}},
        // a descending index wraps past 9999; the counter goes on from there
        {"0,1,3,a\n1,1,1,b\n2,1,5,c", {0, 2}, {K::IconIdOutOfRange}},
        {"0,1,0,../x.bmp\n1,1,1,a\\b.bmp\n2,1,2,ok.bmp", {2}, {K::NotPlainName, K::NotPlainName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const QString path = Write(QStringLiteral("icon.csv"), c.csv);
        std::vector<DwIcon> list;
        DwProblems problems;
        ASSERT_TRUE(ReadIconCsv(path, list, &problems));
        std::vector<int> ids;
        for (const DwIcon& icon : list)
            ids.push_back(icon.id);
        std::vector<DwProblem::Kind> kinds;
        for (const DwProblem& p : problems)
            kinds.push_back(p.kind);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(kinds, c.problems);
    }
}

// The address is the byte address 0x080000 + 2 * VP. So VP 4096 gives 0x082000, and VP 16 from
// vpSTR gives 0x080020.
TEST_F(CsvFiles, VpListsGiveWordAddresses)
{
    // The VP 32768 is beyond 0x7FFF and is reported as out of range. Both files append to one
    // list.
    const QString vp16 = Write(QStringLiteral("vp16.csv"), "4096,x,0\n4097,,3\n32768,x,0\n32767,0x7FFF,0\n");
    const QString vpStr = Write(QStringLiteral("vpSTR.csv"), "16,0x0010,0,0\n");
    std::vector<DwVpList> list;
    DwProblems problems;
    ASSERT_TRUE(ReadVp16Csv(list, vp16, &problems));
    ASSERT_TRUE(ReadVpStrCsv(list, vpStr, &problems));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].address, 0x082000);
    EXPECT_EQ(list[0].name, QStringLiteral("-0x1000"));
    EXPECT_EQ(list[1].address, 0x080000 + 2 * 0x7FFF);
    EXPECT_EQ(list[2].address, 0x080020);
    // An empty marker keeps the previous address: a second item for one address is left out.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, DwProblem::Kind::VpRepeated);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].value, 0x1001);
    EXPECT_EQ(problems[1].kind, DwProblem::Kind::VpOutOfRange);
    // A missing file gives false and leaves the entries already read in place.
    EXPECT_FALSE(ReadVp16Csv(list, dir.filePath(QStringLiteral("none.csv"))));
    EXPECT_EQ(list.size(), 3u);
}

// A VP far out of range (held at the int limits) is dropped before its address is taken, so the
// next line's empty marker keeps the address of the last VP in range.
TEST_F(CsvFiles, VpAtTheIntLimitsIsDroppedWithoutAnAddress)
{
    const QString vp16 = Write(QStringLiteral("vp16.csv"), "16,x,0\n99999999999,x,0\n-99999999999,x,0\n17,,0\n");
    std::vector<DwVpList> list;
    DwProblems problems;
    ASSERT_TRUE(ReadVp16Csv(list, vp16, &problems));
    // The line without an address takes the last address in range, 16's, and so repeats it: it
    // is left out as a repeat, not kept under an address the dropped lines left behind.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].address, 0x080020);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].kind, DwProblem::Kind::VpOutOfRange);
    EXPECT_EQ(problems[1].kind, DwProblem::Kind::VpOutOfRange);
    EXPECT_EQ(problems[2].kind, DwProblem::Kind::VpRepeated);
    // The value reported is the line's VP, 17, not the address it repeated.
    EXPECT_EQ(problems[2].value, 17);
}

// The page is the leading number of the file name up to its first dot: "12.csv" gives 12,
// "7.a.csv" gives 7, and "12", with no dot, gives 0.
TEST_F(CsvFiles, AnimationIconsTakeTheirPageFromTheFileName)
{
    const QByteArray csv = "4660,10,20,0,9,3,0,1,5,1\n4660,30,,0,9,,0,6,8,0\n";
    struct Case {
        const char* name;
        int page;
    };
    for (const Case& c : {Case{"12.csv", 12}, Case{"12", 0}, Case{"7.a.csv", 7}}) {
        // The list starts with one default entry, so the two lines are appended at indexes 1 and
        // 2.
        std::vector<DwAniList> list(1);
        ASSERT_TRUE(ReadAniIconCsv(Write(QString::fromLatin1(c.name), csv), list));
        ASSERT_EQ(list.size(), 3u); // appended
        EXPECT_EQ(list[1].page, c.page);
        EXPECT_EQ(list[1].left, 10);
        EXPECT_EQ(list[1].top, 20);
        EXPECT_EQ(list[1].library, 3);
        EXPECT_EQ(list[1].firstFrame, 1);
        EXPECT_EQ(list[1].lastFrame, 5);
        EXPECT_EQ(list[1].flag, 1);
        // The id and the right edge are not read from the line. The entry carries 0xFFFF and 0.
        EXPECT_EQ(list[1].id, 0xFFFF);
        EXPECT_EQ(list[1].right, 0);
        EXPECT_EQ(list[2].left, 30);
        // The second line leaves top and library empty, so they keep 20 and 3 from the first line.
        EXPECT_EQ(list[2].top, 20);
        EXPECT_EQ(list[2].library, 3);
        EXPECT_EQ(list[2].firstFrame, 6);
    }
}
