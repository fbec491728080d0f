/*
 * Checks that CreateFolderPath makes every missing level, accepts an existing folder given with a
 * trailing slash, and refuses an empty path, a name without a separator or a path below a plain
 * file, and that the folder getters end in a slash.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Folders.h"
#include "support/Files.h"

TEST(Folders, CreateFolderPathMakesEveryLevel)
{
    QTemporaryDir tmp;
    const QString deep = tmp.path() + "/a/b/c";
    EXPECT_TRUE(Folders::CreateFolderPath(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(Folders::CreateFolderPath(deep + "/")); // already there
    EXPECT_FALSE(Folders::CreateFolderPath(QString()));
    EXPECT_FALSE(Folders::CreateFolderPath(QStringLiteral("no-separator")));
}

TEST(Folders, CreateFolderPathFailsUnderAFile)
{
    QTemporaryDir tmp;
    WriteFile(tmp.path() + "/plain", QByteArray());
    EXPECT_FALSE(Folders::CreateFolderPath(tmp.path() + "/plain/sub"));
}

TEST(Folders, OverridesEndWithSlashAndCanBeCleared)
{
    const QString before = Folders::UserConfigFolder();
    EXPECT_TRUE(before.endsWith('/'));
    Folders::SetUserConfigFolder(QStringLiteral("/tmp/some/where"));
    EXPECT_EQ(Folders::UserConfigFolder(), QStringLiteral("/tmp/some/where/"));
    // An empty override brings back the value seen before, which also restores the shared setting
    // for tests that run later.
    Folders::SetUserConfigFolder(QString());
    EXPECT_EQ(Folders::UserConfigFolder(), before);
    EXPECT_TRUE(Folders::ProgramFolder().endsWith(QStringLiteral("share/qvl-editor/")));
}
