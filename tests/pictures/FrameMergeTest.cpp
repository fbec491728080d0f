/*
 * Tests MergeAndRemoveFiles, which appends the source files to one target in list order and then
 * deletes them. Each test gets a fresh temporary folder from the fixture. One case checks
 * concatenation, the overwriting of an older, longer target and the skipping of a missing source.
 * The other checks that refusals return -1, create no target and leave the sources in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/FrameMerge.h"

namespace {

class FrameMergeTest : public ::testing::Test {
protected:
    QString Put(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
};

} // namespace

TEST_F(FrameMergeTest, AppendsInOrderAndDeletesTheSources)
{
    const QString first = Put("ANI_TEMP_a", QByteArray(10, 'a'));
    const QString second = Put("ANI_TEMP_b", QByteArray(6, 'b'));
    Put("ANI000.bin", QByteArray(40, 'x')); // an older, longer file leaves no tail
    // A missing source between two others is passed over, and the call still returns 0.
    EXPECT_EQ(MergeAndRemoveFiles(Path("ANI000.bin"), {first, Path("missing"), second}), 0);
    EXPECT_EQ(ReadFile(Path("ANI000.bin")), QByteArray(10, 'a') + QByteArray(6, 'b'));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(FrameMergeTest, RefusalsCreateNothingAndKeepTheSources)
{
    EXPECT_EQ(MergeAndRemoveFiles(Path("ANI000.bin"), {}), -1);
    EXPECT_EQ(MergeAndRemoveFiles(QString(), {Path("x")}), -1);
    EXPECT_FALSE(QFileInfo::exists(Path("ANI000.bin")));

    const QString first = Put("ANI_TEMP_a", QByteArray(10, 'a'));
    const QString empty = Put("ANI_TEMP_b", QByteArray());
    // One empty source makes the whole call refuse, even though the other source has data.
    EXPECT_EQ(MergeAndRemoveFiles(Path("ANI000.bin"), {first, empty}), -1);
    EXPECT_FALSE(QFileInfo::exists(Path("ANI000.bin")));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(empty));

    EXPECT_EQ(MergeAndRemoveFiles(Path("no/folder/ANI000.bin"), {first}), -1);
    EXPECT_TRUE(QFileInfo::exists(first));
}
