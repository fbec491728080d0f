#pragma once
// "USB Access Lock": the password that locks the module's USB drive, typed twice. The dialog
// starts with the project's password and, on OK, gives back the new one; it changes nothing in
// the project itself. A confirmation that differs from the password is refused as it is typed,
// and OK needs both equal and not empty, so this dialog never removes a password.
#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgSetPwd : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSetPwd(const QString& password, QWidget* parent = nullptr);

    // The password OK gave (before OK, the one the dialog started with).
    QString Password() const { return m_result; }

    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QCheckBox* DisplayCheck() const { return m_display; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The message box of the checks; tests answer it.
    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    void PasswordEdited(const QString& text);
    void ConfirmationEdited(const QString& text);
    void DisplayToggled(bool clear);
    void Ok();

    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QCheckBox* m_display;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_result;
    std::function<void(const QString&)> m_showMessage;
};
