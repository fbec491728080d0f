// The project commands on the real main window: their enabling, a new project in the tree, and
// the question when the window closes.
#include "FrameFixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/FrameEventFilter.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/OutputWnd.h"
#include "platform/WindowMessages.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "support/TestProjects.h"

namespace {

constexpr int kProjectCommands[] = {
    Command::kSave,           Command::kToolSave,           Command::kSaveAs,      Command::kCloseProject,
    Command::kProjectSetting, Command::kToolProjectSetting, Command::kFontSetting, Command::kToolFontSetting,
};

class ProjectCommandsFrameTest : public ::testing::Test {
protected:
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // Starts the editor; a named file that does not exist starts it without the welcome dialog.
    void Start(CKDSPDemoApp& app, IUserPrompts* prompts)
    {
        app.SetPrompts(prompts);
        QStringList arguments{QStringLiteral("qvl-editor")};
        if (!prompts)
            arguments << folders.root + QStringLiteral("none.qpj");
        ASSERT_TRUE(app.InitInstance(arguments));
        app.MainFrame()->Action(Command::kLanguageEnglish)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    }

    // The DGUS import chord: T with both Control keys.
    static void ImportChord(QWidget* target)
    {
        for (quint32 symbol : {CFrameEventFilter::kLeftControlSymbol, CFrameEventFilter::kRightControlSymbol}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 0, symbol, 0);
            QApplication::sendEvent(target, &press);
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_T, Qt::ControlModifier);
            QApplication::sendEvent(target, &key);
        }
        for (quint32 symbol : {CFrameEventFilter::kLeftControlSymbol, CFrameEventFilter::kRightControlSymbol}) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 0, symbol, 0);
            QApplication::sendEvent(target, &release);
        }
    }

    TempUserFolders folders;
    FakePrompts prompts;
};

TEST_F(ProjectCommandsFrameTest, TheProjectCommandsFollowTheOpenProject)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app, &prompts));
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(prompts.welcomes, 1); // the start without a project
    for (int id : kProjectCommands)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;

    QDir().mkpath(folders.root + QStringLiteral("projects"));
    prompts.choice = NewProjectChoice{QStringLiteral("Demo"), folders.root + QStringLiteral("projects"), 800, 480};
    frame->Action(Command::kNewProject)->trigger();
    ASSERT_EQ(app.project.projectOpen, 1);
    for (int id : kProjectCommands)
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    const CTreeNode* root = app.Wiring()->ResourceView().Tree().FirstRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Label(), QStringLiteral("Demo"));
    EXPECT_TRUE(QFileInfo::exists(app.project.GetWorkPath() + QStringLiteral("Demo.xml")));

    // The DGUS import is for no project: with one open the chord does nothing.
    frame->OutputPane()->hide();
    ImportChord(frame);
    EXPECT_TRUE(frame->OutputPane()->isHidden());

    // Close asks about the new project (Yes saves it) and shows the welcome dialog; the
    // commands go grey.
    prompts.answers = {SaveAnswer::Yes};
    frame->Action(Command::kCloseProject)->trigger();
    EXPECT_EQ(prompts.asked, 1);
    EXPECT_EQ(prompts.welcomes, 2);
    EXPECT_EQ(app.project.projectOpen, 0);
    for (int id : kProjectCommands)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    EXPECT_EQ(app.Wiring()->ResourceView().Tree().FirstRoot()->Label(), QStringLiteral("No Project"));
    ImportChord(frame);
    EXPECT_FALSE(frame->OutputPane()->isHidden());

    // The project is in the history, and the welcome dialog's pick opens it through 0xFB8.
    const QString projectFile = folders.root + QStringLiteral("projects/Demo/Demo.qpj");
    EXPECT_TRUE(QFileInfo::exists(projectFile));
    app.projectPath = projectFile;
    PostWindowMessage(frame, WindowMessage::kOpenRememberedProject);
    QCoreApplication::sendPostedEvents(frame);
    EXPECT_EQ(app.project.projectOpen, 1);
    EXPECT_TRUE(frame->Action(Command::kSave)->isEnabled());
}

TEST_F(ProjectCommandsFrameTest, ClosingTheWindowWithAModifiedProjectAsksAndCancelKeepsAll)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app, nullptr)); // the window's own message box
    CMainFrame* frame = app.MainFrame();
    CProjectManager& project = app.project;
    ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folders.root));
    project.modified = 1;

    QString caption, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(caption, QStringLiteral("Save Current Project ?"));
    EXPECT_EQ(text, QStringLiteral("Do you want to save the current project?"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(project.projectOpen, 1);
    EXPECT_EQ(project.modified, 1);
    EXPECT_TRUE(QFileInfo(project.GetWorkPath()).isDir());
    EXPECT_FALSE(QFileInfo::exists(folders.root + QStringLiteral("Demo")));
}

} // namespace
