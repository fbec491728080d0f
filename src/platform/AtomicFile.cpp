#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace {
constexpr qint64 kCopyChunk = 64 * 1024;
}

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    // Unbuffered: a buffered QSaveFile can report a short final write (a full disk) as a
    // successful commit.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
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
    QSaveFile out(target);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        ok = !(chunk.isEmpty() && in.error() != QFileDevice::NoError) && out.write(chunk) == chunk.size();
    }
    ok = ok && in.error() == QFileDevice::NoError && out.commit();
    if (!ok && error)
        *error = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
    return ok;
}
