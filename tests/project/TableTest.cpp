/*
 * Checks a table of units keyed by the six-character prefix of their names. The tests cover lookup
 * by name, file name and id, removal, and renumbering of icon and background entries together with
 * their pictures in a folder. The renumber tests share a fixture: one icon entry with id 3 and a
 * fresh temporary Icons folder. A failed renumber is expected to return 0 and leave both the entry
 * and the files as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "project/Table.h"
#include "support/Files.h"

namespace {

TEST(Table, LooksUpBySixCharacterKeys)
{
    CTable t;
    t.Append(std::make_unique<CUnit>(3, QStringLiteral("PG0003-Main"), QStringLiteral("PG0003")));
    t.Append(std::make_unique<CUnit>(4, QString(), QString()));
    struct Case {
        const char* text;
        int byName;     // id found, -1 none
        int byFileName;
    };
    // Matching uses the first six characters and is case-sensitive. "PG0003-Other" finds unit 3,
    // "PG3" and "pg0003" find nothing, and empty text finds unit 4 only through its empty file
    // name.
    const Case cases[] = {
        {"PG0003", 3, 3}, {"PG0003-Other", 3, 3}, {"PG3", -1, -1}, {"pg0003", -1, -1}, {"", -1, 4},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const CUnit* byName = t.FindByName(text);
        const CUnit* byFile = t.FindByFileName(text);
        EXPECT_EQ(byName ? int(byName->id) : -1, c.byName) << c.text;
        EXPECT_EQ(byFile ? int(byFile->id) : -1, c.byFileName) << c.text;
    }
    EXPECT_EQ(t.FindById(4)->name, QString());
    // RemoveById returns how many entries it took out, so a second removal of the same id gives 0.
    EXPECT_EQ(t.RemoveById(3), 1);
    EXPECT_EQ(t.RemoveById(3), 0);
    EXPECT_EQ(t.FindByName(QStringLiteral("PG0003")), nullptr);
}

class RenumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = tmp.path() + QStringLiteral("/Icons/");
        QDir().mkpath(folder);
        table.Append(std::make_unique<CUnit>(3, QStringLiteral("DI0003-logo"), QStringLiteral("DI0003-logo")));
    }
    // Every renumber test holds a single entry, so the front one is the one under test.
    const CUnit& Entry() const { return *table.Entries().front(); }

    QTemporaryDir tmp;
    QString folder;
    CTable table;
};

TEST_F(RenumberTest, MovesPictureAndJpeg)
{
    WriteFile(folder + "DI0003-logo.bmp", "bmp");
    WriteFile(folder + "DI0003.jpg", "jpg");
    // Both the bitmap named after the file name and the jpeg named after the six-character key
    // move. The id, name and file name all take the DI0012 prefix.
    EXPECT_EQ(table.RenumberIcon(3, 12, folder), 1);
    EXPECT_EQ(Entry().id, 12u);
    EXPECT_EQ(Entry().name, QStringLiteral("DI0012-logo"));
    EXPECT_EQ(Entry().fileName, QStringLiteral("DI0012-logo"));
    EXPECT_EQ(ReadFile(folder + "DI0012-logo.bmp"), QByteArray("bmp"));
    EXPECT_EQ(ReadFile(folder + "DI0012.jpg"), QByteArray("jpg"));
    EXPECT_FALSE(QFileInfo::exists(folder + "DI0003-logo.bmp"));
}

TEST_F(RenumberTest, BackgroundsUseTheirKeyAndNoJpeg)
{
    table.Clear();
    table.Append(std::make_unique<CUnit>(1, QStringLiteral("DP0001-sky"), QStringLiteral("DP0001-sky")));
    WriteFile(folder + "DP0001-sky.bmp");
    WriteFile(folder + "DP0001.jpg");
    EXPECT_EQ(table.RenumberBackground(1, 2, folder), 1);
    EXPECT_EQ(Entry().name, QStringLiteral("DP0002-sky"));
    EXPECT_TRUE(QFileInfo::exists(folder + "DP0002-sky.bmp"));
    // Backgrounds rename only their bitmap; the jpeg with the old key stays where it was.
    EXPECT_TRUE(QFileInfo::exists(folder + "DP0001.jpg"));
}

TEST_F(RenumberTest, FailuresLeaveTheEntryAsItWas)
{
    // No picture at all.
    EXPECT_EQ(table.RenumberIcon(3, 12, folder), 0);
    EXPECT_EQ(Entry().id, 3u);
    EXPECT_EQ(Entry().name, QStringLiteral("DI0003-logo"));
    // Unknown id.
    EXPECT_EQ(table.RenumberIcon(9, 12, folder), 0);
    // A stale file already at the target: the real picture stays where it is.
    WriteFile(folder + "DI0003-logo.bmp", "real");
    WriteFile(folder + "DI0012-logo.bmp", "stale");
    // The renumber refuses rather than overwrite an existing target, so both files keep their
    // contents.
    EXPECT_EQ(table.RenumberIcon(3, 12, folder), 0);
    EXPECT_EQ(Entry().id, 3u);
    EXPECT_EQ(Entry().fileName, QStringLiteral("DI0003-logo"));
    EXPECT_EQ(ReadFile(folder + "DI0003-logo.bmp"), QByteArray("real"));
    EXPECT_EQ(ReadFile(folder + "DI0012-logo.bmp"), QByteArray("stale"));
}

TEST_F(RenumberTest, NamesThatLeaveTheFolderMoveNothing)
{
    // Names read from a damaged or hostile project file.
    struct Case {
        const char* name;
        const char* fileName;
    };
    const Case cases[] = {
        {"DI0003-logo", "../outside"},
        {"DI0003/../../moved", "DI0003-logo"},
    };
    // The DI0012 folder lets "DI0012/../../moved.bmp" resolve through a real directory. A renumber
    // that built its paths from the name would therefore land at tmp/moved.bmp. The first case's
    // file name points at tmp/outside.bmp instead.
    QDir().mkpath(folder + "DI0012");
    WriteFile(tmp.path() + "/outside.bmp", "outside");
    WriteFile(folder + "DI0003-logo.bmp", "real");
    for (const Case& c : cases) {
        table.Clear();
        table.Append(std::make_unique<CUnit>(3, QString::fromLatin1(c.name), QString::fromLatin1(c.fileName)));
        EXPECT_EQ(table.RenumberIcon(3, 12, folder), 0) << c.name << " " << c.fileName;
        EXPECT_EQ(Entry().id, 3u);
        EXPECT_EQ(Entry().name, QString::fromLatin1(c.name));
    }
    EXPECT_EQ(ReadFile(tmp.path() + "/outside.bmp"), QByteArray("outside"));
    EXPECT_EQ(ReadFile(folder + "DI0003-logo.bmp"), QByteArray("real"));
    // The folder must still hold only the original bitmap, so nothing was moved in or created.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("DI0003-logo.bmp")});
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/moved.bmp"));
}

} // namespace
