#pragma once
// "New ID": asks for a new id. The edit takes digits only; OK refuses the current id and a number
// above the maximum with a message box and stays open.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class CDlgInputNumber : public QDialog {
    Q_OBJECT
public:
    // current: the id shown at first, which OK refuses; maximum: the largest id accepted.
    CDlgInputNumber(int current, int maximum, QWidget* parent = nullptr);

    // The accepted id (the current one until OK accepted another).
    int Number() const { return m_number; }
    QLineEdit* Edit() const { return m_edit; }
    // How a refusal is shown; a modal message box by default.
    void SetMessageShower(std::function<void(const QString&)> shower) { m_showMessage = std::move(shower); }

public Q_SLOTS:
    // The OK check: accepts, or shows why not and stays open.
    void CheckAndAccept();

private:
    int m_current;
    int m_maximum;
    int m_number;
    QLineEdit* m_edit = nullptr;
    std::function<void(const QString&)> m_showMessage;
};
