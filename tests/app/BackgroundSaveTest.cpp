// Left Ctrl+S: the save whose backup and mirror run on their own thread, and the guard that makes
// every other command wait for it.
#include "ProjectCommandsFixture.h"

#include <chrono>
#include <future>

#include "common/OutputLog.h"

namespace {

using namespace std::chrono_literals;

// Holds the save's thread before it mirrors, until the test opens it.
class Gate {
public:
    void Wait() { m_released.wait(); }
    void Open() { m_release.set_value(); }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_released{m_release.get_future().share()};
};

class BackgroundSaveTest : public ProjectCommandsTest {
protected:
    void SetUp() override
    {
        ProjectCommandsTest::SetUp();
        commands.SetBackgroundSaveEnded([this] { ++ended; });
    }

    // A saved project with an edit that changes its project file.
    void EditedProject()
    {
        ASSERT_NO_FATAL_FAILURE(SavedProject());
        savedFile = Read(ProjectFile());
        project.screenWidth = 480;
        project.modified = 1;
    }

    // The project folder and its backup after the save: the new file, and the old one.
    void ExpectSavedWithBackup(const QByteArray& newFile)
    {
        EXPECT_EQ(Read(ProjectFile()), newFile);
        EXPECT_NE(newFile, savedFile);
        EXPECT_EQ(Read(Path(QStringLiteral("projects/Demo.bak/Demo.qpj"))), savedFile);
        EXPECT_TRUE(Exists(Path(QStringLiteral("projects/Demo/Demo.xml"))));
    }

    std::atomic<int> ended{0};
    QByteArray savedFile;
};

TEST_F(BackgroundSaveTest, TwoQuickRequestsStartOneSave)
{
    EditedProject();
    Gate gate;
    commands.SetBeforeBackgroundMirror([&] { gate.Wait(); });
    EXPECT_TRUE(commands.StartBackgroundSave());
    EXPECT_TRUE(commands.IsBackgroundSaveRunning());
    EXPECT_FALSE(commands.StartBackgroundSave());
    const QByteArray written = Read(WorkFolder() + QStringLiteral("Demo.qpj"));
    gate.Open();
    commands.WaitForBackgroundSave();
    EXPECT_FALSE(commands.IsBackgroundSaveRunning());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(project.modified, 0);
    ExpectSavedWithBackup(written);
    EXPECT_EQ(projectPath, ProjectFile());
    // The "saved" message reaches the main window from the save's thread.
    EXPECT_EQ(mainFrame.Codes().back(), WindowMessage::kSaved);
}

TEST_F(BackgroundSaveTest, EveryCommandWaitsForARunningSave)
{
    struct Case {
        const char* name;
        std::function<void(ProjectCommands&)> run;
    };
    const Case cases[] = {
        {"Close", [](ProjectCommands& c) { c.CloseProject(); }},
        {"Open", [](ProjectCommands& c) { c.OpenProject(); }},
        {"New", [](ProjectCommands& c) { c.NewProject(); }},
        {"Exit", [](ProjectCommands& c) { c.CloseForExit(); }},
        {"Save", [](ProjectCommands& c) { c.Save(); }},
        {"Save As", [](ProjectCommands& c) { c.SaveAs(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedProject();
        // The save's thread is held while the command starts on this one.
        commands.SetBeforeBackgroundMirror([] { std::this_thread::sleep_for(150ms); });
        ASSERT_TRUE(commands.StartBackgroundSave());
        const QByteArray written = Read(WorkFolder() + QStringLiteral("Demo.qpj"));
        // An edit meanwhile, so that the closing commands ask (a second Save would back up the
        // first one's files).
        project.modified = std::string_view(c.name) != "Save";
        prompts.answers = {SaveAnswer::No};
        prompts.choice.reset();
        prompts.saveAsPath.clear();
        c.run(commands);
        EXPECT_FALSE(commands.IsBackgroundSaveRunning());
        ExpectSavedWithBackup(written);

        commands.SetBeforeBackgroundMirror({});
        prompts.answers = {SaveAnswer::No};
        commands.CloseProject();
        QDir(Path(QStringLiteral("projects"))).removeRecursively();
        QDir().mkpath(Path(QStringLiteral("projects")));
    }
}

TEST_F(BackgroundSaveTest, AnEditMadeMeanwhileOrAFailedMirrorLeavesTheProjectModified)
{
    EditedProject();
    Gate gate;
    commands.SetBeforeBackgroundMirror([&] { gate.Wait(); });
    ASSERT_TRUE(commands.StartBackgroundSave());
    EXPECT_EQ(project.modified, 0);
    project.modified = 1; // the user edits while the folders are mirrored
    gate.Open();
    commands.WaitForBackgroundSave();
    EXPECT_EQ(project.modified, 1);

    // The project folder holds a folder where the project file must go.
    commands.SetBeforeBackgroundMirror({});
    QFile::remove(ProjectFile());
    QDir().mkpath(ProjectFile());
    OutputCapture capture;
    ASSERT_TRUE(commands.StartBackgroundSave());
    commands.WaitForBackgroundSave();
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(capture.Texts().contains(uiFormat(ui().strCheckSaveFailed, 1)));
}

TEST_F(BackgroundSaveTest, BesideAnotherWorkingCopyItBecomesSaveAsOnThisThread)
{
    EditedProject();
    const auto otherEditor = HoldWorkingCopy(Path(QStringLiteral("projects/Demo_1.tmp")));
    ASSERT_TRUE(commands.StartBackgroundSave());
    EXPECT_FALSE(commands.IsBackgroundSaveRunning());
    EXPECT_EQ(prompts.saveDialogs, 1); // the fake fails the test when asked on another thread
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Read(ProjectFile()), savedFile);
}

} // namespace
