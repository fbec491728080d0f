// The Page grid: the page's name and the screen, its background colour or picture and its
// auto jump, in both UI languages.
#include "SheetFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include "project/Unit.h"
#include "support/TestProjects.h"

namespace {

using namespace PropKey;

// Fixture whose project lives on disk, with two backgrounds and two pages, and whose page starts
// from a colour background, a 5-second delay and a target stored under an old page name.
class PageSheetTest : public SheetFixture {
protected:
    // The project's files are written under this folder, which QTemporaryDir removes when the
    // fixture is destroyed.
    QTemporaryDir folder;

    // The project is created on disk before the base SetUp runs, and the background and page
    // tables are filled after it, so every test starts with the same tables.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The folder path is passed with a trailing slash.
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folder.path() + u'/'));
        SheetFixture::SetUp();
        AddBackground(1, "DP0001-Sky", true);
        // The unit is listed in the table, but no picture file is written, so the tests can choose
        // a background that cannot be loaded.
        AddBackground(2, "DP0002-Sea", false); // its file is missing
        AddPage(0, "PG0000");
        AddPage(1, "PG0001-Main", "PG0001");
        page.pageName = QStringLiteral("PG0000");
        page.backgroundColor = Rgb(10, 20, 30);
        page.autoJumpDelay = 5;
        page.linkedPage = QStringLiteral("PG0001-Old name");
    }

    // The unit takes the name for both of its text fields; with withFile an 8 x 8 green bitmap is
    // saved as the backgrounds path + name + ".bmp", the file the picture row looks for.
    void AddBackground(quint32 id, const char* name, bool withFile)
    {
        const QString text = QString::fromLatin1(name);
        project.backgroundTable.pictures.Append(std::make_unique<CUnit>(id, text, text));
        if (withFile) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::green);
            ASSERT_TRUE(picture.save(project.GetBackgroundsPath() + text + QStringLiteral(".bmp")));
        }
    }

    // A null fileName makes the unit's file name equal to its name, as for "PG0000".
    void AddPage(quint32 id, const char* name, const char* fileName = nullptr)
    {
        project.pagesTable.Pages().Append(std::make_unique<CUnit>(
            id, QString::fromLatin1(name), QString::fromLatin1(fileName ? fileName : name)));
    }
};

// Loading a page makes no host calls, so the log stays empty.
TEST_P(PageSheetTest, TheGridShowsThePage)
{
    Show(ElementKind::kPage, &page);
    PropGrid& grid = *pane.grid(PaneGrid::kPage);
    ASSERT_EQ(grid.groupCount(), 3);
    // The first group's four rows are read-only.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(grid.group(0)->sub(i)->isEnabled()) << i;
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "PG0000");
    EXPECT_EQ(grid.group(0)->sub(2)->text(), "800");
    EXPECT_EQ(RowOf(kPageColour)->colour(), Rgb(10, 20, 30));
    EXPECT_TRUE(RowOf(kPageColour)->isEnabled());
    EXPECT_EQ(RowOf(kPageColour)->otherLabel(), "Others...");
    EXPECT_EQ(TextOf(kBackgroundImage), ui().strPropNone);
    // The background with no file on disk is still offered.
    EXPECT_EQ(RowOf(kBackgroundImage)->options(), QStringList({ui().strPropNone, "DP0001-Sky", "DP0002-Sea"}));
    EXPECT_EQ(TextOf(kTarget), "PG0001-Main");
    EXPECT_EQ(RowOf(kTarget)->options(), QStringList({ui().strPropNone, "PG0000", "PG0001-Main"}));
    EXPECT_EQ(page.linkedPage, "PG0001-Old name"); // matched by its key, left as it is
    EXPECT_EQ(RowOf(kDelay)->integer(), 5);
    // The spin maximum is 3600, yet TargetAndDelay shows typed values up to 65535 being stored.
    EXPECT_EQ(RowOf(kDelay)->spinHigh(), 3600);
    EXPECT_TRUE(log.empty());
}

// Loading repairs what the page refers to without marking the project: "DP0001-Old sky" is matched
// by its "DP0001" key to "DP0001-Sky" and written back, and "PG0009-Gone" matches no page, so it
// becomes "None"; modified stays 0.
TEST_P(PageSheetTest, LoadingFollowsRenamedBackgroundsAndVanishedTargets)
{
    page.backgroundIsPicture = 1;
    page.backgroundName = QStringLiteral("DP0001-Old sky");
    page.linkedPage = QStringLiteral("PG0009-Gone");
    project.modified = 0;
    Show(ElementKind::kPage, &page);
    EXPECT_EQ(TextOf(kBackgroundImage), "DP0001-Sky");
    EXPECT_EQ(page.backgroundName, "DP0001-Sky");
    // The page now has a picture, so the colour row is disabled.
    EXPECT_FALSE(RowOf(kPageColour)->isEnabled());
    EXPECT_EQ(TextOf(kTarget), ui().strPropNone);
    EXPECT_EQ(page.linkedPage, "None");
    EXPECT_EQ(project.modified, 0);

    // A picture the project does not have shows as stored.
    page.backgroundName = QStringLiteral("DP0042-Lost");
    // "DP0042" is no background's key, so the stored name is shown unchanged rather than replaced
    // by None.
    pane.Reload();
    EXPECT_EQ(TextOf(kBackgroundImage), "DP0042-Lost");
}

// Choosing a picture disables the colour row, and choosing None enables it again; the stored
// colour is left untouched meanwhile, so it comes back as Rgb(10, 20, 30).
TEST_P(PageSheetTest, ColourIsEditableExactlyWhileThePageHasNoPicture)
{
    Show(ElementKind::kPage, &page);
    Edit(kBackgroundImage, "DP0001-Sky");
    EXPECT_EQ(page.backgroundIsPicture, 1);
    EXPECT_EQ(page.backgroundName, "DP0001-Sky");
    EXPECT_FALSE(RowOf(kPageColour)->isEnabled());
    // Each applied page edit adds one "page" entry: one here, and three after the None and colour
    // edits.
    EXPECT_EQ(Count("page"), 1);

    // "None" gives the page its old colour back.
    Edit(kBackgroundImage, ui().strPropNone);
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, "None");
    EXPECT_TRUE(RowOf(kPageColour)->isEnabled());
    EXPECT_EQ(RowOf(kPageColour)->colour(), Rgb(10, 20, 30));
    EXPECT_EQ(page.backgroundColor, Rgb(10, 20, 30));

    Edit(kPageColour, uint(Rgb(255, 0, 0)));
    EXPECT_EQ(page.backgroundColor, Rgb(255, 0, 0));
    EXPECT_EQ(Count("page"), 3);
}

// "DP0002-Sea" has no file, so the choice is not kept: the page stays a colour page, stores "None"
// and the row shows None.
TEST_P(PageSheetTest, AMissingPictureLeavesAColourPageWithColourEnabled)
{
    Show(ElementKind::kPage, &page);
    Edit(kBackgroundImage, "DP0002-Sea");
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, "None");
    EXPECT_TRUE(RowOf(kPageColour)->isEnabled());
    EXPECT_EQ(TextOf(kBackgroundImage), ui().strPropNone);
}

TEST_P(PageSheetTest, TargetAndDelay)
{
    Show(ElementKind::kPage, &page);
    Edit(kTarget, "PG0000");
    // The target is stored as the full page name, and None as the word "None".
    EXPECT_EQ(page.linkedPage, "PG0000");
    Edit(kTarget, ui().strPropNone);
    EXPECT_EQ(page.linkedPage, "None");

    // Any delay of the module's 16 bits is stored; others are shown back.
    struct Case {
        int typed;
        int stored;
    };
    // Traced cases: 0 to 65535 are stored as typed, while -1 and 70000 both leave 0 in the page
    // and in the row.
    for (const Case& c : {Case{3600, 3600}, Case{7200, 7200}, Case{65535, 65535}, Case{0, 0}, Case{-1, 0},
                          Case{70000, 0}}) {
        Edit(kDelay, c.typed);
        EXPECT_EQ(page.autoJumpDelay, c.stored) << c.typed;
        EXPECT_EQ(RowOf(kDelay)->integer(), c.stored) << c.typed;
    }
    EXPECT_EQ(project.modified, 1);
    // Junk is no number: the grid takes nothing.
    EXPECT_FALSE(Edit(kDelay, "soon"));
    EXPECT_EQ(page.autoJumpDelay, 0);
}

// A project and an element host are both needed: without the project the colour edit is dropped,
// and without the host the delay edit is dropped.
TEST_P(PageSheetTest, WithoutAProjectOrHostNothingIsApplied)
{
    Show(ElementKind::kPage, &page);
    pane.SetProject(nullptr);
    Edit(kPageColour, uint(Rgb(1, 1, 1)));
    EXPECT_EQ(page.backgroundColor, Rgb(10, 20, 30));
    pane.SetProject(&project);
    pane.SetElementHost(nullptr);
    Edit(kDelay, 9);
    EXPECT_EQ(page.autoJumpDelay, 5);
}

// Instantiates the parameterised tests once for each UI language.
SHEET_TEST_LANGUAGES(PageSheetTest);

} // namespace
