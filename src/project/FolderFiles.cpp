/*
 * Trailing-slash helpers and a check that a folder can be listed.
 */
#include "project/FolderFiles.h"

#include <QFileInfo>

QString WithSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString WithoutSlash(QString path)
{
    // A lone "/" is kept: "a//" becomes "a", and "/" stays "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool IsReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}
