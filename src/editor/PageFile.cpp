/*
 * Reads and writes a page by handing the page's Serialize to the archive layer, and the storing
 * paths check the context's format first. ImportedPageStore chains these calls: it loads the
 * copied file, renames the page, checks the page's references against the project and stores the
 * page back over the same path.
 */
#include "editor/PageFile.h"

#include "editor/WorkArea.h"

namespace PageFile {

void Load(const QString& path, CWorkArea& page, const ArchiveContext& context)
{
    ArchiveFile::Load(path, context, [&page](CArchive& ar) { page.Serialize(ar); });
}

namespace {

void RefuseOtherFormat(const ArchiveContext& context)
{
    // The check runs before any archive is opened, so a refused Store leaves the file untouched
    // and a refused Bytes builds nothing.
    if (context.formatVersion != ArchiveContext::kCurrentFormatVersion)
        throw ArchiveError(ArchiveError::Kind::Generic,
                           "a page file is stored only in format " + std::to_string(ArchiveContext::kCurrentFormatVersion)
                               + ", not " + std::to_string(context.formatVersion));
}

} // namespace

void Store(const QString& path, CWorkArea& page, const ArchiveContext& context)
{
    RefuseOtherFormat(context);
    ArchiveFile::Store(path, context, [&page](CArchive& ar) { page.Serialize(ar); });
}

QByteArray Bytes(CWorkArea& page, const ArchiveContext& context)
{
    RefuseOtherFormat(context);
    QByteArray bytes;
    // The archive writes into the byte array in memory, and no file is touched.
    CArchive ar(&bytes, CArchive::Mode::Store, context);
    page.Serialize(ar);
    return bytes;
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
    // The page is written back to the same path under the same context. An ArchiveError from the
    // load or the store propagates instead of returning.
    PageFile::Store(pageFile, page, m_context);
    return true;
}
