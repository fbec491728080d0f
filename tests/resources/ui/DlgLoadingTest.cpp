// The loading window: its count agrees with the copy it waits for, and it always closes by
// itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/ProjectManager.h"
#include "resources/ui/DlgLoading.h"
#include "support/Files.h"

namespace {

// Gives each test its own temporary root and the English texts; TearDown switches back to the
// Chinese texts.
class DlgLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        root = tmp.path() + u'/';
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // Creates the folder under root holding count files named f0, f1 and so on.
    void Files(const QString& folder, int count)
    {
        QDir().mkpath(root + folder);
        for (int i = 0; i < count; ++i)
            WriteFile(root + folder + QStringLiteral("/f%1").arg(i));
    }

    // Runs the dialog and returns how long it was open.
    qint64 Run(CDlgLoading& dialog)
    {
        QElapsedTimer clock;
        clock.start();
        // exec runs its own event loop and returns only once the dialog closes itself, since no
        // test closes it.
        dialog.exec();
        return clock.elapsed();
    }

    QTemporaryDir tmp;
    QString root;
};

TEST_F(DlgLoadingTest, TheCountAgreesWithWhatTheCopyCopies)
{
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> make;
        int files;
    };
    // Each case builds a project folder, counts it, copies it with CopyFolderTree and counts the
    // copy. Both counts must match so the dialog waits for exactly what the copy writes. Hidden
    // files count and empty folders add nothing. A folder named exactly Output is skipped at any
    // depth, but "output" is not. A file link counts beside its target, and a folder link counts
    // the files it leads to.
    const Case cases[] = {
        {"plain and hidden files",
         [](const QString& f) {
             WriteFile(f + "/a");
             WriteFile(f + "/.hidden");
         },
         2},
        {"empty folders", [](const QString& f) { QDir().mkpath(f + "/empty/deeper"); }, 0},
        {"Output at depth 1 and 3",
         [](const QString& f) {
             QDir().mkpath(f + "/Output");
             WriteFile(f + "/Output/skipped");
             QDir().mkpath(f + "/a/b/Output");
             WriteFile(f + "/a/b/Output/skipped");
             WriteFile(f + "/a/b/kept");
         },
         1},
        {"output in lower case",
         [](const QString& f) {
             QDir().mkpath(f + "/output");
             WriteFile(f + "/output/kept");
         },
         1},
        {"a link to a file",
         [](const QString& f) {
             WriteFile(f + "/target");
             QFile::link(f + "/target", f + "/link");
         },
         2},
        {"a link to a folder",
         [](const QString& f) {
             QDir().mkpath(f + "/../outside");
             WriteFile(f + "/../outside/one");
             WriteFile(f + "/../outside/two");
             QFile::link(f + "/../outside", f + "/linked");
         },
         2},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Separate case folders keep one case's files out of another's count.
        const QString source = root + QStringLiteral("case%1/project").arg(++number);
        const QString copy = root + QStringLiteral("case%1/copy").arg(number);
        QDir().mkpath(source);
        QDir().mkpath(copy);
        c.make(source);
        EXPECT_EQ(CDlgLoading::CountFiles(source), c.files);
        ASSERT_TRUE(CProjectManager::CopyFolderTree(source, copy));
        EXPECT_EQ(CDlgLoading::CountFiles(copy), c.files);
    }
    // A missing folder counts as zero.
    EXPECT_EQ(CDlgLoading::CountFiles(root + QStringLiteral("missing")), 0);
}

TEST_F(DlgLoadingTest, AFinishedCopyClosesByTheCountAtTheFirstTick)
{
    // The files sit one folder down, so the count includes subfolders.
    Files(QStringLiteral("copy/Resource"), 12);
    CDlgLoading dialog(12, root + QStringLiteral("copy"));
    OutputCapture lines;
    const qint64 open = Run(dialog);
    // Twelve files found for twelve expected: it closes by count before the stall time, with the
    // bar full and no message.
    EXPECT_EQ(dialog.ClosedBy(), CDlgLoading::Closing::ByCount);
    EXPECT_LT(open, CDlgLoading::kStallMs);
    EXPECT_EQ(dialog.Count(), 12);
    EXPECT_EQ(dialog.ProgressBar()->value(), 12);
    EXPECT_TRUE(lines.Texts().isEmpty());
}

TEST_F(DlgLoadingTest, AMissingFolderClosesAtTheFirstTick)
{
    // There is nothing to count, so it closes at once as NoFolder.
    CDlgLoading dialog(12, root + QStringLiteral("missing"));
    const qint64 open = Run(dialog);
    EXPECT_EQ(dialog.ClosedBy(), CDlgLoading::Closing::NoFolder);
    EXPECT_LT(open, CDlgLoading::kStallMs);
}

TEST_F(DlgLoadingTest, ACopyOneFileShortClosesAfterTheStallWithAWarning)
{
    Files(QStringLiteral("copy"), 11);
    CDlgLoading dialog(12, root + QStringLiteral("copy"));
    // Esc while it waits changes nothing.
    bool openAfterEsc = false;
    // Fires inside exec's event loop, 200 ms in, to press Esc while the dialog waits.
    QTimer::singleShot(200, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openAfterEsc = dialog.isVisible();
    });
    OutputCapture lines;
    const qint64 open = Run(dialog);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(dialog.ClosedBy(), CDlgLoading::Closing::ByStall);
    // One file short, the dialog stays open at least the stall time, then closes and logs one
    // warning giving both counts.
    EXPECT_GE(open, CDlgLoading::kStallMs);
    EXPECT_EQ(lines.Texts(),
              QStringList{"WARNING:The working copy holds 11 of the 12 files of the project folder"});

    // With the Chinese texts the same warning comes in Chinese.
    CMultilingual::FillAll(kLanguageChinese);
    CDlgLoading chinese(12, root + QStringLiteral("copy"));
    OutputCapture chineseLines;
    Run(chinese);
    EXPECT_EQ(chineseLines.Texts(), QStringList{QString::fromUtf16(u"警告:工作副本中有 11 个文件，工程文件夹中有 12 个")});
}

TEST_F(DlgLoadingTest, TheBarSpansTotalsAbove65535)
{
    // 70000 is above 65535, and the bar's maximum is still the total itself, not a scaled value.
    CDlgLoading dialog(70000, root + QStringLiteral("missing"));
    EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 70000);
}

} // namespace
