#pragma once
// "editor.ini" in the user's config folder: the folder in which the last project folder was made
// or opened from, as UTF-8 followed by one zero byte.
#include <QString>

namespace EditorIni {

QString FilePath();
// The remembered folder when it still exists as a folder; empty otherwise (also for a missing
// or unreadable file).
QString ReadFolder();
// Writes the folder anew; false when the file could not be written.
bool WriteFolder(const QString& folder);
// The folder that holds the project folder of a project file: "/x/y/P/P.qpj" gives "/x/y".
QString FolderAboveProject(const QString& projectFilePath);

} // namespace EditorIni
