/*
 * Builds the USB access lock password dialog: a password edit and a confirmation edit, both masked
 * and filled with the starting password, a check box that shows them in clear, and OK and Cancel.
 * The confirmation is enabled only while the password is not empty and is checked as it is typed.
 * OK keeps the password in m_result only when both edits match and CodePage::RoundTrips accepts
 * it. Messages go through m_showMessage, a message box unless SetMessageBox replaces it.
 */
#include "app/ui/DlgSetPwd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "platform/CodePage.h"
#include "resources/NodeKind.h"
#include "resources/ui/TreeImages.h"

namespace {

// Masked edits show "*" for every character.
const QString kMaskStyle = QStringLiteral("lineedit-password-character: 42");

// The echo mode hides the text and the style sheet picks the mask character.
QLineEdit* NewPasswordEdit(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(kMaskStyle);
    return edit;
}

} // namespace

CDlgSetPwd::CDlgSetPwd(const QString& password, QWidget* parent)
    : QDialog(parent)
    , m_password(NewPasswordEdit(password, this))
    , m_confirm(NewPasswordEdit(password, this))
    , m_display(new QCheckBox(ui().strDlgDisplayPassword, this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
    , m_cancel(new QPushButton(ui().strDlgCancel, this))
    , m_result(password)
{
    const UiTexts& t = ui();
    setObjectName(QStringLiteral("DlgSetPwd"));
    setWindowTitle(t.strTreeUSBAccessLock);
    setWindowIcon(TreeIcon(NodeImage::kUsbLockClosed));
    // Set here so the dialog can show its messages on its own; SetMessageBox replaces it.
    m_showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(t.strDlgPassword, this), 0, 0);
    grid->addWidget(m_password, 0, 1);
    grid->addWidget(new QLabel(t.strDlgConfirmPassword, this), 1, 0);
    grid->addWidget(m_confirm, 1, 1);
    grid->addWidget(m_display, 2, 1);
    // A dialog started without a password has nothing to confirm yet.
    m_confirm->setEnabled(!password.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(m_password, &QLineEdit::textEdited, this, &CDlgSetPwd::PasswordEdited);
    connect(m_confirm, &QLineEdit::textEdited, this, &CDlgSetPwd::ConfirmationEdited);
    connect(m_display, &QCheckBox::toggled, this, &CDlgSetPwd::DisplayToggled);
    connect(m_ok, &QPushButton::clicked, this, &CDlgSetPwd::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSetPwd::PasswordEdited(const QString& text)
{
    // Any text enables the confirmation; emptying the password clears and disables it, so the
    // confirmation is typed again for the next password.
    if (!text.isEmpty()) {
        m_confirm->setEnabled(true);
        return;
    }
    m_confirm->clear();
    m_confirm->setEnabled(false);
}

void CDlgSetPwd::ConfirmationEdited(const QString& text)
{
    const QString password = m_password->text();
    // Checked on each keystroke: an empty or still shorter confirmation waits and an equal one
    // passes. E.g. with password abc, typing ab waits, while abd or abcd is refused, cleared and
    // focused again.
    if (text.isEmpty() || text.size() < password.size() || text == password)
        return;
    m_showMessage(ui().strDlgErrorPleaseInputAgain);
    m_confirm->clear();
    m_confirm->setFocus();
}

void CDlgSetPwd::DisplayToggled(bool clear)
{
    const QLineEdit::EchoMode mode = clear ? QLineEdit::Normal : QLineEdit::Password;
    m_password->setEchoMode(mode);
    m_confirm->setEchoMode(mode);
    m_display->setFocus();
}

void CDlgSetPwd::Ok()
{
    const QString password = m_password->text();
    // OK does nothing with an empty or unconfirmed password, and the dialog stays open.
    if (password.isEmpty() || password != m_confirm->text())
        return;
    // The module's password file is made from the code page 936 bytes of the password: a
    // character without such bytes would lock the drive with a password nobody can type.
    if (!CodePage::RoundTrips(password)) {
        m_showMessage(ui().strCheckPasswordNotCodePage936);
        return;
    }
    m_result = password;
    accept();
}
