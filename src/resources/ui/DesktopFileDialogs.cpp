#include "resources/ui/DesktopFileDialogs.h"

#include <QFileDialog>

QStringList CDesktopFileDialogs::ChooseUsrBinFiles()
{
    return QFileDialog::getOpenFileNames(m_parent, QString(), QString(), QStringLiteral("All (*)"));
}
