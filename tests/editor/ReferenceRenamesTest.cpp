// Renames of icon, background and page references across open pages and page files.
#include "project/ProjectFixture.h"

#include <sys/stat.h>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/ReferenceRenames.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"

namespace {

class ReferenceRenamesTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Each test starts from a fresh project whose pages folder receives the page files written
        // below.
        NewProject();
    }

    // Joins the project's pages folder and the page key of the number; Store and Load both use
    // this path.
    QString PagePath(int number) const { return project.GetPagesPath() + CPagesTable::PageKey(quint32(number)); }

    static CWorkArea& NewPage(CWorkArea& page, const QString& name)
    {
        // Resets the page to the current format version before naming it, so the stored files use
        // that format.
        page.Reset(CProjectManager::kCurrentFormatVersion);
        page.pageName = name;
        return page;
    }

    // Inserts one element through the project, gives it an icon name (kNoReference by default) and
    // returns it so callers can set further fields.
    CPageElement* Add(CWorkArea& page, int kind, const QString& iconName = kNoReference)
    {
        EXPECT_EQ(page.elements.InsertNewElement(kind, &page, {10, 10, 60, 60}, project), 1);
        CPageElement* element = page.elements.Elements().back().get();
        element->iconName = iconName;
        return element;
    }

    // A page with two Static Icons, one with the key DI0003 and one with DI0030.
    void FillIconPage(CWorkArea& page, const QString& name)
    {
        NewPage(page, name);
        // DI0030 differs from DI0003 in one digit only, and a rename of DI0003 must leave it
        // untouched.
        Add(page, ElementKind::kStaticIcon, QStringLiteral("DI0003-Arrow"));
        Add(page, ElementKind::kStaticIcon, QStringLiteral("DI0030-Other"));
    }

    // Writes the page to its numbered file with the project's archive context; Load reads such a
    // file back into a new page.
    void Store(int number, CWorkArea& page) { PageFile::Store(PagePath(number), page, project.Context()); }

    std::unique_ptr<CWorkArea> Load(int number)
    {
        auto page = std::make_unique<CWorkArea>();
        PageFile::Load(PagePath(number), *page, project.Context());
        return page;
    }

    // The file's identity: a store replaces the file, so a page that was stored has a new one.
    static ino_t Inode(const QString& path)
    {
        // Returns 0 when stat fails, so a missing file compares as inode 0.
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }

    void Open(CWorkArea& page, const QString& title)
    {
        // Registers the page as open: its title goes into pages.open, and the in-memory page is
        // stored under that title in pageData.
        pages.open << title;
        pages.pageData.insert(title, &page);
    }
};

} // namespace

TEST_F(ReferenceRenamesTest, IconRenameReachesOpenPagesInMemoryAndClosedPagesOnDisk)
{
    CWorkArea open;
    FillIconPage(open, QStringLiteral("PG0001"));
    Open(open, QStringLiteral("PG0001"));
    // The open page's file is older than the page in memory; it must not be read or written.
    CWorkArea onDisk;
    FillIconPage(onDisk, QStringLiteral("PG0001"));
    Store(1, onDisk);
    // The bytes of the open page's older file, kept to show that the rename leaves the file as it
    // was.
    const QByteArray openPageFile = Read(PagePath(1));
    CWorkArea closed;
    FillIconPage(closed, QStringLiteral("PG0002"));
    Store(2, closed);
    CWorkArea unrelated;
    NewPage(unrelated, QStringLiteral("PG0004"));
    Add(unrelated, ElementKind::kStaticIcon, QStringLiteral("DI0030-Other"));
    Store(4, unrelated);
    // Page 4's inode is compared after the rename; storing the page again would replace the file
    // and change the inode.
    const ino_t unrelatedFile = Inode(PagePath(4));

    // Only the key DI0003 is given as the old reference, while the new name carries the full name
    // with its suffix.
    RenameIconReferences(project, QStringLiteral("DI0003"), QStringLiteral("DI0009-Arrow"));

    EXPECT_EQ(open.elements.Elements()[0]->iconName, QStringLiteral("DI0009-Arrow"));
    EXPECT_EQ(open.elements.Elements()[1]->iconName, QStringLiteral("DI0030-Other"));
    EXPECT_EQ(Read(PagePath(1)), openPageFile);
    const auto reloaded = Load(2);
    EXPECT_EQ(reloaded->elements.Elements()[0]->iconName, QStringLiteral("DI0009-Arrow"));
    EXPECT_EQ(reloaded->elements.Elements()[1]->iconName, QStringLiteral("DI0030-Other"));
    // A page without the key is not stored again.
    EXPECT_EQ(Inode(PagePath(4)), unrelatedFile);
}

TEST_F(ReferenceRenamesTest, ADamagedPageFileIsReportedAndTheOtherPagesStillFollow)
{
    // Three bytes that do not form a readable page file; page 1 must be reported and left exactly
    // as written.
    Write(PagePath(1), QByteArray("\x05\x00\x01", 3));
    CWorkArea closed;
    FillIconPage(closed, QStringLiteral("PG0002"));
    Store(2, closed);

    OutputCapture output;
    RenameIconReferences(project, QStringLiteral("DI0003"), QStringLiteral("DI0009"));

    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QStringLiteral("ERROR:The references in page PG0001 could not be renamed")))
        << output.Texts()[0].toStdString();
    EXPECT_EQ(Read(PagePath(1)), QByteArray("\x05\x00\x01", 3));
    EXPECT_EQ(Load(2)->elements.Elements()[0]->iconName, QStringLiteral("DI0009"));
}

TEST_F(ReferenceRenamesTest, PageRenameFollowsNamesLinksKeysAndTheStartPage)
{
    // A closed page of the renamed page, now in its new file, and a closed page linking to it.
    CWorkArea renamed;
    // File 7 holds the renamed page still carrying its old name PG0003-Main; the rename must give
    // it the new key as its name.
    NewPage(renamed, QStringLiteral("PG0003-Main"));
    Store(7, renamed);
    CWorkArea linking;
    NewPage(linking, QStringLiteral("PG0005"));
    linking.autoJumpDelay = 3;
    // The page refers to the renamed page through linkedPage and through one key; the second key's
    // target, PG0004, must stay.
    linking.linkedPage = QStringLiteral("PG0003-Main");
    Add(linking, ElementKind::kTouchKey)->targetPage = QStringLiteral("PG0003-Main");
    Add(linking, ElementKind::kTouchKey)->targetPage = QStringLiteral("PG0004");
    Store(5, linking);
    // An open page under the old title.
    CWorkArea open;
    NewPage(open, QStringLiteral("PG0003-Main"));
    Open(open, QStringLiteral("PG0003-Main"));
    // The start page is stored as the six-character key plus the .QVL extension.
    project.config.startPage = QStringLiteral("PG0003.QVL");

    RenamePageReferences(project, QStringLiteral("PG0003"), QStringLiteral("PG0007"));

    EXPECT_EQ(Load(7)->pageName, QStringLiteral("PG0007"));
    const auto reloaded = Load(5);
    EXPECT_EQ(reloaded->pageName, QStringLiteral("PG0005"));
    EXPECT_EQ(reloaded->linkedPage, QStringLiteral("PG0007"));
    EXPECT_EQ(reloaded->elements.Elements()[0]->targetPage, QStringLiteral("PG0007"));
    EXPECT_EQ(reloaded->elements.Elements()[1]->targetPage, QStringLiteral("PG0004"));
    // The open page changes in memory, and its title in the open list follows it.
    EXPECT_EQ(open.pageName, QStringLiteral("PG0007"));
    EXPECT_EQ(pages.open, QStringList{QStringLiteral("PG0007")});
    EXPECT_EQ(project.config.startPage, QStringLiteral("PG0007.QVL"));
}

TEST_F(ReferenceRenamesTest, TheStartPageKeepsSixCharactersAndOnlyFollowsItsOwnKey)
{
    // In the first case, PG0003.QVL renamed to PG0007-Main keeps only the six-character key,
    // giving PG0007.QVL; in the second, PG0004.QVL does not match PG0003 and stays as it is.
    const struct {
        QString startPage, oldKey, newName, expected;
    } cases[] = {
        {QStringLiteral("PG0003.QVL"), QStringLiteral("PG0003"), QStringLiteral("PG0007-Main"), QStringLiteral("PG0007.QVL")},
        {QStringLiteral("PG0004.QVL"), QStringLiteral("PG0003"), QStringLiteral("PG0007"), QStringLiteral("PG0004.QVL")},
    };
    for (const auto& c : cases) {
        project.config.startPage = c.startPage;
        RenamePageReferences(project, c.oldKey, c.newName);
        EXPECT_EQ(project.config.startPage, c.expected) << c.startPage.toStdString();
    }
}

TEST_F(ReferenceRenamesTest, BackgroundRenameTakesTheNewPictureOrFallsBackToTheColour)
{
    const QString backgrounds = project.GetBackgroundsPath();
    // DP0005-sky is registered and its picture file written, so the first rename finds a picture;
    // DP0006-sea below has neither a table entry nor a file.
    project.backgroundTable.pictures.Append(
        std::make_unique<CUnit>(5, QStringLiteral("DP0005-sky"), QStringLiteral("DP0005-sky")));
    Write(backgrounds + QStringLiteral("DP0005-sky.bmp"), "x");
    CWorkArea withPicture;
    NewPage(withPicture, QStringLiteral("PG0001"));
    withPicture.backgroundIsPicture = 1;
    withPicture.backgroundName = QStringLiteral("DP0002-sky");
    withPicture.backgroundColor = 0x123456;
    Add(withPicture, ElementKind::kTouchKey, QStringLiteral("DP0002-sky")); // a key shows a background part
    Store(1, withPicture);

    // The page's background name and the key's icon name both follow the rename from DP0002 to
    // DP0005-sky.
    RenameBackgroundReferences(project, QStringLiteral("DP0002"), QStringLiteral("DP0005-sky"));
    auto reloaded = Load(1);
    EXPECT_EQ(reloaded->backgroundIsPicture, 1);
    EXPECT_EQ(reloaded->backgroundName, QStringLiteral("DP0005-sky"));
    EXPECT_EQ(reloaded->elements.Elements()[0]->iconName, QStringLiteral("DP0005-sky"));

    // The picture file of the next new name is missing: the page shows its colour.
    RenameBackgroundReferences(project, QStringLiteral("DP0005"), QStringLiteral("DP0006-sea"));
    reloaded = Load(1);
    // Without the picture, backgroundIsPicture drops to 0, the name becomes kNoReference, and the
    // colour 0x123456 set earlier is kept.
    EXPECT_EQ(reloaded->backgroundIsPicture, 0);
    EXPECT_EQ(reloaded->backgroundName, kNoReference);
    EXPECT_EQ(reloaded->backgroundColor, 0x123456u);
}

TEST_F(ReferenceRenamesTest, FontReplaceReachesOpenAndClosedPagesPastADamagedOne)
{
    const QString song = QStringLiteral("24_GB2312_SONG (24x24)");
    const QString hei = QStringLiteral("24_GB2312_HEI (24x24)");
    CWorkArea open;
    NewPage(open, QStringLiteral("PG0001"));
    Add(open, ElementKind::kStaticString)->fontName = song;
    Open(open, QStringLiteral("PG0001"));
    // Page 2's file is damaged; the replacement must still reach page 3 and report page 2 only.
    Write(PagePath(2), QByteArray("\x05\x00\x01", 3));
    CWorkArea closed;
    NewPage(closed, QStringLiteral("PG0003"));
    Add(closed, ElementKind::kStaticString)->fontName = song;
    Add(closed, ElementKind::kStaticString)->fontName = QStringLiteral("other");
    Store(3, closed);

    OutputCapture output;
    ReplaceFontInPages(project, song, hei);

    EXPECT_EQ(open.elements.Elements()[0]->fontName, hei);
    const auto reloaded = Load(3);
    EXPECT_EQ(reloaded->elements.Elements()[0]->fontName, hei);
    EXPECT_EQ(reloaded->elements.Elements()[1]->fontName, QStringLiteral("other"));
    // Exactly one message is expected, and it names the damaged page.
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].contains(QStringLiteral("PG0002")));
}

TEST_F(ReferenceRenamesTest, FontUseIsFoundOnClosedPagesAndADamagedPageSaysSo)
{
    const QString song = QStringLiteral("24_GB2312_SONG (24x24)");
    CWorkArea open;
    NewPage(open, QStringLiteral("PG0001"));
    Add(open, ElementKind::kStaticString)->fontName = QStringLiteral("other");
    Open(open, QStringLiteral("PG0001"));
    // The open page's older file uses the font; the page in memory decides.
    CWorkArea older;
    NewPage(older, QStringLiteral("PG0001"));
    Add(older, ElementKind::kStaticString)->fontName = song;
    Store(1, older);
    // The open page in memory uses only "other", so the song font counts as unused despite the
    // older file on disk; an empty font name also counts as unused.
    EXPECT_EQ(FindFontUse(project, song).kind, FontPageUse::kUnused);
    EXPECT_EQ(FindFontUse(project, QStringLiteral("other")).kind, FontPageUse::kUsed);
    EXPECT_EQ(FindFontUse(project, QString()).kind, FontPageUse::kUnused);

    CWorkArea closed;
    NewPage(closed, QStringLiteral("PG0004"));
    Add(closed, ElementKind::kStaticString)->fontName = song;
    Store(4, closed);
    // Once a closed page uses the font, the result names that page's key.
    const FontPageUse used = FindFontUse(project, song);
    EXPECT_EQ(used.kind, FontPageUse::kUsed);
    EXPECT_EQ(used.page, CPagesTable::PageKey(4));

    // With a damaged page 2 added, the result becomes kUnreadable and names page 2, even though
    // page 4 still uses the font.
    Write(PagePath(2), QByteArray("\x05\x00\x01", 3));
    const FontPageUse damaged = FindFontUse(project, song);
    EXPECT_EQ(damaged.kind, FontPageUse::kUnreadable);
    EXPECT_EQ(damaged.page, CPagesTable::PageKey(2));
}
