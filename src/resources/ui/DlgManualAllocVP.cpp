/*
 * Builds the Alloc VP dialog from the layout that ManualVpLayoutOf gives for the display mode and
 * VP kind, and previews the address while the user types. Ok runs two steps in order:
 * CheckManualVp on the typed value, then ReserveManualVp against the factory. Only a reservation
 * that yields a choice is stored and accepts the dialog; any refusal shows its message and leaves
 * the dialog open.
 */
#include "resources/ui/DlgManualAllocVP.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "resources/ui/DialogParts.h"

CDlgManualAllocVP::CDlgManualAllocVP(int displayMode, int vpKind, CAddressFactory& factory, QWidget* parent)
    : QDialog(parent)
    , m_displayMode(displayMode)
    , m_vpKind(vpKind)
    , m_factory(factory)
    , m_prefix(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_range(new QLabel(this))
    , m_preview(new QLabel(QStringLiteral("VP: "), this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
    , m_cancel(new QPushButton(ui().strDlgCancel, this))
{
    setObjectName(QStringLiteral("DlgManualAllocVP"));
    setWindowTitle(ui().strDlgAllocVP);
    m_showMessage = DialogParts::MessageBoxOf(this);

    const ManualVpLayout layout = ManualVpLayoutOf(displayMode, vpKind);
    m_prefix->setText(layout.prefix);
    m_range->setText(layout.inputRange);
    // The layout's digit count caps the typed length, and AcceptOnly then limits the characters to
    // hex digits and dots.
    m_edit->setMaxLength(layout.digits);
    DialogParts::AcceptOnly(m_edit, DialogParts::kHexDigitsAndDot, true);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_prefix);
    addressRow->addWidget(m_edit, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(addressRow);
    column->addWidget(m_range);
    column->addWidget(m_preview);
    column->addLayout(DialogParts::ButtonRow({m_ok, m_cancel}));

    // Enter runs Ok's check and reservation like the button.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CDlgManualAllocVP::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on the user's own edits, not on setText, so the preview follows typing
    // alone.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_preview->setText(ManualVpPreview(m_displayMode, m_vpKind, text)); });
}

void CDlgManualAllocVP::Ok()
{
    const quint32 typed = TypedHexValue(m_edit->text());
    const ManualVpCheck check = CheckManualVp(m_displayMode, m_vpKind, typed);
    if (!check.passes) {
        // A failing check with an empty message keeps the dialog open without showing a box.
        if (!check.message.isEmpty())
            m_showMessage(check.message);
        return;
    }
    // The reservation runs only after the check has passed, so a value out of range or misaligned
    // never reaches the factory.
    const ManualVpReservation reservation = ReserveManualVp(m_factory, m_displayMode, m_vpKind, typed);
    if (!reservation.choice) {
        m_showMessage(reservation.message);
        return;
    }
    m_choice = reservation.choice;
    accept();
}
