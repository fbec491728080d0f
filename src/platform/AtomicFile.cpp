#include "platform/AtomicFile.h"

#include <QFile>

namespace {
constexpr qint64 kCopyChunk = 64 * 1024;
}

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
    AtomicFileWriter file(path);
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok && error)
        *error = file.ErrorString();
    return ok;
}

bool CopyFileAtomically(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    AtomicFileWriter out(target);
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
