#pragma once
#include <QString>

#include "project/ArchiveObject.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"

class IPageStore;

// The project's pages: one entry per page (id, name "PG%04d..." and page file base name
// "PG%04d") and the allocator of page ids. The page files lie in the pages folder, which the
// operations that touch files take as an argument.
class CPagesTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CPagesTable)
public:
    static constexpr quint32 kMaxPageId = 999;
    static constexpr int kNoPage = -1;

    // A new page "PG%04d" without a file: its id, or -1 when no id up to 999 is left.
    int NewPage();
    // Copies the page file at path into pagesFolder under a new id, names the entry
    // "PG%04d-@" + the first six characters of the file's name and has the page store adopt the
    // copy. The id, or -1 (nothing is left behind) when the file is missing, no id is left, or
    // the copy cannot be written or adopted.
    int ImportPageFile(const QString& path, const QString& pagesFolder, IPageStore& store);
    // Deletes the page whose name has the key of pageName, with its page file: 1, or 0 when
    // the name is empty or matches no page.
    int DeletePage(const QString& pageName, const QString& pagesFolder);
    // Appends a page "PG%04d-<text>" with the given id and moves the allocator past it: the
    // id, or -1 for the id -1.
    int AddPageWithId(quint32 id, const QString& text);
    // Appends a page "PG%04d-<text>" whose id the caller has already taken: the id, or -1 for
    // the id -1.
    int InsertPage(quint32 id, const QString& text);
    // Gives page oldId the id newId, renaming its entry and its page file: 1, or 0 when newId
    // belongs to a page, no page has oldId or the page file cannot be renamed.
    int SetPageId(quint32 oldId, quint32 newId, const QString& pagesFolder);

    const CTable& Pages() const { return m_pages; }
    CTable& Pages() { return m_pages; }
    const CSequenceFactory& PageIds() const { return m_pageIds; }
    CSequenceFactory& PageIds() { return m_pageIds; }
    // Empties the table and both allocators (the project is reset).
    void Clear();

    // "PG%04d" of an id: the key of a page and the base name of its page file.
    static QString PageKey(quint32 id);

    void Serialize(CArchive& ar) override;

private:
    int AppendNamed(quint32 id, const QString& text);
    int RenumberPage(quint32 oldId, quint32 newId, const QString& pagesFolder);
    void DropImported(quint32 id, const QString& copyPath);

    CSequenceFactory m_pageIds;
    CTable m_pages;
    // Stored and loaded with the project, never used.
    CSequenceFactory m_reservedIds;
    CTable m_reservedPages;
};
