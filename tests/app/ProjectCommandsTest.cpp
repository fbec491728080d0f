// The project commands: New, Open, Save, Save As, Close and Exit over real folders, and what
// each does with a failure on the way.
#include "ProjectCommandsFixture.h"

#include <QFile>
#include <QImage>

#include "common/OutputLog.h"
#include "project/ResourceContext.h"

namespace {

const QString kSaved = QStringLiteral("The project has been saved!");

// ---- New ----

TEST_F(ProjectCommandsTest, NewProjectMakesTheWorkingCopyWithItsFilesFirstPageAndVps)
{
    // Seventy characters, six more than the 64 a project name keeps, so the cut is exercised.
    const QString longName = QString(70, u'p');
    New(longName);
    // The expected name is the first 64 characters, and every derived name (working folder, .qpj,
    // .xml) is built from this cut name rather than the typed one.
    const QString name = longName.left(64);
    ASSERT_EQ(project.projectOpen, 1);
    EXPECT_EQ(project.projectName, name);
    // The working copy's folder name is the project name with "_0.tmp" appended.
    EXPECT_EQ(project.workFolderName, name + QStringLiteral("_0.tmp"));
    EXPECT_EQ(project.screenWidth, 800);
    const QString work = WorkFolder();
    EXPECT_TRUE(Exists(work + name + QStringLiteral(".qpj")));
    EXPECT_TRUE(Exists(work + name + QStringLiteral(".xml")));
    // The user library file starts as eight zero bytes.
    EXPECT_EQ(Read(work + QStringLiteral("Resource/USRBIN/Usrbin.qlb")), QByteArray(8, '\0'));
    // The order is checked: the tree is reset to its defaults, saved as the .xml under the cut
    // name, and only then given its first page.
    EXPECT_EQ(tree.calls, (QStringList{QStringLiteral("default"), QStringLiteral("save ") + name + QStringLiteral(".xml"),
                                       QStringLiteral("first page")}));
    // Two entries each for the String, N16 and N32 roots, in that order.
    EXPECT_EQ(tree.autoVps, (std::vector<CategoryRoot>{CategoryRoot::String, CategoryRoot::String, CategoryRoot::N16,
                                                        CategoryRoot::N16, CategoryRoot::N32, CategoryRoot::N32}));
    // The property pane gets exactly one message, the project-opened one.
    EXPECT_EQ(propertyPane.Codes(), std::vector<int>{WindowMessage::kProjectOpened});
    // A new project starts out modified, before any save.
    EXPECT_EQ(project.modified, 1);
    // New leaves the project path and the history alone.
    EXPECT_TRUE(projectPath.isEmpty());
    EXPECT_TRUE(commands.History().Entries().isEmpty());
}

TEST_F(ProjectCommandsTest, NewOverALeftoverWorkingCopyStopsWithNothingWritten)
{
    // A file of the user's inside the leftover folder shows that New neither deletes nor
    // overwrites anything in it.
    const QString leftover = Path(QStringLiteral("projects/Demo_0.tmp/"));
    Write(leftover + QStringLiteral("mine.txt"), "keep");
    const FolderState before = FolderState::Of(leftover);
    // Demo_0.tmp is the working copy New would create, so New stops instead of reusing it.
    New();
    // One message only, asking the user to close other projects and reopen.
    EXPECT_EQ(notifier.messages, QStringList{ui().strDlgPleaseTurnOffOtherProjectsAndReopen});
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_TRUE(tree.calls.isEmpty());
    EXPECT_TRUE(tree.autoVps.empty());
    EXPECT_EQ(FolderState::Of(leftover), before);
    // No fallback folder such as Demo_1.tmp is made: the projects folder lists only the leftover.
    EXPECT_EQ(Entries(Path(QStringLiteral("projects"))), QStringList{QStringLiteral("Demo_0.tmp/")});
    // Closing afterwards deletes nothing of it.
    commands.CloseProject();
    EXPECT_EQ(FolderState::Of(leftover), before);
}

TEST_F(ProjectCommandsTest, NewCancelledInTheDialogLeavesNoProject)
{
    // Starts from a saved project that is then modified, so New first asks whether to save.
    SavedProject();
    project.modified = 1;
    prompts.answers = {SaveAnswer::No};
    // With no choice prepared, the new-project dialog returns nothing, which counts as cancelling
    // it.
    prompts.choice.reset();
    commands.NewProject();
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_EQ(prompts.newDialogs, 2);
    // Answering No closed the old project and removed its working copy even though no new project
    // was made.
    EXPECT_FALSE(Exists(Path(QStringLiteral("projects/Demo_0.tmp"))));
}

// ---- Open ----

TEST_F(ProjectCommandsTest, OpenOnAModifiedProjectAnsweredNoClosesAndShowsTheWelcome)
{
    SavedProject();
    project.modified = 1;
    prompts.answers = {SaveAnswer::No};
    prompts.openPath = ProjectFile();
    // Modified, so Open asks first; No closes without saving.
    commands.OpenProject();
    EXPECT_EQ(prompts.asked, 1);
    // After No the welcome is shown instead of the file dialog, so openDialogs stays 0 although
    // openPath is set.
    EXPECT_EQ(prompts.welcomes, 1);
    EXPECT_EQ(prompts.openDialogs, 0);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_FALSE(Exists(Path(QStringLiteral("projects/Demo_0.tmp"))));
    // The history still holds only the path recorded by the earlier save.
    EXPECT_EQ(commands.History().Entries(), QStringList{ProjectFile()});
}

TEST_F(ProjectCommandsTest, OpenCancelledInTheFileDialogLeavesNoProject)
{
    SavedProject();
    // With no path prepared, the file dialog returns nothing.
    commands.OpenProject(); // not modified: no question
    EXPECT_EQ(prompts.asked, 0);
    EXPECT_EQ(prompts.openDialogs, 1);
    EXPECT_EQ(project.projectOpen, 0);
    // The tree is cleared last, so a cancelled Open leaves an empty tree behind the closed
    // project.
    EXPECT_EQ(tree.calls.last(), QStringLiteral("clear"));
}

TEST_F(ProjectCommandsTest, OpeningSetsLinearAddressesTheRememberedFolderAndTheHistory)
{
    SavedProject();
    commands.CloseProject();
    // Set to 1 before opening so the assertion below shows that Open replaces it with 2.
    project.iniFlags.addressDisplayMode = 1;
    prompts.openPath = ProjectFile();
    // The recorders are emptied so the assertions see only what this Open sends.
    tree.calls.clear();
    propertyPane.Codes();
    propertyPane.seen.clear();
    commands.OpenProject();
    ASSERT_EQ(project.projectOpen, 1);
    // Close removed the earlier working copy, so reopening makes one under the same _0 name.
    EXPECT_EQ(project.workFolderName, QStringLiteral("Demo_0.tmp"));
    EXPECT_EQ(project.iniFlags.addressDisplayMode, 2);
    EXPECT_TRUE(tree.calls.contains(QStringLiteral("load Demo.xml")));
    EXPECT_EQ(propertyPane.Codes(), std::vector<int>{WindowMessage::kProjectOpened});
    EXPECT_EQ(projectPath, ProjectFile());
    EXPECT_EQ(commands.History().Entries().first(), ProjectFile());
    // "editor.ini": the folder that holds the project folder, and one zero byte.
    QByteArray expected = Path(QStringLiteral("projects")).toUtf8();
    expected.append('\0');
    EXPECT_EQ(Read(EditorIni::FilePath()), expected);
    // ReadFolder returns the path without its terminating zero byte.
    EXPECT_EQ(EditorIni::ReadFolder(), Path(QStringLiteral("projects")));
}

TEST_F(ProjectCommandsTest, OpeningNamesEachPictureFileTheProjectFolderLacks)
{
    New();
    ASSERT_EQ(project.projectOpen, 1);
    // The context supplies the folders that the imports below copy into.
    const ResourceContext context = project.GetResourceContext();
    const QString source = Path(QStringLiteral("sources/"));
    QDir().mkpath(source);
    // Writes a solid 8-bit-per-channel RGB image into the sources folder and returns its path; the
    // EXPECT reports a failed save without stopping the test.
    const auto picture = [&](const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(source + name));
        return source + name;
    };
    // Import returns the new entry's index: the two icons get 0 and 1, and the background gets 0
    // in its own table.
    ASSERT_EQ(project.iconTable.ImportIcon(picture(QStringLiteral("a.png"), 8, 8), context), 0);
    ASSERT_EQ(project.iconTable.ImportIcon(picture(QStringLiteral("b.png"), 8, 8), context), 1);
    ASSERT_EQ(project.backgroundTable.ImportBackground(picture(QStringLiteral("sky.png"), 800, 480), context), 0);
    ASSERT_EQ(project.animationTable.NewPackage(context), 0);
    // Frames are copied straight into ANI000 and named in the package's frame list; the table
    // learns of them only through that list.
    CAniPackage& package = *project.animationTable.packages.back();
    for (const QString& frame : {QStringLiteral("f0.png"), QStringLiteral("f1.png")}) {
        QFile::copy(picture(frame, 8, 8), context.animationsFolder + QStringLiteral("ANI000/") + frame);
        package.frames << frame;
    }
    project.modified = 1;
    // Save mirrors the working copy into the project folder, so the removals below hit saved files
    // that Open will read.
    ASSERT_TRUE(commands.Save());
    prompts.answers = {SaveAnswer::No};
    commands.CloseProject();

    // Files deleted by hand from the project folder (or never copied into it).
    for (const char* file : {"Resource/Icons/DI0001-b.bmp", "Resource/Background Images/DP0000-sky.bmp",
                             "Resource/Animations/ANI000/f1.png"})
        ASSERT_TRUE(QFile::remove(ProjectFolder() + u'/' + QString::fromLatin1(file))) << file;
    OutputCapture capture;
    commands.OpenProjectAt(ProjectFile());
    ASSERT_EQ(project.projectOpen, 1);
    // One warning per missing file, in the order backgrounds, icons, animation frames;
    // DI0000-a.bmp and f0.png are present and produce no line.
    EXPECT_EQ(capture.Texts(), (QStringList{"WARNING:The picture file DP0000-sky.bmp is missing",
                                            "WARNING:The picture file DI0001-b.bmp is missing",
                                            "WARNING:The picture file ANI000/f1.png is missing"}));
    // The tables keep them: nothing is taken from the project without the user.
    EXPECT_EQ(project.iconTable.pictures.Entries().size(), 2u);
    EXPECT_EQ(project.backgroundTable.pictures.Entries().size(), 1u);
    // f1.png is still listed although its file is gone.
    EXPECT_EQ(project.animationTable.packages.back()->frames.size(), 2);
}

TEST_F(ProjectCommandsTest, TheRememberedProjectOpensOnlyWithoutAnOpenProject)
{
    SavedProject();
    commands.CloseProject();
    // A path set before opening plays the project remembered from the last session.
    projectPath = ProjectFile();
    commands.OpenRememberedProject();
    ASSERT_EQ(project.projectOpen, 1);
    const QString workFolder = project.workFolderName;
    // Another request while it is open: nothing happens.
    commands.OpenRememberedProject();
    EXPECT_EQ(project.workFolderName, workFolder);
    // The project folder, the backup from the save, and the one working copy.
    EXPECT_EQ(Entries(Path(QStringLiteral("projects"))),
              (QStringList{QStringLiteral("Demo/"), QStringLiteral("Demo.bak/"), QStringLiteral("Demo_0.tmp/")}));
}

TEST_F(ProjectCommandsTest, AMissingOrDamagedProjectFileOpensNothing)
{
    SavedProject();
    commands.CloseProject();
    const QString damaged = Path(QStringLiteral("projects/Bad/Bad.qpj"));
    // A .qpj file whose text is not a project.
    Write(damaged, "not a project");
    // Neither path may create a working copy or touch anything under projects.
    for (const QString& path : {Path(QStringLiteral("projects/missing.qpj")), damaged}) {
        SCOPED_TRACE(qPrintable(path));
        const FolderState before = FolderState::Of(Path(QStringLiteral("projects")));
        commands.OpenProjectAt(path);
        EXPECT_EQ(project.projectOpen, 0);
        EXPECT_EQ(FolderState::Of(Path(QStringLiteral("projects"))), before);
    }
    // Only the missing path raises the file-does-not-exist prompt; the damaged file is reported
    // through the notifier instead.
    EXPECT_EQ(prompts.messages, QStringList{ui().strDlgFileDoesNotExist});
    EXPECT_EQ(notifier.messages.size(), 1); // the damaged file's message
}

// ---- Save ----

TEST_F(ProjectCommandsTest, SaveWithoutChangesWritesOnlyTheSavedLine)
{
    SavedProject();
    // The snapshot shows that a save with nothing modified writes no project file and no backup.
    const FolderState before = FolderState::Of(ProjectFolder());
    OutputCapture capture;
    EXPECT_TRUE(commands.Save());
    EXPECT_EQ(capture.Texts(), QStringList{kSaved});
    EXPECT_EQ(FolderState::Of(ProjectFolder()), before);
}

TEST_F(ProjectCommandsTest, SaveWritesTheFilesThenBacksUpThenMirrors)
{
    SavedProject();
    EXPECT_EQ(projectPath, ProjectFile());
    // The file from the first save; after the second save the backup must hold exactly these
    // bytes.
    const QByteArray firstFile = Read(ProjectFile());
    // The width is stored in the .qpj, so the old and new files differ.
    project.screenWidth = 480; // an edit that changes the project file
    project.modified = 1;
    // Empties the main frame's recorder so only this save's message is checked.
    mainFrame.Codes();
    mainFrame.seen.clear();
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(project.modified, 0);
    // The backup holds the project folder as it was before this save, the project folder the
    // working copy's new file.
    EXPECT_EQ(Read(Path(QStringLiteral("projects/Demo.bak/Demo.qpj"))), firstFile);
    EXPECT_EQ(Read(ProjectFile()), Read(WorkFolder() + QStringLiteral("Demo.qpj")));
    EXPECT_NE(Read(ProjectFile()), firstFile);
    // One kSaved message to the main frame per successful save.
    EXPECT_EQ(mainFrame.Codes(), std::vector<int>{WindowMessage::kSaved});

    OutputCapture capture;
    // ProjectSaved prints its success line only while a project is open; after Close the second
    // call adds nothing, so the count stays 1.
    commands.ProjectSaved();
    EXPECT_EQ(capture.Texts(), QStringList{QStringLiteral("SUCCESS:Save succeed")});
    commands.CloseProject();
    commands.ProjectSaved();
    EXPECT_EQ(capture.Texts().size(), 1);
}

TEST_F(ProjectCommandsTest, SaveBesideAnotherWorkingCopyBecomesSaveAs)
{
    // Both Demo_1.tmp and Demo_temp count as another editor's working copy next to this project's.
    for (const QString& sibling : {QStringLiteral("Demo_1.tmp"), QStringLiteral("Demo_temp")}) {
        SCOPED_TRACE(qPrintable(sibling));
        SavedProject();
        // Another running editor's working copy.
        const auto otherEditor = HoldWorkingCopy(Path(QStringLiteral("projects/") + sibling));
        const int dialogs = prompts.saveDialogs;
        project.modified = 1;
        // Beside another working copy, Save becomes Save As. No path is prepared, so the dialog is
        // cancelled, Save returns false and the project stays modified.
        EXPECT_FALSE(commands.Save()); // the save dialog is cancelled
        EXPECT_EQ(prompts.saveDialogs, dialogs + 1);
        EXPECT_EQ(project.modified, 1);
        // The sibling is removed and the project closed without saving so the next iteration
        // starts from a fresh saved project.
        QDir(Path(QStringLiteral("projects/") + sibling)).removeRecursively();
        prompts.answers = {SaveAnswer::No};
        commands.CloseProject();
    }
}

TEST_F(ProjectCommandsTest, AProjectFileThatCannotBeWrittenSavesNothing)
{
    SavedProject();
    const FolderState before = FolderState::Of(ProjectFolder());
    QFile::remove(WorkFolder() + QStringLiteral("Demo.qpj"));
    // A folder at the file's path makes writing Demo.qpj fail.
    QDir().mkpath(WorkFolder() + QStringLiteral("Demo.qpj")); // a folder where the file goes
    project.modified = 1;
    OutputCapture capture;
    EXPECT_FALSE(commands.Save());
    // The failure names the project file, and no success line follows.
    EXPECT_TRUE(capture.Texts().contains(uiFormat(ui().strCheckProjectFileNotWritten, "Demo.qpj")));
    EXPECT_FALSE(capture.Texts().contains(QStringLiteral("SUCCESS:Save succeed")));
    EXPECT_EQ(project.modified, 1);
    // After a failed write there is neither a backup nor a mirror: the project folder is
    // unchanged.
    EXPECT_EQ(FolderState::Of(ProjectFolder()), before);
}

TEST_F(ProjectCommandsTest, AFailedMirrorKeepsTheProjectModified)
{
    SavedProject();
    // The project folder holds a folder where the mirror must copy the project file.
    QFile::remove(ProjectFile());
    // The write into the working copy succeeds; the mirror fails because a folder occupies the
    // path of the project file.
    QDir().mkpath(ProjectFile());
    project.modified = 1;
    mainFrame.Codes();
    mainFrame.seen.clear();
    OutputCapture capture;
    EXPECT_FALSE(commands.Save());
    EXPECT_EQ(project.modified, 1);
    EXPECT_TRUE(capture.Texts().contains(uiFormat(ui().strCheckSaveFailed, 1)));
    // The main frame gets no saved message after a failed mirror.
    EXPECT_TRUE(mainFrame.Codes().empty()); // no "saved" message
}

TEST_F(ProjectCommandsTest, SaveWithTheWorkingCopyGoneIsRefused)
{
    SavedProject();
    const FolderState before = FolderState::Of(ProjectFolder());
    // The working copy is deleted from outside the editor.
    QDir(WorkFolder()).removeRecursively();
    project.modified = 1;
    OutputCapture capture;
    EXPECT_FALSE(commands.Save());
    // StartBackgroundSave still returns true, but it reports the missing working copy and leaves
    // no save running.
    EXPECT_TRUE(commands.StartBackgroundSave());
    EXPECT_FALSE(commands.IsBackgroundSaveRunning());
    // Save and StartBackgroundSave each print the missing-working-copy line once.
    EXPECT_EQ(capture.Texts(), (QStringList{ui().strCheckWorkingCopyMissing, ui().strCheckWorkingCopyMissing}));
    EXPECT_EQ(FolderState::Of(ProjectFolder()), before);
    // Neither call recreates the working copy.
    EXPECT_FALSE(Exists(WorkFolder()));
}

// ---- close and exit ----

TEST_F(ProjectCommandsTest, CloseAfterTheWorkingCopyWasDeletedAsksNothing)
{
    SavedProject();
    project.modified = 1;
    const FolderState before = FolderState::Of(ProjectFolder());
    // With the working copy gone there is nothing to save, so Close does not ask, though the
    // project is modified.
    QDir(WorkFolder()).removeRecursively();
    commands.CloseProject();
    EXPECT_EQ(prompts.asked, 0);
    EXPECT_EQ(prompts.welcomes, 1);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_EQ(FolderState::Of(ProjectFolder()), before);
    EXPECT_EQ(commands.History().Entries(), QStringList{ProjectFile()});
}

TEST_F(ProjectCommandsTest, CloseAnsweredYesSavesAndClosesNoLosesTheChangesCancelKeepsAll)
{
    // For each answer: whether the project stays open, and whether the 480 width reaches the
    // project file.
    struct Case {
        SaveAnswer answer;
        bool open;
        bool saved;
    };
    for (const Case& c : {Case{SaveAnswer::Yes, false, true}, Case{SaveAnswer::No, false, false},
                          Case{SaveAnswer::Cancel, true, false}}) {
        SCOPED_TRACE(int(c.answer));
        SavedProject();
        // Reset so that only this Close's welcome is counted.
        prompts.welcomes = 0;
        project.screenWidth = 480;
        project.modified = 1;
        // An open page window lets the test see whether Close closes it.
        openPages.open = QStringList{QStringLiteral("PG0000")};
        openPages.closed.clear();
        prompts.answers = {c.answer};
        commands.CloseProject();
        EXPECT_EQ(project.projectOpen, c.open ? 1 : 0);
        EXPECT_EQ(openPages.closed.isEmpty(), c.open);
        EXPECT_EQ(prompts.welcomes, c.open ? 0 : 1);
        EXPECT_EQ(Exists(Path(QStringLiteral("projects/Demo_0.tmp"))), c.open);
        // Reading the project back shows what reached the project folder: 480 only after Yes.
        // After Cancel the project is still open here, and the width read is 800 because nothing
        // was saved.
        commands.OpenProjectAt(ProjectFile());
        EXPECT_EQ(project.screenWidth, c.saved ? 480 : 800);
        // The project is closed without a question and projects emptied, so each case begins from
        // a new saved project.
        prompts.answers = {SaveAnswer::No};
        project.modified = 0;
        commands.CloseProject();
        QDir(Path(QStringLiteral("projects"))).removeRecursively();
        QDir().mkpath(Path(QStringLiteral("projects")));
    }
}

TEST_F(ProjectCommandsTest, CloseWithSaveStopsWhenThePagesOrTheFilesCannotBeSaved)
{
    // Fault 0 makes the page save fail; fault 1 puts a folder where the project file is written.
    for (int fault = 0; fault < 2; ++fault) {
        SCOPED_TRACE(fault);
        SavedProject();
        prompts.welcomes = 0;
        openPages.open = QStringList{QStringLiteral("PG0000")};
        openPages.closed.clear();
        if (fault == 0) {
            openPages.failing = QStringList{QStringLiteral("PG0000")};
        } else {
            QFile::remove(WorkFolder() + QStringLiteral("Demo.qpj"));
            QDir().mkpath(WorkFolder() + QStringLiteral("Demo.qpj"));
        }
        project.modified = 1;
        OutputCapture capture;
        prompts.answers = {SaveAnswer::Yes};
        commands.CloseProject();
        // Close stops before taking anything down: the project is open, the working copy kept, no
        // page closed, no welcome, and the not-closed line is printed.
        EXPECT_EQ(project.projectOpen, 1);
        EXPECT_TRUE(Exists(WorkFolder()));
        EXPECT_TRUE(openPages.closed.isEmpty()); // the page keeps its window
        EXPECT_EQ(prompts.welcomes, 0);
        EXPECT_TRUE(capture.Texts().contains(ui().strCheckProjectNotClosed));
        // Exit with Yes stops the same way and keeps the window.
        prompts.answers = {SaveAnswer::Yes};
        // false means the exit must not go on.
        EXPECT_FALSE(commands.CloseForExit());
        EXPECT_EQ(project.projectOpen, 1);

        // The fault is removed so that the close below and the next iteration run normally.
        openPages.failing.clear();
        QDir(WorkFolder() + QStringLiteral("Demo.qpj")).removeRecursively();
        prompts.answers = {SaveAnswer::No};
        commands.CloseProject();
        QDir(Path(QStringLiteral("projects"))).removeRecursively();
        QDir().mkpath(Path(QStringLiteral("projects")));
    }
}

TEST_F(ProjectCommandsTest, ExitCancelledWritesNothingAndKeepsTheProject)
{
    SavedProject();
    project.modified = 1;
    // Both folders are snapshotted: Cancel must write to neither.
    const FolderState projectBefore = FolderState::Of(ProjectFolder());
    const FolderState workBefore = FolderState::Of(WorkFolder());
    prompts.answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(commands.CloseForExit());
    EXPECT_EQ(project.projectOpen, 1);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(FolderState::Of(ProjectFolder()), projectBefore);
    EXPECT_EQ(FolderState::Of(WorkFolder()), workBefore);
    // Without a working copy Exit asks nothing.
    QDir(WorkFolder()).removeRecursively();
    // asked stays 1 from the Cancel question: without a working copy Exit asks nothing more and
    // returns true.
    EXPECT_TRUE(commands.CloseForExit());
    EXPECT_EQ(prompts.asked, 1);
}

// ---- Save As ----

TEST_F(ProjectCommandsTest, SaveAsCopiesTheWorkingCopyWithoutOutputAndReopensThere)
{
    SavedProject();
    // The file under Output must not be copied; the page file must be.
    Write(WorkFolder() + QStringLiteral("Output/QPNL/built.bin"), "out");
    Write(WorkFolder() + QStringLiteral("Resource/Pages/PG0000"), "page");
    project.modified = 1;
    // The project folder that Save As starts from; the pending changes must not be written there.
    const FolderState opened = FolderState::Of(ProjectFolder());
    const QString folderF = Path(QStringLiteral("F"));
    QDir().mkpath(folderF);
    // The last part of the target names the new project, so its files become Copy.qpj and Copy.xml
    // and no Demo.qpj is carried over.
    prompts.saveAsPath = folderF + QStringLiteral("/Copy");
    OutputCapture capture;
    ASSERT_TRUE(commands.SaveAs());
    EXPECT_TRUE(capture.Texts().contains(QStringLiteral("SUCCESS:Save succeed")));
    EXPECT_TRUE(Exists(folderF + QStringLiteral("/Copy/Copy.qpj")));
    EXPECT_TRUE(Exists(folderF + QStringLiteral("/Copy/Copy.xml")));
    EXPECT_FALSE(Exists(folderF + QStringLiteral("/Copy/Demo.qpj")));
    EXPECT_FALSE(Exists(folderF + QStringLiteral("/Copy/Output")));
    EXPECT_EQ(Read(folderF + QStringLiteral("/Copy/Resource/Pages/PG0000")), QByteArray("page"));
    // Reopened from the new folder; the folder it was opened from is as it was.
    EXPECT_EQ(project.projectOpen, 1);
    EXPECT_EQ(project.projectName, QStringLiteral("Copy"));
    // The project is reopened with a Copy_0.tmp working copy, and Demo_0.tmp is removed.
    EXPECT_EQ(project.workFolderName, QStringLiteral("Copy_0.tmp"));
    EXPECT_EQ(projectPath, folderF + QStringLiteral("/Copy/Copy.qpj"));
    EXPECT_EQ(FolderState::Of(ProjectFolder()), opened);
    EXPECT_FALSE(Exists(Path(QStringLiteral("projects/Demo_0.tmp"))));
    // The new project heads the history, with the old one second.
    EXPECT_EQ(commands.History().Entries().mid(0, 2), (QStringList{projectPath, ProjectFile()}));
}

TEST_F(ProjectCommandsTest, SaveAsThatCannotCopyOrAimsAtItselfKeepsTheProjectOpen)
{
    SavedProject();
    // A file at F/Taken blocks making a folder there.
    Write(Path(QStringLiteral("F/Taken")), "a file where the folder should go");
    struct Case {
        QString target;
        QString message; // empty: an ERROR line instead
    };
    // Three targets: a path already held by a file, the working copy written without its trailing
    // slash, and a folder inside it. The last two are refused with a prompt before anything is
    // copied; the first fails during the copy.
    const Case cases[] = {
        {Path(QStringLiteral("F/Taken")), QString()},
        {WithoutSlash(WorkFolder()), ui().strCheckSaveAsIntoWorkingCopy},
        {WorkFolder() + QStringLiteral("Inner"), ui().strCheckSaveAsIntoWorkingCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.target));
        const FolderState work = FolderState::Of(WorkFolder());
        prompts.messages.clear();
        prompts.saveAsPath = c.target;
        project.modified = 1;
        OutputCapture capture;
        EXPECT_FALSE(commands.SaveAs());
        EXPECT_EQ(project.projectOpen, 1);
        EXPECT_TRUE(Exists(WorkFolder()));
        EXPECT_FALSE(capture.Texts().contains(QStringLiteral("SUCCESS:Save succeed")));
        if (c.message.isEmpty()) {
            // The copy failure is logged with the target path in UTF-8.
            EXPECT_TRUE(capture.Texts().contains(uiFormat(ui().strCheckSaveAsNotCopied, qUtf8Printable(c.target))));
        } else {
            EXPECT_EQ(prompts.messages, QStringList{c.message});
            // A refused target writes nothing: the working copy is unchanged and Inner is never
            // created.
            EXPECT_EQ(FolderState::Of(WorkFolder()), work); // nothing written
            EXPECT_FALSE(Exists(WorkFolder() + QStringLiteral("Inner")));
        }
        // The file that blocked the copy is never replaced.
        EXPECT_EQ(Read(Path(QStringLiteral("F/Taken"))), QByteArray("a file where the folder should go"));
    }
}

// ---- the project files ----

TEST_F(ProjectCommandsTest, ARenameLeavesOnlyTheNewNamesFiles)
{
    New(QStringLiteral("A"));
    const QString work = WorkFolder();
    ASSERT_TRUE(Exists(work + QStringLiteral("A.qpj")));
    // From A to B: WriteProjectFiles writes the B files and then removes the A files.
    project.formerProjectName = QStringLiteral("A");
    project.projectName = QStringLiteral("B");
    EXPECT_TRUE(commands.WriteProjectFiles());
    for (const QString& file : {QStringLiteral("A.qpj"), QStringLiteral("A.xml")})
        EXPECT_FALSE(Exists(work + file)) << file.toStdString();
    EXPECT_TRUE(Exists(work + QStringLiteral("B.qpj")));
    EXPECT_TRUE(Exists(work + QStringLiteral("B.xml")));

    // C.xml is not written: B.xml stays; C.qpj is, so B.qpj goes.
    project.formerProjectName = QStringLiteral("B");
    project.projectName = QStringLiteral("C");
    // The tree fails to save C.xml, so WriteProjectFiles returns false.
    tree.failSave = true;
    EXPECT_FALSE(commands.WriteProjectFiles());
    // Each old file goes only when its new counterpart exists: C.qpj was written, so B.qpj is
    // removed, while B.xml is kept because C.xml is missing.
    EXPECT_TRUE(Exists(work + QStringLiteral("B.xml")));
    EXPECT_FALSE(Exists(work + QStringLiteral("B.qpj")));
    EXPECT_TRUE(Exists(work + QStringLiteral("C.qpj")));
}

TEST_F(ProjectCommandsTest, ARenameToTheSameFileDeletesNothing)
{
    // Names that differ only in letter case are one file on vfat and exFAT; links to the new
    // files stand in for that here.
    New(QStringLiteral("Demo"));
    const QString work = WorkFolder();
    // The former name differs only in letter case.
    project.formerProjectName = QStringLiteral("demo");
    // The demo files do not exist yet, so this first write only puts the Demo files in place.
    ASSERT_TRUE(commands.WriteProjectFiles());
    // Links by name follow the files the writer puts in place.
    for (const QString& suffix : {QStringLiteral(".qpj"), QStringLiteral(".xml")})
        ASSERT_TRUE(QFile::link(QStringLiteral("Demo") + suffix, work + QStringLiteral("demo") + suffix));
    // Now demo.qpj and demo.xml lead to the new files, so removing the former name's files would
    // remove those too. The writer must see that they are the same files and remove nothing.
    EXPECT_TRUE(commands.WriteProjectFiles());
    for (const QString& name : {QStringLiteral("Demo.qpj"), QStringLiteral("Demo.xml")})
        EXPECT_TRUE(Exists(work + name)) << name.toStdString();
    for (const QString& name : {QStringLiteral("demo.qpj"), QStringLiteral("demo.xml")})
        EXPECT_TRUE(QFileInfo(work + name).isSymLink()) << name.toStdString();
}

TEST_F(ProjectCommandsTest, TheWelcomeRequestsRunOpenAndNew)
{
    // The dialog answer: name Demo in the projects folder at 480 by 272.
    prompts.choice = NewProjectChoice{QStringLiteral("Demo"), Path(QStringLiteral("projects")), 480, 272};
    commands.WelcomeCommand(ProjectCommands::kWelcomeNew);
    EXPECT_EQ(project.projectOpen, 1);
    EXPECT_EQ(project.screenWidth, 480);
    // An unknown code does nothing, so no dialog opens.
    commands.WelcomeCommand(1234);
    EXPECT_EQ(prompts.openDialogs, 0);
    // Cleared so that Open goes straight to its file dialog without asking.
    project.modified = 0;
    commands.WelcomeCommand(ProjectCommands::kWelcomeOpen);
    EXPECT_EQ(prompts.openDialogs, 1);
}

} // namespace
