/*
 * Concatenates the source files into one target in list order and deletes the sources only after
 * the target is committed. AppendSource copies one whole file through the RegenerableFileWriter,
 * and MergeAndRemoveFiles maps its outcomes and memory failure to the codes 0, -1 and -2.
 */
#include "pictures/FrameMerge.h"

#include <new>

#include <QFile>

#include "platform/AtomicFile.h"

namespace {

constexpr std::int16_t kMerged = 0;
constexpr std::int16_t kMergeFailed = -1;
constexpr std::int16_t kOutOfMemory = -2;

enum class Append { Copied, Skipped, Failed };

Append AppendSource(const QString& sourcePath, RegenerableFileWriter& target)
{
    QFile source(sourcePath);
    // A source that cannot be opened is skipped rather than treated as an error, and it is not
    // removed later.
    if (!source.open(QIODevice::ReadOnly))
        return Append::Skipped;
    const qint64 size = source.size();
    // An empty source, or a read shorter than the file's size, fails the whole merge.
    if (size == 0)
        return Append::Failed;
    const QByteArray bytes = source.readAll();
    if (bytes.size() != size || !target.Write(bytes))
        return Append::Failed;
    return Append::Copied;
}

} // namespace

std::int16_t MergeAndRemoveFiles(const QString& targetPath, const QStringList& sourcePaths)
{
    if (targetPath.isEmpty() || sourcePaths.isEmpty())
        return kMergeFailed;
    RegenerableFileWriter target(targetPath);
    if (!target.IsOpen())
        return kMergeFailed;

    QStringList copied;
    try {
        for (const QString& sourcePath : sourcePaths) {
            switch (AppendSource(sourcePath, target)) {
            case Append::Copied: copied << sourcePath; break;
            case Append::Skipped: break;
            // Returning here leaves the target uncommitted and every source in place.
            case Append::Failed: return kMergeFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    if (!target.Commit())
        return kMergeFailed;
    // Only the sources actually copied are removed, and removal failures are not reported.
    for (const QString& sourcePath : copied)
        QFile::remove(sourcePath);
    return kMerged;
}
