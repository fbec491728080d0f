/*
 * Connects the main window's project commands to ProjectCommands. The constructor wraps the
 * resource tree pane as an IProjectTree and uses the given prompts, or makes the window's own
 * CFramePrompts when none are given. It hands these, with the project, mirror, fonts and shared
 * project path, to ProjectCommands. The tree's VP export and CFrameBuild's two hooks call back
 * into that ProjectCommands object through a raw pointer, so the destructor resets the build
 * before waiting for any background save. Run maps each menu id and its toolbar twin onto a
 * ProjectCommands call or a modal dialog, then refreshes the window's command states.
 */
#include "app/ui/FrameProjectCommands.h"

#include "app/CommandIds.h"
#include "app/ProjectCommands.h"
#include "app/ProjectTreePort.h"
#include "app/ui/DlgEditorSetting.h"
#include "app/ui/DlgProjectConfig.h"
#include "app/ui/FrameBuild.h"
#include "app/ui/FramePrompts.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/MainFrame.h"
#include "app/ui/OutputWnd.h"
#include "editor/ReferenceRenames.h"
#include "editor/ui/PageDocumentManager.h"
#include "fonts/FontSettingHost.h"
#include "fonts/ui/DlgFont.h"
#include "project/ProjectManager.h"
#include "properties/ui/PropertiesWnd.h"
#include "resources/ResourceTree.h"
#include "resources/ui/FileView.h"

namespace {

// The resource tree pane as the project commands use it. The first page and the automatic VPs
// are made as the tree's own commands make them.
class FileViewTree : public IProjectTree {
public:
    // Holds only a reference to the pane, which CFrameWiring owns; every override forwards
    // straight to the view.
    explicit FileViewTree(CFileView& view) : m_view(view) {}
    // The pane outlives the project commands; its export must not reach them afterwards.
    ~FileViewTree() override { m_view.SetSaveProject({}); }

    void ClearProjectTree() override { m_view.ClearProjectTree(); }
    void BuildDefaultTree() override { m_view.BuildDefaultTree(); }
    bool LoadTreeFromXml(const QString& path) override { return m_view.LoadTreeFromXml(path); }
    bool SaveTreeToXml(const QString& path) override { return m_view.SaveTreeToXml(path); }
    void SetProjectRootLabel(const QString& projectName) override { m_view.SetProjectRootLabel(projectName); }
    void AddFirstPage() override { m_view.AddFirstPage(); }
    // The view's AddAutoVP takes a tree node handle, so the category is first turned into the
    // handle of its root node in the pane's tree.
    void AddAutoVP(CategoryRoot category) override { m_view.AddAutoVP(m_view.Tree().RootHandle(category)); }
    // The tree's VP export saves the project first with the Save command.
    void SetSaveProject(std::function<bool()> save) { m_view.SetSaveProject(std::move(save)); }

private:
    CFileView& m_view;
};

// The project as the font setting sees it: its pages, its font flag and its modified flag.
class ProjectFontSettingHost : public IFontSettingHost {
public:
    // Both are kept by reference or pointer only; Run builds this host on the stack for the length
    // of one font dialog.
    ProjectFontSettingHost(CProjectManager& project, QObject* mainWindow) : m_project(project), m_mainWindow(mainWindow) {}

    bool GuiFont() const override { return m_project.GuiFont(); }
    // The :: qualifier calls the free function of the same name rather than this override, which
    // would otherwise call itself.
    void ReplaceFontInPages(const QString& oldFont, const QString& newFont) override
    {
        ::ReplaceFontInPages(m_project, oldFont, newFont);
    }
    // The same qualified call as above: it reaches the free function, not the member.
    FontPageUse FindFontUse(const QString& fontName) override { return ::FindFontUse(m_project, fontName); }
    void SetModified() override { m_project.SetModified(); }
    QObject* MessageTarget() const override { return m_mainWindow; }

private:
    CProjectManager& m_project;
    QObject* m_mainWindow;
};

} // namespace

CFrameProjectCommands::CFrameProjectCommands(CMainFrame& frame, CFrameWiring& wiring, CProjectManager& project,
                                             CFolderMirror& mirror, CFontLibrary& fonts, QString& projectPath,
                                             IUserPrompts* prompts)
    : m_frame(frame)
    , m_project(project)
    , m_fonts(fonts)
    , m_tree(std::make_unique<FileViewTree>(wiring.ResourceView()))
{
    // Without injected prompts this object owns a CFramePrompts. m_ownPrompts is declared before
    // m_commands, so the prompts it owns are destroyed after the commands that use them.
    if (!prompts) {
        m_ownPrompts = std::make_unique<CFramePrompts>(frame, project, fonts, projectPath);
        prompts = m_ownPrompts.get();
    }
    m_prompts = prompts;
    // ProjectCommands receives the tree adapter and the prompts by reference. Both members are
    // declared before m_commands, so they are destroyed after it.
    m_commands = std::make_unique<ProjectCommands>(project, mirror, fonts, *m_tree, *m_prompts, projectPath);
    m_commands->SetPropertyPane(&wiring.PropertiesView());
    // The flag is atomic: the save's own thread clears it.
    m_commands->SetBackgroundSaveEnded([&frame] { frame.SaveFinished(); });
    ProjectCommands* commands = m_commands.get();
    // The static_cast holds because m_tree was made as a FileViewTree in the initialiser list;
    // SetSaveProject is not part of IProjectTree. The lambda captures the raw ProjectCommands
    // pointer, not this.
    static_cast<FileViewTree&>(*m_tree).SetSaveProject([commands] { return commands->Save(); });
    // CFrameBuild gets two hooks into the same ProjectCommands: one writes the project files, the
    // other runs a given function as a save. It is built last, once ProjectCommands is complete.
    m_build = std::make_unique<CFrameBuild>(
        frame, project, mirror, fonts,
        CFrameBuild::Hooks{[commands] { return commands->WriteProjectFiles(); },
                           [commands](const std::function<void()>& save) { return commands->RunAsSave(save); }});
}

CFrameProjectCommands::~CFrameProjectCommands()
{
    m_build.reset(); // waits for a running build
    // The order matters: the build's hooks call into m_commands, so the build goes first. Then the
    // background save is awaited before member destruction removes ProjectCommands.
    m_commands->WaitForBackgroundSave();
}

bool CFrameProjectCommands::StartBuild(int commandId)
{
    // The build's answer is returned unchanged; false makes CMainFrame release its busy flag at
    // once.
    return m_build->Start(commandId);
}

void CFrameProjectCommands::Run(int commandId)
{
    // Menu and toolbar twins share a case. Ids matched by no case still reach the state refresh at
    // the end.
    switch (commandId) {
    case Command::kNewProject:
    case Command::kToolNewProject: m_commands->NewProject(); break;
    case Command::kOpenProject:
    case Command::kToolOpenProject: m_commands->OpenProject(); break;
    case Command::kSave:
    case Command::kToolSave: m_commands->Save(); break;
    case Command::kSaveAs: m_commands->SaveAs(); break;
    case Command::kCloseProject: m_commands->CloseProject(); break;
    case Command::kImportDgus:
        // The import fills the project object and empties it again: never over an open project.
        if (!m_project.projectOpen) {
            // The output pane is shown before the modal conversion starts, so it is visible while
            // the conversion runs.
            m_frame.OutputPane()->show();
            m_prompts->RunDgusConversion();
        }
        break;
    case Command::kProjectSetting:
    // There is no open-project check here. CMainFrame::UpdateCommandStates disables these ids
    // while no project is open.
    case Command::kToolProjectSetting: CDlgProjectConfig::Run(m_project, &m_frame); break;
    case Command::kOption: {
        // The dialog is built over the window's settings and the project, and runs modally within
        // this scope.
        CEditorSetting dialog(m_frame.Settings(), m_project, &m_frame);
        dialog.exec();
        break;
    }
    case Command::kFontSetting:
    case Command::kToolFontSetting:
        // Unlike project settings, the font dialog is guarded here by projectOpen, because its
        // host reads and changes the project's pages.
        if (m_project.projectOpen) {
            ProjectFontSettingHost host(m_project, &m_frame);
            CDlgFont dialog(m_fonts, host, &m_frame);
            dialog.exec();
        }
        break;
    default: break;
    }
    // Every command ends with a refresh, even an ignored id, since New, Open and Close change
    // projectOpen and with it the enabled commands.
    m_frame.UpdateCommandStates();
}

void CFrameProjectCommands::StartBackgroundSave()
{
    m_commands->StartBackgroundSave();
}

// The path argument is not used; ProjectCommands works from the project path reference it was
// given at construction.
void CFrameProjectCommands::OpenRememberedProject(const QString&)
{
    // The application's project path: the command line's, or the welcome dialog's pick.
    m_commands->OpenRememberedProject();
    m_frame.UpdateCommandStates();
}

void CFrameProjectCommands::WelcomeCommand(int code)
{
    m_commands->WelcomeCommand(code);
    m_frame.UpdateCommandStates();
}

void CFrameProjectCommands::ProjectSaved()
{
    m_commands->ProjectSaved();
}

void CFrameProjectCommands::RunWelcome()
{
    m_prompts->RunWelcome();
}

bool CFrameProjectCommands::CloseForExit()
{
    // False keeps the main window open; CMainFrame::closeEvent ignores the close event then.
    return m_commands->CloseForExit();
}
