#pragma once
#include <QString>

#include "project/Archive.h"
#include "project/PageStore.h"

class CWorkArea;
class PageProject;

// Page files read and written without a window: by the build, the reference renames, the
// imports and the page document. Errors are ArchiveErrors.
namespace PageFile {
void Load(const QString& path, CWorkArea& page, const ArchiveContext& context);
// Writes the page file atomically. Only the current format can be stored: the page writes
// every member whatever the version, so a file stored under an older one could not be read
// back; another version is refused with an ArchiveError and the file is left as it was.
void Store(const QString& path, CWorkArea& page, const ArchiveContext& context);
// The bytes Store would write.
QByteArray Bytes(CWorkArea& page, const ArchiveContext& context);
} // namespace PageFile

// Takes a page file copied in from elsewhere into the project: renames the page and clears
// its references to what this project does not have.
class ImportedPageStore : public IPageStore {
public:
    ImportedPageStore(const PageProject& project, ArchiveContext context);
    bool AdoptImportedPage(const QString& pageFile, const QString& pageName) override;

private:
    const PageProject& m_project;
    ArchiveContext m_context;
};
