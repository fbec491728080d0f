/*
 * Finds the page's window by title so the dialog runs on the window's page: an open page is saved
 * before the dialog, and a closed page is opened from its file and saved after it.
 */
#include "resources/PageFunctionCommand.h"

#include <QFileInfo>

#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "resources/PageCommands.h"
#include "resources/TreeNode.h"

void PageFunctionCommand(const CTreeNode& page, const TreeCommandContext& context, const PageDialogRunner& run)
{
    CProjectManager& project = *context.project;
    IOpenPages* pages = project.OpenPages();
    const QString label = page.Label();
    if (!pages || label.isEmpty())
        return;
    if (const QString title = OpenPageTitleOf(project, label); !title.isEmpty()) {
        pages->SavePage(title);
        if (CWorkArea* open = pages->FindPageToChange(title))
            run(*open);
        return;
    }
    const QString path = PageFileOf(project, label);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !pages->OpenPageFile(path))
        return;
    // The title is looked up again because opening the file made the window; with no title or no
    // window the dialog does not run.
    const QString title = OpenPageTitleOf(project, label);
    if (CWorkArea* opened = title.isEmpty() ? nullptr : pages->FindPageToChange(title)) {
        run(*opened);
        pages->SavePage(title);
    }
}
