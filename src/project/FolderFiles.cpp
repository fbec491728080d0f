#include "project/FolderFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

bool CopyFileReplacing(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".tmp~");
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

QString WithSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString WithoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool IsReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}
