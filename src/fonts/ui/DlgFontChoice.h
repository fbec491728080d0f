#pragma once
// The font files that fit one font slot (its category and cell size), from the library folders
// and the project's font folder; Select or a double click gives the chosen font name.
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

class CDlgFontChoice : public QDialog {
    Q_OBJECT
public:
    CDlgFontChoice(int category, int cellWidth, int cellHeight, const QString& projectFontFolder,
                   QWidget* parent = nullptr);

    // The chosen font name; empty after Cancel or when nothing was selected.
    QString FontName() const { return m_fontName; }
    QListWidget* List() const { return m_list; }

private:
    void OnSelect();

    QString m_fontName;
    QListWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
};
