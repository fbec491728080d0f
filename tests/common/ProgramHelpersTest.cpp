/*
 * Checks the gamma trackbar mapping both ways, text conversion to the local byte encoding, and
 * folder helpers that defer to the platform layer.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Printers.h"
#include "common/ProgramHelpers.h"
#include "platform/Folders.h"

TEST(ProgramHelpers, GammaTrackbarMapping)
{
    const float gammas[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    for (int pos = 0; pos <= 10; ++pos) {
        EXPECT_EQ(GammaFromTrackbarPos(pos), gammas[pos]) << pos;
        EXPECT_EQ(TrackbarPosFromGamma(gammas[pos]), pos) << pos;
    }
    // Positions outside 0..10 give 1.5, and gammas not on the scale map to position 5, which is
    // gamma 1.0.
    EXPECT_EQ(GammaFromTrackbarPos(-1), 1.5f);
    EXPECT_EQ(GammaFromTrackbarPos(11), 1.5f);
    EXPECT_EQ(TrackbarPosFromGamma(1.25f), 5);
    EXPECT_EQ(TrackbarPosFromGamma(2.0f), 5);
    EXPECT_EQ(TrackbarPosFromGamma(0.0f), 5);
}

TEST(ProgramHelpers, EncodingsForModuleAndPaths)
{
    EXPECT_EQ(WideToAnsi(QStringLiteral("A中é")), QByteArray("A\xD6\xD0\xA8\xA6"));
    // A character the local encoding cannot hold becomes "?", while the path form keeps it by
    // using UTF-8 bytes.
    EXPECT_EQ(WideToAnsi(QStringLiteral("😀")), QByteArray("?"));
    EXPECT_EQ(WideToAnsiPath(QStringLiteral("/tmp/中😀")), QStringLiteral("/tmp/中😀").toUtf8());
}

TEST(ProgramHelpers, FoldersComeFromThePlatformLayer)
{
    EXPECT_EQ(GetProgramFolder(), Folders::ProgramFolder());
    QTemporaryDir dir;
    EXPECT_TRUE(CreateFolderPath(dir.path() + "/x/y"));
    // An empty path cannot be created.
    EXPECT_FALSE(CreateFolderPath(QString()));
}
