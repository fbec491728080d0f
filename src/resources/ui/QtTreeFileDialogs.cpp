/*
 * Asks the user, through a modal save dialog, for the path of the VP export CSV; an empty string
 * means the dialog was cancelled.
 */
#include "resources/ui/QtTreeFileDialogs.h"

#include <QFileDialog>

QString QtTreeFileDialogs::VpExportPath()
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("(*.csv)"));
    // A name typed without an extension gets .csv appended.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("Export VP Address For CSV"));
    // Qt asks before an existing file is replaced.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
