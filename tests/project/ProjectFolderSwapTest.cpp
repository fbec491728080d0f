// A save stopped at any of its file steps, by a kill or by a failing step, leaves a project
// folder that holds the old project or the new one, whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/FolderMirror.h"
#include "project/ProjectFolderSwap.h"
#include "support/ChildProcess.h"
#include "support/Files.h"

namespace {

using Snapshot = QMap<QString, QByteArray>; // relative path -> bytes, every file below a folder

ino_t InodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

Snapshot Take(const QString& folder)
{
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), ReadFile(path));
    }
    return files;
}

void Put(const QString& root, const Snapshot& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        QDir().mkpath(QFileInfo(root + it.key()).absolutePath());
        WriteFile(root + it.key(), it.value());
    }
}

// The saved project before the save, and what the working copy holds: a page changed, one
// removed and one added, a background added, an icon removed, an animation added, the project
// files rewritten; a folder the save does not mirror stays as it is.
const Snapshot kOld{
    {"Demo.qpj", "old project"},
    {"Demo.xml", "old tree"},
    {"Resource/Config.ini", "config"},
    {"Resource/Pages/PG0000", "page 0, old"},
    {"Resource/Pages/PG0001", "page 1"},
    {"Resource/Background Images/DP0000-a.bmp", "background a"},
    {"Resource/Icons/DI0000-i.bmp", "icon"},
    {"Resource/Animations/ANI000/f1.bmp", "frame"},
    {"Resource/Font/fconfg.qlf", "fonts"},
    {"Resource/Wave/waves.data", "waves"},
    {"Resource/Notes/kept.txt", "not mirrored"},
};
const Snapshot kWork{
    {"Demo.qpj", "new project"},
    {"Demo.xml", "new tree"},
    {"Resource/Config.ini", "config"},
    {"Resource/Pages/PG0000", "page 0, new"},
    {"Resource/Pages/PG0002", "page 2"},
    {"Resource/Background Images/DP0000-a.bmp", "background a"},
    {"Resource/Background Images/DP0001-b.bmp", "background b"},
    {"Resource/Animations/ANI000/f1.bmp", "frame"},
    {"Resource/Animations/ANI001/f1.bmp", "new animation"},
    {"Resource/Font/fconfg.qlf", "fonts"},
    {"Resource/Wave/waves.data", "waves"},
    {"Output/QPNL/Pages.bin", "never saved"},
};
Snapshot NewState()
{
    Snapshot files = kWork;
    files.remove("Output/QPNL/Pages.bin");
    files.insert("Resource/Notes/kept.txt", "not mirrored");
    return files;
}

enum class Stop { Kill, Fail };

class ProjectFolderSwapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMultilingual::FillAll(kLanguageEnglish);
        SetSaveStepHook({});
    }
    void TearDown() override
    {
        SetSaveStepHook({});
        CMultilingual::FillAll(kLanguageChinese);
    }

    // A fresh parent folder with the saved project "Demo" and its working copy.
    void Prepare()
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        Put(Project(), kOld);
        Put(Work(), kWork);
    }
    QString Project() const { return dir->path() + "/Demo/"; }
    QString Work() const { return dir->path() + "/Demo_0.tmp/"; }

    // A save as the editor runs it: the backup, then the save.
    bool Save() const
    {
        MirrorFolders folders;
        folders.workPath = Work();
        folders.projectFolder = dir->path() + "/Demo";
        folders.animationIds = {0, 1};
        CFolderMirror mirror(folders);
        return mirror.BackupAll() && mirror.SaveAll(false);
    }

    // What lies beside the project folder, its backup and the working copy.
    QStringList Siblings() const
    {
        QStringList names = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll("Demo");
        names.removeAll("Demo.bak");
        names.removeAll("Demo_0.tmp");
        return names;
    }

    // The number of file steps of a whole save.
    int CountSteps(bool exchangeRefused)
    {
        Prepare();
        int steps = 0;
        SetSaveStepHook([&](SaveStep step) {
            ++steps;
            return !(exchangeRefused && step == SaveStep::Exchange);
        });
        EXPECT_TRUE(Save());
        SetSaveStepHook({});
        EXPECT_EQ(Take(Project()), NewState());
        return steps;
    }

    // Runs a save in a child process that ends, as if killed, just before step `at`. False when
    // the save ran to its end first.
    bool SaveKilledAt(int at, bool exchangeRefused)
    {
        return ExitCodeOfChild([&] {
                   int steps = 0;
                   SetSaveStepHook([&](SaveStep step) {
                       if (steps++ == at)
                           ::_exit(1);
                       return !(exchangeRefused && step == SaveStep::Exchange);
                   });
                   Save();
                   return 0;
               })
            == 1;
    }

    // Runs a save whose step `at` fails as on a full disk; whether the save said it succeeded.
    bool SaveFailingAt(int at, bool exchangeRefused)
    {
        int steps = 0;
        SetSaveStepHook([&](SaveStep step) {
            if (steps++ == at)
                return false;
            return !(exchangeRefused && step == SaveStep::Exchange);
        });
        const bool saved = Save();
        SetSaveStepHook({});
        return saved;
    }

    std::unique_ptr<QTemporaryDir> dir;
};

TEST_F(ProjectFolderSwapTest, ASaveStoppedAtAnyStepLeavesTheOldProjectOrTheNewOneWhole)
{
    for (const bool exchangeRefused : {false, true}) {
        const int steps = CountSteps(exchangeRefused);
        ASSERT_GT(steps, 20);
        for (const Stop stop : {Stop::Kill, Stop::Fail}) {
            for (int at = 0; at < steps; ++at) {
                SCOPED_TRACE(testing::Message() << (exchangeRefused ? "renames, " : "exchange, ")
                                                << (stop == Stop::Kill ? "killed" : "failing") << " at step " << at);
                Prepare();
                OutputCapture output;
                bool reportedSaved = false;
                if (stop == Stop::Kill)
                    ASSERT_TRUE(SaveKilledAt(at, exchangeRefused));
                else
                    reportedSaved = SaveFailingAt(at, exchangeRefused);

                // What the next open finds, after it has completed an interrupted save.
                ProjectFolderSwap::Recover(dir->path() + "/Demo");
                const Snapshot found = Take(Project());
                ASSERT_TRUE(found == kOld || found == NewState()) << QStringList(found.keys()).join(", ").toStdString();
                if (stop == Stop::Fail) {
                    // Said as it is: a save reported failed left the old project, and wrote why.
                    EXPECT_EQ(reportedSaved, found == NewState());
                    EXPECT_EQ(output.Texts().isEmpty(), reportedSaved) << output.Texts().join('\n').toStdString();
                }
                EXPECT_TRUE(Siblings().isEmpty()) << Siblings().join(", ").toStdString();

                // The next save goes through, whatever the last one left.
                ASSERT_TRUE(Save());
                EXPECT_EQ(Take(Project()), NewState());
                EXPECT_TRUE(Siblings().isEmpty()) << Siblings().join(", ").toStdString();
            }
        }
    }
}

TEST_F(ProjectFolderSwapTest, UnchangedFilesKeepTheirFileAndTheBackupHoldsTheOldState)
{
    Prepare();
    const QFileInfo before(Project() + "Resource/Background Images/DP0000-a.bmp");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(before.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const ino_t inode = InodeOf(before.filePath());
    ASSERT_TRUE(Save());
    const QFileInfo after(Project() + "Resource/Background Images/DP0000-a.bmp");
    EXPECT_EQ(after.lastModified(), old);
    EXPECT_EQ(InodeOf(after.filePath()), inode); // the same file, not a copy

    // The backup holds the mirrored folders as they were before the save; the folder the save
    // does not mirror is not backed up.
    Snapshot backedUp = kOld;
    backedUp.remove("Resource/Notes/kept.txt");
    EXPECT_EQ(Take(dir->path() + "/Demo.bak/"), backedUp);
    EXPECT_TRUE(Siblings().isEmpty());
}

TEST_F(ProjectFolderSwapTest, TheNextOpenCompletesASaveStoppedBetweenItsRenames)
{
    // The moment the rename sequence has moved the old project folder aside but not yet put
    // the new one in its place: no project folder at all.
    Prepare();
    const QString base = dir->path() + "/Demo";
    Put(base + ".qvl-saved/", NewState());
    ASSERT_TRUE(QDir().rename(base, base + ".qvl-saving"));
    ProjectFolderSwap::Recover(base);
    EXPECT_EQ(Take(Project()), NewState());
    EXPECT_TRUE(Siblings().isEmpty());

    // A staging folder with no complete state beside a whole project folder is dropped.
    Put(base + ".qvl-saving/", {{"Demo.qpj", "half"}});
    ProjectFolderSwap::Recover(base);
    EXPECT_EQ(Take(Project()), NewState());
    EXPECT_TRUE(Siblings().isEmpty());

    // A folder of another name is never touched.
    Put(base + ".saving/", {{"Demo.qpj", "someone else's"}});
    ProjectFolderSwap::Recover(base);
    EXPECT_EQ(Siblings(), QStringList{"Demo.saving"});
}

TEST_F(ProjectFolderSwapTest, AProjectFileChosenInOrBesideAnInterruptedSaveOpensFromTheProjectFolder)
{
    // The moment between the renames, with the file named by its own path, or chosen in either
    // folder that lies beside the missing project folder.
    for (const char* folder : {"Demo", "Demo.qvl-saved", "Demo.qvl-saving"}) {
        SCOPED_TRACE(folder);
        Prepare();
        const QString base = dir->path() + "/Demo";
        Put(base + ".qvl-saved/", NewState());
        ASSERT_TRUE(QDir().rename(base, base + ".qvl-saving"));
        EXPECT_EQ(ProjectFolderSwap::RecoverProjectFile(dir->path() + '/' + folder + "/Demo.qpj"), Project() + "Demo.qpj");
        EXPECT_EQ(Take(Project()), NewState());
        EXPECT_TRUE(Siblings().isEmpty()) << Siblings().join(", ").toStdString();
    }

    // A staging folder whose project folder never came to be (a Save As into a new folder that
    // was stopped) is an unfinished state: it goes, and the path stays as it is.
    const QString fresh = dir->path() + "/Fresh/Fresh.qpj";
    Put(dir->path() + "/Fresh.qvl-saving/", {{"Fresh.qpj", "half"}});
    EXPECT_EQ(ProjectFolderSwap::RecoverProjectFile(fresh), fresh);
    EXPECT_TRUE(Siblings().isEmpty()) << Siblings().join(", ").toStdString();
    EXPECT_EQ(ProjectFolderSwap::RecoverProjectFile(QString()), QString());
}

} // namespace
