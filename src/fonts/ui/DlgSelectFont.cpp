/*
 * A table of the fonts in the library folders, one row per FontLibraryFiles::LibraryFont: the file
 * name cell also carries the file's folder under kFolderRole, and the second column holds the font
 * name. Import takes a file through FontDialogSeams::ChooseFile, makes its entry with
 * LibraryFontOf and appends a row only after ImportFile copied it. Delete rebuilds entries from
 * the selected rows and passes them to DeleteUserFonts. Problems are reported only as output
 * lines, not boxes.
 */
#include "fonts/ui/DlgSelectFont.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontFiles.h"
#include "fonts/ui/FontDialogSeams.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


namespace {

constexpr int kColumnWidth = 150;
// The folder of each row's file rides in the file name item's data under this role, so OnDelete
// can hand it back.
constexpr int kFolderRole = Qt::UserRole;

} // namespace

CDlgSelectFont::CDlgSelectFont(QWidget* parent)
    : QDialog(parent)
    , m_list(new QTableWidget(0, 2, this))
    , m_import(new QPushButton(QStringLiteral("Import"), this))
    , m_delete(new QPushButton(QStringLiteral("Delete"), this))
    , m_close(new QPushButton(QStringLiteral("Close"), this))
{
    setWindowTitle(QStringLiteral("Font_Lib files"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Font Name")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    m_list->setColumnWidth(0, kColumnWidth);
    m_list->setColumnWidth(1, kColumnWidth);

    // Enter is the dialog's OK; no button takes it.
    for (QPushButton* button : {m_import, m_delete, m_close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(600, 420);

    connect(m_import, &QPushButton::clicked, this, &CDlgSelectFont::OnImport);
    connect(m_delete, &QPushButton::clicked, this, &CDlgSelectFont::OnDelete);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Filled last, once the columns and buttons are set up.
    FillFileList();
}

void CDlgSelectFont::FillFileList()
{
    // Rows are dropped before refilling, so each call shows the library once.
    m_list->setRowCount(0);
    for (const FontLibraryFiles::LibraryFont& font : FontLibraryFiles::LibraryFonts(FontFolders::LibraryFolders()))
        AppendRow(font);
}

void CDlgSelectFont::AppendRow(const FontLibraryFiles::LibraryFont& font)
{
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    auto* file = new QTableWidgetItem(font.fileName);
    file->setData(kFolderRole, font.folder);
    m_list->setItem(row, 0, file);
    m_list->setItem(row, 1, new QTableWidgetItem(font.fontName));
}

QString CDlgSelectFont::SelectedFontName() const
{
    // Column 1 indexes of the wholly selected rows, the column that holds the font name.
    const QModelIndexList rows = m_list->selectionModel()->selectedRows(1);
    if (rows.isEmpty())
        return {};
    // Among several selected rows the current one wins, otherwise the first selected. Example:
    // rows 2 and 5 selected with row 5 current gives row 5's name.
    const int current = m_list->currentRow();
    for (const QModelIndex& index : rows) {
        if (index.row() == current)
            return index.data().toString();
    }
    return rows.first().data().toString();
}

void CDlgSelectFont::OnImport()
{
    const QString source = FontDialogSeams::ChooseFile(this, QStringLiteral("Import"), QStringLiteral("BIN(*.bin)"));
    if (source.isEmpty())
        return;
    const QString fileName = QFileInfo(source).fileName();
    FontLibraryFiles::LibraryFont font;
    // A file name that LibraryFontOf cannot turn into a library entry is refused before anything
    // is copied.
    if (!FontLibraryFiles::LibraryFontOf(fileName, FontFolders::UserFontFolder(), font)) {
        WriteOutputLine(ui().strOutCanNotImportThisFilePleaseCheckTheFile);
        return;
    }
    QString error;
    switch (FontLibraryFiles::ImportFile(source, fileName, FontFolders::UserFontFolder(), FontFolders::LibraryFolders(),
                                         &error)) {
    // A row is added only for a successful copy, from the entry made above.
    case FontLibraryFiles::ImportResult::kImported: AppendRow(font); break;
    case FontLibraryFiles::ImportResult::kExists:
        WriteOutputLine(ui().strOutCanNotImportBecauseTheFontFileHaveExisted);
        break;
    case FontLibraryFiles::ImportResult::kFailed: WriteOutputLine(NotImportedLine(fileName, error)); break;
    }
}

void CDlgSelectFont::OnDelete()
{
    std::vector<FontLibraryFiles::LibraryFont> fonts;
    // Each selected row gives one entry: file name from column 0, font name from column 1, folder
    // from the stored role.
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows(0)) {
        FontLibraryFiles::LibraryFont font;
        font.fileName = index.data().toString();
        font.fontName = m_list->item(index.row(), 1)->text();
        font.folder = index.data(kFolderRole).toString();
        fonts.push_back(font);
    }
    // The rows stay until the dialog is opened again.
    FontLibraryFiles::DeleteUserFonts(fonts, FontFolders::UserFontFolder());
}

void CDlgSelectFont::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter key accept; every other key, Escape included,
    // gets the QDialog handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
