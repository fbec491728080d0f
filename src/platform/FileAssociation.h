#pragma once
// The association of project files (".qpj") with this version of the editor, on the freedesktop
// standards: a MIME type with its shared-mime-info package, a desktop entry named after the
// version, its icon, and the default line of the user's "mimeapps.list".
//
// The editor keeps an association that already names this version pointing at the running
// program; it never creates one at start-up, and it never touches another program's files.
#include <QByteArray>
#include <QString>

#include <functional>

namespace FileAssociation {

inline const QString kMimeType = QStringLiteral("application/x-qvl-editor-project");
inline const QString kMimeComment = QStringLiteral("QELMAR Graphics Editor project file");
inline const QString kMimePackageName = QStringLiteral("qvl-editor-project.xml");

// Everything the association is made of. Folders end with "/".
struct Setup {
    int version = 0;        // names the desktop entry: "qvl-editor_v<version>.desktop"
    QString title;          // the entry's Name
    QString programPath;    // the program the entry starts
    // The main window's icon as PNG bytes, written beside the user's data; made only when a
    // registration runs, so a start that writes nothing draws nothing.
    std::function<QByteArray()> iconPng;
    QString iconFolder;     // where the icon file goes
    QString dataHome;       // $XDG_DATA_HOME: "mime/" and "applications/" below it
    QString configHome;     // $XDG_CONFIG_HOME: "mimeapps.list"

    QString DesktopId() const;       // "qvl-editor_v463.desktop"
    QString DesktopEntryPath() const;
    QString IconPath() const;        // "qvl-editor_v463.png" in the icon folder
    QString MimePackagePath() const;
    QString MimeAppsPath() const;
};

// The user's XDG data and config folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME or their defaults),
// each ending with "/".
QString UserDataHome();
QString UserConfigHome();

// The desktop-entry line "Exec=" value: the path quoted by the Desktop Entry rules and " %f".
QString ExecValue(const QString& programPath);

// Once per start: when the default application of the project type is exactly this version's
// entry, the registration runs (its failures are silent). Otherwise nothing is written. True
// when the registration ran.
bool CheckAtStartup(const Setup& setup);

// Writes the MIME package, the icon and the desktop entry, each whole and atomically, leaving a
// file whose bytes would not change alone; makes this version's entry the type's default; runs
// the desktop's cache tools when something changed. False when a step failed (the files then
// are each either old or new).
bool Register(const Setup& setup);

// Removes this version's desktop entry, its icon and the MIME package, and the default line
// when it names this version's entry. False when something could not be removed.
bool Unregister(const Setup& setup);

} // namespace FileAssociation
