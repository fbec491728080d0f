// The project's folders: the working copy and its path getters, the folder utilities, creating
// a new project, opening a project into a numbered working copy, and closing page windows.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/EditorState.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/AtomicFile.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/HolderLock.h"
#include "platform/PathComponent.h"
#include "platform/WindowMessages.h"
#include "project/OpenPages.h"
#include "project/ProjectFolderSwap.h"
#include "project/ProjectLayout.h"
#include "project/ProjectManager.h"

namespace {

const QString kOutputFolder = QStringLiteral("Output");
const QString kTmpSuffix = QStringLiteral(".tmp");

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QFileInfoList EntriesOf(const QString& folder, QDir::Filters kind)
{
    return QDir(folder).entryInfoList(kind | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
}

// The folders in a folder (with System, a listing also holds links to nothing).
QFileInfoList SubfoldersOf(const QString& folder)
{
    QFileInfoList folders = EntriesOf(folder, QDir::Dirs);
    folders.removeIf([](const QFileInfo& entry) { return !entry.isDir(); });
    return folders;
}

// Names of working copies: "<leaf>_<number>.tmp". The leaf is the text before the last "_", the
// number the text between the last "_" and the last ".".
struct WorkingCopyName {
    bool isCopy = false;
    QString leaf;
    QString number;
};

WorkingCopyName ParseWorkingCopyName(const QString& name)
{
    WorkingCopyName parsed;
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (!name.endsWith(kTmpSuffix) || underscore < 0)
        return parsed;
    parsed.isCopy = true;
    parsed.leaf = name.left(underscore);
    const qsizetype dot = name.lastIndexOf(u'.');
    parsed.number = name.mid(underscore + 1, dot - underscore - 1);
    return parsed;
}

// The leading decimal digits of a text as a number; 0 when it starts otherwise. Kept below
// the largest int, so that one more is still a number.
int LeadingNumber(const QString& text)
{
    return int(LeadingDigits(text, 0x7FFFFFFE));
}

// The working copies "<leaf>_<n>.tmp" of the project folder, with their numbers.
struct WorkingCopy {
    QString path;
    int number = 0;
};

std::vector<WorkingCopy> WorkingCopiesOf(const QFileInfo& projectFolder)
{
    std::vector<WorkingCopy> copies;
    for (const QFileInfo& entry : SubfoldersOf(projectFolder.absolutePath())) {
        const WorkingCopyName name = ParseWorkingCopyName(entry.fileName());
        if (name.isCopy && name.leaf == projectFolder.fileName())
            copies.push_back({entry.filePath(), LeadingNumber(name.number)});
    }
    return copies;
}

} // namespace

// ---- folders of the working copy ----

QString CProjectManager::ProjectFolderName() const
{
    const qsizetype underscore = workFolderName.lastIndexOf(u'_');
    return underscore < 0 ? QString() : workFolderName.left(underscore);
}

QString CProjectManager::GetWorkPath() const
{
    if (parentFolder.isEmpty() || workFolderName.isEmpty())
        return QString();
    return WithSlash(parentFolder) + workFolderName + u'/';
}

QString CProjectManager::WorkFolder(const QString& relative) const
{
    const QString work = GetWorkPath();
    return work.isEmpty() ? QString() : work + relative;
}

// The folder, created when missing; its path whatever the creation gave.
QString CProjectManager::CreatedWorkFolder(const QString& relative) const
{
    const QString folder = WorkFolder(relative);
    if (!folder.isEmpty())
        Folders::CreateFolderPath(WithoutSlash(folder));
    return folder;
}

// The folder, created when missing; empty when it is not a folder then.
QString CProjectManager::WorkFolderOrEmpty(const QString& relative) const
{
    const QString folder = CreatedWorkFolder(relative);
    return IsFolder(folder) ? folder : QString();
}

QString CProjectManager::GetOutputPath() const
{
    const QString output = WorkFolder(ProjectLayout::kOutput);
    if (!output.isEmpty() && !IsFolder(output))
        CreatedWorkFolder(ProjectLayout::kModuleOutput);
    return output;
}

QString CProjectManager::GetPagesPath() const { return CreatedWorkFolder(ProjectLayout::kPages); }
QString CProjectManager::GetIconsPath() const { return CreatedWorkFolder(ProjectLayout::kIcons); }
QString CProjectManager::GetBackgroundsPath() const { return CreatedWorkFolder(ProjectLayout::kBackgrounds); }
QString CProjectManager::GetAnimationsPath() const { return CreatedWorkFolder(ProjectLayout::kAnimations); }
QString CProjectManager::GetAnimationTempPath() const { return CreatedWorkFolder(ProjectLayout::kAnimationTemp); }
QString CProjectManager::GetResourcePath() const { return WorkFolder(ProjectLayout::kResource); }
QString CProjectManager::GetFontOutputPath() const { return CreatedWorkFolder(ProjectLayout::kFontOutput); }
QString CProjectManager::GetModuleOutputPath() const { return CreatedWorkFolder(ProjectLayout::kModuleOutput); }
QString CProjectManager::GetWavePath() const { return WorkFolderOrEmpty(ProjectLayout::kWaves); }
QString CProjectManager::GetFontPath() const { return WorkFolderOrEmpty(ProjectLayout::kFonts); }
QString CProjectManager::GetUsrBinPath() const { return WorkFolderOrEmpty(ProjectLayout::kUsrBins); }

QString CProjectManager::GetImagePath() const
{
    const QString output = GetOutputPath();
    if (output.isEmpty())
        return QString();
    const QString image = WorkFolder(ProjectLayout::kImageOutput);
    Folders::CreateFolderPath(WithoutSlash(image));
    return image;
}

QString CProjectManager::GetProjectFolder() const
{
    // Without a name, or with "." or "..", the "project folder" would be the parent folder
    // itself or one above it, which a save would then mirror into; a name with "/" would reach
    // elsewhere. (The DGUS import works in a folder "Project_CSV" without a copy number and
    // must not ask for its project folder.)
    const QString name = ProjectFolderName();
    if (parentFolder.isEmpty() || !IsSinglePathComponent(name))
        return QString();
    const QString folder = WithSlash(parentFolder) + name;
    Folders::CreateFolderPath(folder);
    return IsFolder(folder) ? folder : QString();
}

ResourceContext CProjectManager::GetResourceContext() const
{
    ResourceContext context;
    context.iconsFolder = GetIconsPath();
    context.backgroundsFolder = GetBackgroundsPath();
    context.animationsFolder = GetAnimationsPath();
    context.animationTempFolder = GetAnimationTempPath();
    context.outputFolder = GetModuleOutputPath();
    context.screenWidth = screenWidth;
    context.screenHeight = screenHeight;
    if (m_editorState) {
        context.gammaRed = m_editorState->gammaRed;
        context.gammaGreen = m_editorState->gammaGreen;
        context.gammaBlue = m_editorState->gammaBlue;
    }
    return context;
}

// ---- folder utilities ----

bool CProjectManager::DeleteFolder(const QString& folder)
{
    const QString path = WithoutSlash(folder);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return !info.exists();
    if (info.isSymLink())
        return QFile::remove(path);
    const bool contentsRemoved = RemoveFolderContents(path);
    return QDir().rmdir(path) && contentsRemoved;
}

bool CProjectManager::EmptyFolder(const QString& folder)
{
    if (!IsFolder(folder))
        return false;
    return RemoveFolderContents(folder);
}

bool CProjectManager::CopyFolderFiles(const QString& source, const QString& destination, QStringList* failed)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    // A folder that cannot be listed would look empty, and its files would then be missing from
    // the copy.
    if (!IsReadableFolder(source)) {
        if (failed)
            failed->append(source);
        return false;
    }
    for (const QFileInfo& file : EntriesOf(source, QDir::Files)) {
        if (!SaveStepAllowed(SaveStep::Copy)
            || !CopyFileAtomically(file.filePath(), WithSlash(destination) + file.fileName())) {
            if (failed)
                failed->append(file.filePath());
            return false;
        }
    }
    return true;
}

bool CProjectManager::CopyFolderTree(const QString& source, const QString& destination, QStringList* failed)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    bool allCopied = CopyFolderFiles(source, destination, failed);
    for (const QFileInfo& folder : SubfoldersOf(source)) {
        if (folder.fileName() == kOutputFolder)
            continue;
        const QString target = WithSlash(destination) + folder.fileName();
        if (!SaveStepAllowed(SaveStep::CreateFolder) || !Folders::CreateFolderPath(target)) {
            if (failed)
                failed->append(folder.filePath());
            allCopied = false;
            continue;
        }
        allCopied = CopyFolderTree(folder.filePath(), target, failed) && allCopied;
    }
    return allCopied;
}

int CProjectManager::CountFolderTreeFiles(const QString& source)
{
    if (!IsFolder(source))
        return 0;
    int count = int(EntriesOf(source, QDir::Files).size());
    for (const QFileInfo& folder : SubfoldersOf(source)) {
        if (folder.fileName() != kOutputFolder)
            count += CountFolderTreeFiles(folder.filePath());
    }
    return count;
}

void CProjectManager::DeleteWorkFolder()
{
    ReleaseWorkingCopy();
    const QString work = GetWorkPath();
    if (!work.isEmpty())
        DeleteFolder(work);
}

// ---- a new project ----

bool CProjectManager::CreatePagesFolder()
{
    return Folders::CreateFolderPath(WorkFolder(ProjectLayout::kResource))
        && Folders::CreateFolderPath(WorkFolder(ProjectLayout::kPages));
}

bool CProjectManager::CreateIconsFolders()
{
    return Folders::CreateFolderPath(WorkFolder(ProjectLayout::kResource))
        && Folders::CreateFolderPath(WorkFolder(ProjectLayout::kIcons))
        && Folders::CreateFolderPath(GetIconsPath() + QStringLiteral("JPG_FORMAT"));
}

bool CProjectManager::CreateAnimationFolders()
{
    return Folders::CreateFolderPath(WorkFolder(ProjectLayout::kAnimations))
        && Folders::CreateFolderPath(WorkFolder(ProjectLayout::kAnimationTemp));
}

int CProjectManager::CreateNewProject()
{
    const QString work = GetWorkPath();
    if (work.isEmpty())
        return 0;
    // A folder of that name is a leftover or another editor's new project: its files must not
    // become part of this one. The project then names no working copy, so that closing it
    // cannot delete that folder.
    if (QFileInfo::exists(WithoutSlash(work))) {
        workFolderName.clear();
        ShowMessage(ui().strDlgPleaseTurnOffOtherProjectsAndReopen);
        return 0;
    }
    const bool created = Folders::CreateFolderPath(WithoutSlash(work))
        && Folders::CreateFolderPath(work + ProjectLayout::kOutput)
        && Folders::CreateFolderPath(work + ProjectLayout::kModuleOutput)
        && Folders::CreateFolderPath(work + ProjectLayout::kResource)
        && CreatePagesFolder()
        && CreateIconsFolders()
        && Folders::CreateFolderPath(work + ProjectLayout::kBackgrounds)
        && CreateAnimationFolders()
        && Folders::CreateFolderPath(work + ProjectLayout::kFonts);
    if (!created)
        return 0;
    HoldWorkingCopy();
    Folders::CreateFolderPath(work + ProjectLayout::kWaves);
    // The reset keeps the wave table; a new project must not inherit the last project's waves.
    waveTable.Clear();
    projectOpen = 1;
    addressTable.StrAddresses().push_back(
        std::make_unique<CAddress>(qint32(VpMemory::kBufferAddress), QLatin1String(VpMemory::kBufferText)));
    addressTable.AddTimerAddresses();
    return 1;
}

// ---- working copies and opening ----

int CProjectManager::NextWorkingCopyNumber(const QString& projectFolder)
{
    const QString folder = WithoutSlash(projectFolder);
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        return -1;
    const QFileInfo info(folder);
    // Without a listing of the parent the existing copies are unknown, and a copy number
    // already in use would be emptied.
    if (!IsReadableFolder(info.absolutePath()))
        return -1;
    int highest = -1;
    for (const WorkingCopy& copy : WorkingCopiesOf(info))
        if (IsHeldByRunningEditor(copy.path))
            highest = qMax(highest, copy.number);
    return highest + 1;
}

QStringList CProjectManager::LeftoverWorkingCopies(const QString& projectFolder)
{
    QStringList leftovers;
    const QString folder = WithoutSlash(projectFolder);
    if (folder.isEmpty())
        return leftovers;
    for (const WorkingCopy& copy : WorkingCopiesOf(QFileInfo(folder)))
        if (!IsHeldByRunningEditor(copy.path))
            leftovers << copy.path;
    leftovers.sort();
    return leftovers;
}

QString CProjectManager::WorkingCopyLockPath(const QString& workingCopy)
{
    return WithSlash(workingCopy) + ProjectLayout::kOutput + QStringLiteral(".editor.lock");
}

bool CProjectManager::IsHeldByRunningEditor(const QString& workingCopy)
{
    return HolderLock::IsHeld(WorkingCopyLockPath(workingCopy));
}

void CProjectManager::HoldWorkingCopy()
{
    ReleaseWorkingCopy();
    const QString work = GetWorkPath();
    if (!work.isEmpty() && Folders::CreateFolderPath(work + ProjectLayout::kModuleOutput))
        m_workingCopyLock = HolderLock::Take(WorkingCopyLockPath(work));
}

void CProjectManager::ReleaseWorkingCopy()
{
    m_workingCopyLock.reset(); // removes the lock file and unlocks
}

bool CProjectManager::FindOtherWorkingCopy() const
{
    if (parentFolder.isEmpty())
        return false;
    const QString leaf = ProjectFolderName();
    const QString ownNumber = ParseWorkingCopyName(workFolderName).number;
    for (const QFileInfo& entry : SubfoldersOf(parentFolder)) {
        const QString entryName = entry.fileName();
        const WorkingCopyName name = ParseWorkingCopyName(entryName);
        if (entryName.endsWith(kTmpSuffix)) {
            if (name.isCopy && name.leaf == leaf && name.number != ownNumber && IsHeldByRunningEditor(entry.filePath()))
                return true;
        } else if (entryName == leaf + QStringLiteral("_temp")) {
            return true;
        }
    }
    return false;
}

int CProjectManager::OpenProject(const QString& projectFilePath)
{
    if (!projectFilePath.isEmpty())
        ProjectFolderSwap::Recover(QFileInfo(projectFilePath).absolutePath());
    const QFileInfo file(projectFilePath);
    if (projectFilePath.isEmpty() || !file.isFile())
        return 0;
    const QString projectFolder = file.absolutePath();
    const int held = NextWorkingCopyNumber(projectFolder);
    if (held < 0 || held >= kWorkingCopyLimit) {
        ShowMessage(ui().strDlgPleaseTurnOffOtherProjectsAndReopen);
        return 0;
    }
    // A copy left by an editor that ended without closing the project keeps its number and
    // what it holds; the user is told where it is.
    const QStringList leftovers = LeftoverWorkingCopies(projectFolder);
    for (const QString& leftover : leftovers)
        WriteOutputLine(uiFormat(ui().strCheckLeftoverWorkingCopyS, qUtf8Printable(leftover)));
    int number = held;
    while (QFileInfo::exists(projectFolder + u'_' + QString::number(number) + kTmpSuffix))
        ++number;

    Reset();
    // The reset keeps the wave table; a project without a wave file of its own must not take
    // the last project's waves.
    waveTable.Clear();
    const QFileInfo folderInfo(projectFolder);
    parentFolder = WithSlash(folderInfo.absolutePath());
    workFolderName = folderInfo.fileName() + u'_' + QString::number(number) + kTmpSuffix;
    projectName = ProjectFolderName();
    projectFolderPath = projectFolder;
    workFolderPath = WithoutSlash(GetWorkPath());

    Folders::CreateFolderPath(workFolderPath);
    EmptyFolder(workFolderPath);
    HoldWorkingCopy();
    PostWindowMessage(m_mainFrame, WindowMessage::kLoadingStarted);

    QStringList failed;
    if (!IsFolder(workFolderPath) || !CopyFolderTree(projectFolder, workFolderPath, &failed)) {
        for (const QString& path : failed)
            WriteOutputLine(ui().strCheckCanNotCopyFile + path);
        return FailOpen(ui().strCheckProjectNotCopied);
    }

    try {
        ArchiveFile::Load(workFolderPath + u'/' + file.fileName(), Context(),
                          [this](CArchive& ar) { Serialize(ar); });
    } catch (const ArchiveError& error) {
        WriteOutputLine(QStringLiteral("ERROR:") + QString::fromStdString(error.what()));
        return FailOpen(uiFormat(ui().strCheckProjectFileDamaged, qUtf8Printable(file.fileName())));
    }
    if (!m_loadOk)
        return FailOpen(QString()); // the version message has been shown
    projectOpen = 1;
    return 1;
}

// Undoes a failed open: the working copy goes, the project is empty again.
int CProjectManager::FailOpen(const QString& message)
{
    if (!message.isEmpty())
        ShowMessage(message);
    DeleteWorkFolder();
    Reset();
    return 0;
}

// ---- page windows ----

void CProjectManager::ClosePageWindows(const QString& name)
{
    if (m_openPages) {
        for (const QString& title : m_openPages->OpenPageTitles()) {
            m_openPages->SavePage(title);
            if (name.isEmpty()) {
                m_openPages->ClosePage(title);
            } else if (name == title) {
                m_openPages->ClosePage(title);
                return;
            }
        }
    }
    SendWindowMessage(m_propertyPane, WindowMessage::kShowProperties, 0, 0);
}
