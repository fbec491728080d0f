/*
 * Asks, before a build, whether to save the project. Each Ask resets the answer, runs the dialog
 * modally and returns the answer together with the state of the "Remember Choice" box.
 * DialogSavePrompt makes a fresh dialog for every build.
 */
#include "app/ui/DlgCompileSaveTips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Multilingual.h"

CDlgCompileSaveTips::CDlgCompileSaveTips(QWidget* parent)
    : QDialog(parent),
      m_question(new QLabel(ui().strDlgDoYouWantToSaveTheProjectBeforeCompiling, this)),
      m_yes(new QPushButton(ui().strDlgYes, this)),
      m_no(new QPushButton(ui().strDlgNo, this)),
      m_remember(new QCheckBox(ui().strDlgRememberChoice, this))
{
    setWindowTitle(ui().strDlgSaveProject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_remember);
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addLayout(buttons);
    // Enter answers Yes.
    m_yes->setDefault(true);
    connect(m_yes, &QPushButton::clicked, this, [this] {
        m_answer = BuildSavePrompt::Answer::Yes;
        accept();
    });
    connect(m_no, &QPushButton::clicked, this, [this] {
        m_answer = BuildSavePrompt::Answer::No;
        reject();
    });
}

BuildSavePrompt::Reply CDlgCompileSaveTips::Ask()
{
    // The reset matters because the close box and Escape reject without going through either
    // button; they must report Closed and not the answer from an earlier run.
    m_answer = BuildSavePrompt::Answer::Closed;
    exec();
    // The box state is returned with every answer, Closed included.
    return {m_answer, m_remember->isChecked()};
}

BuildSavePrompt::Reply DialogSavePrompt::Ask()
{
    // A new dialog each time, so the box always starts unchecked.
    CDlgCompileSaveTips dialog(m_parent);
    return dialog.Ask();
}
