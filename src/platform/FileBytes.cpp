/*
 * Reads a file whole and treats a read error after opening as failure, so a partial buffer never
 * reaches the caller.
 */
#include "platform/FileBytes.h"

#include <QFile>

bool ReadFileBytes(const QString& path, QByteArray& bytes, QString* error)
{
    bytes.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
        bytes.clear();
    }
    if (error)
        *error = file.errorString();
    return false;
}
