/*
 * Builds the Change ID warning with Continue as the default button, a Cancel button, and a check
 * box that starts checked. Each click flips the stored state, writes it through the flag pointer
 * when one was given, and then sets the box to match.
 */
#include "resources/ui/DlgTips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"

CDlgTips::CDlgTips(int* flag, QWidget* parent) : QDialog(parent), m_flag(flag)
{
    setWindowTitle(ui().strDlgChangeID);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ui().strDlgOnIDChangeAllReferencesWillBeUpdated, this));
    layout->addWidget(new QLabel(ui().strDlgContinue, this));
    m_check = new QCheckBox(ui().strDlgShowThisWarningNextTime, this);
    m_check->setObjectName(QStringLiteral("ShowNextTime"));
    m_check->setChecked(true);
    layout->addWidget(m_check);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* proceed = new QPushButton(ui().strDlgContinue, this);
    proceed->setObjectName(QStringLiteral("Continue"));
    proceed->setDefault(true);
    auto* cancel = new QPushButton(ui().strDlgCancel, this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_check, &QCheckBox::clicked, this, [this] {
        // The state flips from its own value rather than from the box, and setChecked then brings
        // the box into line; clicked is not emitted by setChecked.
        m_showNextTime = m_showNextTime ? 0 : 1;
        if (m_flag)
            *m_flag = m_showNextTime;
        m_check->setChecked(m_showNextTime != 0);
    });
}
