#pragma once
// The sheet fixture over a project in a temporary folder, for the key and pop-up grids: string
// (0x00 and 0x01), 16-, 32- and 64-bit VPs, a 100 x 40 icon, a background image and three
// pages, one of them open with a blue background. The host logs the pop-up pairs it makes
// ("pair N") and removes ("unpair").
#include "SheetFixture.h"

#include <QHash>
#include <QImage>
#include <QTemporaryDir>

#include "support/TestProjects.h"
#include "project/OpenPages.h"
#include "project/Table.h"
#include "project/Unit.h"

class OnePageOpen : public IOpenPages {
public:
    CWorkArea* page = nullptr;
    QStringList OpenPageTitles() const override { return {page->pageName}; }
    bool SavePage(const QString&) override { return true; }
    void ClosePage(const QString&) override {}
    const CWorkArea* FindPage(const QString& title) const override { return title == page->pageName ? page : nullptr; }
    CWorkArea* FindPageToChange(const QString& title) override { return title == page->pageName ? page : nullptr; }
    bool RenamePage(const QString&, const QString&) override { return false; }
};

class PairLoggingHost : public LoggingElementHost {
public:
    using LoggingElementHost::LoggingElementHost;
    std::vector<QString>* pairs = nullptr;
    void CreatePipPair(CPageElement& key, int style) override
    {
        // The old pair goes inside: counted as part of the new one.
        creating = true;
        LoggingElementHost::CreatePipPair(key, style);
        creating = false;
        pairs->push_back(QStringLiteral("pair %1").arg(style));
    }
    void DeletePipPair(CPageElement& key) override
    {
        LoggingElementHost::DeletePipPair(key);
        if (!creating)
            pairs->push_back(QStringLiteral("unpair"));
    }

private:
    bool creating = false;
};

class KeySheetFixture : public SheetFixture {
protected:
    QTemporaryDir folder;
    PairLoggingHost pairHost{log, frame};
    OnePageOpen openPages;
    CWorkArea bluePage;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folder.path()));
        SheetFixture::SetUp();
        pairHost.pairs = &log;
        pairHost.pages.push_back(&page);
        pairHost.screenWidth = project.screenWidth;
        pairHost.screenHeight = project.screenHeight;
        pane.SetElementHost(&pairHost);

        project.addressTable.StrAddresses().push_back(
            std::make_unique<CAddress>(0x010000, QStringLiteral("0x010000")));

        QImage icon(100, 40, QImage::Format_RGB32);
        icon.fill(Qt::red);
        ASSERT_TRUE(icon.save(project.GetIconsPath() + QStringLiteral("DI0001-Ok.bmp")));
        project.iconTable.pictures.Append(
            std::make_unique<CUnit>(1u, QStringLiteral("DI0001-Ok"), QStringLiteral("DI0001-Ok")));
        project.backgroundTable.pictures.Append(
            std::make_unique<CUnit>(1u, QStringLiteral("DP0001-Sky"), QStringLiteral("DP0001-Sky")));
        CTable& pages = project.pagesTable.Pages();
        for (const char* name : {"PG0001-Main", "PG0002-Blue", "PG0003"})
            pages.Append(std::make_unique<CUnit>(0u, QString::fromLatin1(name), QString::fromLatin1(name)));
        bluePage.pageName = QStringLiteral("PG0002-Blue");
        bluePage.backgroundColor = Rgb(0, 0, 255);
        openPages.page = &bluePage;
        project.SetOpenPages(&openPages);
    }

    void TearDown() override { project.SetOpenPages(nullptr); }

    // The VP's text in the register form.
    QString WordFormOf(const CAddressTable::AddressList& list, const QString& linear)
    {
        for (const auto& vp : list)
            if (vp->text == linear)
                return vp->GetWordAddressText();
        return QString();
    }
};
