/*
 * Checks a table of user binary files that are copied into a project folder and packed one after
 * another into a 256K area. The tests cover adding with size and name checks, removing,
 * readdressing, saving and loading the Usrbin.qlb list, and joining the copies into USR.BIN. Each
 * file is shown by a label made of its hex address and name, and RemoveFile takes that label back.
 * The fixture loads English texts, makes fresh USRBIN, output and source folders, and captures
 * output lines so tests can check exactly which warnings and errors appear.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/UsrBinTable.h"
#include "support/Bytes.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

namespace {

// Exact warning and error texts expected in the captured output once English texts are loaded.
const QString kTooLarge = QStringLiteral("WARNING:The file size is too large! ( Max size 256K )");
const QString kSizeZero = QStringLiteral("WARNING:The file size is 0! ( Max size 256K )");
const QString kExists = QStringLiteral("ERROR:Failed! The file exists");

// A label is "0x", a six-digit hex address, an underscore and the name, in table order.
QStringList Labels(const CUsrBinTable& t)
{
    QStringList out;
    for (const auto& f : t.Files())
        out << CUsrBinTable::Label(f);
    return out;
}

class UsrBinTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMultilingual::FillAll(kLanguageEnglish);
        usrBin = tmp.path() + QStringLiteral("/work/Resource/USRBIN/");
        output = tmp.path() + QStringLiteral("/work/Output/QPNL/");
        source = tmp.path() + QStringLiteral("/source/");
        QDir().mkpath(usrBin);
        QDir().mkpath(output);
        QDir().mkpath(source);
    }
    // A source file of the given size, its bytes all `fill`.
    QString Source(const QString& name, qint64 size, char fill = 'x')
    {
        const QString path = source + name;
        WriteFile(path, QByteArray(size, fill));
        return path;
    }
    // Writes a fresh source file, adds it and returns its label, or an empty string when the add
    // is refused.
    QString Add(const QString& name, qint64 size, char fill = 'x') { return table.AddFile(Source(name, size, fill), usrBin); }

    QTemporaryDir tmp;
    QString usrBin, output, source;
    CUsrBinTable table;
    OutputCapture lines;
};

TEST_F(UsrBinTableTest, FilesArePlacedOneAfterTheOther)
{
    EXPECT_EQ(Add("a", 100), QStringLiteral("0x000000_a"));
    // The second file starts right after the first, so 100 bytes puts it at 0x64.
    EXPECT_EQ(Add("b", 50), QStringLiteral("0x000064_b"));
    EXPECT_EQ(table.UsedBytes(), 150u);
    EXPECT_EQ(ReadFile(usrBin + "b"), QByteArray(50, 'x'));
    EXPECT_TRUE(lines.Texts().isEmpty());
}

TEST_F(UsrBinTableTest, RefusalsLeaveTheTableAsItWas)
{
    // Filling all 0x40000 bytes first means one byte more already goes over the total.
    EXPECT_EQ(Add("full", 0x40000), QStringLiteral("0x000000_full"));
    struct Case {
        const char* what;
        QString path;
        QString line; // empty: no line
    };
    const Case cases[] = {
        {"one byte over the total", Source("one", 1), kTooLarge},
        {"over the capacity", Source("big", 0x40001), kTooLarge},
        {"empty file", Source("empty", 0), kSizeZero},
        {"missing file", source + "none", QString()},
        {"a folder", source, QString()},
        {"empty path", QString(), QString()},
    };
    // Each case gets its own capture, so its line is checked alone. A missing file, a folder and
    // an empty path are refused without any line.
    for (const Case& c : cases) {
        OutputCapture caseLines;
        EXPECT_EQ(table.AddFile(c.path, usrBin), QString()) << c.what;
        EXPECT_EQ(caseLines.Texts(), c.line.isEmpty() ? QStringList() : QStringList{c.line}) << c.what;
        EXPECT_EQ(Labels(table), QStringList{QStringLiteral("0x000000_full")}) << c.what;
        EXPECT_EQ(table.UsedBytes(), 0x40000u) << c.what;
    }
    // A refused file must not leave a copy in the project folder.
    EXPECT_FALSE(QFileInfo::exists(usrBin + "one"));
}

TEST_F(UsrBinTableTest, NamesMustFitAndMustNotExistYet)
{
    EXPECT_EQ(Add("a", 10), QStringLiteral("0x000000_a"));
    WriteFile(source + "a", QByteArray(20, 'y'));
    // A name already in the table is refused with kExists even though the source has changed.
    EXPECT_EQ(table.AddFile(source + "a", usrBin), QString());
    EXPECT_EQ(ReadFile(usrBin + "a"), QByteArray(10, 'x')) << "the copy in the project is kept";

    // A name of 129 characters is one over the limit, and a backslash is refused. A 128-character
    // name is accepted and, after a's 10 bytes, is placed at 0x0A.
    EXPECT_EQ(Add(QString(129, u'n'), 10), QString());
    EXPECT_FALSE(QFileInfo::exists(usrBin + QString(129, u'n')));
    EXPECT_EQ(Add("back\\slash", 10), QString());
    const QString longest(128, u'm');
    EXPECT_EQ(Add(longest, 5), QStringLiteral("0x00000A_") + longest);

    // The three refusals log three lines in order: the duplicate, the long name, then the
    // backslash.
    ASSERT_EQ(lines.Texts().size(), 3);
    EXPECT_EQ(lines.Texts()[0], kExists);
    EXPECT_TRUE(lines.Texts()[1].startsWith(QStringLiteral("ERROR:"))) << lines.Texts()[1].toStdString();
    EXPECT_TRUE(lines.Texts()[2].startsWith(QStringLiteral("ERROR:"))) << lines.Texts()[2].toStdString();
    EXPECT_EQ(table.UsedBytes(), 15u);
    EXPECT_EQ(table.Files().size(), 2u);
}

TEST_F(UsrBinTableTest, ACopyTheFullDiskCannotTakeIsNamedAndLeavesNoFile)
{
    const QString big = Source("big", 5000);
    const QString small = Source("small", 30);
    {
        // While the limit holds, the 5000-byte copy fails and the 30-byte one still fits. It takes
        // address 0 because the failed file left no record.
        FileSizeLimit fullDisk(1000);
        EXPECT_EQ(table.AddFile(big, usrBin), QString());
        EXPECT_EQ(table.AddFile(small, usrBin), QStringLiteral("0x000000_small"));
    }
    ASSERT_EQ(lines.Texts().size(), 1);
    const QString start = QStringLiteral("ERROR:big is not imported, its file can not be written: ");
    // The reason is the system's: the file grew past what the disk takes.
    EXPECT_EQ(lines.Texts()[0], start + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(Labels(table), QStringList{QStringLiteral("0x000000_small")});
    EXPECT_EQ(table.UsedBytes(), 30u);
    // Hidden files are listed too, so no partial or temporary copy of big may remain.
    EXPECT_EQ(QDir(usrBin).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("small")});
}

TEST_F(UsrBinTableTest, RemovingAndUpdatingMovesTheLaterFiles)
{
    Add("a", 100);
    Add("b", 50);
    Add("c", 30);
    // Removing deletes the copy and lowers the used bytes at once, but later files keep their
    // addresses until UpdateAddresses packs them. Then b moves from 0x64 to 0, and c from 0x96
    // (100 + 50) to 0x32.
    EXPECT_TRUE(table.RemoveFile(QStringLiteral("0x000000_a"), usrBin));
    EXPECT_FALSE(QFileInfo::exists(usrBin + "a"));
    EXPECT_EQ(table.UsedBytes(), 80u);
    table.UpdateAddresses(usrBin);
    EXPECT_EQ(Labels(table), (QStringList{QStringLiteral("0x000000_b"), QStringLiteral("0x000032_c")}));
    EXPECT_EQ(table.UsedBytes(), 80u);

    EXPECT_FALSE(table.RemoveFile(QStringLiteral("0x000000_zz"), usrBin));
    // A record whose copy is gone is taken out, but nothing was deleted.
    QFile::remove(usrBin + "b");
    // RemoveFile returns false when the copy is already gone, yet the record is still dropped.
    EXPECT_FALSE(table.RemoveFile(QStringLiteral("0x000000_b"), usrBin));
    EXPECT_EQ(Labels(table), QStringList{QStringLiteral("0x000032_c")});
    table.UpdateAddresses(usrBin);
    EXPECT_EQ(Labels(table), QStringList{QStringLiteral("0x000000_c")});
    EXPECT_EQ(table.UsedBytes(), 30u);
}

TEST_F(UsrBinTableTest, MissingCopyKeepsItsAddressOnUpdate)
{
    Add("a", 100);
    Add("b", 50);
    Add("c", 30);
    QFile::remove(usrBin + "b");
    // A record whose copy is missing keeps its address but counts as zero bytes. So c moves up to
    // 0x64 and the used total is 100 + 30.
    table.UpdateAddresses(usrBin);
    EXPECT_EQ(Labels(table),
              (QStringList{QStringLiteral("0x000000_a"), QStringLiteral("0x000064_b"), QStringLiteral("0x000064_c")}));
    EXPECT_EQ(table.UsedBytes(), 130u);
}

TEST_F(UsrBinTableTest, ListGoldenBytesAndRoundTrip)
{
    Add("a", 100);
    Add("b", 50);
    ASSERT_TRUE(table.SaveList(usrBin));
    const QByteArray bytes = ReadFile(usrBin + "Usrbin.qlb");
    // The list is an 8-byte header followed by one 260-byte record per file: 8 + 2 × 260 = 528.
    ASSERT_EQ(bytes.size(), 528);
    EXPECT_EQ(HexDump(bytes.left(8)), HexDump(HexBytes("02 00 00 00 96 00 00 00")));
    // In each record the name starts at byte 4 and the rest is zero. b's record also holds its
    // address 0x64, the end of a's 100 bytes, in its first byte.
    QByteArray first(260, '\0');
    first[4] = 'a';
    QByteArray second(260, '\0');
    second[0] = char(0x64);
    second[4] = 'b';
    EXPECT_EQ(bytes.mid(8, 260), first);
    EXPECT_EQ(bytes.mid(268, 260), second);

    CUsrBinTable empty;
    // An empty table still writes the full 8-byte header, all zeros.
    EXPECT_EQ(HexDump(empty.ListBytes()), HexDump(HexBytes("00 00 00 00 00 00 00 00")));

    CUsrBinTable loaded;
    loaded.LoadList(usrBin);
    EXPECT_EQ(Labels(loaded), Labels(table));
    EXPECT_EQ(loaded.UsedBytes(), 150u);
    // Loading the list and writing it out again must give back the same bytes.
    EXPECT_EQ(loaded.ListBytes(), bytes);
}

TEST_F(UsrBinTableTest, ShortAndTruncatedLists)
{
    const QString list = usrBin + "Usrbin.qlb";
    Add("a", 100);
    Add(QString(128, u'm'), 50);
    const QByteArray full = table.ListBytes();

    // A list shorter than its header loads as an empty table, replacing what was there.
    WriteFile(list, full.left(7));
    table.LoadList(usrBin);
    EXPECT_TRUE(table.Files().empty());

    // The header says 3, two whole records follow, then part of a third.
    QByteArray three = full + full.mid(8, 100);
    three[0] = 3;
    WriteFile(list, three);
    table.LoadList(usrBin);
    ASSERT_EQ(table.Files().size(), 2u);
    // Only whole records are read, so two entries load.
    EXPECT_EQ(table.Files()[1].name, QString(128, u'm')) << "a name of 128 units has no terminator";
    EXPECT_EQ(table.UsedBytes(), 150u);

    QFile::remove(list);
    // A missing list also clears the table, and none of these cases logs a line.
    table.LoadList(usrBin);
    EXPECT_TRUE(table.Files().empty());
    EXPECT_TRUE(lines.Texts().isEmpty());
}

TEST_F(UsrBinTableTest, NamesThatAreNotPlainFileNamesAreSkipped)
{
    const QString names[] = {QStringLiteral("../../x"), QStringLiteral("sub/x"), QStringLiteral("..\\x"),
                             QStringLiteral(".."), QString(), QStringLiteral("ok.bin")};
    QByteArray bytes(8, '\0');
    // The header carries the count in its first byte, and one record per name follows, each at
    // address 0.
    bytes[0] = char(std::size(names));
    for (const QString& name : names)
        bytes += __USR_BIN_INFO{0, name}.ToBytes();
    WriteFile(usrBin + "Usrbin.qlb", bytes);
    WriteFile(tmp.path() + "/x", "outside");

    // Five of the names are paths, dot-dot or empty. Each is skipped with its own ERROR line, and
    // only ok.bin loads.
    table.LoadList(usrBin);
    EXPECT_EQ(Labels(table), QStringList{QStringLiteral("0x000000_ok.bin")});
    EXPECT_EQ(lines.Texts().size(), 5);
    for (const QString& line : lines.Texts())
        EXPECT_TRUE(line.startsWith(QStringLiteral("ERROR:"))) << line.toStdString();
    // The skipped name has no record, so removing it by label fails and the file outside the
    // folder stays.
    EXPECT_FALSE(table.RemoveFile(QStringLiteral("0x000000_../../x"), usrBin));
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + "/x"));
}

TEST_F(UsrBinTableTest, JoinedFileKeepsEveryFileAtItsAddress)
{
    // With no files, building succeeds but writes no USR.BIN.
    EXPECT_TRUE(table.BuildUsrBin(usrBin, output));
    EXPECT_FALSE(QFileInfo::exists(output + "USR.BIN")) << "no files, no USR.BIN";

    Add("a", 100, 'a');
    Add("b", 50, 'b');
    Add("c", 30, 'c');
    ASSERT_TRUE(table.BuildUsrBin(usrBin, output));
    EXPECT_EQ(ReadFile(output + "USR.BIN"), QByteArray(100, 'a') + QByteArray(50, 'b') + QByteArray(30, 'c'));
    EXPECT_TRUE(lines.Texts().isEmpty());

    QFile::remove(usrBin + "b");
    ASSERT_TRUE(table.BuildUsrBin(usrBin, output));
    // A missing copy leaves its 50 bytes as zeros, so c stays at its address, and the exact line
    // shown is logged.
    EXPECT_EQ(ReadFile(output + "USR.BIN"), QByteArray(100, 'a') + QByteArray(50, '\0') + QByteArray(30, 'c'));
    EXPECT_EQ(lines.Texts(), QStringList{QStringLiteral("ERROR:Can not findb")});
}

TEST_F(UsrBinTableTest, FilesCutShortByAFullDiskAreFailures)
{
    Add("a", 100, 'a');
    Add("b", 50, 'b');
    Add("c", 30, 'c');
    ASSERT_TRUE(table.SaveList(usrBin));
    ASSERT_TRUE(table.BuildUsrBin(usrBin, output));
    const QByteArray list = ReadFile(usrBin + "Usrbin.qlb");
    const QByteArray joined = ReadFile(output + "USR.BIN");

    table.RemoveFile(QStringLiteral("0x000000_a"), usrBin);
    table.UpdateAddresses(usrBin);
    {
        // Under a 40-byte limit, both saving the shorter list and building the shorter join must
        // fail.
        FileSizeLimit fullDisk(40);
        EXPECT_FALSE(table.SaveList(usrBin));
        EXPECT_FALSE(table.BuildUsrBin(usrBin, output));
    }
    // The files of the last good save and build are kept whole.
    EXPECT_EQ(ReadFile(usrBin + "Usrbin.qlb"), list);
    EXPECT_EQ(ReadFile(output + "USR.BIN"), joined);
}

TEST(UsrBinFileSize, MissingFilesHaveNoSize)
{
    QTemporaryDir tmp;
    WriteFile(tmp.path() + "/f", QByteArray(7, 'x'));
    EXPECT_EQ(GetFileSizeByName(tmp.path() + "/f"), 7u);
    // A missing file and a directory both report size 0.
    EXPECT_EQ(GetFileSizeByName(tmp.path() + "/none"), 0u);
    EXPECT_EQ(GetFileSizeByName(tmp.path()), 0u);
}

} // namespace
