// Save by mirroring: the mirror semantics of one folder, and whole saves and backups of a
// project.
#include "project/ProjectFixture.h"

#include <QDateTime>

#include <thread>

#include "project/FolderMirror.h"

namespace {

class FolderMirrorTest : public ProjectTest {
protected:
    // Each test starts from a new project, so a working copy exists before any save.
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
    }

    // These map a relative path into the working copy Demo_0.tmp, the saved project folder Demo,
    // and its backup Demo.bak, all under the fixture's root.
    QString Work(const QString& relative) const { return Path("Demo_0.tmp/" + relative); }
    QString Saved(const QString& relative) const { return Path("Demo/" + relative); }
    QString Backup(const QString& relative) const { return Path("Demo.bak/" + relative); }

    // Built from the base fixture's project, which exists before this member is initialised.
    CFolderMirror mirror{project};
};

TEST_F(FolderMirrorTest, MirrorSemantics)
{
    const QString source = Path("src/");
    const QString destination = Path("dst/");
    Write(source + "added", "new");
    Write(source + "changed", "abcd");
    Write(destination + "changed", "abXd");
    Write(source + "same", "same bytes");
    Write(destination + "same", "same bytes");
    Write(source + ".hidden", "h");
    Write(destination + "removed", "old");
    Write(source + "sub/inner", "not copied");
    Write(destination + "extra/kept", "not deleted");
    // The old time on the destination's identical file shows whether the mirror rewrote it.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile same(destination + "same");
        ASSERT_TRUE(same.open(QIODevice::ReadWrite));
        ASSERT_TRUE(same.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // The destination comes first. Zero failures: new and changed files are copied, hidden ones
    // included; destination files missing from the source are deleted; equal files are left alone.
    // Subfolders are ignored on both sides, so sub is not copied and extra survives.
    EXPECT_EQ(mirror.MirrorFolder(destination, source), 0);
    EXPECT_EQ(Entries(destination), (QStringList{".hidden", "added", "changed", "extra/", "same"}));
    EXPECT_EQ(Read(destination + "added"), "new");
    EXPECT_EQ(Read(destination + "changed"), "abcd");
    EXPECT_EQ(QFileInfo(destination + "same").lastModified(), old); // not touched
    EXPECT_EQ(Read(destination + "extra/kept"), "not deleted");
    EXPECT_FALSE(Exists(destination + "sub"));

    // Both folders are made when missing.
    EXPECT_EQ(mirror.MirrorFolder(Path("new/dst/"), Path("new/src/")), 0);
    EXPECT_TRUE(QFileInfo(Path("new/src")).isDir());
    EXPECT_TRUE(QFileInfo(Path("new/dst")).isDir());
}

TEST_F(FolderMirrorTest, NewSaveCloseOpenEditSaveClose)
{
    project.pagesTable.NewPage();
    Write(Work("Resource/Pages/PG0000"), "first page");
    project.SaveProjectFile();
    ASSERT_TRUE(mirror.BackupAll());
    ASSERT_TRUE(mirror.SaveAll(true));
    project.DeleteWorkFolder();
    project.Reset();
    // After closing, only the saved folder and its backup remain; the working copy is gone.
    EXPECT_EQ(Entries(root), (QStringList{"Demo/", "Demo.bak/"}));

    // Opening recreates the working copy Demo_0.tmp from the saved folder, pages included.
    ASSERT_EQ(project.OpenProject(Saved("Demo.qpj")), 1);
    EXPECT_EQ(project.workFolderName, "Demo_0.tmp");
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
    EXPECT_EQ(Read(Work("Resource/Pages/PG0000")), "first page");
    project.pagesTable.NewPage();
    Write(Work("Resource/Pages/PG0001"), "second page");
    project.SaveProjectFile();
    ASSERT_TRUE(mirror.BackupAll());
    ASSERT_TRUE(mirror.SaveAll(true));
    project.DeleteWorkFolder();
    project.Reset();
    EXPECT_EQ(Entries(root), (QStringList{"Demo/", "Demo.bak/"}));
    EXPECT_EQ(Entries(Saved("Resource/Pages")), (QStringList{"PG0000", "PG0001"}));
    // The backup holds what the first save wrote, so the second page is not in it.
    EXPECT_EQ(Entries(Backup("Resource/Pages")), QStringList{"PG0000"});

    CProjectManager reopened;
    ASSERT_EQ(reopened.OpenProject(Saved("Demo.qpj")), 1);
    EXPECT_EQ(reopened.pagesTable.Pages().Entries().size(), 2u);
    reopened.DeleteWorkFolder();
    // Each SaveAll(true) posts one code and opening posts one, giving three.
    EXPECT_EQ(mainFrame.Codes().size(), 3u); // two saves; the open's loading message
}

TEST_F(FolderMirrorTest, SourceThatCannotBeListedDeletesNothing)
{
    Write(Path("dst/keep"), "saved");
    Write(Path("notafolder"), "file");
    // When the source cannot be listed, a positive failure count is returned and nothing in the
    // destination is deleted.
    EXPECT_GT(mirror.MirrorFolder(Path("dst/"), Path("notafolder/")), 0);
    EXPECT_EQ(Read(Path("dst/keep")), "saved");
}

TEST_F(FolderMirrorTest, CompareFileInChunks)
{
    // 300 KiB of one byte, then a difference at 250 KiB, far past the start of the file.
    QByteArray big(300 * 1024, 'a');
    Write(Path("a/f"), big);
    big[250 * 1024] = 'b';
    Write(Path("b/f"), big);
    CFolderMirror::Listing destination{{QStringLiteral("f"), true}};
    // The files differ, so the result is false; the entry's mark is cleared because the file
    // exists in the source.
    EXPECT_FALSE(CFolderMirror::CompareFile(Path("a/"), Path("b/"), destination, QStringLiteral("f")));
    EXPECT_FALSE(destination[0].mark); // present in the source: kept
    Write(Path("a/f"), big);
    destination[0].mark = true;
    EXPECT_TRUE(CFolderMirror::CompareFile(Path("a/"), Path("b/"), destination, QStringLiteral("f")));
    // The same equal files give true while the entry is marked, and false once the first call has
    // cleared the mark.
    EXPECT_FALSE(CFolderMirror::CompareFile(Path("a/"), Path("b/"), destination, QStringLiteral("f")));
}

// Only the listed folders are saved: Pages, USRBIN, Font and Wave, Config.ini and each package
// folder under Animations. Output, Animation_temp, JPG_FORMAT and loose files in Animations stay
// behind.
TEST_F(FolderMirrorTest, SaveMirrorsTheListedFoldersOnly)
{
    project.SaveProjectFile();
    Write(Work("Resource/Pages/PG0000"), "page");
    Write(Work("Output/QPNL/Config.QVL"), "built");
    Write(Work("Resource/Animation_temp/frame.bmp"), "scratch");
    Write(Work("Resource/Icons/JPG_FORMAT/a.jpg"), "jpg");
    Write(Work("Resource/Animations/loose.bin"), "loose");
    Write(Work("Resource/USRBIN/data.bin"), "usr");
    Write(Work("Resource/Font/fconfg.qlf"), "fonts");
    ASSERT_EQ(project.animationTable.NewPackage(project.GetResourceContext()), 0);
    Write(Work("Resource/Animations/ANI000/f1.bmp"), "frame");

    EXPECT_TRUE(mirror.BackupAll());
    EXPECT_TRUE(mirror.SaveAll(true));
    EXPECT_EQ(Entries(Saved("")), (QStringList{"Demo.qpj", "Resource/"}));
    EXPECT_EQ(Read(Saved("Resource/Pages/PG0000")), "page");
    EXPECT_EQ(Read(Saved("Resource/USRBIN/data.bin")), "usr");
    EXPECT_EQ(Read(Saved("Resource/Font/fconfg.qlf")), "fonts");
    EXPECT_EQ(Read(Saved("Resource/Animations/ANI000/f1.bmp")), "frame");
    EXPECT_TRUE(Exists(Saved("Resource/Wave/waves.data")));
    EXPECT_TRUE(Exists(Saved("Resource/Config.ini")));
    EXPECT_FALSE(Exists(Saved("Output")));
    EXPECT_FALSE(Exists(Saved("Resource/Animation_temp")));
    EXPECT_FALSE(Exists(Saved("Resource/Icons/JPG_FORMAT")));
    EXPECT_FALSE(Exists(Saved("Resource/Animations/loose.bin")));
    EXPECT_EQ(mainFrame.Codes(), std::vector<int>{WindowMessage::kSaved});
}

TEST_F(FolderMirrorTest, BackupHoldsWhatTheSaveBeforeWrote)
{
    Write(Work("Resource/Pages/PG0000"), "first");
    ASSERT_TRUE(mirror.BackupAll());
    ASSERT_TRUE(mirror.SaveAll(false));
    // The first backup finds nothing saved yet, so it holds no page.
    EXPECT_FALSE(Exists(Backup("Resource/Pages/PG0000")));

    Write(Work("Resource/Pages/PG0000"), "second");
    Write(Work("Resource/Pages/PG0001"), "added");
    ASSERT_TRUE(mirror.BackupAll());
    ASSERT_TRUE(mirror.SaveAll(false));
    // The second backup keeps the first save's version; the page added since then is not in it.
    EXPECT_EQ(Read(Backup("Resource/Pages/PG0000")), "first");
    EXPECT_FALSE(Exists(Backup("Resource/Pages/PG0001")));
    EXPECT_EQ(Read(Saved("Resource/Pages/PG0000")), "second");
    EXPECT_EQ(Read(Saved("Resource/Pages/PG0001")), "added");
    EXPECT_TRUE(mainFrame.Codes().empty()); // SaveAll(false) posts nothing
}

// Once a package is gone from the table and the working copy, its saved folder is not deleted.
TEST_F(FolderMirrorTest, RemovedAnimationKeepsItsSavedFolder)
{
    ASSERT_EQ(project.animationTable.NewPackage(project.GetResourceContext()), 0);
    Write(Work("Resource/Animations/ANI000/f1.bmp"), "frame");
    ASSERT_TRUE(mirror.SaveAll(false));
    project.animationTable.Clear();
    QDir(Work("Resource/Animations/ANI000")).removeRecursively();
    ASSERT_TRUE(mirror.SaveAll(false));
    EXPECT_EQ(Read(Saved("Resource/Animations/ANI000/f1.bmp")), "frame");
}

TEST_F(FolderMirrorTest, MissingWaveFolderEmptiesTheSavedOne)
{
    project.SaveProjectFile();
    ASSERT_TRUE(mirror.SaveAll(false));
    ASSERT_TRUE(Exists(Saved("Resource/Wave/waves.data")));
    QDir(Work("Resource/Wave")).removeRecursively();
    ASSERT_TRUE(mirror.SaveAll(false));
    // The missing working Wave folder is recreated empty, and mirroring it empties the saved copy.
    EXPECT_TRUE(QFileInfo(Work("Resource/Wave")).isDir());
    EXPECT_TRUE(Entries(Saved("Resource/Wave")).isEmpty());
}

TEST_F(FolderMirrorTest, FailedCopyIsReportedAndLeavesTheProjectFolderAsItWas)
{
    OutputCapture output;
    Write(Work("Resource/Pages/PG0000"), "page");
    Write(Work("Resource/Pages/PG0001"), "page");
    // A folder where the saved file would go: the copy cannot replace it.
    QDir().mkpath(Saved("Resource/Pages/PG0001/x"));
    EXPECT_FALSE(mirror.SaveAll(true));
    EXPECT_EQ(output.Texts(), QStringList{"ERROR:Save failed! 1 files could not be copied or deleted"});
    EXPECT_TRUE(mainFrame.Codes().empty());
    // Nothing of the failed save reaches the project folder, and nothing is left beside it.
    EXPECT_EQ(Entries(Saved("Resource/Pages")), QStringList{"PG0001/"});
    EXPECT_EQ(Entries(root), (QStringList{"Demo/", "Demo_0.tmp/"}));
}

TEST_F(FolderMirrorTest, NothingIsMirroredWithoutAWorkingCopy)
{
    OutputCapture output;
    ASSERT_TRUE(mirror.SaveAll(false));
    Write(Saved("Resource/Pages/PG0000"), "saved");
    project.DeleteWorkFolder();
    // Without a working copy the save fails with one message, does not recreate Demo_0.tmp and
    // leaves the saved files alone.
    EXPECT_FALSE(mirror.SaveAll(true));
    EXPECT_EQ(Read(Saved("Resource/Pages/PG0000")), "saved");
    EXPECT_FALSE(Exists(Path("Demo_0.tmp")));
    EXPECT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(mainFrame.Codes().empty());
}

TEST_F(FolderMirrorTest, OverlappingSavesAreSerialised)
{
    // Forty pages of 2000 bytes each, so the saves take long enough to overlap.
    for (int i = 0; i < 40; ++i)
        Write(Work(QStringLiteral("Resource/Pages/PG%1").arg(i, 4, 10, QLatin1Char('0'))), QByteArray(2000, char('a' + i % 26)));
    bool first = false, second = false;
    // One thread saves while the other backs up and then saves; both must succeed and all 40 pages
    // must arrive.
    std::thread a([&] { first = mirror.SaveAll(false); });
    std::thread b([&] { second = mirror.BackupAll() && mirror.SaveAll(false); });
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(Entries(Saved("Resource/Pages")).size(), 40);
}

} // namespace
