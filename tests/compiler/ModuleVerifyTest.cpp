/*
 * Checks VerifyModuleFiles, which compares each file of an output folder's QPNL and Font folders
 * with the same path on a drive folder, and CompareFilesExact, which compares two files byte for
 * byte. The fixture builds two identical trees of five files in a temporary folder. Verify clears
 * the recorded progress calls and collects each (done, total) pair the walk reports. The tests
 * show that the walk takes QPNL before Font and reports progress before the first file and after
 * each matching one. It stops at the first difference or missing item, or at a stop request,
 * without passing.
 */
#include "compiler/ModuleVerify.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ModuleVerifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_output = m_tmp.filePath(QStringLiteral("Output"));
        // The drive folder name holds a space and brackets, so the paths are used exactly as
        // given.
        m_drive = m_tmp.filePath(QStringLiteral("drive [x]"));
        // 3 "QPNL" files and 2 "Font" files, the same on the drive.
        for (const QString& root : {m_output, m_drive}) {
            QDir().mkpath(root + QStringLiteral("/QPNL"));
            QDir().mkpath(root + QStringLiteral("/Font"));
            WriteFile(root + QStringLiteral("/QPNL/a.bin"), "first");
            // 3 MiB of data, so the comparison has to read the file in more than one piece.
            WriteFile(root + QStringLiteral("/QPNL/b.bin"), QByteArray(3 << 20, 'b')); // more than one block
            WriteFile(root + QStringLiteral("/QPNL/c.bin"), "");
            WriteFile(root + QStringLiteral("/Font/f0000.bin"), "font0");
            WriteFile(root + QStringLiteral("/Font/f0001.bin"), "font1");
        }
    }
    ModuleVerifyResult Verify()
    {
        m_steps.clear();
        // Each call starts with an empty progress list, so m_steps holds only this run's calls.
        return VerifyModuleFiles(m_output, m_drive, [this](int k, int n) { m_steps.emplace_back(k, n); });
    }

    QTemporaryDir m_tmp;
    QString m_output, m_drive;
    std::vector<std::pair<int, int>> m_steps;
};

TEST_F(ModuleVerifyTest, EqualFoldersPassInFiveStepsTwiceInARow)
{
    for (int run = 0; run < 2; ++run) {
        const ModuleVerifyResult result = Verify();
        EXPECT_TRUE(result.passed);
        EXPECT_EQ(result.total, 5);
        EXPECT_EQ(result.compared, 5);
        // Six calls for five files: (0, 5) before the first comparison, then one after each file
        // that matched.
        EXPECT_EQ(m_steps, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    }
}

TEST_F(ModuleVerifyTest, TheFirstDifferenceStopsTheWalkAndIsNamed)
{
    QByteArray changed(3 << 20, 'b');
    // The only difference is the very last byte, so a comparison that stops early would miss it.
    changed[(3 << 20) - 1] = 'c'; // in the last block
    WriteFile(m_drive + QStringLiteral("/QPNL/b.bin"), changed);
    WriteFile(m_drive + QStringLiteral("/Font/f0001.bin"), "other");
    const ModuleVerifyResult result = Verify();
    EXPECT_FALSE(result.passed);
    // a.bin matched and b.bin did not, so one file counts as compared and the walk never reaches
    // the changed f0001.bin. The failed file is given relative to the folder root with a forward
    // slash.
    EXPECT_EQ(result.compared, 1);
    EXPECT_EQ(result.failedFile, QStringLiteral("QPNL/b.bin"));
    EXPECT_EQ(m_steps.back(), std::make_pair(1, 5));
}

TEST_F(ModuleVerifyTest, MissingAndExtraFilesAndFolders)
{
    WriteFile(m_drive + QStringLiteral("/QPNL/extra.bin"), "extra");
    QDir().mkpath(m_drive + QStringLiteral("/QPNL/sub"));
    // Only files present in the output folder are looked for on the drive.
    EXPECT_TRUE(Verify().passed) << "extra files and folders on the drive are not looked at";

    QFile::remove(m_drive + QStringLiteral("/Font/f0000.bin"));
    ModuleVerifyResult result = Verify();
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.failedFile, QStringLiteral("Font/f0000.bin"));
    // All three QPNL files compare before the Font folder, so compared is 3 when Font/f0000.bin is
    // missing.
    EXPECT_EQ(result.compared, 3);

    QDir(m_drive + QStringLiteral("/Font")).removeRecursively();
    result = Verify();
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.compared, 0);
    // A drive folder that is missing fails before any file is compared or any progress is
    // reported.
    EXPECT_TRUE(m_steps.empty()) << "a missing drive folder fails at once";

    // An empty drive path fails.
    EXPECT_FALSE(VerifyModuleFiles(m_output, QString()).passed);
}

TEST_F(ModuleVerifyTest, CompareFilesExactNeedsBothFilesEqual)
{
    const QString a = m_output + QStringLiteral("/QPNL/a.bin");
    EXPECT_TRUE(CompareFilesExact(a, m_drive + QStringLiteral("/QPNL/a.bin")));
    // c.bin is empty and a.bin is not, so sizes differ; missing files on either side and a folder
    // in place of a file also give false.
    EXPECT_FALSE(CompareFilesExact(a, m_output + QStringLiteral("/QPNL/c.bin")));
    EXPECT_FALSE(CompareFilesExact(a, m_output + QStringLiteral("/QPNL/missing.bin")));
    EXPECT_FALSE(CompareFilesExact(m_output + QStringLiteral("/missing.bin"), a));
    EXPECT_FALSE(CompareFilesExact(a, m_output + QStringLiteral("/QPNL"))) << "a folder is no file";
}

} // namespace

TEST_F(ModuleVerifyTest, AStopAskedDuringTheWalkEndsItBetweenFilesWithoutPassing)
{
    std::atomic<bool> stop{false};
    int calls = 0;
    // The callback asks for a stop on its third call, after two files matched. The walk checks the
    // flag before the next file, so it ends with compared 2, not passing, and no failed file
    // named.
    const ModuleVerifyResult result = VerifyModuleFiles(m_output, m_drive, [&](int k, int) {
        ++calls;
        if (k == 2)
            stop = true;
    }, &stop);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.compared, 2);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(result.failedFile.isEmpty());
}
