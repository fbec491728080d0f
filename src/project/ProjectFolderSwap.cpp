#include "project/ProjectFolderSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/FileLinks.h"
#include "platform/Folders.h"
#include "project/ProjectManager.h"

namespace {

SaveStepHook& Hook()
{
    static SaveStepHook hook;
    return hook;
}

const QString kStagingSuffix = QStringLiteral(".qvl-saving");
const QString kSavedSuffix = QStringLiteral(".qvl-saved");

bool IsFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The real folder behind a link, so that the save's siblings lie beside it.
QString ResolvedFolder(const QString& folder)
{
    const QString path = WithoutSlash(folder);
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

// A second name for the file; a copy with the same modification time where the file system has
// no hard links.
bool LinkOrCopy(const QFileInfo& entry, const QString& link)
{
    if (HardLink(entry.filePath(), link))
        return true;
    if (entry.isSymLink())
        return QFile::link(entry.symLinkTarget(), link);
    if (!CopyFileAtomically(entry.filePath(), link))
        return false;
    QFile copy(link);
    return copy.open(QIODevice::ReadWrite)
        && copy.setFileTime(entry.lastModified(), QFileDevice::FileModificationTime);
}

// Makes `to` a folder with the same entries as `from`, files as links.
bool CloneTree(const QString& from, const QString& to)
{
    if (!SaveStepAllowed(SaveStep::CreateFolder) || !QDir().mkdir(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        const bool cloned = entry.isDir() && !entry.isSymLink()
            ? CloneTree(entry.filePath(), target)
            : SaveStepAllowed(SaveStep::Link) && LinkOrCopy(entry, target);
        if (!cloned)
            return false;
    }
    return true;
}

bool Rename(const QString& from, const QString& to)
{
    return SaveStepAllowed(SaveStep::Rename) && RenameFolder(from, to);
}

} // namespace

void SetSaveStepHook(SaveStepHook hook)
{
    Hook() = std::move(hook);
}

bool SaveStepAllowed(SaveStep step)
{
    return !Hook() || Hook()(step);
}

ProjectFolderSwap::ProjectFolderSwap(const QString& projectFolder)
    : m_project(ResolvedFolder(projectFolder))
    , m_staging(m_project + kStagingSuffix)
    , m_saved(m_project + kSavedSuffix)
{
}

void ProjectFolderSwap::Recover(const QString& projectFolder)
{
    if (WithoutSlash(projectFolder).isEmpty())
        return;
    const ProjectFolderSwap swap(projectFolder);
    // A complete new state under the second name: the sequence stopped before it took the
    // project folder's place.
    if (IsFolder(swap.m_saved)) {
        if (Exists(swap.m_project)) {
            if (Exists(swap.m_staging) && !CProjectManager::DeleteFolder(swap.m_staging))
                return;
            if (!RenameFolder(swap.m_project, swap.m_staging))
                return;
        }
        if (!RenameFolder(swap.m_saved, swap.m_project))
            return;
    }
    // With no complete new state waiting, the staging folder is an unfinished state (of a
    // project folder that may not exist yet) or the old one.
    if (Exists(swap.m_staging) && !Exists(swap.m_saved))
        CProjectManager::DeleteFolder(swap.m_staging);
}

QString ProjectFolderSwap::RecoverProjectFile(const QString& projectFile)
{
    if (projectFile.isEmpty())
        return projectFile;
    const QFileInfo file(projectFile);
    QString folder = file.absolutePath();
    const QString folderName = QFileInfo(folder).fileName();
    for (const QString& suffix : {kStagingSuffix, kSavedSuffix}) {
        if (folderName.size() > suffix.size() && folderName.endsWith(suffix)) {
            folder.chop(suffix.size());
            break;
        }
    }
    Recover(folder);
    return folder == file.absolutePath() ? projectFile : folder + u'/' + file.fileName();
}

bool ProjectFolderSwap::CopyTreeOver(const QString& projectFolder, const QString& source, QStringList* failed)
{
    ProjectFolderSwap swap(projectFolder);
    if (!swap.Prepare())
        return false;
    const bool copied = CProjectManager::CopyFolderTree(source, swap.m_staging, failed) && swap.Commit();
    swap.Discard(); // an unfinished new state, or the old one it replaced
    return copied;
}

bool ProjectFolderSwap::Prepare()
{
    Recover(m_project);
    // A file of that name would be exchanged away with the old state.
    if (Exists(m_staging) || Exists(m_saved) || (Exists(m_project) && !IsFolder(m_project)))
        return false;
    const bool made = IsFolder(m_project)
        ? CloneTree(m_project, m_staging)
        : SaveStepAllowed(SaveStep::CreateFolder) && QDir().mkdir(m_staging);
    if (!made)
        Discard();
    return made;
}

QString ProjectFolderSwap::StagingFolder() const
{
    return m_staging + u'/';
}

bool ProjectFolderSwap::Commit()
{
    if (!SaveStepAllowed(SaveStep::Sync) || !SyncFolderTree(m_staging))
        return false;
    if (!Exists(m_project))
        return Rename(m_staging, m_project);
    const ExchangeResult exchanged =
        SaveStepAllowed(SaveStep::Exchange) ? ExchangeFolders(m_staging, m_project) : ExchangeResult::Refused;
    switch (exchanged) {
    case ExchangeResult::Done: return true;
    case ExchangeResult::Failed: return false;
    case ExchangeResult::Refused: return RenameSequence();
    }
    return false;
}

// The new state takes the project folder's place by renames. Each failure puts back what the
// steps before it changed, so that a save reported as failed leaves the old state.
bool ProjectFolderSwap::RenameSequence()
{
    if (!Rename(m_staging, m_saved))
        return false;
    if (!Rename(m_project, m_staging)) {
        RenameFolder(m_saved, m_staging);
        return false;
    }
    if (!Rename(m_saved, m_project)) {
        RenameFolder(m_staging, m_project);
        RenameFolder(m_saved, m_staging);
        return false;
    }
    return true;
}

void ProjectFolderSwap::Discard()
{
    if (Exists(m_staging) && SaveStepAllowed(SaveStep::Delete))
        CProjectManager::DeleteFolder(m_staging);
}
