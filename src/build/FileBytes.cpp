/*
 * Writes a byte vector as a whole file through QSaveFile; an empty path, a failed open, a short
 * write or a failed commit each return false.
 */
#include "build/FileBytes.h"

#include <QSaveFile>

bool WriteFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = qint64(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
