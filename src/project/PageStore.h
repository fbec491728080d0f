#pragma once
#include <QString>

// What the pages table needs of the page model when it takes in a page file from elsewhere.
class IPageStore {
public:
    virtual ~IPageStore() = default;

    // Loads the page file at pageFile, gives the page the name pageName, turns its references
    // to pictures, pages and VPs that this project does not have into "None", and stores the
    // page back into the same file. False (or an ArchiveError) when the file cannot be loaded or
    // stored.
    virtual bool AdoptImportedPage(const QString& pageFile, const QString& pageName) = 0;
};
