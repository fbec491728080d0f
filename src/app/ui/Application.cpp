/*
 * Builds the editor at start-up and tears it down at exit. InitInstance reads the limits and the
 * settings, hands them and the font library to the project, and then makes the main window, its
 * wiring and the project commands, in that order, because each one takes references to the ones
 * made before it. It shows the window and then either posts the open of the project named on the
 * command line or runs the welcome step. ExitInstance only writes the settings back.
 */
#include "app/ui/Application.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

#include "app/ui/FrameProjectCommands.h"
#include "app/ui/FrameServices.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/MainFrame.h"
#include "common/Multilingual.h"
#include "common/ui/EditorPictures.h"
#include "platform/Folders.h"
#include "platform/WindowMessages.h"
#include "project/ProjectFolderSwap.h"
#include "resources/ui/FileView.h"

namespace {

constexpr int kAssociationIconSize = 64;

} // namespace

CKDSPDemoApp::CKDSPDemoApp() = default;

CKDSPDemoApp::~CKDSPDemoApp()
{
    // The font library outlives this body, so it must stop reporting to the frame first. The
    // resets then run in reverse of construction: the project commands hold the wiring and the
    // frame, and the wiring holds the frame.
    fontLibrary.SetMessageTarget(nullptr);
    if (m_mainFrame)
        m_mainFrame->SetCommands(nullptr);
    m_projectCommands.reset();
    m_wiring.reset();
    m_mainFrame.reset();
}

bool CKDSPDemoApp::InitInstance(const QStringList& arguments)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("qvl-editor"));
    QGuiApplication::setWindowIcon(ApplicationIcon());
    // The limits and the settings are read before the project is given pointers to them and before
    // any window exists.
    limits = ElementLimits::Read(ElementLimitsPath());
    editorState = EditorState::Load(EditorStatePath());

    project.SetElementLimits(&limits);
    project.SetFontLibrary(&fontLibrary);
    project.SetEditorState(&editorState);

    m_mainFrame = std::make_unique<CMainFrame>(project, editorState);
    m_wiring = std::make_unique<CFrameWiring>(*m_mainFrame, project, fontLibrary, limits);
    m_wiring->ResourceView().SetIdChangeWarningFlag(&idChangeWarning);
    // Commands given through SetCommands before this call are kept. Otherwise the editor's own
    // commands are made with whatever prompts were set, which may be none.
    if (!m_commands) {
        m_projectCommands = std::make_unique<CFrameProjectCommands>(*m_mainFrame, *m_wiring, project, folderMirror,
                                                                    fontLibrary, projectPath, m_prompts);
        m_commands = m_projectCommands.get();
    }
    m_mainFrame->SetCommands(m_commands);
    fontLibrary.SetMessageTarget(m_mainFrame.get());

    // arguments[0] is the program, so only a non-empty second argument names a project.
    const bool fileNamed = arguments.size() > 1 && !arguments.at(1).isEmpty();
    if (fileNamed) {
        // A save stopped half-way may have left the project folder under another name.
        projectPath = ProjectFolderSwap::RecoverProjectFile(arguments.at(1));
        m_mainFrame->SetStartProjectPath(projectPath);
    }
    m_mainFrame->show();
    FileAssociation::CheckAtStartup(FileAssociationSetup());

    if (fileNamed) {
        const QFileInfo file(projectPath);
        // A path that is not a readable regular file opens nothing and does not run the welcome
        // step either. Every path through this method returns true.
        if (file.isFile() && file.isReadable())
            PostWindowMessage(m_mainFrame.get(), WindowMessage::kOpenRememberedProject);
        return true;
    }
    if (m_commands)
        m_commands->RunWelcome();
    return true;
}

FileAssociation::Setup CKDSPDemoApp::FileAssociationSetup()
{
    FileAssociation::Setup setup;
    setup.version = kVersion;
    setup.title = kTitle;
    setup.programPath = QCoreApplication::applicationFilePath();
    // Each call of this lambda encodes the application icon as a 64 by 64 PNG in memory.
    setup.iconPng = [] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ApplicationIcon().pixmap(kAssociationIconSize, kAssociationIconSize).save(&buffer, "PNG");
        return png;
    };
    setup.iconFolder = Folders::UserDataFolder();
    setup.dataHome = FileAssociation::UserDataHome();
    setup.configHome = FileAssociation::UserConfigHome();
    return setup;
}

// Returns only whether "data.bin" was written.
bool CKDSPDemoApp::ExitInstance()
{
    return editorState.Save(EditorStatePath());
}
