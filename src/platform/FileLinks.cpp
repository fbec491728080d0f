/*
 * Wraps Linux system calls for hard links, atomic folder exchange, renames and folder syncing.
 * QString paths become file-system bytes through QFile::encodeName.
 */
#include "platform/FileLinks.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

bool HardLink(const QString& target, const QString& link)
{
    // With flags 0, linkat links a symbolic link itself rather than the file it points to.
    return ::linkat(AT_FDCWD, Native(target).constData(), AT_FDCWD, Native(link).constData(), 0) == 0;
}

ExchangeResult ExchangeFolders(const QString& a, const QString& b)
{
    // RENAME_EXCHANGE swaps both names atomically and needs both paths to exist.
    if (::renameat2(AT_FDCWD, Native(a).constData(), AT_FDCWD, Native(b).constData(), RENAME_EXCHANGE) == 0)
        return ExchangeResult::Done;
    // Older kernels and file systems such as FAT or network mounts do not know the flag.
    return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ? ExchangeResult::Refused : ExchangeResult::Failed;
}

bool RenameFolder(const QString& from, const QString& to)
{
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool SyncFolderTree(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The folder is synced before its subfolders, and each subfolder is still visited after an
    // earlier sync failed. NoSymLinks keeps links to folders out of the walk.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    const QFileInfoList folders =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& sub : folders)
        synced = SyncFolderTree(sub.filePath()) && synced;
    return synced;
}
