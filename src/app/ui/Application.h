#pragma once
// The application object: every program-wide piece of state (the project, its folder mirror, the
// editor's settings from "data.bin", the element limits from "config.ini", the font library and
// the project path) and the start-up and exit of the editor.
#include <QString>
#include <QStringList>

#include <memory>

#include "common/EditorState.h"
#include "common/ElementLimits.h"
#include "fonts/FontLibrary.h"
#include "platform/FileAssociation.h"
#include "project/FolderMirror.h"
#include "project/ProjectManager.h"

class CFrameProjectCommands;
class CFrameWiring;
class IUserPrompts;
class CMainFrame;
class FrameCommands;

class CKDSPDemoApp {
public:
    static constexpr int kFormatNumber = 432;
    static constexpr int kVersion = 463;
    static inline const QString kTitle = QStringLiteral("QELMAR QVL Graphics Editor V4.63");

    CKDSPDemoApp();
    ~CKDSPDemoApp();
    CKDSPDemoApp(const CKDSPDemoApp&) = delete;
    CKDSPDemoApp& operator=(const CKDSPDemoApp&) = delete;

    // The start-up, once the Qt application exists: the element limits, the editor's settings,
    // the main window shown, then the project named on the command line (arguments[1]) posted
    // as window message 0xFB8 when it is a readable file, or the welcome step when no file is
    // named. False when the program must end.
    bool InitInstance(const QStringList& arguments);
    // Writes "data.bin"; false when it could not be written (nothing is reported).
    bool ExitInstance();

    // The project-file association of this version: the running program, the main window's
    // icon and the user's XDG folders.
    static FileAssociation::Setup FileAssociationSetup();

    // The commands the main window runs (set before InitInstance; none: the editor's own
    // project commands).
    void SetCommands(FrameCommands* commands) { m_commands = commands; }
    // The questions of the editor's own project commands (set before InitInstance; none: modal
    // boxes and dialogs).
    void SetPrompts(IUserPrompts* prompts) { m_prompts = prompts; }
    CFrameProjectCommands* ProjectCommandsOfFrame() const { return m_projectCommands.get(); }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    // The panes and page documents of the main window (null before InitInstance).
    CFrameWiring* Wiring() const { return m_wiring.get(); }

    ElementLimits limits;
    CProjectManager project;
    CFolderMirror folderMirror{project};
    EditorState editorState;
    CFontLibrary fontLibrary;
    int idChangeWarning = 1; // "Show this warning next time" of the id-change warning
    QString projectPath;

private:
    FrameCommands* m_commands = nullptr;
    IUserPrompts* m_prompts = nullptr;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CFrameWiring> m_wiring;
    std::unique_ptr<CFrameProjectCommands> m_projectCommands;
};
