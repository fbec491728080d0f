#include "editor/PageFile.h"

#include "editor/WorkArea.h"

namespace PageFile {

void Load(const QString& path, CWorkArea& page, const ArchiveContext& context)
{
    ArchiveFile::Load(path, context, [&page](CArchive& ar) { page.Serialize(ar); });
}

void Store(const QString& path, CWorkArea& page, const ArchiveContext& context)
{
    ArchiveFile::Store(path, context, [&page](CArchive& ar) { page.Serialize(ar); });
}

} // namespace PageFile

ImportedPageStore::ImportedPageStore(const PageProject& project, ArchiveContext context)
    : m_project(project)
    , m_context(context)
{
}

bool ImportedPageStore::AdoptImportedPage(const QString& pageFile, const QString& pageName)
{
    CWorkArea page;
    PageFile::Load(pageFile, page, m_context);
    page.pageName = pageName;
    page.ValidateReferences(m_project);
    PageFile::Store(pageFile, page, m_context);
    return true;
}
