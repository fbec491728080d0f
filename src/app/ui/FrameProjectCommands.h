#pragma once
// The main window's commands of the project: New, Open, Save, Save As, Close, Exit, the
// background save, the welcome dialog's requests and the settings and import commands, run by
// ProjectCommands over the resource tree pane, the page windows and modal prompts.
#include <memory>

#include "app/ui/FrameServices.h"

class CFolderMirror;
class CFontLibrary;
class CFrameBuild;
class CFrameWiring;
class CMainFrame;
class CProjectManager;
class IProjectTree;
class IUserPrompts;
class ProjectCommands;
class QString;

class CFrameProjectCommands : public FrameCommands {
public:
    // `prompts` replaces the modal boxes and dialogs (tests); none: the main window's own.
    CFrameProjectCommands(CMainFrame& frame, CFrameWiring& wiring, CProjectManager& project, CFolderMirror& mirror,
                          CFontLibrary& fonts, QString& projectPath, IUserPrompts* prompts = nullptr);
    ~CFrameProjectCommands() override;

    ProjectCommands& Commands() const { return *m_commands; }
    CFrameBuild& Build() const { return *m_build; }

    void Run(int commandId) override;
    bool StartBuild(int commandId) override;
    void StartBackgroundSave() override;
    void OpenRememberedProject(const QString& path) override;
    void WelcomeCommand(int code) override;
    void ProjectSaved() override;
    void RunWelcome() override;
    bool CloseForExit() override;

private:
    CMainFrame& m_frame;
    CProjectManager& m_project;
    CFontLibrary& m_fonts;
    std::unique_ptr<IUserPrompts> m_ownPrompts;
    std::unique_ptr<IProjectTree> m_tree;
    IUserPrompts* m_prompts;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<CFrameBuild> m_build;
};
