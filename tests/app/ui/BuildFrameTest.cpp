// The build on the real main window: the save prompt, F7 with its lines and status phases, the
// busy flag greying Build and Download and refusing a second build, and the output folder shown.
#include "RealEditorFixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ProjectCommands.h"
#include "app/ui/Application.h"
#include "app/ui/DlgCompileSaveTips.h"
#include "app/ui/FrameBuild.h"
#include "app/ui/FrameProjectCommands.h"
#include "app/ui/OutputWnd.h"
#include "common/OutputLog.h"
#include "compiler/ProjectBuildServices.h"
#include "project/ResourceContext.h"

namespace {

// Sends a press and then a release of key, with no modifier, synchronously through sendEvent. The
// frame's shortcut handling has therefore run before the call returns.
void PressKey(QWidget* target, int key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Answers the dialog once it runs: ticks "Remember Choice" when asked, then clicks the button.
void AnswerWhenShown(bool yes, bool remember)
{
    // The 0 ms single shot only runs once an event loop turns, which here is the modal loop
    // started by Ask, so this must be called just before Ask. A failing ASSERT inside only returns
    // from the lambda.
    QTimer::singleShot(0, [yes, remember] {
        auto* dialog = qobject_cast<CDlgCompileSaveTips*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (remember)
            QTest::mouseClick(dialog->RememberBox(), Qt::LeftButton, {}, QPoint(5, 5));
        // The answer button is clicked last because it ends Ask; the remember box must be ticked
        // while the dialog is still open.
        QTest::mouseClick(yes ? dialog->YesButton() : dialog->NoButton(), Qt::LeftButton);
    });
}

} // namespace

// Checks the dialog's texts in both languages, then every combination of answer and remember, then
// the close box.
TEST(BuildPrompt, TextsInBothLanguagesAndAnswers)
{
    const struct {
        int language;
        const char *caption, *question, *yes, *no, *remember;
    } texts[] = {
        {kLanguageEnglish, "Save Project", "Do you want to save the project before compiling ?", "Yes", "No",
         "Remember Choice"},
        {kLanguageChinese, "保存工程", "您想在编译之前保存工程吗？", "是", "否", "记住选择"},
    };
    for (const auto& t : texts) {
        // FillAll switches the UI strings, and the dialog built after it reads them in that
        // language.
        CMultilingual::FillAll(t.language);
        CDlgCompileSaveTips dialog;
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(t.caption));
        EXPECT_EQ(dialog.Question()->text(), QString::fromUtf8(t.question));
        EXPECT_EQ(dialog.YesButton()->text(), QString::fromUtf8(t.yes));
        EXPECT_EQ(dialog.NoButton()->text(), QString::fromUtf8(t.no));
        EXPECT_EQ(dialog.RememberBox()->text(), QString::fromUtf8(t.remember));
    }
    // The answers run in English. The four pairs cover each combination of yes and remember.
    CMultilingual::FillAll(kLanguageEnglish);
    const struct {
        bool yes, remember;
    } clicks[] = {{true, true}, {false, true}, {false, false}, {true, false}};
    for (const auto& c : clicks) {
        CDlgCompileSaveTips dialog;
        AnswerWhenShown(c.yes, c.remember);
        const BuildSavePrompt::Reply reply = dialog.Ask();
        EXPECT_EQ(reply.answer, c.yes ? BuildSavePrompt::Answer::Yes : BuildSavePrompt::Answer::No);
        EXPECT_EQ(reply.remember, c.remember);
    }
    CDlgCompileSaveTips closed;
    // reject is what the close box does, so Ask must report Closed, not No.
    QTimer::singleShot(0, &closed, &QDialog::reject); // the close box
    EXPECT_EQ(closed.Ask().answer, BuildSavePrompt::Answer::Closed);
    // Chinese is restored at the end so the next test starts in the same language.
    CMultilingual::FillAll(kLanguageChinese);
}

TEST(BuildFrame, F7BuildsWithLinesPhasesAndTheBusyFlag)
{
    TempUserFolders folders;
    FakePrompts prompts;
    CKDSPDemoApp app;
    app.SetPrompts(&prompts);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor")}));
    CMainFrame* frame = app.MainFrame();
    frame->Action(Command::kLanguageEnglish)->trigger();
    QDir().mkpath(folders.root + QStringLiteral("projects"));
    // The prompt's choice makes New Project create "Demo", 800x480, under the projects folder
    // without showing a dialog.
    prompts.choice = NewProjectChoice{QStringLiteral("Demo"), folders.root + QStringLiteral("projects"), 800, 480};
    frame->Action(Command::kNewProject)->trigger();
    ASSERT_EQ(app.project.projectOpen, 1);

    QList<QUrl> opened;
    // The opener records URLs instead of opening them on the desktop, so the folder shown after
    // the build can be checked.
    frame->SetDesktopOpener([&](const QUrl& url) { opened << url; });
    // saveBeforeCompile 0 skips the save prompt. openOutputFolder 1 makes a finished build open
    // the Output folder.
    frame->Settings().saveBeforeCompile = 0;
    frame->Settings().openOutputFolder = 1;
    frame->OutputPane()->Clear();

    PressKey(frame, Qt::Key_F7);
    // The build runs in the background, so the frame is busy right after F7.
    EXPECT_TRUE(frame->IsBusy());
    // Action enabling only changes through UpdateCommandStates, so it is refreshed before it is
    // checked.
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(Command::kBuild)->isEnabled());
    EXPECT_FALSE(frame->Action(Command::kDownload)->isEnabled());
    // A second build while busy, by key or menu, starts nothing.
    PressKey(frame, Qt::Key_F9);
    frame->Action(Command::kCompile)->trigger();

    // Wait blocks until the background build ends. The busy flag is cleared later through the
    // event loop, hence QTRY_VERIFY.
    app.ProjectCommandsOfFrame()->Build().Wait();
    QTRY_VERIFY(!frame->IsBusy());
    const QStringList lines = frame->OutputPane()->Log().Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("> Compiling..."));
    EXPECT_EQ(lines.last(), QStringLiteral("> SUCCESS:Compile Done"));
    // A single "Compiling..." line shows that neither F9 nor the Compile action started a second
    // build.
    EXPECT_EQ(lines.count(QStringLiteral("> Compiling...")), 1);
    EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Compile Done"));
    // Exactly one URL is opened: the project's Output folder.
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(app.project.GetWorkPath() + QStringLiteral("Output/"))}));
    EXPECT_EQ(app.project.buildRunning, 0);
    // Config.QVL in the module output folder shows that the build wrote its output.
    EXPECT_TRUE(QFileInfo::exists(app.project.GetModuleOutputPath() + QStringLiteral("Config.QVL")));
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Action(Command::kBuild)->isEnabled());
    CMultilingual::FillAll(kLanguageChinese);
}

namespace {

// The project's services with the picture step held until the test lets it go.
class HeldServices : public ProjectBuildServices {
public:
    // The services hold a reference to the test's release flag, so the flag must outlive the
    // build.
    HeldServices(CProjectManager& project, CFolderMirror& mirror, const CFontLibrary& fonts, std::atomic<bool>& release)
        : ProjectBuildServices(project, mirror, fonts), m_release(release)
    {
    }
    int CompilePictures(int workers) override
    {
        // Waits up to 1000 sleeps of 10 ms, about ten seconds, for release and then compiles
        // anyway, so a test that never releases cannot hang the build forever.
        for (int i = 0; i < 1000 && !m_release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ProjectBuildServices::CompilePictures(workers);
    }

private:
    std::atomic<bool>& m_release;
};

// Each test gets a new project, a desktop opener that does nothing and no save before compiling.
class BuildFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        frame->SetDesktopOpener([](const QUrl&) {});
        frame->Settings().saveBeforeCompile = 0;
    }

    CFrameBuild& Build() { return app.ProjectCommandsOfFrame()->Build(); }
};

} // namespace

TEST_F(BuildFrameTest, TheWindowPaintsAndShowsLinesButTakesNoInputWhileBuilding)
{
    std::atomic<bool> release{false};
    // The maker runs when a build starts, so this build's picture step waits on release.
    Build().SetServicesMaker([&] {
        return std::make_unique<HeldServices>(app.project, app.folderMirror, app.fontLibrary, release);
    });
    frame->OutputPane()->Clear();
    PressKey(frame, Qt::Key_F7);
    // buildRunning is already 1 when PressKey returns, while the picture step is held.
    ASSERT_EQ(app.project.buildRunning, 1);

    // A 5 ms timer counts ticks during the held build. More than three ticks in 60 ms shows the
    // main event loop keeps running while the build works.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    QTRY_COMPARE(frame->StatusPane(0)->text(), QStringLiteral("Compiling..."));
    QTest::qWait(60);
    EXPECT_GT(ticks, 3);
    EXPECT_TRUE(frame->OutputPane()->Log().Lines().contains(QStringLiteral("> Compiling...")));

    // Keys, clicks and the close box do nothing meanwhile.
    const QString projectName = app.project.projectName;
    // Ctrl+N and the close box are ignored while busy: the window stays visible and the same
    // project stays open.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app.project.projectOpen, 1);
    EXPECT_EQ(app.project.projectName, projectName);

    // Releasing the picture step lets the build finish normally with its success line.
    release = true;
    Build().Wait();
    QTRY_VERIFY(!frame->IsBusy());
    EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Compile Done"));
    const QStringList lines = frame->OutputPane()->Log().Lines();
    EXPECT_EQ(lines.first(), QStringLiteral("> Compiling..."));
    EXPECT_EQ(lines.last(), QStringLiteral("> SUCCESS:Compile Done"));
}

TEST_F(BuildFrameTest, F7DuringABackgroundSaveWaitsForItAndThenBuilds)
{
    std::atomic<bool> holdSave{true};
    std::atomic<bool> saveHeld{false};
    ProjectCommands& commands = app.ProjectCommandsOfFrame()->Commands();
    // The hook runs on the background save before it mirrors. It reports that it is held and then
    // spins until holdSave goes false.
    commands.SetBeforeBackgroundMirror([&] {
        saveHeld = true;
        while (holdSave)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // This starts true so the check fails if the maker is never called.
    bool saveRunningAtBuild = true;
    Build().SetServicesMaker([&] {
        // Records whether the save was still running when the build made its services. False means
        // F7 waited for the save to end.
        saveRunningAtBuild = commands.IsBackgroundSaveRunning();
        return std::make_unique<ProjectBuildServices>(app.project, app.folderMirror, app.fontLibrary);
    });
    ASSERT_TRUE(commands.StartBackgroundSave());
    QTRY_VERIFY(saveHeld);
    // The save is freed from another thread 100 ms later, so F7 arrives while the save is still
    // held.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holdSave = false;
    });
    PressKey(frame, Qt::Key_F7);
    // The releaser is joined before the flag is checked, so holdSave has been cleared by then.
    releaser.join();
    EXPECT_FALSE(saveRunningAtBuild);
    Build().Wait();
    QTRY_VERIFY(!frame->IsBusy());
    EXPECT_EQ(frame->OutputPane()->Log().Lines().last(), QStringLiteral("> SUCCESS:Compile Done"));
}

namespace {

// The project's services with a backup that fails as on a full disk, and a count of the mirrors.
class FailingBackupServices : public ProjectBuildServices {
public:
    FailingBackupServices(CProjectManager& project, CFolderMirror& mirror, const CFontLibrary& fonts, int& mirrors)
        : ProjectBuildServices(project, mirror, fonts), m_mirrors(mirrors)
    {
    }
    // Writes the backup-failure line with a count of 3 and reports failure, so the save stops at
    // the backup.
    bool BackupAll() override
    {
        WriteOutputLine(uiFormat(ui().strCheckBackupFailed, 3));
        return false;
    }
    // Counts mirrors before mirroring as usual. The save-failure test expects no mirror at all.
    bool MirrorAll() override
    {
        ++m_mirrors;
        return ProjectBuildServices::MirrorAll();
    }

private:
    int& m_mirrors;
};

} // namespace

TEST_F(BuildFrameTest, F7WhoseSaveFailsStopsTheSaveAndDoesNotBuild)
{
    // An earlier build left "Compile Done" in the status bar.
    PressKey(frame, Qt::Key_F7);
    // This first build runs without a save, so the status bar reads "Compile Done" before each
    // failing case.
    Build().Wait();
    QTRY_VERIFY(!frame->IsBusy());
    ASSERT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Compile Done"));

    // With both settings on, F7 saves without asking before it builds, so a broken save must keep
    // the build from starting.
    frame->Settings().saveBeforeCompile = 1;
    frame->Settings().saveWithoutAsking = 1;
    int mirrors = 0;
    const QString projectFile = app.project.GetWorkPath() + QStringLiteral("Demo.qpj");
    const struct {
        const char* name;
        int language;
        std::function<void()> breakSave;
        QString failure;
        const char* notSaved;
        const char* notStarted;
        const char* status;
    } cases[] = {
        {"the project file cannot be written", kLanguageEnglish,
         [&] {
             QFile::remove(projectFile);
             // The file is removed and a folder is made at its path, so writing the project file
             // fails.
             QDir().mkpath(projectFile); // a folder where the file goes
         },
         QStringLiteral("ERROR:Can not write the project file Demo.qpj"),
         "ERROR:The project was not saved; its changes are still open in the editor",
         "ERROR:Compile not started: the project could not be saved", "Compile Failed"},
        {"the backup fails", kLanguageEnglish,
         [&] {
             // The second case removes that folder so the file can be written again. It then swaps
             // in services whose backup fails.
             QDir(projectFile).removeRecursively();
             Build().SetServicesMaker([&] {
                 return std::make_unique<FailingBackupServices>(app.project, app.folderMirror, app.fontLibrary, mirrors);
             });
         },
         QStringLiteral("ERROR:Backup failed! 3 files could not be copied or deleted"),
         "ERROR:The project was not saved; its changes are still open in the editor",
         "ERROR:Compile not started: the project could not be saved", "Compile Failed"},
        {"the backup fails, in Chinese", kLanguageChinese, [] {},
         QStringLiteral("错误:备份失败!3个文件无法复制或删除"), "错误:工程未保存，其修改仍在编辑器中打开",
         "错误:编译未开始: 工程无法保存", "编译失败"},
    };
    // The Chinese case has no breakSave of its own; the failing services set by the case before
    // stay in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Action(c.language == kLanguageChinese ? Command::kLanguageChinese : Command::kLanguageEnglish)->trigger();
        c.breakSave();
        // modified is set every time so there is something to save. It is still 1 afterwards,
        // showing the changes were not dropped.
        app.project.modified = 1;
        frame->OutputPane()->Clear();
        PressKey(frame, Qt::Key_F7);
        Build().Wait();
        QTRY_VERIFY(!frame->IsBusy());
        const QStringList lines = frame->OutputPane()->Log().Lines();
        // The log must end with three lines in this order: the cause, the not-saved line and the
        // not-started line.
        EXPECT_EQ(lines.mid(lines.size() - 3),
                  QStringList({QStringLiteral("> ") + c.failure, QStringLiteral("> ") + QString::fromUtf8(c.notSaved),
                               QStringLiteral("> ") + QString::fromUtf8(c.notStarted)}));
        EXPECT_EQ(frame->StatusPane(0)->text(), QString::fromUtf8(c.status));
        // mirrors stays 0 across all cases, because each save stops before mirroring.
        EXPECT_EQ(mirrors, 0);
        EXPECT_EQ(app.project.buildRunning, 0);
        EXPECT_EQ(app.project.modified, 1);
        // No compiling line in the current language shows the build never began.
        EXPECT_FALSE(lines.contains(QStringLiteral("> ") + ui().strOutCompiling));
    }
    frame->Action(Command::kLanguageEnglish)->trigger();
}

TEST_F(BuildFrameTest, ABuildWithAMissingPictureEndsWithoutSuccessAndTheStatusSaysItFailed)
{
    const ResourceContext context = app.project.GetResourceContext();
    QImage icon(8, 8, QImage::Format_RGB32);
    icon.fill(Qt::red);
    const QString source = folders.root + QStringLiteral("a.png");
    ASSERT_TRUE(icon.save(source));
    // The first imported icon gets index 0, and its file DI0000-a.bmp is deleted. The table then
    // names a picture whose file is missing.
    ASSERT_EQ(app.project.iconTable.ImportIcon(source, context), 0);
    ASSERT_TRUE(QFile::remove(context.iconsFolder + QStringLiteral("DI0000-a.bmp")));

    const struct {
        int language;
        const char *missing, *failed, *status;
    } cases[] = {
        {kLanguageEnglish, "ERROR:The picture file DI0000-a.bmp is missing and is not compiled",
         "ERROR:Compile failed: pictures", "Compile Failed"},
        {kLanguageChinese, "错误:图片文件 DI0000-a.bmp 丢失，未编译", "错误:编译失败: pictures", "编译失败"},
    };
    for (const auto& c : cases) {
        frame->Action(c.language == kLanguageChinese ? Command::kLanguageChinese : Command::kLanguageEnglish)->trigger();
        frame->OutputPane()->Clear();
        PressKey(frame, Qt::Key_F7);
        Build().Wait();
        QTRY_VERIFY(!frame->IsBusy());
        const QStringList lines = frame->OutputPane()->Log().Lines();
        EXPECT_TRUE(lines.contains(QStringLiteral("> ") + QString::fromUtf8(c.missing))) << c.status;
        EXPECT_TRUE(lines.contains(QStringLiteral("> ") + QString::fromUtf8(c.failed))) << c.status;
        EXPECT_FALSE(lines.contains(QStringLiteral("> SUCCESS:Compile Done"))) << c.status;
        EXPECT_FALSE(lines.contains(QStringLiteral("> 成功:编译完成"))) << c.status;
        EXPECT_EQ(frame->StatusPane(0)->text(), QString::fromUtf8(c.status));
        // The missing picture produces no DI0000.bin in the module output.
        EXPECT_FALSE(QFileInfo::exists(app.project.GetModuleOutputPath() + QStringLiteral("DI0000.bin")));
    }
    frame->Action(Command::kLanguageEnglish)->trigger();
}
