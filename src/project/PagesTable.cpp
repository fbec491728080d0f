#include "project/PagesTable.h"

#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/Archive.h"
#include "project/PageStore.h"

QString CPagesTable::PageKey(quint32 id)
{
    return QString::asprintf("PG%04d", int(id));
}

int CPagesTable::NewPage()
{
    const quint32 id = m_pageIds.NextId();
    // An id drawn past the last page id stays drawn.
    if (id == CSequenceFactory::kNoId || id > kMaxPageId)
        return kNoPage;
    m_pages.Append(std::make_unique<CUnit>(id, PageKey(id), PageKey(id)));
    return int(id);
}

int CPagesTable::ImportPageFile(const QString& path, const QString& pagesFolder, IPageStore& store)
{
    const QFileInfo source(path);
    if (!source.isFile())
        return kNoPage;
    const QString prefix = source.fileName().left(CTable::kKeyLength);

    const quint32 id = m_pageIds.NextId();
    if (id == CSequenceFactory::kNoId)
        return kNoPage;
    if (id > kMaxPageId) {
        m_pageIds.ReleaseId(id);
        return kNoPage;
    }

    const QString copyPath = PathInFolder(pagesFolder, PageKey(id));
    if (!CopyFileAtomically(path, copyPath)) {
        m_pageIds.ReleaseId(id);
        return kNoPage;
    }
    const QString name = PageKey(id) + QStringLiteral("-@") + prefix;
    m_pages.Append(std::make_unique<CUnit>(id, name, PageKey(id)));

    // A copy the page model cannot take in (a damaged file, or one of another format) is not
    // left in the project.
    bool adopted = false;
    try {
        adopted = store.AdoptImportedPage(copyPath, name);
    } catch (const ArchiveError&) {
        adopted = false;
    }
    if (!adopted) {
        DropImported(id, copyPath);
        return kNoPage;
    }
    return int(id);
}

void CPagesTable::DropImported(quint32 id, const QString& copyPath)
{
    QFile::remove(copyPath);
    m_pages.RemoveById(id);
    m_pageIds.ReleaseId(id);
}

int CPagesTable::DeletePage(const QString& pageName, const QString& pagesFolder)
{
    const CUnit* entry = m_pages.FindByName(pageName);
    if (!entry)
        return 0;
    const quint32 id = entry->id;
    m_pageIds.ReleaseId(id);
    // The file base name comes from the project file: only a plain name inside the pages
    // folder is deleted.
    const QString file = PathInFolder(pagesFolder, entry->fileName);
    if (IsSinglePathComponent(entry->fileName) && QFileInfo::exists(file))
        QFile::remove(file);
    return m_pages.RemoveById(id);
}

int CPagesTable::AddPageWithId(quint32 id, const QString& text)
{
    if (id == CSequenceFactory::kNoId)
        return kNoPage;
    m_pageIds.UseGivenId(id);
    return AppendNamed(id, text);
}

int CPagesTable::InsertPage(quint32 id, const QString& text)
{
    if (id == CSequenceFactory::kNoId)
        return kNoPage;
    return AppendNamed(id, text);
}

int CPagesTable::AppendNamed(quint32 id, const QString& text)
{
    m_pages.Append(std::make_unique<CUnit>(id, PageKey(id) + u'-' + text, PageKey(id)));
    return int(id);
}

int CPagesTable::SetPageId(quint32 oldId, quint32 newId, const QString& pagesFolder)
{
    if (m_pageIds.ReserveId(newId) == 0)
        return RenumberPage(oldId, newId, pagesFolder);
    if (m_pages.FindById(newId))
        return 0;
    // The id is counted as used but no page has it (drawn by a refused new page, or jumped
    // over): take it back and reserve it again.
    m_pageIds.ReleaseId(newId);
    if (m_pageIds.ReserveId(newId) != 0) {
        m_pageIds.RemoveReleased(newId);
        return 0;
    }
    return RenumberPage(oldId, newId, pagesFolder);
}

// Called with newId reserved; gives the reservation back when the page cannot be renumbered.
int CPagesTable::RenumberPage(quint32 oldId, quint32 newId, const QString& pagesFolder)
{
    CUnit* entry = m_pages.FindById(oldId);
    if (!entry) {
        m_pageIds.ReleaseId(newId);
        return 0;
    }
    // The file moves first: when it cannot (a stale file holds the new name), the entry must
    // keep pointing at the page's real file.
    const QString oldFile = PathInFolder(pagesFolder, PageKey(oldId));
    if (QFileInfo::exists(oldFile) && !QFile::rename(oldFile, PathInFolder(pagesFolder, PageKey(newId)))) {
        m_pageIds.ReleaseId(newId);
        return 0;
    }
    entry->id = newId;
    entry->name = PageKey(newId) + entry->name.mid(CTable::kKeyLength);
    entry->fileName = PageKey(newId);
    m_pageIds.ReleaseId(oldId);
    return 1;
}

void CPagesTable::Clear()
{
    m_pageIds.Reset();
    m_pages.Clear();
    m_reservedIds.Reset();
    m_reservedPages.Clear();
}

void CPagesTable::Serialize(CArchive& ar)
{
    m_pageIds.Serialize(ar);
    m_pages.Serialize(ar);
    m_reservedIds.Serialize(ar);
    m_reservedPages.Serialize(ar);
}
