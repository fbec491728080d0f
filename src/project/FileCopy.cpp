/*
 * Replaces a file by copying to a temporary beside it and renaming that over the target.
 */
#include "project/FileCopy.h"

#include <QFile>

#include <cstdio>

bool CopyFileReplacing(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".tmp~");
    // QFile::copy does not overwrite, so a leftover temporary would make the copy fail.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
