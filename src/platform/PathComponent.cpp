/*
 * Checks that a name is one path entry, and splits a path into its file name and title.
 */
#include "platform/PathComponent.h"

bool IsSinglePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == QChar(0))
            return false;
    }
    return true;
}

PathName SplitFileName(const QString& path)
{
    PathName name;
    // Without a "/", lastIndexOf gives -1, so the whole path is kept.
    name.fileName = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.fileName.lastIndexOf(u'.');
    // "a/b.tar.gz" gives title "b.tar"; ".cfg" gives an empty title.
    if (dot >= 0)
        name.title = name.fileName.left(dot);
    return name;
}

QString GetPathTitle(const QString& path)
{
    return SplitFileName(path).title;
}
