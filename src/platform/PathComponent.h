#pragma once
// Names read from project files, page files, the clipboard or an import become parts of paths;
// they must name one entry inside their folder and nothing else. Also the file name and title
// of a path, as the picture and frame imports name what they import.
#include <QString>

// True for a non-empty name without "/", "\\" or NUL that is neither "." nor "..".
bool IsSinglePathComponent(const QString& name);

struct PathName {
    QString fileName; // the text after the last "/", the whole path without one
    QString title;    // the file name up to its last dot; empty when it has no dot
};
PathName SplitFileName(const QString& path);
// The title alone; empty for an empty path.
QString GetPathTitle(const QString& path);
