/*
 * Checks how EditorState reads and writes data.bin: files that are missing, foreign, short or
 * damaged fall back to the defaults, while a saved file is 312 bytes long and its reserved tail is
 * zeroed. Most tests round-trip through ToBytes and FromBytes, or Save and Load, and compare
 * fields or whole byte arrays. The last test checks that the file's path follows the user config
 * folder set through Folders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "Printers.h"
#include "common/EditorState.h"
#include "platform/Folders.h"
#include "support/Files.h"

namespace {

// Spaces only group the hex into 4-byte words; they are removed before the bytes are parsed.
QByteArray HexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// These are the values that every fallback in this file must give, field by field.
void ExpectDefaults(const EditorState& s)
{
    EXPECT_EQ(s.language, 1);
    EXPECT_EQ(s.saveBeforeCompile, 1);
    EXPECT_EQ(s.saveWithoutAsking, 0);
    EXPECT_EQ(s.openOutputFolder, 1);
    EXPECT_EQ(s.buildBeforeDownload, 1);
    EXPECT_EQ(s.outputDiskImage, 0);
    EXPECT_EQ(s.gammaRed, 1.0f);
    EXPECT_EQ(s.gammaGreen, 1.0f);
    EXPECT_EQ(s.gammaBlue, 1.0f);
    EXPECT_EQ(s.keepOrphanBackgrounds, 1);
}

// There are twelve 4-byte words here, so 48 bytes; a default file is this head followed by 264
// zero bytes, 312 bytes in all.
const char* const kDefaultHead = "11A111A1 38010000 01000000 00000000 00000000 01000000 01000000"
                                 " 0000803F 0000803F 0000803F 01000000 01000000";

} // namespace

TEST(EditorState, MissingOrForeignFileGivesDefaults)
{
    QTemporaryDir dir;
    ExpectDefaults(EditorState::Load(dir.filePath("data.bin")));

    QByteArray foreign = EditorState().ToBytes();
    // With a wrong first byte the whole file is rejected, so the flag at byte 16 is never read
    // field by field.
    foreign[0] = 0x12;
    foreign[16] = 1; // would set the disk image option
    WriteFile(dir.filePath("data.bin"), foreign);
    ExpectDefaults(EditorState::Load(dir.filePath("data.bin")));

    // Two bytes are too short for any field, so every field keeps its default.
    ExpectDefaults(EditorState::FromBytes(QByteArray("\x11\xA1", 2)));
}

TEST(EditorState, ShortFileSetsOnlyTheFieldsItReaches)
{
    // This is the header plus ten words, which is 44 bytes; the file ends before
    // keepOrphanBackgrounds, so that field keeps its default of 1.
    QByteArray bytes = HexBytes("11A111A1 00000000 00000000 01000000 01000000 00000000 00000000"
                                " 0000C03F 0000003F 6666A63F 00000000");
    ASSERT_EQ(bytes.size(), 44);
    const EditorState s = EditorState::FromBytes(bytes);
    EXPECT_EQ(s.saveBeforeCompile, 0);
    EXPECT_EQ(s.saveWithoutAsking, 1);
    EXPECT_EQ(s.outputDiskImage, 1);
    EXPECT_EQ(s.openOutputFolder, 0);
    EXPECT_EQ(s.buildBeforeDownload, 0);
    EXPECT_EQ(s.gammaRed, 1.5f);
    EXPECT_EQ(s.gammaGreen, 0.5f);
    EXPECT_EQ(s.gammaBlue, 1.3f);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.keepOrphanBackgrounds, 1);
}

TEST(EditorState, WrittenFileIs312BytesWithZeroedReserve)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/data.bin");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    // A longer file full of 0xFF must be cut back, because the expected result has exactly 312
    // bytes.
    WriteFile(path, QByteArray(400, '\xFF')); // an old, longer file

    ASSERT_TRUE(EditorState().Save(path));
    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(bytes, HexBytes(kDefaultHead) + QByteArray(264, '\0'));

    // Reserved bytes read from a file are not written back.
    QByteArray dirty = bytes;
    // This fills the 264 reserved bytes from offset 48 with 0x5A, and clears byte 40, which Load
    // then reads as language 0.
    dirty.replace(48, 264, QByteArray(264, '\x5A'));
    dirty[40] = 0;
    WriteFile(path, dirty);
    EditorState english = EditorState::Load(path);
    EXPECT_EQ(english.language, 0);
    ASSERT_TRUE(english.Save(path));
    // Only the reserved tail is compared, and it comes back as zeros instead of the 0x5A read in.
    EXPECT_EQ(ReadFile(path).mid(48), QByteArray(264, '\0'));
    EXPECT_EQ(EditorState::Load(path), english);
}

TEST(EditorState, DamagedGammasBecomeNeutral)
{
    // NaN, infinity, zero and a negative gamma are each read back as 1.0, while the valid 0.7 and
    // the neighbouring flag keep their values.
    const float damaged[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             0.0f, -1.2f};
    for (float gamma : damaged) {
        EditorState s;
        s.gammaRed = gamma;
        s.gammaGreen = 0.7f;
        s.gammaBlue = gamma;
        s.saveWithoutAsking = 1;
        const EditorState read = EditorState::FromBytes(s.ToBytes());
        EXPECT_EQ(read.gammaRed, 1.0f) << gamma;
        EXPECT_EQ(read.gammaGreen, 0.7f);
        EXPECT_EQ(read.gammaBlue, 1.0f);
        EXPECT_EQ(read.saveWithoutAsking, 1);
    }
}

TEST(EditorState, LivesInTheUserConfigFolder)
{
    QTemporaryDir dir;
    Folders::SetUserConfigFolder(dir.path());
    EXPECT_EQ(EditorStatePath(), dir.path() + "/data.bin");
    // This restores the default folder so later tests do not resolve paths into a deleted
    // temporary directory.
    Folders::SetUserConfigFolder(QString());
}
