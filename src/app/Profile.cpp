/*
 * Stores the skin id under ApplicationLook in profile.ini through QSettings. It also maps a skin
 * id to its look and to its radio-marked menu item.
 */
#include "app/Profile.h"

#include <QSettings>

#include "app/CommandIds.h"
#include "platform/Folders.h"

namespace {

const QString kApplicationLookKey = QStringLiteral("ApplicationLook");

} // namespace

QString Profile::Path()
{
    return Folders::UserConfigFolder() + QStringLiteral("profile.ini");
}

int Profile::ApplicationLook()
{
    const QSettings settings(Path(), QSettings::IniFormat);
    bool ok = false;
    const int value = settings.value(kApplicationLookKey).toInt(&ok);
    // A missing key gives a QVariant whose toInt fails, so the default 215 is returned in that
    // case too.
    return ok ? value : kDefaultApplicationLook;
}

void Profile::SetApplicationLook(int skinId)
{
    // The config folder is created first so that QSettings has somewhere to write. The sync call
    // then writes the value at once.
    Folders::CreateFolderPath(Folders::UserConfigFolder());
    QSettings settings(Path(), QSettings::IniFormat);
    settings.setValue(kApplicationLookKey, skinId);
    settings.sync();
}

SkinLook LookOfSkin(int skinId)
{
    switch (skinId) {
    case 208:
    case 209:
    case 210:
    case 219:
        return SkinLook::Fashion;
    default:
        return SkinLook::Classic;
    }
}

int MarkedSkinItem(int skinId)
{
    // 209, 210 and 219 look Fashion, yet they mark no menu item.
    return skinId == Command::kSkinClassic || skinId == Command::kSkinFashion ? skinId : 0;
}
