#pragma once
// Finding a file or folder whose name users and tools spell in varying case ("CONFIG.TXT",
// "Config.txt"): an exact match first, else the first entry, in name order, that matches
// ignoring case.
#include <QDir>
#include <QFileInfo>
#include <QString>

// The full path of the entry of `folder` named `name` in any case; empty when there is none.
inline QString FindEntryIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}
