#pragma once
// The real main window over a project in a temporary folder, with stand-ins for the commands,
// panes and page documents that count what the window asks of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

#include "app/ui/FrameServices.h"
#include "app/ui/MainFrame.h"
#include "common/EditorState.h"
#include "common/Multilingual.h"
#include "platform/Folders.h"
#include "project/ProjectManager.h"
#include "support/TestProjects.h"

class FakeCommands : public FrameCommands {
public:
    std::vector<int> runs;
    std::vector<int> builds;
    int backgroundSaves = 0;
    int welcomes = 0;
    QStringList opened;
    std::vector<int> welcomeCommands;
    int saved = 0;
    bool startBuildResult = true;
    bool allowClose = true;
    int closeRequests = 0;
    // Whether the main window was visible when something was opened or the welcome step ran.
    std::vector<bool> visibleAtStart;

    static bool MainWindowVisible()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<CMainFrame*>(widget) && widget->isVisible())
                return true;
        return false;
    }

    void Run(int commandId) override { runs.push_back(commandId); }
    bool StartBuild(int commandId) override
    {
        builds.push_back(commandId);
        return startBuildResult;
    }
    void StartBackgroundSave() override { ++backgroundSaves; }
    void OpenRememberedProject(const QString& path) override
    {
        opened << path;
        visibleAtStart.push_back(MainWindowVisible());
    }
    void WelcomeCommand(int code) override { welcomeCommands.push_back(code); }
    void ProjectSaved() override { ++saved; }
    void RunWelcome() override
    {
        ++welcomes;
        visibleAtStart.push_back(MainWindowVisible());
    }
    bool CloseForExit() override
    {
        ++closeRequests;
        return allowClose;
    }

    int Count(int commandId) const { return int(std::count(runs.begin(), runs.end(), commandId)); }
};

class FakePanes : public FramePanes {
public:
    std::vector<std::pair<CObject*, int>> geometry;
    int fontRefills = 0;
    int reloads = 0;
    std::vector<bool> relabels; // true Modbus
    int languageRelabels = 0;

    void RefreshElementGeometry(CObject* element, int kind) override { geometry.emplace_back(element, kind); }
    void RefillFontLists() override { ++fontRefills; }
    void ReloadProperties() override { ++reloads; }
    void RelabelVpItems(bool modbus) override { relabels.push_back(modbus); }
    void Relabel() override { ++languageRelabels; }
};

class FakeDocuments : public FrameDocuments {
public:
    std::set<const void*> open;
    int rerenders = 0;

    bool IsElementOpen(const CObject* element) const override { return open.count(element) > 0; }
    void RerenderPages() override { ++rerenders; }
};

// Points the program's user folders at a temporary folder for the test's lifetime.
class TempUserFolders {
public:
    TempUserFolders()
    {
        root = dir.path() + u'/';
        Folders::SetUserConfigFolder(root + QStringLiteral("config"));
        Folders::SetUserDataFolder(root + QStringLiteral("data"));
        QDir().mkpath(Folders::UserConfigFolder());
    }
    ~TempUserFolders()
    {
        Folders::SetUserConfigFolder(QString());
        Folders::SetUserDataFolder(QString());
    }
    QTemporaryDir dir;
    QString root;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.dir.isValid());
        editorState.language = kLanguageEnglish;
        frame = std::make_unique<CMainFrame>(project, editorState);
        frame->SetCommands(&commands);
        frame->SetPanes(&panes);
        frame->SetDocuments(&documents);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        project.buildRunning = 0;
        frame->ReleaseBusy();
        frame.reset();
        CMultilingual::FillAll(kLanguageChinese);
    }

    // A new project in the temporary folder, as the New command makes it.
    void NewProject()
    {
        QDir().mkpath(folders.root + QStringLiteral("projects/"));
        CreateTestProject(project, folders.root + QStringLiteral("projects/"));
    }

    // Presses and releases a Control key with its native key symbol (0: none, as offscreen).
    static void ControlKey(QWidget* target, QEvent::Type type, quint32 symbol)
    {
        QKeyEvent key(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier, 0,
                      symbol, 0);
        QApplication::sendEvent(target, &key);
    }

    // A key with Control held by the keys of the given symbols.
    static void ControlChord(QWidget* target, std::initializer_list<quint32> controls, Qt::Key key,
                             Qt::KeyboardModifiers extra = Qt::NoModifier)
    {
        for (quint32 symbol : controls)
            ControlKey(target, QEvent::KeyPress, symbol);
        // Sent by hand: QTest would add a Control press of its own, without a native symbol.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::ControlModifier | extra);
            QApplication::sendEvent(target, &event);
        }
        for (quint32 symbol : controls)
            ControlKey(target, QEvent::KeyRelease, symbol);
    }

    TempUserFolders folders;
    CProjectManager project;
    EditorState editorState;
    FakeCommands commands;
    FakePanes panes;
    FakeDocuments documents;
    std::unique_ptr<CMainFrame> frame;
};
