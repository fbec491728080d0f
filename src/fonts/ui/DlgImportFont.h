#pragma once
// "Import Font File": copies a font file of the PC into the user's font library under a name made
// of its type, its cell size and a display name.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgImportFont : public QDialog {
    Q_OBJECT
public:
    explicit CDlgImportFont(QWidget* parent = nullptr);

    QComboBox* TypeList() const { return m_type; }
    QComboBox* SizeList() const { return m_size; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* FileEdit() const { return m_file; }

    void OnSelectFile();
    void OnImport();

private:
    void FillSizeList();
    void SetChoicesEnabled(bool enabled);

    QLineEdit* m_file;
    QPushButton* m_selectFile;
    QComboBox* m_type;
    QComboBox* m_size;
    QLineEdit* m_name;
    QPushButton* m_import;
    QPushButton* m_cancel;
    QString m_sourcePath;
};
