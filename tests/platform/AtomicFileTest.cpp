/*
 * Checks that atomic write and copy either replace the target wholly or leave it as it was: a
 * 5000-byte copy lands in full, while a copy from a missing source or a write past the size limit
 * keeps the earlier bytes and leaves no temporary file in the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

TEST(AtomicFile, WritesAndCopiesWholeFilesOrNothing)
{
    QTemporaryDir tmp;
    const QString target = tmp.path() + "/t.bin";
    const QString source = tmp.path() + "/s.bin";
    WriteFile(target, "old");
    WriteFile(source, QByteArray(5000, 'n'));
    EXPECT_TRUE(CopyFileAtomically(source, target));
    EXPECT_EQ(ReadFile(target), QByteArray(5000, 'n'));
    // A failed copy must leave the 5000 bytes of the first copy untouched.
    EXPECT_FALSE(CopyFileAtomically(tmp.path() + "/missing", target));
    EXPECT_EQ(ReadFile(target).size(), 5000);
    EXPECT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    {
        FileSizeLimit limit(100); // a full disk
        QString error;
        EXPECT_FALSE(WriteFileAtomically(target, QByteArray(1000, 'x'), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(CopyFileAtomically(source, target));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    // Two entries means only t.bin and s.bin remain after the failed writes.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2); // no temporary files left
}
