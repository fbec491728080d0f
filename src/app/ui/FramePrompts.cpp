/*
 * Shows the project commands' questions as modal Qt dialogs parented to the main window. Each call
 * builds its dialog on the stack, runs it to the end, and maps the result to the IUserPrompts
 * answer type. The project path is held by reference and handed to the welcome dialog, so that
 * dialog shares the same string the project commands were given.
 */
#include "app/ui/FramePrompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/ui/DlgCreateProject.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Welcome.h"
#include "common/Multilingual.h"
#include "dgus/ui/DlgDgusConversion.h"
#include "project/ProjectManager.h"

CFramePrompts::CFramePrompts(CMainFrame& frame, CProjectManager& project, CFontLibrary& fonts, QString& projectPath)
    : m_frame(frame), m_project(project), m_fonts(fonts), m_projectPath(projectPath)
{
}

SaveAnswer CFramePrompts::AskSaveProject()
{
    QMessageBox box(QMessageBox::NoIcon, ui().strDlgSaveCurrentProject, ui().strDlgDoYouWantToSaveTheCurrentProject,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &m_frame);
    box.setObjectName(QStringLiteral("SaveCurrentProject"));
    // Any result other than Yes or No falls to Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

QString CFramePrompts::GetOpenPath()
{
    // Qt returns an empty string when the user cancels, which the caller receives as it is.
    return QFileDialog::getOpenFileName(&m_frame, QString(), QString(), QStringLiteral("Project(*.qpj)"));
}

QString CFramePrompts::GetSaveAsPath()
{
    // The name is taken as typed: no suffix is added and an existing folder is used as it is.
    return QFileDialog::getSaveFileName(&m_frame, QString(), QString(), QStringLiteral("Save as all(*.qpj)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<NewProjectChoice> CFramePrompts::RunNewProjectDialog()
{
    CDlgCreateProject dialog(m_project.iniFlags, &m_frame);
    // Rejection yields nullopt, so the caller can tell a cancelled dialog from an empty choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

void CFramePrompts::RunWelcome()
{
    CWelcome dialog(&m_frame, m_projectPath, &m_frame);
    dialog.exec();
}

void CFramePrompts::ShowMessage(const QString& text)
{
    m_frame.ShowMessage(text);
}

void CFramePrompts::RunDgusConversion()
{
    // The conversion dialog works directly on the project and the font library it is given,
    // modally over the window.
    CDlgDgusConversion dialog(m_project, m_fonts, &m_frame);
    dialog.exec();
}
