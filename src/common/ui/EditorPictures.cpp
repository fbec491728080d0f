#include "common/ui/EditorPictures.h"

#include <QFile>

// The resource file lives in a static library: nothing would pull it into the program unless it
// is registered by name.
static void RegisterPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

QString EditorPicturePath(const QString& name)
{
    RegisterPictures();
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

QIcon EditorIcon(const QString& name)
{
    const QString path = EditorPicturePath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon ThemedIcon(const QString& themeName, const QString& name)
{
    return QIcon::fromTheme(themeName, EditorIcon(name));
}

QIcon ApplicationIcon()
{
    return EditorIcon(QStringLiteral("app-editor"));
}
