#pragma once
// The build's question before it compiles: "Save Project", Yes, No and "Remember Choice".
#include <QDialog>

#include "compiler/BuildSequence.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CDlgCompileSaveTips : public QDialog {
    Q_OBJECT
public:
    explicit CDlgCompileSaveTips(QWidget* parent = nullptr);

    // Runs the dialog modally: Yes, No, or Closed for the close box and Escape.
    BuildSavePrompt::Reply Ask();

    QPushButton* YesButton() const { return m_yes; }
    QPushButton* NoButton() const { return m_no; }
    QCheckBox* RememberBox() const { return m_remember; }
    QLabel* Question() const { return m_question; }

private:
    QLabel* m_question;
    QPushButton* m_yes;
    QPushButton* m_no;
    QCheckBox* m_remember;
    BuildSavePrompt::Answer m_answer = BuildSavePrompt::Answer::Closed;
};

// The prompt of a build on the main window: the dialog above.
class DialogSavePrompt : public BuildSavePrompt {
public:
    explicit DialogSavePrompt(QWidget* parent) : m_parent(parent) {}
    Reply Ask() override;

private:
    QWidget* m_parent;
};
