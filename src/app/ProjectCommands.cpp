/*
 * Carries out New, Open, Save, Save As, Close and Exit for the editor's one project, working
 * through the project manager, the folder mirror, the font library, the project tree and the user
 * prompts. A save first writes the project files into the working copy, then backs it up and
 * mirrors it into the project folder. Save As instead copies the working copy into a chosen folder
 * and reopens the project there. m_saving stops a second save from starting on the UI thread while
 * one runs. m_backgroundRunning lets only one background save start, and that save's thread only
 * backs up and mirrors folders.
 */
#include "app/ProjectCommands.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "app/EditorIni.h"
#include "app/ProjectTreePort.h"
#include "app/UserPrompts.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ProjectUpgrade.h"
#include "fonts/FontLibrary.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "platform/WindowMessages.h"
#include "project/ArchiveError.h"
#include "project/FolderMirror.h"
#include "project/ProjectFolderSwap.h"
#include "project/ProjectManager.h"
#include "project/ResourceContext.h"

namespace {

constexpr int kProjectNameLength = 64;

const QString kProjectFileSuffix = QStringLiteral(".qpj");
const QString kTreeFileSuffix = QStringLiteral(".xml");

// Both paths must exist: equivalent reports an error otherwise, and an error counts as not the
// same file.
bool SameFile(const QString& a, const QString& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                                  std::filesystem::path(b.toStdString()), error);
    return !error && same;
}

// The path with its symbolic links resolved as far as it exists: a target that does not exist
// yet is compared by its existing parent.
QString ResolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QFileInfo parent(info.absolutePath());
    // When even the parent is missing, the absolute path is used unresolved.
    return parent.exists() ? parent.canonicalFilePath() + u'/' + info.fileName() : info.absoluteFilePath();
}

bool IsSameOrInside(const QString& path, const QString& folder)
{
    // The added slash keeps a sibling such as /a/Demo2 from counting as inside /a/Demo.
    return path == folder || path.startsWith(folder + u'/');
}

// Marks a save as running on the UI thread for its lifetime.
class SavingScope {
public:
    // The flag is set on construction and cleared on destruction, so every return path of a save
    // clears m_saving.
    explicit SavingScope(bool& saving) : m_saving(saving) { m_saving = true; }
    ~SavingScope() { m_saving = false; }
    SavingScope(const SavingScope&) = delete;
    SavingScope& operator=(const SavingScope&) = delete;

private:
    bool& m_saving;
};

} // namespace

ProjectCommands::ProjectCommands(CProjectManager& project, CFolderMirror& mirror, CFontLibrary& fonts,
                                 IProjectTree& tree, IUserPrompts& prompts, QString& projectPath)
    : m_project(project), m_mirror(mirror), m_fonts(fonts), m_tree(tree), m_prompts(prompts),
      m_projectPath(projectPath)
{
}

ProjectCommands::~ProjectCommands()
{
    // The background thread uses this object, so it is joined before the members are destroyed.
    WaitForBackgroundSave();
}

// ---- shared steps ----

bool ProjectCommands::WorkingCopyExists() const
{
    const QString work = m_project.GetWorkPath();
    return !work.isEmpty() && QFileInfo(work).isDir();
}

SaveAnswer ProjectCommands::AskSave()
{
    if (!m_project.projectOpen || !m_project.modified)
        return SaveAnswer::No;
    return m_prompts.AskSaveProject();
}

void ProjectCommands::AddToHistory()
{
    m_history.Add(m_projectPath);
}

void ProjectCommands::CloseSteps()
{
    // CloseSteps deletes the working copy without saving. Callers that want the edits kept must
    // save first, as CloseWithSave does.
    m_project.ClosePageWindows(QString());
    m_project.DeleteWorkFolder();
    m_tree.ClearProjectTree();
    m_project.Reset();
    m_fonts.ResetFontSlots();
}

bool ProjectCommands::CloseWithSave()
{
    // A close that deleted the working copy after a failed save would lose the edits.
    if (!Save()) {
        WriteOutputLine(ui().strCheckProjectNotClosed);
        return false;
    }
    CloseSteps();
    return true;
}

void ProjectCommands::CloseProjectQuietly()
{
    // Used by Save As before it reopens at the target: it asks nothing and saves nothing.
    WaitForBackgroundSave();
    AddToHistory();
    CloseSteps();
}

void ProjectCommands::SetProjectPathToProjectFolder()
{
    const QString folder = m_project.GetProjectFolder();
    // For projectName Demo in project folder /x/Demo this gives /x/Demo/Demo.qpj. An empty folder
    // leaves m_projectPath unchanged.
    if (!folder.isEmpty())
        m_projectPath = folder + u'/' + m_project.projectName + kProjectFileSuffix;
}

void ProjectCommands::ProjectFilesLoaded()
{
    PostWindowMessage(m_propertyPane, WindowMessage::kProjectOpened, m_project.iniFlags.keyboardFlag, 0);
}

// ---- the project files ----

bool ProjectCommands::SaveOpenPages()
{
    return m_project.SaveOpenPages(QString()); // the page documents report their failures
}

bool ProjectCommands::WriteProjectFiles()
{
    // The current format version is stamped before the project file is written, so the saved file
    // carries it.
    m_project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
    const QString work = m_project.GetWorkPath();
    const QString name = m_project.projectName;
    bool written = m_tree.SaveTreeToXml(work + name + kTreeFileSuffix); // reports its own failure
    // SaveOpenPages is placed before the && so it runs even after a tree failure. Each later step
    // likewise runs whatever the earlier ones returned, and written collects all their failures.
    written = SaveOpenPages() && written;
    try {
        m_project.SaveProjectFile();
    } catch (const ArchiveError&) {
        WriteOutputLine(uiFormat(ui().strCheckProjectFileNotWritten, qUtf8Printable(name + kProjectFileSuffix)));
        written = false;
    }
    m_fonts.SetProjectFontFolder(m_project.GetFontPath());
    if (!m_fonts.SaveFontConfig()) {
        WriteOutputLine(ui().strCheckFontConfigNotWritten);
        written = false;
    }
    const QString usrBinFolder = m_project.GetUsrBinPath();
    if (usrBinFolder.isEmpty() || !m_project.usrBinTable.SaveList(usrBinFolder)) {
        WriteOutputLine(ui().strCheckUsrBinListNotWritten);
        written = false;
    }
    RemoveRenameLeftovers();
    return written;
}

void ProjectCommands::RemoveRenameLeftovers()
{
    const QString former = m_project.formerProjectName;
    const QString name = m_project.projectName;
    // Nothing is removed without a rename. A former name that is not a single path component is
    // never joined to the working path.
    if (former.isEmpty() || former == name || !IsSinglePathComponent(former))
        return;
    const QString work = m_project.GetWorkPath();
    for (const QString& suffix : {kTreeFileSuffix, kProjectFileSuffix}) {
        const QString current = work + name + suffix;
        const QString previous = work + former + suffix;
        // On a mount that ignores letter case the two names are one file: it stays.
        if (QFileInfo::exists(current) && QFileInfo::exists(previous) && !SameFile(current, previous))
            QFile::remove(previous);
    }
}

// ---- save ----

bool ProjectCommands::ReadyToSave()
{
    // Waiting first keeps the working copy from being rewritten while the background thread still
    // mirrors it.
    WaitForBackgroundSave();
    if (!m_project.projectOpen)
        return false;
    // Without the working copy the path getters would make an empty one, which the mirror
    // would then make the project folder's content.
    if (!WorkingCopyExists()) {
        WriteOutputLine(ui().strCheckWorkingCopyMissing);
        return false;
    }
    return true;
}

bool ProjectCommands::Save()
{
    // A save already running on this thread makes this call fail at once instead of nesting inside
    // it.
    if (m_saving)
        return false;
    SavingScope saving(m_saving);
    return SaveSteps();
}

bool ProjectCommands::SaveSteps()
{
    if (!ReadyToSave())
        return false;
    // When another working copy is found, a plain save becomes Save As.
    if (m_project.FindOtherWorkingCopy())
        return SaveAsSteps();
    if (m_project.modified) {
        // The project files reach the working copy before BackupAll, and BackupAll runs before
        // SaveAll(true). The first failure stops the chain, leaves modified set and reports that
        // the project was not saved.
        if (!WriteProjectFiles() || !m_mirror.BackupAll() || !m_mirror.SaveAll(true))
            return SaveStopped();
    } else {
        // With nothing modified, nothing is written. The flag is still cleared and the path still
        // set below.
        WriteOutputLine(ui().strOutTheProjectHasBeenSaved);
    }
    m_project.modified = 0;
    SetProjectPathToProjectFolder();
    return true;
}

void ProjectCommands::ProjectSaved()
{
    if (m_project.projectOpen)
        WriteOutputLine(ui().strOutSaveSucceed);
}

bool ProjectCommands::StartBackgroundSave()
{
    // exchange checks and claims the slot in one step, so two callers cannot both start a save.
    // Every early return below therefore calls FinishBackgroundSave to release the claim.
    if (m_backgroundRunning.exchange(1) != 0)
        return false;
    // A save is already running on the UI thread: the claim is released and the call refuses.
    if (m_saving) {
        FinishBackgroundSave();
        return false;
    }
    SavingScope saving(m_saving);
    // A thread left joinable has to be joined before m_backgroundSave is assigned again, because
    // assigning a new thread to a joinable std::thread terminates the program.
    WaitForBackgroundSave(); // one that has just ended
    // What reads the editor's windows and data, and every question, stays on this thread; the
    // save's thread only backs up and mirrors folders.
    if (!m_project.projectOpen) {
        FinishBackgroundSave();
        return true;
    }
    if (!WorkingCopyExists()) {
        WriteOutputLine(ui().strCheckWorkingCopyMissing);
        FinishBackgroundSave();
        return true;
    }
    if (m_project.FindOtherWorkingCopy() || !m_project.modified) {
        // Save As asks for a path, and an unmodified project has nothing to mirror, so both cases
        // run as a plain save here on the UI thread.
        SaveSteps();
        FinishBackgroundSave();
        return true;
    }
    if (!WriteProjectFiles()) {
        SaveStopped();
        FinishBackgroundSave();
        return true;
    }
    // Edits made while the folders are mirrored set the flag again.
    m_project.modified = 0;
    SetProjectPathToProjectFolder();
    // The folder paths are taken by value and moved into the thread, so the thread does not read
    // m_project to find them.
    MirrorFolders folders = MirrorFolders::Of(m_project);
    m_backgroundSave = std::thread([this, folders = std::move(folders)]() mutable {
        if (m_beforeMirror)
            m_beforeMirror();
        CFolderMirror mirror(std::move(folders));
        if (!mirror.BackupAll() || !mirror.SaveAll(true)) {
            // On failure the flag goes back to 1, so the edits still count as unsaved. This write
            // and the message are made on the save's thread.
            m_project.modified = 1;
            SaveStopped();
        }
        // This runs on both outcomes and releases the claim taken in StartBackgroundSave.
        FinishBackgroundSave();
    });
    return true;
}

void ProjectCommands::FinishBackgroundSave()
{
    // The claim is released before the ended callback runs.
    m_backgroundRunning = 0;
    if (m_backgroundSaveEnded)
        m_backgroundSaveEnded();
}

void ProjectCommands::WaitForBackgroundSave()
{
    // A call made from the save's own thread, through the callbacks it runs, skips the join. A
    // thread joining itself would throw.
    if (m_backgroundSave.joinable() && m_backgroundSave.get_id() != std::this_thread::get_id())
        m_backgroundSave.join();
}

// Runs save with m_saving set, after any background save has ended. When a save is already going,
// it returns false without running save.
bool ProjectCommands::RunAsSave(const std::function<void()>& save)
{
    if (m_saving)
        return false;
    SavingScope saving(m_saving);
    WaitForBackgroundSave();
    save();
    return true;
}

bool ProjectCommands::SaveAs()
{
    if (m_saving)
        return false;
    SavingScope saving(m_saving);
    return SaveAsSteps();
}

bool ProjectCommands::SaveAsSteps()
{
    if (!ReadyToSave())
        return false;
    const QString chosen = m_prompts.GetSaveAsPath();
    // A trailing slash is dropped so that fileName gives the folder: /x/New/ becomes /x/New, with
    // name New. A one-character path such as / is kept, its name is empty, and the call ends.
    const QString path = chosen.size() > 1 ? WithoutSlash(chosen) : chosen;
    const QString name = QFileInfo(path).fileName();
    if (path.isEmpty() || name.isEmpty())
        return false;
    if (!IsSinglePathComponent(name) || name.trimmed().isEmpty()) {
        m_prompts.ShowMessage(uiFormat(ui().strCheckInvalidProjectFolderName, qUtf8Printable(name)));
        return false;
    }
    const QString work = ResolvedPath(WithoutSlash(m_project.GetWorkPath()));
    const QString target = ResolvedPath(path);
    // Both paths are resolved through symbolic links first, so a target that reaches the working
    // copy by another route is refused as well.
    if (IsSameOrInside(target, work)) {
        m_prompts.ShowMessage(ui().strCheckSaveAsIntoWorkingCopy);
        return false;
    }

    const QString previousName = m_project.projectName;
    const QString previousFormerName = m_project.formerProjectName;
    // The rename comes first, so the tree and the project file are written under the new name.
    // RemoveRenameLeftovers then drops the files under the old name.
    RenameProject(name);
    if (!WriteProjectFiles()) {
        TakeBackSaveAsName(previousName, previousFormerName);
        return SaveStopped();
    }
    // The chosen folder gets the whole project in one step, or stays as it was.
    QStringList failed;
    // The folders above the target are made first. CopyTreeOver fills failed with the files it
    // could not copy.
    if (!Folders::CreateFolderPath(QFileInfo(target).absolutePath())
        || !ProjectFolderSwap::CopyTreeOver(target, m_project.GetWorkPath(), &failed)) {
        for (const QString& file : failed)
            WriteOutputLine(ui().strCheckCanNotCopyFile + file);
        WriteOutputLine(uiFormat(ui().strCheckSaveAsNotCopied, qUtf8Printable(target)));
        TakeBackSaveAsName(previousName, previousFormerName);
        return SaveStopped();
    }
    WriteOutputLine(ui().strOutSaveSucceed);
    // The project closes without a question and reopens from the copy, so afterwards the open
    // project is the one at the target.
    CloseProjectQuietly();
    OpenProjectAt(target + u'/' + name + kProjectFileSuffix);
    // This is true only when reopening at the target succeeded.
    return m_project.projectOpen != 0;
}

void ProjectCommands::RenameProject(const QString& name)
{
    m_project.formerProjectName = m_project.projectName;
    m_project.projectName = name;
    m_tree.SetProjectRootLabel(name);
}

void ProjectCommands::TakeBackSaveAsName(const QString& name, const QString& formerName)
{
    if (m_project.projectName != name) {
        // The working copy gets its files under the name back, and loses the new name's.
        RenameProject(name);
        WriteProjectFiles();
    }
    // RenameProject left the new name in formerProjectName, so the value from before Save As is
    // put back here.
    m_project.formerProjectName = formerName;
}

bool ProjectCommands::SaveStopped()
{
    WriteOutputLine(ui().strCheckProjectNotSaved);
    return false;
}

// ---- new and open ----

void ProjectCommands::NewProject()
{
    WaitForBackgroundSave();
    if (m_project.projectOpen) {
        // Cancel keeps the open project as it is. A failed save also stops here, with the old
        // project still open.
        switch (AskSave()) {
        case SaveAnswer::Cancel: return;
        case SaveAnswer::Yes:
            if (!CloseWithSave())
                return;
            break;
        case SaveAnswer::No: CloseSteps(); break;
        }
    }
    const std::optional<NewProjectChoice> choice = m_prompts.RunNewProjectDialog();
    if (!choice)
        return;

    m_project.Reset();
    // The name is cut to 64 characters, and the working folder is named from it: Demo gives
    // Demo_0.tmp.
    m_project.projectName = choice->name.left(kProjectNameLength);
    m_project.workFolderName = m_project.projectName + QStringLiteral("_0.tmp");
    m_project.parentFolder = WithSlash(choice->folder);
    m_project.screenWidth = choice->width;
    m_project.screenHeight = choice->height;
    // Only a result of exactly 1 counts as success.
    if (m_project.CreateNewProject() != 1) {
        // A partly made working copy goes; a folder that was there already is no longer named.
        m_project.DeleteWorkFolder();
        m_project.Reset();
        return;
    }
    m_tree.BuildDefaultTree();
    m_fonts.SetProjectFontFolder(m_project.GetFontPath());
    m_fonts.LoadFontConfig();
    ProjectFilesLoaded();
    // The project files are written once into the new working copy before the first page and the
    // automatic variables are added.
    WriteProjectFiles();
    // The first page marks the project modified: nothing of it is in a project folder yet.
    m_tree.AddFirstPage();
    // Two automatic variables are added for each of String, N16 and N32, six in all.
    for (CategoryRoot category : {CategoryRoot::String, CategoryRoot::N16, CategoryRoot::N32}) {
        m_tree.AddAutoVP(category);
        m_tree.AddAutoVP(category);
    }
}

void ProjectCommands::OpenProject()
{
    WaitForBackgroundSave();
    if (m_project.projectOpen) {
        const SaveAnswer answer = AskSave();
        if (answer == SaveAnswer::Cancel)
            return;
        AddToHistory();
        if (answer == SaveAnswer::Yes) {
            if (!CloseWithSave())
                return;
        } else if (m_project.modified) {
            // No to the question: the welcome dialog offers what comes next, no file dialog.
            CloseSteps();
            m_prompts.RunWelcome();
            return;
        } else {
            CloseSteps();
        }
    }
    const QString path = m_prompts.GetOpenPath();
    if (!path.isEmpty())
        OpenProjectAt(path);
}

void ProjectCommands::OpenProjectAt(const QString& path)
{
    WaitForBackgroundSave();
    // A save stopped half-way may have left the project folder under another name.
    const QString file = ProjectFolderSwap::RecoverProjectFile(path);
    // m_projectPath takes the recovered path even when the open then fails, so
    // OpenRememberedProject retries that path.
    m_projectPath = file;
    if (!QFileInfo(file).isFile()) {
        m_prompts.ShowMessage(ui().strDlgFileDoesNotExist);
        return;
    }
    // A zero result, or a project still not open, stops here with nothing loaded into the tree or
    // the fonts.
    if (m_project.OpenProject(file) == 0 || !m_project.projectOpen)
        return;
    UpgradeProject(m_project);
    // A project whose format version still differs after UpgradeProject is closed again.
    if (m_project.FormatVersion() != CProjectManager::kCurrentFormatVersion) {
        CloseSteps();
        return;
    }
    m_tree.LoadTreeFromXml(m_project.GetWorkPath() + m_project.projectName + kTreeFileSuffix);
    NameMissingPictures();
    // The remembered folder is written only after a successful open and upgrade.
    EditorIni::WriteFolder(EditorIni::FolderAboveProject(file));
    m_fonts.SetProjectFontFolder(m_project.GetFontPath());
    m_fonts.LoadFontConfig();
    m_project.usrBinTable.LoadList(m_project.GetUsrBinPath());
    m_project.iniFlags.addressDisplayMode = 2;
    ProjectFilesLoaded();
    AddToHistory();
}

void ProjectCommands::NameMissingPictures()
{
    // As the tree names a missing page file: the tables keep the pictures, the build refuses
    // them, and the user learns which files to take back.
    const ResourceContext context = m_project.GetResourceContext();
    QStringList missing = m_project.backgroundTable.MissingBackgroundFiles(context);
    missing << m_project.iconTable.MissingIconFiles(context) << m_project.animationTable.MissingFrameFiles(context);
    for (const QString& file : missing)
        WriteOutputLine(uiFormat(ui().strCheckPictureFileMissingS, qUtf8Printable(file)));
}

void ProjectCommands::OpenRememberedProject()
{
    // Does nothing while a project is open, so it never replaces the current project.
    if (!m_project.projectOpen)
        OpenProjectAt(m_projectPath);
}

void ProjectCommands::WelcomeCommand(int code)
{
    // Codes other than kWelcomeOpen and kWelcomeNew are ignored.
    if (code == kWelcomeOpen)
        OpenProject();
    else if (code == kWelcomeNew)
        NewProject();
}

// ---- close and exit ----

void ProjectCommands::CloseProject()
{
    WaitForBackgroundSave();
    // This is checked before projectOpen. Without a working copy the close goes ahead with no
    // question and ends in the welcome dialog, even when no project is open.
    if (!WorkingCopyExists()) {
        // Saving now would mirror an empty working copy over the project folder.
        AddToHistory();
        CloseSteps();
        m_prompts.RunWelcome();
        return;
    }
    if (!m_project.projectOpen)
        return;
    const SaveAnswer answer = AskSave();
    if (answer == SaveAnswer::Cancel)
        return;
    AddToHistory();
    if (answer == SaveAnswer::Yes) {
        if (!CloseWithSave())
            return;
    } else {
        CloseSteps();
    }
    m_prompts.RunWelcome();
}

bool ProjectCommands::CloseForExit()
{
    WaitForBackgroundSave();
    // Exit goes ahead without a question when no project is open or its working copy is gone. The
    // result is false only on Cancel or a failed save.
    if (!m_project.projectOpen || !WorkingCopyExists())
        return true;
    const SaveAnswer answer = AskSave();
    if (answer == SaveAnswer::Cancel)
        return false;
    AddToHistory();
    if (answer == SaveAnswer::Yes)
        return CloseWithSave();
    CloseSteps();
    return true;
}
