#include "resources/ui/DesktopFileDialogs.h"

#include <QFileDialog>

const QString CDesktopFileDialogs::kPictureFilter = QStringLiteral(
    "All (*.bmp *.jpg *.png);;Bitmap file(*.bmp);;JPEG file(*.jpg);;PNG file(*.png)");

namespace {

// A dialog that opens existing files with the picture filter; Qt's own dialog matches the
// patterns without regard to case (sky.BMP is offered too).
QStringList ChooseFiles(QWidget* parent, QFileDialog::FileMode mode, const QString& selectedFilter)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    dialog.setNameFilter(CDesktopFileDialogs::kPictureFilter);
    dialog.selectNameFilter(selectedFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QStringList CDesktopFileDialogs::ChoosePictures()
{
    return ChooseFiles(m_parent, QFileDialog::ExistingFiles, QStringLiteral("All (*.bmp *.jpg *.png)"));
}

QString CDesktopFileDialogs::ChoosePicture()
{
    const QStringList files = ChooseFiles(m_parent, QFileDialog::ExistingFile, QStringLiteral("All (*.bmp *.jpg *.png)"));
    return files.isEmpty() ? QString() : files.first();
}

QStringList CDesktopFileDialogs::ChooseFrames()
{
    // The frame import starts with the bitmaps.
    return ChooseFiles(m_parent, QFileDialog::ExistingFiles, QStringLiteral("Bitmap file(*.bmp)"));
}

QString CDesktopFileDialogs::VpExportPath()
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("(*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("Export VP Address For CSV"));
    // Qt asks before an existing file is replaced.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList CDesktopFileDialogs::ChooseUsrBinFiles()
{
    return QFileDialog::getOpenFileNames(m_parent, QString(), QString(), QStringLiteral("All (*)"));
}
