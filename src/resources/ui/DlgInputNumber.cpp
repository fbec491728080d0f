/*
 * Builds the New ID dialog: a digit-only edit preset with the current id, plus Ok and Cancel. Ok
 * turns the text into an id with TypedId and asks NewIdRefusal whether the id may be used. It then
 * either shows the refusal and stays open, or stores the id in m_number and accepts.
 */
#include "resources/ui/DlgInputNumber.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "resources/SetIdCommands.h"

CDlgInputNumber::CDlgInputNumber(int current, int maximum, QWidget* parent)
    : QDialog(parent), m_current(current), m_maximum(maximum), m_number(current)
{
    setWindowTitle(ui().strDlgNewID);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ui().strDlgNewID, this));
    m_edit = new QLineEdit(QString::number(current), this);
    m_edit->setObjectName(QStringLiteral("NumberEdit"));
    // Digits only: any other character typed is dropped.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    row->addWidget(m_edit);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(ui().strDlgOk, this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ui().strDlgCancel, this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDlgInputNumber::CheckAndAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The default shower is a modal information box that uses the dialog's title as its caption.
    m_showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    // The preset id is focused and selected, so the first digit typed replaces it.
    m_edit->setFocus();
    m_edit->selectAll();
}

void CDlgInputNumber::CheckAndAccept()
{
    const int typed = TypedId(m_edit->text());
    const QString refusal = NewIdRefusal(typed, m_current, m_maximum);
    // An empty refusal text means the id is accepted.
    if (!refusal.isEmpty()) {
        m_showMessage(refusal);
        return;
    }
    // m_number changes only here, so after Cancel Number() still gives the current id.
    m_number = typed;
    accept();
}
