#pragma once
// "Alloc Graph VP": the width of a new graph VP. Ok (also Enter) closes only with a width it
// accepts; there is no Cancel button (Esc and the close box cancel).
#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

class CDlgGraphAlloc : public QDialog {
    Q_OBJECT
public:
    CDlgGraphAlloc(int presetWidth, int pageWidth, QWidget* parent = nullptr);

    // The width Ok accepted.
    int Width() const;

    QLineEdit* WidthEdit() const { return m_width; }
    QPushButton* OkButton() const { return m_ok; }

    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    void Ok();

    int m_pageWidth;
    QLineEdit* m_width;
    QPushButton* m_ok;
    std::function<void(const QString&)> m_showMessage;
};
