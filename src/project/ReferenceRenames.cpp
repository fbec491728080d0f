// Reference renames across pages: when an icon, a background image or a page gets a new id,
// every page of the project follows, open pages in memory and the others in their page files.
#include <QFileInfo>

#include <array>
#include <exception>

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

} // namespace

void CProjectManager::RewriteAllPages(const std::function<void(CWorkArea& page, const QString* openTitle)>& rewrite)
{
    std::array<bool, kPageNumbers> seen{};
    if (m_openPages) {
        for (const QString& title : m_openPages->OpenPageTitles()) {
            CWorkArea* page = m_openPages->FindPageToChange(title);
            if (!page)
                continue;
            const int number = page->GetPageId();
            if (number >= 0 && number < kPageNumbers)
                seen[size_t(number)] = true;
            rewrite(*page, &title);
        }
    }

    const QString pagesFolder = GetPagesPath();
    if (pagesFolder.isEmpty())
        return;
    for (int number = 0; number < kPageNumbers; ++number) {
        if (seen[size_t(number)])
            continue;
        const QString key = CPagesTable::PageKey(quint32(number));
        const QString path = pagesFolder + key;
        if (!QFileInfo(path).isFile())
            continue;
        // A page that cannot be read or written is reported; the other pages still follow.
        try {
            CWorkArea page;
            PageFile::Load(path, page, Context());
            const QByteArray before = PageFile::Bytes(page, Context());
            rewrite(page, nullptr);
            if (PageFile::Bytes(page, Context()) != before)
                PageFile::Store(path, page, Context());
        } catch (const std::exception& error) {
            WriteOutputLine(uiFormat(ui().strCheckPageNotRenamed, qUtf8Printable(key)) + QLatin1String(" (")
                            + QString::fromStdString(error.what()) + QLatin1Char(')'));
        }
    }
}

void CProjectManager::RenameIconReferences(const QString& oldKey, const QString& newName)
{
    RewriteAllPages([&](CWorkArea& page, const QString*) { page.elements.ReplaceIconName(oldKey, newName, *this); });
}

void CProjectManager::RenameBackgroundReferences(const QString& oldKey, const QString& newName)
{
    RewriteAllPages([&](CWorkArea& page, const QString*) {
        page.elements.ReplaceBackgroundName(oldKey, newName);
        if (page.backgroundName != kNoReference && CTable::SameKey(page.backgroundName, oldKey))
            page.SetBackgroundImage(newName, *this);
    });
}

void CProjectManager::RenamePageReferences(const QString& oldKey, const QString& newName)
{
    RewriteAllPages([&](CWorkArea& page, const QString* openTitle) {
        page.elements.ReplacePageName(oldKey, newName);
        if (page.linkedPage != kNoReference && CTable::SameKey(page.linkedPage, oldKey))
            page.linkedPage = newName;
        // An open page is known by its document's title, a closed one by its stored name.
        if (CTable::SameKey(openTitle ? *openTitle : page.pageName, oldKey)) {
            page.pageName = newName;
            if (openTitle)
                m_openPages->RetitlePage(*openTitle, newName);
        }
    });
    // The module settings hold the start page as a six-character key and ".QVL".
    if (CTable::SameKey(config.startPage, oldKey))
        config.startPage = newName.left(CTable::kKeyLength) + kStartPageSuffix;
}
