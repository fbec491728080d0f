#pragma once
// The editor's own pictures: SVG files compiled into the program under ":/pictures/", one file a
// picture, named after what it shows ("tool-touch-key", "cmd-align-left", "app-editor"). Being
// vector pictures they stay sharp at every size and on high-DPI screens.
#include <QIcon>
#include <QString>

// The resource path of a picture: ":/pictures/<name>.svg".
QString EditorPicturePath(const QString& name);
// A picture as an icon; a null icon when no picture has that name.
QIcon EditorIcon(const QString& name);
// The picture of a generic command: the desktop theme's icon of the standard freedesktop name
// where the theme has one, so the editor fits the user's desktop, and our own picture otherwise.
QIcon ThemedIcon(const QString& themeName, const QString& name);
// The application's icon, for the application and every top-level window.
QIcon ApplicationIcon();
