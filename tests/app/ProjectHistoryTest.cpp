// "History.log": the last 20 projects, most recent first.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/ProjectHistory.h"
#include "platform/Folders.h"
#include "support/Files.h"

namespace {

class ProjectHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary config folder, so no History.log passes from one test
        // to the next; TearDown sets the folder back to empty.
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + u'/';
        Folders::SetUserConfigFolder(root + QStringLiteral("config/"));
    }
    void TearDown() override { Folders::SetUserConfigFolder(QString()); }

    // An existing project file.
    QString Project(const QString& name)
    {
        const QString path = root + QStringLiteral("p/") + name;
        QDir().mkpath(root + QStringLiteral("p"));
        // Add keeps only files that exist, so the helper creates the file.
        WriteFile(path);
        return path;
    }

    // Reads through a new ProjectHistory, so it shows what the file holds, not what an object
    // remembers.
    static QStringList Stored()
    {
        ProjectHistory history;
        history.Load();
        return history.Entries();
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(ProjectHistoryTest, APathMovesToTheHeadAndStandsOnce)
{
    ProjectHistory history;
    const QString a = Project(QStringLiteral("a.qpj"));
    const QString b = Project(QStringLiteral("b.qpj"));
    const QString upper = Project(QStringLiteral("A.qpj"));
    history.Add(a);
    history.Add(b);
    // Adding a again moves it ahead of b instead of adding a second entry.
    history.Add(a);
    EXPECT_EQ(Stored(), (QStringList{a, b}));
    // Letter case makes another entry.
    history.Add(upper);
    EXPECT_EQ(Stored(), (QStringList{upper, a, b}));
    // The file: 20 slots of 536 UTF-16 units, slot 1 at byte 1072.
    const QByteArray bytes = ReadFile(ProjectHistory::FilePath());
    ASSERT_EQ(bytes.size(), ProjectHistory::kFileSize);
    // Slot 1 starts at 536 units times 2 bytes, which is byte 1072; it holds a's UTF-16 units
    // followed by a zero unit.
    EXPECT_EQ(bytes.mid(1072, a.size() * 2), QByteArray(reinterpret_cast<const char*>(a.utf16()), a.size() * 2));
    EXPECT_EQ(bytes.mid(1072 + a.size() * 2, 2), QByteArray(2, '\0'));
}

TEST_F(ProjectHistoryTest, AFullListDropsItsOldestEntry)
{
    ProjectHistory history;
    QStringList added;
    // 21 additions; prepending mirrors the most-recent-first order, and the 21st pushes p0 out.
    for (int i = 0; i < 21; ++i) {
        added.prepend(Project(QStringLiteral("p%1.qpj").arg(i)));
        history.Add(added.first());
    }
    EXPECT_EQ(Stored(), added.mid(0, 20));
    EXPECT_FALSE(Stored().contains(root + QStringLiteral("p/p0.qpj")));
}

TEST_F(ProjectHistoryTest, MissingTooLongAndShortFilesChangeNothing)
{
    ProjectHistory history;
    // A path to a missing file is not added, and the log file is not even created.
    history.Add(root + QStringLiteral("p/missing.qpj"));
    EXPECT_FALSE(QFileInfo::exists(ProjectHistory::FilePath()));

    // A path of 535 characters fits a slot; one of 536 would come back cut.
    const auto pathOfLength = [&](int length) {
        QString folder = root + QStringLiteral("long");
        // Adds folders of 150 characters while more than 200 remain, then fills the rest with the
        // file name, so no single path part gets long.
        while (length - folder.size() > 200)
            folder += u'/' + QString(150, u'd');
        QDir().mkpath(folder);
        const QString path = folder + u'/' + QString(length - folder.size() - 1, u'f');
        WriteFile(path);
        return path;
    };
    const QString fits = pathOfLength(535);
    const QString tooLong = pathOfLength(536);
    ASSERT_EQ(fits.size(), 535);
    ASSERT_EQ(tooLong.size(), 536);
    // 536 characters leave no room for the zero unit in a 536-unit slot, so Add refuses the path
    // and still writes no file.
    history.Add(tooLong);
    EXPECT_FALSE(QFileInfo::exists(ProjectHistory::FilePath()));
    history.Add(fits);
    EXPECT_EQ(Stored(), QStringList{fits});

    // A file one byte short is ignored; the next addition writes a whole file.
    const QString a = Project(QStringLiteral("a.qpj"));
    const QString b = Project(QStringLiteral("b.qpj"));
    // ToBytes gives a full-size file; dropping one byte makes it short, so Load ignores it and a's
    // addition writes a whole new file holding only a.
    QByteArray shortFile = ProjectHistory::ToBytes({b});
    shortFile.chop(1);
    WriteFile(ProjectHistory::FilePath(), shortFile);
    ProjectHistory fresh;
    fresh.Add(a);
    EXPECT_EQ(ReadFile(ProjectHistory::FilePath()).size(), ProjectHistory::kFileSize);
    EXPECT_EQ(Stored(), QStringList{a});
}

TEST_F(ProjectHistoryTest, RemovingClearsTheFirstMatchingSlot)
{
    ProjectHistory history;
    const QString a = Project(QStringLiteral("a.qpj"));
    const QString b = Project(QStringLiteral("b.qpj"));
    history.Add(a);
    history.Add(b);
    // An unknown path returns false and changes nothing.
    EXPECT_FALSE(history.Remove(QStringLiteral("None")));
    EXPECT_TRUE(history.Remove(a));
    EXPECT_EQ(Stored(), QStringList{b});
    // The cleared slot stays empty instead of the entries moving up: b is in slot 0 and a was in
    // slot 1.
    EXPECT_EQ(history.Slots().at(1), QString());
}

} // namespace
