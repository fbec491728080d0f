#pragma once
// Where the program finds what ships with it and where it writes what belongs to the user.
// Every folder path returned here ends with "/". Tests point them at temporary folders.
#include <QString>

namespace Folders {

// Read-only files that ship with the program (element limits, built-in fonts):
// "<prefix>/share/qvl-editor/" beside the executable's "<prefix>/bin/".
QString ProgramFolder();
// Our run-time loaded libraries: "<prefix>/lib/qvl-editor/".
QString LibraryFolder();
// What the editor writes for the user: XDG config ("editor.ini", "data.bin", history) and
// XDG data (the user's font library), each in a "qvl-editor" subfolder.
QString UserConfigFolder();
QString UserDataFolder();

// Overrides for tests and for unusual installs; an empty path restores the default.
void SetProgramFolder(const QString& path);
void SetLibraryFolder(const QString& path);
void SetUserConfigFolder(const QString& path);
void SetUserDataFolder(const QString& path);

// Creates every missing folder along a "/"-separated path, from the top down. An empty path
// or one without any "/" gives false and creates nothing. Returns whether the whole path is
// a folder afterwards.
bool CreateFolderPath(const QString& path);

} // namespace Folders

// The path with one trailing "/" added when it has none, or with every trailing "/" removed
// (a lone "/" stays).
QString WithSlash(const QString& path);
QString WithoutSlash(QString path);

// The path of a file in a folder, whichever way the folder ends ("a" or "a/" with "b" give
// "a/b"). An empty folder stands for the working folder, as with QDir.
QString PathInFolder(const QString& folder, const QString& fileName);

// Whether the path is a folder whose entries can be listed.
bool IsReadableFolder(const QString& path);

// Removes every entry inside the folder and keeps the folder; symbolic links are removed
// themselves, never followed. True when everything went.
bool RemoveFolderContents(const QString& folder);
