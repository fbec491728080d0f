// The working copy: numbering, opening, the new project's tree, the path getters, the folder
// utilities and the page windows.
#include "project/ProjectFixture.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "platform/HolderLock.h"
#include "support/ChildProcess.h"

namespace {

class ProjectFoldersTest : public ProjectTest {
protected:
    // A saved project in the folder <name> with its project file and a few resource files.
    QString SavedProject(const QString& name = QStringLiteral("Demo"))
    {
        CProjectManager saved;
        NewProject(saved, name);
        saved.SaveProjectFile();
        Write(saved.GetPagesPath() + "PG0000", "page");
        EXPECT_TRUE(CProjectManager::CopyFolderTree(saved.GetWorkPath(), saved.GetProjectFolder()));
        saved.DeleteWorkFolder();
        return Path(name + u'/' + name + QStringLiteral(".qpj"));
    }
};

TEST_F(ProjectFoldersTest, NextWorkingCopyNumber)
{
    struct Case {
        QStringList held;      // working copies that a running editor holds, beside "Demo"
        QStringList leftovers; // folders no running editor holds
        int expected;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{"Demo_0.tmp", "Demo_3.tmp"}, {}, 4},
        {{"Demo_9.tmp"}, {}, 10},
        {{"Demo_x.tmp"}, {}, 1},
        {{"Demo_2.TMP", "Demo_2.tmp.old", "demo_5.tmp", "Other_7.tmp", "Demo.tmp"}, {}, 0},
        {{"Demo_1.tmp", "Demo_temp"}, {}, 2},
        {{"Demo_99999999999.tmp"}, {}, 0x7FFFFFFF}, // a number too large for an int: no wrap-around
        // Copies left by editors that ended without closing them count not.
        {{"Demo_1.tmp"}, {"Demo_4.tmp", "Demo_9.tmp"}, 2},
        {{}, {"Demo_0.tmp", "Demo_9.tmp"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.held + c.leftovers).join(u' ').toStdString());
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Demo");
        std::vector<std::unique_ptr<HolderLock>> locks;
        for (const QString& folder : c.held)
            locks.push_back(HoldWorkingCopy(dir.path() + u'/' + folder));
        for (const QString& folder : c.leftovers)
            LeaveWorkingCopyBehind(dir.path() + u'/' + folder);
        EXPECT_EQ(CProjectManager::NextWorkingCopyNumber(dir.path() + "/Demo"), c.expected);
    }
    // A file named like a working copy does not count; a missing project folder gives -1.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Demo");
    Write(dir.path() + "/Demo_4.tmp", "x");
    EXPECT_EQ(CProjectManager::NextWorkingCopyNumber(dir.path() + "/Demo"), 0);
    EXPECT_EQ(CProjectManager::NextWorkingCopyNumber(dir.path() + "/Missing"), -1);
}

TEST_F(ProjectFoldersTest, OpenMakesTheNextWorkingCopyWithoutOutputFolders)
{
    const QString file = SavedProject(QStringLiteral("My_Demo"));
    Write(Path("My_Demo/Output/QPNL/Config.QVL"), "built");
    Write(Path("My_Demo/Resource/Output/x.bin"), "nested");
    Write(Path("My_Demo/Resource/Icons/JPG_FORMAT/a.jpg"), "jpg");
    const auto otherEditor = HoldWorkingCopy(Path("My_Demo_3.tmp"));

    ASSERT_EQ(project.OpenProject(file), 1);
    EXPECT_EQ(project.workFolderName, "My_Demo_4.tmp");
    EXPECT_EQ(project.GetWorkPath(), Path("My_Demo_4.tmp/"));
    EXPECT_EQ(project.GetProjectFolder(), Path("My_Demo"));
    EXPECT_EQ(project.projectFolderPath, Path("My_Demo"));
    EXPECT_EQ(project.workFolderPath, Path("My_Demo_4.tmp"));
    EXPECT_EQ(project.projectName, "My_Demo");
    EXPECT_FALSE(Exists(Path("My_Demo_4.tmp/Output/QPNL/Config.QVL")));
    EXPECT_FALSE(Exists(Path("My_Demo_4.tmp/Resource/Output")));
    EXPECT_EQ(Read(Path("My_Demo_4.tmp/Resource/Icons/JPG_FORMAT/a.jpg")), "jpg");
    EXPECT_EQ(Read(Path("My_Demo_4.tmp/Resource/Pages/PG0000")), "page");
    EXPECT_EQ(mainFrame.Codes(), std::vector<int>{WindowMessage::kLoadingStarted});
    EXPECT_EQ(project.projectOpen, 1);
}

TEST_F(ProjectFoldersTest, OpenRefusedWithTenWorkingCopies)
{
    const QString file = SavedProject();
    const auto otherEditor = HoldWorkingCopy(Path("Demo_9.tmp"));
    project.projectName = QStringLiteral("Untouched");
    EXPECT_EQ(project.OpenProject(file), 0);
    EXPECT_EQ(notifier.messages, QStringList{"Please turn off other projects and reopen!"});
    EXPECT_EQ(project.projectName, "Untouched");
    EXPECT_EQ(Entries(root), (QStringList{"Demo/", "Demo_9.tmp/"}));
    EXPECT_EQ(project.OpenProject(Path("Demo/Missing.qpj")), 0);
    EXPECT_EQ(notifier.messages.size(), 1);
}

TEST_F(ProjectFoldersTest, OpenRefusedWhenAFileCannotBeCopied)
{
    OutputCapture output;
    const QString file = SavedProject();
    // A link to nothing is listed as a file and cannot be copied.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("Demo/Resource/Pages/PG0001")));
    EXPECT_EQ(project.OpenProject(file), 0);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_FALSE(Exists(Path("Demo_0.tmp")));
    EXPECT_EQ(notifier.messages,
              QStringList{"The project could not be copied into its working copy and was not opened!"});
    EXPECT_EQ(output.Texts(), QStringList{"ERROR:Can not copy the file:" + Path("Demo/Resource/Pages/PG0001")})
        << output.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(project.projectName.isEmpty());
}

TEST_F(ProjectFoldersTest, FindOtherWorkingCopy)
{
    struct Case {
        QStringList held;      // besides the own Demo_0.tmp, held by a running editor
        QStringList leftovers; // no running editor holds them
        bool expected;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{"Demo_1.tmp"}, {}, true},
        {{"Demo_temp"}, {}, true},
        {{"Demo_1.TMP", "Other_1.tmp", "Demo_0.tmp.bak", "Demo.bak"}, {}, false},
        {{}, {"Demo_1.tmp", "Demo_7.tmp"}, false},
        {{"Demo_2.tmp"}, {"Demo_1.tmp"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.held + c.leftovers).join(u' ').toStdString());
        QTemporaryDir dir;
        CProjectManager p;
        p.parentFolder = dir.path() + u'/';
        p.workFolderName = QStringLiteral("Demo_0.tmp");
        const auto own = HoldWorkingCopy(dir.path() + "/Demo_0.tmp");
        std::vector<std::unique_ptr<HolderLock>> locks;
        for (const QString& folder : c.held)
            locks.push_back(HoldWorkingCopy(dir.path() + u'/' + folder));
        for (const QString& folder : c.leftovers)
            LeaveWorkingCopyBehind(dir.path() + u'/' + folder);
        EXPECT_EQ(p.FindOtherWorkingCopy(), c.expected);
    }
}

TEST_F(ProjectFoldersTest, AnOpenWorkingCopyIsHeldUntilTheProjectCloses)
{
    const QString file = SavedProject();
    ASSERT_EQ(project.OpenProject(file), 1);
    const QString work = Path("Demo_0.tmp");
    EXPECT_TRUE(CProjectManager::IsHeldByRunningEditor(work));
    // The lock is no part of the project: not copied by Save As, not counted by the loading.
    EXPECT_EQ(CProjectManager::CountFolderTreeFiles(work), CProjectManager::CountFolderTreeFiles(Path("Demo")));
    // A second editor of the same project gets the next number and has to save as.
    CProjectManager second;
    ASSERT_EQ(second.OpenProject(file), 1);
    EXPECT_EQ(second.workFolderName, "Demo_1.tmp");
    EXPECT_TRUE(second.FindOtherWorkingCopy());
    EXPECT_TRUE(project.FindOtherWorkingCopy());
    second.DeleteWorkFolder();
    second.Reset();
    EXPECT_FALSE(project.FindOtherWorkingCopy());

    project.DeleteWorkFolder();
    project.Reset();
    EXPECT_FALSE(Exists(work));

    // A new project holds its working copy as well.
    NewProject(QStringLiteral("Fresh"));
    EXPECT_TRUE(CProjectManager::IsHeldByRunningEditor(Path("Fresh_0.tmp")));
    project.Reset();
    EXPECT_FALSE(CProjectManager::IsHeldByRunningEditor(Path("Fresh_0.tmp")));
}

TEST_F(ProjectFoldersTest, CopiesLeftByEndedEditorsAreNamedKeptAndBlockNothing)
{
    OutputCapture output;
    const QString file = SavedProject();
    // An editor that opened the project and was killed, and ten more leftovers from earlier
    // crashes, one of them without a lock at all.
    ASSERT_EQ(ExitCodeOfChild([&] {
                  CProjectManager crashed; // killed while open: nothing of it is cleaned up
                  ::_exit(crashed.OpenProject(file) == 1 && crashed.workFolderName == "Demo_0.tmp" ? 0 : 1);
                  return 1;
              }),
              0);
    Write(Path("Demo_0.tmp/Resource/Pages/PG0000"), "unsaved work");
    for (int n = 1; n <= 9; ++n)
        LeaveWorkingCopyBehind(Path(QStringLiteral("Demo_%1.tmp").arg(n)));
    QDir().mkpath(Path("Demo_10.tmp"));

    ASSERT_EQ(project.OpenProject(file), 1);
    EXPECT_EQ(project.workFolderName, "Demo_11.tmp");
    EXPECT_TRUE(notifier.messages.isEmpty());
    QStringList expected;
    for (const QString& name : QDir(root).entryList({"Demo_*.tmp"}, QDir::Dirs, QDir::Name))
        if (name != "Demo_11.tmp")
            expected << uiFormat(ui().strCheckLeftoverWorkingCopyS, qUtf8Printable(Path(name)));
    expected.sort();
    ASSERT_EQ(expected.size(), 11);
    QStringList lines = output.Texts();
    lines.sort();
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Read(Path("Demo_0.tmp/Resource/Pages/PG0000")), "unsaved work"); // nothing deleted
    EXPECT_FALSE(project.FindOtherWorkingCopy()); // Save stays Save
}

TEST_F(ProjectFoldersTest, NewProjectTree)
{
    NewProject();
    EXPECT_EQ(project.projectOpen, 1);
    EXPECT_EQ(Entries(Path("Demo_0.tmp")), (QStringList{"Output/", "Resource/"}));
    EXPECT_EQ(Entries(Path("Demo_0.tmp/Output")), (QStringList{".editor.lock", "QPNL/"}));
    EXPECT_EQ(Entries(Path("Demo_0.tmp/Resource")),
              (QStringList{"Animation_temp/", "Animations/", "Background Images/", "Font/", "Icons/", "Pages/", "Wave/"}));
    EXPECT_EQ(Entries(Path("Demo_0.tmp/Resource/Icons")), QStringList{"JPG_FORMAT/"});
    EXPECT_FALSE(Exists(Path("Demo"))); // made by the first save

    const auto& strings = project.addressTable.StrAddresses();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0]->address, 0);
    EXPECT_EQ(strings[0]->text, "0x000000-BUFF");
    const auto& timers = project.addressTable.N32Addresses();
    ASSERT_EQ(timers.size(), 8u);
    EXPECT_EQ(timers[0]->address, 0x02FFE0);
    EXPECT_EQ(timers[7]->address, 0x02FFFC);

    // The DGUS import gives the first eight 32-bit addresses back although they are free:
    // the pool must not hold any address twice.
    CAddressFactory& factory = project.addressTable.Factory();
    const qsizetype poolSize = factory.Pool(VpMemory::kN32).size();
    for (qint32 address = 0x020000; address <= 0x02001C; address += 4)
        factory.FreeAddress(VpMemory::kN32, address);
    EXPECT_EQ(factory.Pool(VpMemory::kN32).size(), poolSize);
}

TEST_F(ProjectFoldersTest, NewProjectRefusedWhenItsWorkingCopyExists)
{
    Write(Path("Demo_0.tmp/foreign.txt"), "someone else's");
    project.projectName = QStringLiteral("Demo");
    project.workFolderName = QStringLiteral("Demo_0.tmp");
    project.parentFolder = root;
    EXPECT_EQ(project.CreateNewProject(), 0);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_EQ(notifier.messages, QStringList{"Please turn off other projects and reopen!"});
    EXPECT_TRUE(project.addressTable.StrAddresses().empty());
    EXPECT_EQ(Entries(Path("Demo_0.tmp")), QStringList{"foreign.txt"});
    // Closing the refused project (the close flow deletes the working copy) leaves the folder.
    project.DeleteWorkFolder();
    EXPECT_TRUE(project.GetWorkPath().isEmpty());
    EXPECT_EQ(Read(Path("Demo_0.tmp/foreign.txt")), "someone else's");
}

TEST_F(ProjectFoldersTest, Getters)
{
    NewProject();
    const QString work = Path("Demo_0.tmp/");
    QDir(work + "Resource/Pages").removeRecursively();
    EXPECT_EQ(project.GetPagesPath(), work + "Resource/Pages/");
    EXPECT_TRUE(QFileInfo(work + "Resource/Pages").isDir());

    QDir(work + "Output").removeRecursively();
    EXPECT_EQ(project.GetOutputPath(), work + "Output/");
    EXPECT_TRUE(QFileInfo(work + "Output/QPNL").isDir());
    EXPECT_EQ(project.GetImagePath(), work + "Output/IMG/");
    EXPECT_EQ(project.GetFontOutputPath(), work + "Output/Font/");
    EXPECT_EQ(project.GetModuleOutputPath(), work + "Output/QPNL/");
    EXPECT_EQ(project.GetAnimationTempPath(), work + "Resource/Animation_temp/");
    EXPECT_EQ(project.GetUsrBinPath(), work + "Resource/USRBIN/");
    EXPECT_TRUE(QFileInfo(work + "Resource/USRBIN").isDir());

    // A wave folder that cannot be made: a file is in its place.
    QDir(work + "Resource/Wave").removeRecursively();
    Write(work + "Resource/Wave", "file");
    EXPECT_TRUE(project.GetWavePath().isEmpty());

    // Without a working copy nothing is made anywhere.
    CProjectManager none;
    EXPECT_TRUE(none.GetPagesPath().isEmpty());
    EXPECT_TRUE(none.GetProjectFolder().isEmpty());
    // A working folder name without "_", or one whose project folder name would be the parent
    // folder itself or a folder above it, names no project folder (a save would mirror into it).
    none.parentFolder = root + "sub/";
    QDir().mkpath(root + "sub");
    for (const char* name : {"Project", "_0.tmp", "._0.tmp", ".._0.tmp", "../x_0.tmp"}) {
        SCOPED_TRACE(name);
        none.workFolderName = QString::fromUtf8(name);
        EXPECT_TRUE(none.GetProjectFolder().isEmpty());
    }
    EXPECT_FALSE(Exists(root + "x"));
}

TEST_F(ProjectFoldersTest, DeleteFolderRemovesLinksNotTheirTargets)
{
    Write(Path("outside/keep.txt"), "keep");
    Write(Path("work/a/b/file.txt"), "x");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("work/a/linked")));
    ASSERT_TRUE(QFile::link(Path("outside/keep.txt"), Path("work/file-link")));
    EXPECT_TRUE(CProjectManager::EmptyFolder(Path("work")));
    EXPECT_TRUE(Entries(Path("work")).isEmpty());
    EXPECT_EQ(Read(Path("outside/keep.txt")), "keep");
    EXPECT_TRUE(CProjectManager::DeleteFolder(Path("work")));
    EXPECT_FALSE(Exists(Path("work")));
    EXPECT_FALSE(CProjectManager::EmptyFolder(Path("work")));
    EXPECT_FALSE(CProjectManager::EmptyFolder(Path("outside/keep.txt")));
    QStringList failed;
    EXPECT_FALSE(CProjectManager::CopyFolderTree(Path("outside/keep.txt"), Path("copy"), &failed));
    EXPECT_EQ(failed, QStringList{Path("outside/keep.txt")});
    EXPECT_EQ(Read(Path("outside/keep.txt")), "keep");
}

TEST_F(ProjectFoldersTest, ClosePageWindows)
{
    // A name that is not open: every page saved, none closed, the property pane cleared once.
    pages.open = QStringList{"PG0000", "PG0001"};
    project.ClosePageWindows(QStringLiteral("PG0009"));
    EXPECT_EQ(pages.saved, (QStringList{"PG0000", "PG0001"}));
    EXPECT_TRUE(pages.closed.isEmpty());
    ASSERT_EQ(propertyPane.seen.size(), 1u);
    EXPECT_EQ(propertyPane.seen[0], (std::pair<int, qintptr>{WindowMessage::kShowProperties, 0}));

    // By name: pages before it are saved, it is saved and closed, and nothing follows.
    pages.saved.clear();
    propertyPane.seen.clear();
    project.ClosePageWindows(QStringLiteral("PG0000"));
    EXPECT_EQ(pages.saved, QStringList{"PG0000"});
    EXPECT_EQ(pages.closed, QStringList{"PG0000"});
    EXPECT_TRUE(propertyPane.seen.empty());

    // All pages.
    pages.open = QStringList{"PG0002", "PG0003"};
    pages.saved.clear();
    pages.closed.clear();
    project.ClosePageWindows(QString());
    EXPECT_EQ(pages.saved, (QStringList{"PG0002", "PG0003"}));
    EXPECT_EQ(pages.closed, (QStringList{"PG0002", "PG0003"}));
    EXPECT_EQ(propertyPane.seen.size(), 1u);
}

} // namespace
