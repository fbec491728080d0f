/*
 * Imports a page file into the project's pages folder through the pages table and turns the new id
 * into the page's tree name, or an empty string when there is no pages folder or no usable id.
 */
#include "editor/PageImport.h"

#include <QFileInfo>

#include "editor/PageFile.h"
#include "project/PagesTable.h"
#include "project/ProjectManager.h"

QString ImportPage(CProjectManager& project, const QString& pageFilePath)
{
    const QString pagesFolder = project.GetPagesPath();
    if (pagesFolder.isEmpty())
        return QString();
    ImportedPageStore store(project, project.Context());
    const int id = project.pagesTable.ImportPageFile(pageFilePath, pagesFolder, store);
    // Negative ids and ids above kMaxPageId both give an empty name, so PageKey only ever sees ids
    // in range.
    if (id < 0 || id > int(CPagesTable::kMaxPageId))
        return QString();
    return CPagesTable::PageKey(quint32(id)) + QStringLiteral("-@") + QFileInfo(pageFilePath).fileName();
}
