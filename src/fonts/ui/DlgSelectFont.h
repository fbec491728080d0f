#pragma once
// "Font_Lib files": the font library's files, those shipped with the program and the user's.
// Import adds a font file to the user's library, Delete removes the selected files of the user's
// library. Enter ends the dialog with OK and the selected row's font name; Close ends it like
// Cancel.
#include <QDialog>
#include <QString>

#include "fonts/FontLibraryFiles.h"

class QPushButton;
class QTableWidget;

class CDlgSelectFont : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSelectFont(QWidget* parent = nullptr);

    // The "Font Name" of the selected row; empty when none is selected.
    QString SelectedFontName() const;
    QTableWidget* List() const { return m_list; }

    void OnImport();
    void OnDelete();

protected:
    // Enter ends the dialog with OK, though no button is the default.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillFileList();
    void AppendRow(const FontLibraryFiles::LibraryFont& font);

    QTableWidget* m_list;
    QPushButton* m_import;
    QPushButton* m_delete;
    QPushButton* m_close;
};
