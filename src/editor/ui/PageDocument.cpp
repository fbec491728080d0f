/*
 * Keeps one open page's data and title, and reads and writes its page file through PageFile using
 * the project's format version, pages table and pages folder. The title is looked up from a file
 * name when a page is opened or created and is set directly on a rename; on save its leading key
 * part names the file.
 */
#include "editor/ui/PageDocument.h"

#include <QFileInfo>

#include "editor/PageFile.h"
#include "project/ArchiveError.h"
#include "project/ProjectManager.h"
#include "project/Table.h"

PageDocument::PageDocument(CProjectManager& project)
    : m_project(project)
{
    m_page.Reset(project.FormatVersion());
}

void PageDocument::SetTitle(const QString& text)
{
    // Empty text skips the lookup. With no matching entry the title is empty, and SavePage then
    // refuses to write.
    const CUnit* entry = text.isEmpty() ? nullptr : m_project.pagesTable.Pages().FindByFileName(text);
    m_title = entry ? entry->name : QString();
}

void PageDocument::Rename(const QString& name)
{
    m_page.pageName = name;
    m_title = name;
}

void PageDocument::NewPage()
{
    m_page.pageName = m_project.lastNewPageName;
    SetTitle(m_page.pageName);
}

void PageDocument::Open(const QString& pageFilePath)
{
    PageFile::Load(pageFilePath, m_page, m_project.Context());
    SetTitle(QFileInfo(pageFilePath).fileName());
}

bool PageDocument::SavePage()
{
    const QString folder = m_project.GetPagesPath();
    // The file name is the first CTable::kKeyLength characters of the title, so an empty title
    // gives an empty key and no write.
    const QString key = m_title.left(CTable::kKeyLength);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || key.isEmpty())
        return false;
    try {
        PageFile::Store(folder + key, m_page, m_project.Context());
    } catch (const ArchiveError&) {
        return false;
    }
    return true;
}
