#pragma once
// The real editor as a user starts it: the application's start-up over temporary user folders,
// in English, with fake prompts; NewProject makes the project "Demo" through the New Project
// command, as a user does.
#include "FrameFixture.h"

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"

class RealEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetPrompts(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor")}));
        frame = app.MainFrame();
        frame->Action(Command::kLanguageEnglish)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    void NewProject()
    {
        QDir().mkpath(folders.root + QStringLiteral("projects"));
        prompts.choice = NewProjectChoice{QStringLiteral("Demo"), folders.root + QStringLiteral("projects"), 800, 480};
        frame->Action(Command::kNewProject)->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(app.project.projectOpen, 1);
    }

    TempUserFolders folders;
    FakePrompts prompts;
    CKDSPDemoApp app;
    CMainFrame* frame = nullptr;
};
