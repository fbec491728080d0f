#pragma once
// "Alloc Bitmap VP": the width and height of a new bitmap VP. Ok (also Enter) shows the height's
// refusal and then the width's, and closes only when neither was refused.
#include <QDialog>

#include <functional>

#include "resources/BlockVpCommands.h"

class QLineEdit;
class QPushButton;

class CDlgAllocImage : public QDialog {
    Q_OBJECT
public:
    CDlgAllocImage(BitmapSize preset, int pageWidth, int pageHeight, QWidget* parent = nullptr);

    // The size Ok accepted.
    BitmapSize Size() const;

    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    void Ok();

    int m_pageWidth;
    int m_pageHeight;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::function<void(const QString&)> m_showMessage;
};
