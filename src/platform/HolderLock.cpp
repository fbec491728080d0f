#include "platform/HolderLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<HolderLock> HolderLock::Take(const QString& path)
{
    QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for a person who looks; the lock holds without it.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    const bool written = ::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
    Q_UNUSED(written);
    return std::unique_ptr<HolderLock>(new HolderLock(std::move(native), fd));
}

bool HolderLock::IsHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd); // gives back the shared lock it may have taken
    return held;
}

HolderLock::HolderLock(QByteArray path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

HolderLock::~HolderLock()
{
    ::unlink(m_path.constData()); // gone already when its folder was deleted
    ::close(m_fd);
}
