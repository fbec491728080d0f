/*
 * Resolves the folders for shipped files and user files. Each comes from a test override when one
 * is set, or else from a default based on the executable's location or Qt's standard locations.
 * The overrides live in one function-local static guarded by a mutex, so any thread may read or
 * set them. Small path helpers and recursive folder creation and emptying sit beside them.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

struct FolderOverrides {
    QMutex mutex;
    QString program, library, userConfig, userData;
};

FolderOverrides& Overrides()
{
    static FolderOverrides overrides;
    return overrides;
}

// A pointer to member lets one locked getter serve all four fields; the value is copied out while
// the lock is held.
QString Overridden(QString FolderOverrides::*member)
{
    FolderOverrides& o = Overrides();
    QMutexLocker lock(&o.mutex);
    return o.*member;
}

void SetOverride(QString FolderOverrides::*member, const QString& path)
{
    FolderOverrides& o = Overrides();
    QMutexLocker lock(&o.mutex);
    // Overrides are cleaned and given a trailing "/", so "/tmp/x//" is stored as "/tmp/x/". An
    // empty path clears the override.
    o.*member = path.isEmpty() ? QString() : WithSlash(QDir::cleanPath(path));
}

QString BesideExecutable(const QString& relative)
{
    // Before a QCoreApplication exists, the working folder stands in for the executable's folder.
    // Example: "/usr/bin" with "share/qvl-editor" gives "/usr/share/qvl-editor/".
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return WithSlash(QDir::cleanPath(dir + QStringLiteral("/../") + relative));
}

QString UserFolder(QStandardPaths::StandardLocation location)
{
    return WithSlash(QStandardPaths::writableLocation(location) + QStringLiteral("/qvl-editor"));
}

// Makes one folder whose parent exists; true when it is a folder afterwards. Another thread (the
// build and the save both make the output folders) may make it in between: that is no failure.
bool MakeFolder(const QString& path)
{
    return QFileInfo(path).isDir() || QDir().mkdir(path) || QFileInfo(path).isDir();
}

} // namespace

namespace Folders {

QString ProgramFolder()
{
    QString path = Overridden(&FolderOverrides::program);
    return path.isEmpty() ? BesideExecutable(QStringLiteral("share/qvl-editor")) : path;
}

QString LibraryFolder()
{
    QString path = Overridden(&FolderOverrides::library);
    return path.isEmpty() ? BesideExecutable(QStringLiteral("lib/qvl-editor")) : path;
}

QString UserConfigFolder()
{
    QString path = Overridden(&FolderOverrides::userConfig);
    return path.isEmpty() ? UserFolder(QStandardPaths::GenericConfigLocation) : path;
}

QString UserDataFolder()
{
    QString path = Overridden(&FolderOverrides::userData);
    return path.isEmpty() ? UserFolder(QStandardPaths::GenericDataLocation) : path;
}

void SetProgramFolder(const QString& path) { SetOverride(&FolderOverrides::program, path); }
void SetLibraryFolder(const QString& path) { SetOverride(&FolderOverrides::library, path); }
void SetUserConfigFolder(const QString& path) { SetOverride(&FolderOverrides::userConfig, path); }
void SetUserDataFolder(const QString& path) { SetOverride(&FolderOverrides::userData, path); }

bool CreateFolderPath(const QString& path)
{
    if (path.isEmpty() || !path.contains(u'/'))
        return false;
    // The search starts at index 2, so a leading "/" never makes a prefix of just "/". Example:
    // "/a/b/c" makes "/a/", then "/a/b/", and the final call makes "/a/b/c".
    for (qsizetype i = path.indexOf(u'/', 2); i >= 0; i = path.indexOf(u'/', i + 1)) {
        if (!MakeFolder(path.left(i + 1)))
            return false;
    }
    return MakeFolder(path);
}

} // namespace Folders

QString WithSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString WithoutSlash(QString path)
{
    // size > 1 keeps a lone "/" as the root.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString PathInFolder(const QString& folder, const QString& fileName)
{
    return QDir(folder).filePath(fileName);
}

bool IsReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    // Readable lets the entries be listed, and executable lets the folder be entered.
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

bool RemoveFolderContents(const QString& folder)
{
    bool allRemoved = true;
    const auto entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                    | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        // Real subfolders are emptied and then removed. Symbolic links, even links to folders, go
        // to QFile::remove, which deletes only the link. Every entry is tried even after a
        // failure.
        if (entry.isDir() && !entry.isSymLink()) {
            allRemoved = RemoveFolderContents(path) && allRemoved;
            allRemoved = QDir().rmdir(path) && allRemoved;
        } else {
            allRemoved = QFile::remove(path) && allRemoved;
        }
    }
    return allRemoved;
}
