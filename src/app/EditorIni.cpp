/*
 * Reads and writes the remembered folder in editor.ini. ReadFolder keeps the bytes before the
 * first zero byte and accepts them only if they name an existing folder. WriteFolder appends that
 * zero byte and writes the whole file through WriteFileAtomically.
 */
#include "app/EditorIni.h"

#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace EditorIni {

QString FilePath()
{
    return Folders::UserConfigFolder() + QStringLiteral("editor.ini");
}

QString ReadFolder()
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    // Bytes after the first zero are dropped. A file with no zero byte is taken whole.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const QString folder = QString::fromUtf8(bytes);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

bool WriteFolder(const QString& folder)
{
    Folders::CreateFolderPath(WithoutSlash(Folders::UserConfigFolder()));
    QByteArray bytes = folder.toUtf8();
    bytes.append('\0');
    return WriteFileAtomically(FilePath(), bytes);
}

QString FolderAboveProject(const QString& projectFilePath)
{
    // Two absolutePath steps are used: the first gives the project folder, and the second gives
    // that folder's parent.
    const QFileInfo projectFolder(QFileInfo(projectFilePath).absolutePath());
    return projectFolder.absolutePath();
}

} // namespace EditorIni
