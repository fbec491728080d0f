// A save stopped between its renames leaves no project folder, only the old state and the new
// one beside it. Every way the editor opens a project completes that save first and opens the
// new state: the command line, the welcome dialog's history and the open dialog.
#include "FrameFixture.h"

#include <QListWidget>
#include <QPushButton>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ProjectHistory.h"
#include "app/ui/Application.h"
#include "app/ui/Welcome.h"
#include "support/Files.h"

namespace {

class InterruptedSaveFrameTest : public ::testing::Test {
public:
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    QString Projects() const { return folders.root + QStringLiteral("projects/"); }
    QString ProjectFolder() const { return Projects() + QStringLiteral("Demo"); }
    QString ProjectFile() const { return ProjectFolder() + QStringLiteral("/Demo.qpj"); }

    // Starts the editor with the arguments, in English, and lets its posted messages arrive.
    void Start(CKDSPDemoApp& app, const QStringList& arguments)
    {
        app.SetPrompts(&prompts);
        ASSERT_TRUE(app.InitInstance(arguments));
        app.MainFrame()->Action(Command::kLanguageEnglish)->trigger();
        QCoreApplication::sendPostedEvents();
    }

    // The project "Demo" made, saved and closed by the editor (which puts it in the history),
    // then left as a save by renames leaves it between its second and third rename: the new
    // state, with a file of its own, under ".qvl-saved", the old one under ".qvl-saving".
    void LeaveASaveBetweenItsRenames()
    {
        QDir(Projects()).removeRecursively();
        QDir().mkpath(Projects());
        {
            CKDSPDemoApp maker;
            ASSERT_NO_FATAL_FAILURE(Start(maker, {QStringLiteral("qvl-editor"), folders.root + QStringLiteral("none.qpj")}));
            prompts.choice = NewProjectChoice{QStringLiteral("Demo"), Projects(), 800, 480};
            maker.MainFrame()->Action(Command::kNewProject)->trigger();
            maker.MainFrame()->Action(Command::kSave)->trigger();
            maker.MainFrame()->Action(Command::kCloseProject)->trigger();
            QCoreApplication::sendPostedEvents();
            ASSERT_EQ(maker.project.projectOpen, 0);
        }
        ASSERT_TRUE(QFileInfo(ProjectFile()).isFile());
        const QString saved = ProjectFolder() + QStringLiteral(".qvl-saved");
        ASSERT_TRUE(QDir().mkdir(saved));
        ASSERT_TRUE(CProjectManager::CopyFolderTree(ProjectFolder(), saved));
        ASSERT_TRUE(QDir().mkpath(saved + QStringLiteral("/Resource/Notes")));
        WriteFile(saved + QStringLiteral("/Resource/Notes/new.txt"), "new state");
        ASSERT_TRUE(QDir().rename(ProjectFolder(), ProjectFolder() + QStringLiteral(".qvl-saving")));
    }

    TempUserFolders folders;
    FakePrompts prompts;
};

TEST_F(InterruptedSaveFrameTest, EveryWayInOpensTheNewStateAndLeavesNothingBesideTheProjectFolder)
{
    const struct {
        const char* name;
        std::function<void(InterruptedSaveFrameTest&, CKDSPDemoApp&)> open;
    } ways[] = {
        {"the command line",
         [](InterruptedSaveFrameTest& t, CKDSPDemoApp& app) {
             t.Start(app, {QStringLiteral("qvl-editor"), t.ProjectFile()});
         }},
        {"the welcome dialog's history",
         [](InterruptedSaveFrameTest& t, CKDSPDemoApp& app) {
             t.Start(app, {QStringLiteral("qvl-editor")});
             CWelcome welcome(app.MainFrame(), app.projectPath, app.MainFrame());
             QStringList shown;
             welcome.SetMessageBox([&](const QString& text) { shown << text; });
             welcome.show();
             const QList<QListWidgetItem*> entries = welcome.HistoryList()->findItems(t.ProjectFile(), Qt::MatchExactly);
             ASSERT_EQ(entries.size(), 1);
             welcome.HistoryList()->setCurrentItem(entries.first());
             QTest::mouseClick(welcome.OpenButton(), Qt::LeftButton);
             QCoreApplication::sendPostedEvents();
             EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
         }},
        {"the open dialog, in the folder a save left",
         [](InterruptedSaveFrameTest& t, CKDSPDemoApp& app) {
             t.Start(app, {QStringLiteral("qvl-editor")});
             t.prompts.openPath = t.ProjectFolder() + QStringLiteral(".qvl-saved/Demo.qpj");
             app.MainFrame()->Action(Command::kOpenProject)->trigger();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(LeaveASaveBetweenItsRenames());
        CKDSPDemoApp app;
        way.open(*this, app);
        ASSERT_EQ(app.project.projectOpen, 1);
        EXPECT_EQ(app.projectPath, ProjectFile());
        EXPECT_EQ(ReadFile(app.project.GetWorkPath() + QStringLiteral("Resource/Notes/new.txt")), QByteArray("new state"));
        EXPECT_EQ(ReadFile(ProjectFolder() + QStringLiteral("/Resource/Notes/new.txt")), QByteArray("new state"));
        EXPECT_EQ(QDir(Projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("Demo"), QStringLiteral("Demo.bak"), QStringLiteral("Demo_0.tmp")}));
        ProjectHistory history;
        history.Load();
        EXPECT_EQ(history.Entries(), QStringList{ProjectFile()});
        app.MainFrame()->Action(Command::kCloseProject)->trigger();
    }
}

} // namespace
