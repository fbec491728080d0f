#pragma once
#include <QStringList>

class CWorkArea;

// The page documents open in the editor, as the project object sees them: their titles (the page
// names) in the editor's order, their pages, and saving, closing and retitling one of them. The
// page editor implements it; a project without one has no open pages.
class IOpenPages {
public:
    virtual ~IOpenPages() = default;

    // Titles of the open page documents that have a view, in document order.
    virtual QStringList OpenPageTitles() const = 0;
    // Stores the page into its page file; false when that failed.
    virtual bool SavePage(const QString& title) = 0;
    // Closes the page's window (and with it its document).
    virtual void ClosePage(const QString& title) = 0;
    // The page data of the open document with that title; none when it is not open.
    virtual const CWorkArea* FindPage(const QString& title) const = 0;

    // What the resource tree asks of the page windows. A project without page windows (the
    // build's copy, tests of the project alone) opens, raises and renames nothing.
    // Brings the open page with the title to the front; false when no open page has it.
    virtual bool RaisePage(const QString& /*title*/) { return false; }
    // Opens the page file in a new window: false when it cannot be read, and the user has then
    // been told why.
    virtual bool OpenPageFile(const QString& /*pageFilePath*/) { return false; }
    // Opens a new page window named by the project's last new page name.
    virtual bool OpenNewPage() { return false; }
    // Every open page takes its background picture again by its own background name (a page
    // whose picture is gone shows its colour) and is drawn anew.
    virtual void ReloadBackgrounds() {}
    // The same page for a change made outside its window (the reference renames); the document
    // keeps it and the next save of the project writes it.
    virtual CWorkArea* FindPageToChange(const QString& title) = 0;
    // The open page titled oldTitle takes newTitle as its page name and title (the page was
    // renamed): false when no open page has that title.
    virtual bool RenamePage(const QString& oldTitle, const QString& newTitle) = 0;
};
