/*
 * A dialog that copies a chosen .bin file into the user's font library. Select takes a path
 * through FontDialogSeams::ChooseFile and refuses files over the size limit. Only a taken file
 * enables the type, size and name choices. The type list comes from FontLibraryFiles::ImportTypes,
 * and each type change refills the size list with that type's sizes. Import checks the name and
 * the type and size pair, builds the library file name from them and hands the copy to
 * FontLibraryFiles::ImportFile; the result decides between closing with a success box, a box
 * alone, or an output line as well.
 */
#include "fonts/ui/DlgImportFont.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontFiles.h"
#include "fonts/FontLibraryFiles.h"
#include "fonts/ui/FontDialogSeams.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Information box titled with the given widget's window title, so parent must not be null.
void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, parent->windowTitle(), text);
}

} // namespace

CDlgImportFont::CDlgImportFont(QWidget* parent)
    : QDialog(parent)
    , m_file(new QLineEdit(this))
    , m_selectFile(new QPushButton(QStringLiteral("Select"), this))
    , m_type(new QComboBox(this))
    , m_size(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_import(new QPushButton(QStringLiteral("Import"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Import Font File"));
    m_file->setReadOnly(true);
    for (const FontLibraryFiles::ImportType& type : FontLibraryFiles::ImportTypes())
        m_type->addItem(type.text);
    // The type list is not yet connected to FillSizeList here, so the size list is filled by the
    // direct call below.
    m_type->setCurrentIndex(0);
    FillSizeList();
    // Type, size and name stay disabled until OnSelectFile has taken a file.
    SetChoicesEnabled(false);
    m_name->clear();

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(m_selectFile);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Font File :"), fileRow);
    form->addRow(QStringLiteral("Font Type :"), m_type);
    form->addRow(QStringLiteral("Font Size :"), m_size);
    form->addRow(QStringLiteral("Display Name : "), m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_selectFile, &QPushButton::clicked, this, &CDlgImportFont::OnSelectFile);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CDlgImportFont::FillSizeList);
    connect(m_import, &QPushButton::clicked, this, &CDlgImportFont::OnImport);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgImportFont::SetChoicesEnabled(bool enabled)
{
    m_type->setEnabled(enabled);
    m_size->setEnabled(enabled);
    m_name->setEnabled(enabled);
}

void CDlgImportFont::FillSizeList()
{
    // Cleared first so a new type never keeps the previous type's sizes. An index outside
    // ImportTypes, such as -1 for an empty list, leaves the list empty.
    m_size->clear();
    const int type = m_type->currentIndex();
    const auto& types = FontLibraryFiles::ImportTypes();
    if (type < 0 || type >= int(types.size()))
        return;
    m_size->addItems(types[std::size_t(type)].sizes);
    // initialSize is an index into this type's own size texts.
    m_size->setCurrentIndex(types[std::size_t(type)].initialSize);
}

void CDlgImportFont::OnSelectFile()
{
    const QString path = FontDialogSeams::ChooseFile(this, windowTitle(), QStringLiteral("All(*.bin)"));
    // An empty path, as from a cancelled chooser, changes nothing.
    if (path.isEmpty())
        return;
    // A file over the limit is not taken: an earlier choice stays the one Import copies.
    if (!FontLibraryFiles::ImportSizeAllowed(QFileInfo(path).size())) {
        ShowMessage(this, ui().strDlgFileSizeCanNotBeGreaterThan10MByte);
        return;
    }
    // The full path is kept for Import, while the edit shows only the file name.
    m_sourcePath = path;
    m_file->setText(QFileInfo(path).fileName());
    SetChoicesEnabled(true);
    m_name->clear();
}

void CDlgImportFont::OnImport()
{
    // Without a chosen file, or when it no longer exists as a file, Import does nothing and says
    // nothing.
    if (m_sourcePath.isEmpty() || !QFileInfo(m_sourcePath).isFile())
        return;
    const QString name = m_name->text();
    if (name.isEmpty()) {
        ShowMessage(this, ui().strDlgFontNameCanNotBeEmpty);
        m_name->setFocus();
        return;
    }
    const int type = m_type->currentIndex();
    const int size = m_size->currentIndex();
    // A zero cell height for the chosen type and size ends the import without a message.
    if (FontLibraryFiles::ImportCellSize(type, size).height == 0)
        return;
    if (!FontLibraryFiles::IsImportDisplayName(type, size, name)) {
        ShowMessage(this, ui().strCheckInvalidFontDisplayName);
        m_name->setFocus();
        return;
    }
    const QString fileName = FontLibraryFiles::ImportFileName(type, size, name);
    QString error;
    switch (FontLibraryFiles::ImportFile(m_sourcePath, fileName, FontFolders::UserFontFolder(),
                                         FontFolders::LibraryFolders(), &error)) {
    case FontLibraryFiles::ImportResult::kImported:
        accept();
        // accept() runs first, so the success box is parented to the dialog's parent when there is
        // one.
        ShowMessage(parentWidget() ? parentWidget() : this, ui().strDlgImportingFontsSuccess);
        break;
    case FontLibraryFiles::ImportResult::kExists:
        ShowMessage(this, ui().strDlgImportFailsTheSameFileNameOrFontFileAlreadyExists);
        break;
    case FontLibraryFiles::ImportResult::kFailed: {
        // The line goes to the output pane, and into the box since the dialog stands before it.
        const QString line = NotImportedLine(fileName, error);
        WriteOutputLine(line);
        ShowMessage(this, line);
        break;
    }
    }
}
