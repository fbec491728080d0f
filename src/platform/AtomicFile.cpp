#include "platform/AtomicFile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qint64 kCopyChunk = 64 * 1024;

// The whole bytes through a writer of either kind; `error` says why it failed.
template <class Writer>
bool WriteWhole(const QString& path, QByteArrayView bytes, QString* error)
{
    Writer file(path);
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok && error)
        *error = file.ErrorString();
    return ok;
}

// The source file copied through a writer of either kind, chunk by chunk; a read cut short fails
// the copy and leaves the target as it was.
template <class Writer>
bool CopyInto(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    Writer out(target);
    bool ok = out.IsOpen();
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        ok = !(chunk.isEmpty() && in.error() != QFileDevice::NoError) && out.Write(chunk);
    }
    ok = ok && in.error() == QFileDevice::NoError && out.Commit();
    if (!ok && error)
        *error = in.error() != QFileDevice::NoError ? in.errorString() : out.ErrorString();
    return ok;
}
} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : m_file(path)
{
    m_ok = m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicFileWriter::Write(QByteArrayView bytes)
{
    for (qsizetype done = 0; m_ok && done < bytes.size();) {
        const qint64 n = m_file.write(bytes.data() + done, bytes.size() - done);
        m_ok = n > 0;
        done += n;
    }
    return m_ok;
}

bool AtomicFileWriter::Commit()
{
    m_ok = m_ok && m_file.commit();
    return m_ok;
}

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    return WriteWhole<AtomicFileWriter>(path, bytes, error);
}

bool CopyFileAtomically(const QString& source, const QString& target, QString* error)
{
    return CopyInto<AtomicFileWriter>(source, target, error);
}

namespace {

// A name beside the target that no other writer of this process or another one uses.
QByteArray TemporaryNameBeside(const QByteArray& target)
{
    static std::atomic<unsigned> counter{0};
    return target + ".part-" + QByteArray::number(qint64(::getpid())) + '-'
        + QByteArray::number(counter.fetch_add(1));
}

QString ErrnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

RegenerableFileWriter::RegenerableFileWriter(const QString& path)
    : m_target(QFile::encodeName(path)), m_temporary(TemporaryNameBeside(m_target))
{
    m_fd = path.isEmpty() ? -1
                          : ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0)
        m_error = path.isEmpty() ? ENOENT : errno;
}

RegenerableFileWriter::~RegenerableFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.constData());
    }
}

bool RegenerableFileWriter::Write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_error)
        return false;
    if (!WriteAll(m_fd, bytes.data(), bytes.size()))
        m_error = errno ? errno : EIO;
    return m_error == 0;
}

bool RegenerableFileWriter::Commit()
{
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    // Start the file on its way to the disk now, so that the one sync at the end of a build
    // finds most of its output written already (a hint: its failure changes nothing).
    if (!m_error)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd) != 0 && !m_error)
        m_error = errno;
    if (!m_error && ::rename(m_temporary.constData(), m_target.constData()) != 0)
        m_error = errno;
    if (m_error) {
        ::unlink(m_temporary.constData());
        return false;
    }
    return true;
}

QString RegenerableFileWriter::ErrorString() const
{
    return ErrnoText(m_error ? m_error : EIO);
}

bool WriteRegenerableFile(const QString& path, QByteArrayView bytes, QString* error)
{
    return WriteWhole<RegenerableFileWriter>(path, bytes, error);
}

bool CopyRegenerableFile(const QString& source, const QString& target, QString* error)
{
    return CopyInto<RegenerableFileWriter>(source, target, error);
}

bool SyncFolderToDisk(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}
