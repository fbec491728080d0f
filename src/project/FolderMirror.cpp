/*
 * Makes a destination folder match a source folder, one folder level at a time. Files are listed
 * by name, those that are new or differ in content are copied, and destination files with no
 * source counterpart are removed. Each Save or Backup method mirrors one part of the project along
 * a Direction and returns a failure count. A Direction runs from the working copy into the project
 * folder, or from the project folder into its ".bak" sibling. SaveAll routes the whole mirror
 * through a staging folder that ProjectFolderSwap commits. The shared listings m_sourceList and
 * m_destinationList are used under m_mutex.
 */
#include "project/FolderMirror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WindowMessages.h"
#include "project/ProjectFolderSwap.h"
#include "project/ProjectLayout.h"
#include "project/ProjectManager.h"

namespace {

constexpr qint64 kCompareChunk = 64 * 1024;

// Same length and same bytes, read in chunks; a file that cannot be read differs.
bool SameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    if (first.size() != second.size())
        return false;
    // Two empty files compare equal: the loop never runs and both are at their end.
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(kCompareChunk);
        // A short or empty read, or any mismatch, ends the comparison as different.
        if (chunk.isEmpty() || chunk != second.read(chunk.size()))
            return false;
    }
    return second.atEnd();
}

// The files lying directly in the project's root folder.
const QString kProjectFiles;

} // namespace

// Where one kind of step mirrors from and to; empty roots when the project has no such folder
// (nothing is mirrored then).
struct CFolderMirror::Direction {
    QString destinationRoot;
    QString sourceRoot;

    // Mirrors from the working copy into the project folder. It is empty when the working path is
    // empty or not a folder, or when there is no project folder, and Mirror then counts a failure.
    static Direction Save(const MirrorFolders& folders)
    {
        if (folders.workPath.isEmpty() || !QFileInfo(folders.workPath).isDir() || folders.projectFolder.isEmpty())
            return {};
        return {WithSlash(folders.projectFolder), folders.workPath};
    }

    static Direction Backup(const MirrorFolders& folders)
    {
        if (folders.projectFolder.isEmpty())
            return {};
        // Backs the project folder into its sibling: "/p/Proj" is mirrored from "/p/Proj/" into
        // "/p/Proj.bak/".
        return {folders.projectFolder + QStringLiteral(".bak/"), WithSlash(folders.projectFolder)};
    }
};

MirrorFolders MirrorFolders::Of(const CProjectManager& project)
{
    MirrorFolders folders;
    folders.workPath = project.GetWorkPath();
    folders.projectFolder = project.GetProjectFolder();
    for (const auto& package : project.animationTable.packages)
        folders.animationIds.push_back(int(package->id));
    folders.mainFrame = project.MainFrame();
    return folders;
}

CFolderMirror::CFolderMirror(const CProjectManager& project)
    : m_project(&project)
{
}

CFolderMirror::CFolderMirror(MirrorFolders folders)
    : m_folders(std::move(folders))
{
}

MirrorFolders CFolderMirror::CurrentFolders() const
{
    // Built from a project, the folders are read fresh on each call, so new packages or a changed
    // working path are seen. Otherwise the set given at construction is used.
    return m_project ? MirrorFolders::Of(*m_project) : m_folders;
}

bool CFolderMirror::ListFiles(const QString& folder, Listing& list)
{
    list.clear();
    if (!IsReadableFolder(folder))
        return false;
    // Only plain files, hidden and system ones included, sorted by name. Subfolders are not
    // entered, so each part of the project is mirrored by its own call.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        list.push_back({name, true});
    return true;
}

bool CFolderMirror::CompareFile(const QString& destination, const QString& source, Listing& destinationList,
                                const QString& name)
{
    if (!QFileInfo(source).isDir())
        return false;
    for (__FileRecordInfo& record : destinationList) {
        if (!record.mark || record.name != name)
            continue;
        // A name match unmarks the destination record whatever the content, so a file present on
        // both sides is never removed. Only equal content also spares the source file from
        // copying.
        record.mark = false;
        return SameContent(WithSlash(destination) + name, WithSlash(source) + name);
    }
    return false;
}

int CFolderMirror::CopyChangedFiles(const QString& destination, const QString& source, const Listing& sourceList,
                                    const Listing& destinationList)
{
    int failures = 0;
    for (const __FileRecordInfo& record : sourceList) {
        const QString from = WithSlash(source) + record.name;
        // Marked source files are new or changed. A refused copy step or a failed copy counts one
        // failure per file.
        if (record.mark && QFileInfo::exists(from)
            && (!SaveStepAllowed(SaveStep::Copy) || !CopyFileAtomically(from, WithSlash(destination) + record.name)))
            ++failures;
    }
    for (const __FileRecordInfo& record : destinationList) {
        const QString path = WithSlash(destination) + record.name;
        if (record.mark && QFileInfo::exists(path) && (!SaveStepAllowed(SaveStep::Remove) || !QFile::remove(path)))
            ++failures;
    }
    return failures;
}

int CFolderMirror::MirrorFolder(const QString& destination, const QString& source)
{
    std::lock_guard lock(m_mutex);
    if (destination.isEmpty() || source.isEmpty())
        return 1;
    // A missing destination is created only when the create-folder step is allowed.
    if (!QFileInfo(destination).isDir() && !SaveStepAllowed(SaveStep::CreateFolder))
        return 1;
    Folders::CreateFolderPath(destination);
    Folders::CreateFolderPath(source);
    const bool destinationListed = ListFiles(destination, m_destinationList);
    const bool sourceListed = ListFiles(source, m_sourceList);
    // An unlistable source counts one failure, but the copy pass still runs, with nothing to copy.
    int failures = sourceListed ? 0 : 1;
    // When the destination cannot be listed its list is empty, so every source file is copied.
    if (destinationListed) {
        for (__FileRecordInfo& record : m_sourceList) {
            if (CompareFile(destination, source, m_destinationList, record.name))
                record.mark = false;
        }
    }
    // A source that cannot be listed looks empty: deleting what the destination has would lose
    // the saved files.
    if (!sourceListed)
        m_destinationList.clear();
    return failures + CopyChangedFiles(destination, source, m_sourceList, m_destinationList);
}

int CFolderMirror::Mirror(const Direction& direction, const QString& relative)
{
    if (direction.destinationRoot.isEmpty())
        return 1;
    return MirrorFolder(direction.destinationRoot + relative, direction.sourceRoot + relative);
}

int CFolderMirror::MirrorAnimations(const Direction& direction, const std::vector<int>& animationIds)
{
    std::lock_guard lock(m_mutex);
    int failures = 0;
    for (int id : animationIds)
        failures += Mirror(direction, ProjectLayout::kAnimations + QString::asprintf("ANI%03d/", id));
    return failures;
}

int CFolderMirror::MirrorAll(const Direction& direction, const std::vector<int>& animationIds)
{
    int failures = 0;
    // Eight fixed parts, then one per animation package; the result is the sum of their failures.
    for (const QString& relative : {kProjectFiles, ProjectLayout::kResource, ProjectLayout::kPages,
                                    ProjectLayout::kBackgrounds, ProjectLayout::kIcons, ProjectLayout::kFonts,
                                    ProjectLayout::kUsrBins, ProjectLayout::kWaves})
        failures += Mirror(direction, relative);
    return failures + MirrorAnimations(direction, animationIds);
}

// The working copy is mirrored into a copy of the project folder, which then takes the project
// folder's place; any failure before that leaves the project folder as it was.
int CFolderMirror::SaveThroughStaging(const MirrorFolders& folders)
{
    const Direction save = Direction::Save(folders);
    // With an empty Direction every Mirror returns 1, so 3 packages give 8 + 3 = 11 failures.
    if (save.destinationRoot.isEmpty())
        return MirrorAll(save, folders.animationIds); // every step fails: nothing to save from
    ProjectFolderSwap swap(folders.projectFolder);
    if (!swap.Prepare())
        return 1;
    // Only the staging folder receives the mirror. The project folder is touched only by Commit,
    // which runs only after a mirror with no failures.
    int failures = MirrorAll({swap.StagingFolder(), save.sourceRoot}, folders.animationIds);
    if (failures == 0 && !swap.Commit())
        failures = 1;
    swap.Discard(); // the unfinished new state, or the old state after the commit
    return failures;
}

int CFolderMirror::SaveProjectFiles() { return Mirror(Direction::Save(CurrentFolders()), kProjectFiles); }
int CFolderMirror::SaveResourceFiles() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kResource); }
int CFolderMirror::SavePages() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kPages); }
int CFolderMirror::SaveBackgroundImages() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kBackgrounds); }
int CFolderMirror::SaveIcons() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kIcons); }
int CFolderMirror::SaveFonts() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kFonts); }
int CFolderMirror::SaveUsrBins() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kUsrBins); }
int CFolderMirror::SaveWaves() { return Mirror(Direction::Save(CurrentFolders()), ProjectLayout::kWaves); }
int CFolderMirror::SaveAnimations()
{
    const MirrorFolders folders = CurrentFolders();
    return MirrorAnimations(Direction::Save(folders), folders.animationIds);
}
int CFolderMirror::BackupProjectFiles() { return Mirror(Direction::Backup(CurrentFolders()), kProjectFiles); }
int CFolderMirror::BackupResourceFiles() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kResource); }
int CFolderMirror::BackupPages() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kPages); }
int CFolderMirror::BackupBackgroundImages() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kBackgrounds); }
int CFolderMirror::BackupIcons() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kIcons); }
int CFolderMirror::BackupFonts() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kFonts); }
int CFolderMirror::BackupUsrBins() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kUsrBins); }
int CFolderMirror::BackupWaves() { return Mirror(Direction::Backup(CurrentFolders()), ProjectLayout::kWaves); }
int CFolderMirror::BackupAnimations()
{
    const MirrorFolders folders = CurrentFolders();
    return MirrorAnimations(Direction::Backup(folders), folders.animationIds);
}

bool CFolderMirror::SaveAll(bool postSaved)
{
    std::lock_guard lock(m_mutex);
    const MirrorFolders folders = CurrentFolders();
    const int failures = SaveThroughStaging(folders);
    if (failures > 0) {
        // On failure only the count is reported; the saved message is posted only after a full
        // success and when the caller asks for it.
        WriteOutputLine(uiFormat(ui().strCheckSaveFailed, failures));
        return false;
    }
    if (postSaved)
        PostWindowMessage(folders.mainFrame, WindowMessage::kSaved);
    return true;
}

bool CFolderMirror::BackupAll()
{
    std::lock_guard lock(m_mutex);
    const MirrorFolders folders = CurrentFolders();
    // The backup is taken of the project folder as the last save left it.
    ProjectFolderSwap::Recover(folders.projectFolder);
    const int failures = MirrorAll(Direction::Backup(folders), folders.animationIds);
    if (failures > 0) {
        WriteOutputLine(uiFormat(ui().strCheckBackupFailed, failures));
        return false;
    }
    return true;
}
