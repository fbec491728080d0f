// Reference renames across pages: when an icon, a background image or a page gets a new id,
// every page of the project follows, open pages in memory and the others in their page files.
#include "editor/ReferenceRenames.h"

#include <QFileInfo>

#include <array>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"
#include "project/OpenPages.h"
#include "project/PagesTable.h"
#include "project/ProjectManager.h"

namespace {

constexpr int kPageNumbers = int(CPagesTable::kMaxPageId) + 1;
const QString kStartPageSuffix = QStringLiteral(".QVL");

// The page files of the page numbers that no open page has, in number order.
std::vector<std::pair<QString, QString>> ClosedPageFiles(CProjectManager& project, const std::array<bool, kPageNumbers>& open)
{
    std::vector<std::pair<QString, QString>> files;
    const QString pagesFolder = project.GetPagesPath();
    if (pagesFolder.isEmpty())
        return files;
    for (int number = 0; number < kPageNumbers; ++number) {
        if (open[size_t(number)])
            continue;
        const QString key = CPagesTable::PageKey(quint32(number));
        if (QFileInfo(pagesFolder + key).isFile())
            files.emplace_back(key, pagesFolder + key);
    }
    return files;
}

// One walk over every page: open pages first, then the page files of the page numbers no open
// page has. The rewrite gets the page and, for an open page, its title.
void RewriteAllPages(CProjectManager& project,
                     const std::function<void(CWorkArea& page, const QString* openTitle)>& rewrite)
{
    std::array<bool, kPageNumbers> seen{};
    if (IOpenPages* openPages = project.OpenPages()) {
        for (const QString& title : openPages->OpenPageTitles()) {
            CWorkArea* page = openPages->FindPageToChange(title);
            if (!page)
                continue;
            const int number = page->GetPageId();
            if (number >= 0 && number < kPageNumbers)
                seen[size_t(number)] = true;
            rewrite(*page, &title);
        }
    }

    for (const auto& [key, path] : ClosedPageFiles(project, seen)) {
        // A page that cannot be read or written is reported; the other pages still follow.
        try {
            CWorkArea page;
            PageFile::Load(path, page, project.Context());
            const QByteArray before = PageFile::Bytes(page, project.Context());
            rewrite(page, nullptr);
            if (PageFile::Bytes(page, project.Context()) != before)
                PageFile::Store(path, page, project.Context());
        } catch (const std::exception& error) {
            WriteOutputLine(uiFormat(ui().strCheckPageNotRenamed, qUtf8Printable(key)) + QLatin1String(" (")
                            + QString::fromStdString(error.what()) + QLatin1Char(')'));
        }
    }
}

} // namespace

void ReplaceFontInPages(CProjectManager& project, const QString& oldFont, const QString& newFont)
{
    RewriteAllPages(project, [&](CWorkArea& page, const QString*) { page.ReplaceFontName(oldFont, newFont); });
}

FontPageUse FindFontUse(CProjectManager& project, const QString& fontName)
{
    if (fontName.isEmpty())
        return {};
    std::array<bool, kPageNumbers> open{};
    if (IOpenPages* openPages = project.OpenPages()) {
        for (const QString& title : openPages->OpenPageTitles()) {
            const CWorkArea* page = openPages->FindPage(title);
            if (!page)
                continue;
            const int number = page->GetPageId();
            if (number >= 0 && number < kPageNumbers)
                open[size_t(number)] = true;
            if (page->UsesFont(fontName))
                return {FontPageUse::kUsed, title};
        }
    }
    for (const auto& [key, path] : ClosedPageFiles(project, open)) {
        try {
            CWorkArea page;
            PageFile::Load(path, page, project.Context());
            if (page.UsesFont(fontName))
                return {FontPageUse::kUsed, key};
        } catch (const std::exception&) {
            return {FontPageUse::kUnreadable, key};
        }
    }
    return {};
}

void RenameIconReferences(CProjectManager& project, const QString& oldKey, const QString& newName)
{
    RewriteAllPages(project, [&](CWorkArea& page, const QString*) { page.elements.ReplaceIconName(oldKey, newName, project); });
}

void RenameBackgroundReferences(CProjectManager& project, const QString& oldKey, const QString& newName)
{
    RewriteAllPages(project, [&](CWorkArea& page, const QString*) {
        page.elements.ReplaceBackgroundName(oldKey, newName);
        if (page.backgroundName != kNoReference && CTable::SameKey(page.backgroundName, oldKey))
            page.SetBackgroundImage(newName, project);
    });
}

void RenamePageReferences(CProjectManager& project, const QString& oldKey, const QString& newName)
{
    RewriteAllPages(project, [&](CWorkArea& page, const QString* openTitle) {
        page.elements.ReplacePageName(oldKey, newName);
        if (page.linkedPage != kNoReference && CTable::SameKey(page.linkedPage, oldKey))
            page.linkedPage = newName;
        // An open page is known by its document's title, a closed one by its stored name.
        if (CTable::SameKey(openTitle ? *openTitle : page.pageName, oldKey)) {
            page.pageName = newName;
            if (openTitle)
                project.OpenPages()->RenamePage(*openTitle, newName);
        }
    });
    // The module settings hold the start page as a six-character key and ".QVL".
    if (CTable::SameKey(project.config.startPage, oldKey))
        project.config.startPage = newName.left(CTable::kKeyLength) + kStartPageSuffix;
}
