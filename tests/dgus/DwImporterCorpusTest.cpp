// Both DGUS sample projects through the built extraction library and then the importer, headless.
#include "ImportFixture.h"

#include <QElapsedTimer>

#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "plugins/CorpusFixture.h"

namespace {

// Runs both DGUS sample projects through the built extraction library and then the importer, with
// no UI, and checks the reopened project against a `CorpusCase`. The case gives the page count,
// the first page's name, the icon count with the first and last icon names, and the count of
// 16-bit VPs. The test also checks that every background is 480×272 and every page file loads with
// its name. It prints how long the import took without asserting it.
struct CorpusCase {
    QString project;
    int pages;
    QString firstPage;
    int icons;
    QString firstIcon, lastIcon;
    int vps;
};

class DwImporterCorpusTest : public DwImportTest, public ::testing::WithParamInterface<CorpusCase> {};

} // namespace

TEST_P(DwImporterCorpusTest, LibraryThenImporter)
{
    const CorpusCase& c = GetParam();
    QVL_SKIP_WITHOUT_CORPUS();
    const QString source = CorpusProject(c.project);
    // The importer reads the library's output folder `work`, so the run must return 100 first.
    ASSERT_EQ(RunLibrary(source, work).code, 100);
    // Times only the importer, not the library run.
    QElapsedTimer clock;
    clock.start();
    DwImporter importer(project, fonts, source);
    ASSERT_EQ(importer.Import(work, output), DwImporter::Result::Imported);
    std::cout << "[ time     ] importing " << c.project.toStdString() << ": " << clock.elapsed() << " ms\n";
    for (const QString& line : Problems())
        EXPECT_FALSE(line.startsWith(QStringLiteral("ERROR:"))) << line.toStdString();

    CProjectManager opened;
    ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
    const auto& pages = opened.pagesTable.Pages().Entries();
    ASSERT_EQ(int(pages.size()), c.pages);
    EXPECT_EQ(pages.front()->name, c.firstPage);
    // Each page brings one background picture.
    EXPECT_EQ(int(opened.backgroundTable.pictures.Entries().size()), c.pages);
    const auto& icons = opened.iconTable.pictures.Entries();
    ASSERT_EQ(int(icons.size()), c.icons);
    EXPECT_EQ(icons.front()->name, c.firstIcon);
    EXPECT_EQ(icons.back()->name, c.lastIcon);
    EXPECT_EQ(int(opened.addressTable.N16Addresses().size()), c.vps);
    for (const auto& background : opened.backgroundTable.pictures.Entries()) {
        // Background files are stored with ".bmp" added to the table's file name.
        const QImage picture(opened.GetBackgroundsPath() + background->fileName + QStringLiteral(".bmp"));
        EXPECT_EQ(picture.size(), QSize(480, 272)) << background->name.toStdString();
    }
    for (const auto& page : pages) {
        CWorkArea loaded;
        EXPECT_NO_THROW(PageFile::Load(opened.GetPagesPath() + page->fileName, loaded, opened.Context()))
            << page->name.toStdString();
        EXPECT_EQ(loaded.pageName, page->name);
    }
    // Removes the project's work folder so the next parameter starts clean.
    opened.DeleteWorkFolder();
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, DwImporterCorpusTest,
    ::testing::Values(CorpusCase{kMarlin, 26, QStringLiteral("PG0000-0.BootScreen"), 11, QStringLiteral("DI0000-30_0"),
                                 QStringLiteral("DI0010-30_10"), 45},
                      CorpusCase{kKlipper, 52, QStringLiteral("PG0000-00_starting"), 1163, QStringLiteral("DI0000-27_1"),
                                 QStringLiteral("DI1162-59_27"), 241}),
    [](const ::testing::TestParamInfo<CorpusCase>& info) { return info.index == 0 ? "Marlin" : "Klipper"; });
