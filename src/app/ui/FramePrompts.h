#pragma once
// The project commands' questions as the main window shows them: message boxes, the file
// dialogs, the new-project dialog and the welcome dialog, all modal and owned by the window.
#include "app/UserPrompts.h"

class CFontLibrary;
class CMainFrame;
class CProjectManager;
class QString;

class CFramePrompts : public IUserPrompts {
public:
    CFramePrompts(CMainFrame& frame, CProjectManager& project, CFontLibrary& fonts, QString& projectPath);

    SaveAnswer AskSaveProject() override;
    QString GetOpenPath() override;
    QString GetSaveAsPath() override;
    std::optional<NewProjectChoice> RunNewProjectDialog() override;
    void RunWelcome() override;
    void ShowMessage(const QString& text) override;
    void RunDgusConversion() override;

private:
    CMainFrame& m_frame;
    CProjectManager& m_project;
    CFontLibrary& m_fonts;
    QString& m_projectPath;
};
