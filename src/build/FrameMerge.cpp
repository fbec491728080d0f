/*
 * Joins source files, in the given order, into one target file and then deletes the sources that
 * were copied. The target is a QSaveFile, so the file at the target path is replaced only when
 * every copy and the commit succeed. Sources are deleted only after that commit. It returns 0 on
 * success, -1 on failure and -2 when memory runs out.
 */
#include "build/FrameMerge.h"

#include <new>

#include <QFile>
#include <QSaveFile>

namespace {

constexpr std::int16_t kMerged = 0;
constexpr std::int16_t kMergeFailed = -1;
constexpr std::int16_t kOutOfMemory = -2;

enum class Append { Copied, Skipped, Failed };

// The target is unbuffered, so that a short write shows here and not as a successful commit.
bool WriteAll(QSaveFile& target, const QByteArray& bytes)
{
    // Keeps writing the remaining bytes until all are written; a write that reports 0 or fewer
    // bytes stops the loop as a failure.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = target.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

Append AppendSource(const QString& sourcePath, QSaveFile& target)
{
    QFile source(sourcePath);
    // A source that cannot be opened is skipped and left in place; the merge goes on with the next
    // one.
    if (!source.open(QIODevice::ReadOnly))
        return Append::Skipped;
    const qint64 size = source.size();
    // A source that opens but is empty fails the whole merge, unlike a source that cannot be
    // opened.
    if (size == 0)
        return Append::Failed;
    const QByteArray bytes = source.readAll();
    // A read that returns fewer bytes than the file's size also fails the merge.
    if (bytes.size() != size || !WriteAll(target, bytes))
        return Append::Failed;
    return Append::Copied;
}

} // namespace

std::int16_t MergeAndRemoveFiles(const QString& targetPath, const QStringList& sourcePaths)
{
    // Without a target or any sources, nothing is written and the result is -1.
    if (targetPath.isEmpty() || sourcePaths.isEmpty())
        return kMergeFailed;
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kMergeFailed;

    QStringList copied;
    try {
        for (const QString& sourcePath : sourcePaths) {
            switch (AppendSource(sourcePath, target)) {
            case Append::Copied: copied << sourcePath; break;
            case Append::Skipped: break;
            case Append::Failed: target.cancelWriting(); return kMergeFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        target.cancelWriting();
        return kOutOfMemory;
    }
    if (!target.commit())
        return kMergeFailed;
    // Only the sources that were actually copied are removed; skipped ones remain.
    for (const QString& sourcePath : copied)
        QFile::remove(sourcePath);
    return kMerged;
}
