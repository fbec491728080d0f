// Set ID of icons, backgrounds and pages: making room for the id, renumbering, relabelling and
// the references that follow.
#include "ResourceCommandsFixture.h"

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "resources/SetIdCommands.h"

namespace {

// Adds helpers that store pages showing given icons and backgrounds, and read them back from their
// files.
class SetIdCommandsTest : public ResourceCommandsTest {
protected:
    // A page with a Static Icon showing the icon and the background picture, stored as page
    // number `number` (its file) with its item.
    void StorePageShowing(CWorkArea& page, int number, const QString& icon, const QString& background)
    {
        // The page is named by PageKey, for example 2 gives "PG0002", the key under which the
        // tests register open pages.
        page.Reset(CProjectManager::kCurrentFormatVersion);
        page.pageName = CPagesTable::PageKey(quint32(number));
        // The assert requires the first inserted element to return 1. The element is then set to
        // show the icon.
        ASSERT_EQ(page.elements.InsertNewElement(ElementKind::kStaticIcon, &page, {10, 10, 60, 60}, project), 1);
        page.elements.Elements().back()->iconName = icon;
        page.SetBackgroundImage(background, project);
        // The pages table gets an entry with an empty name, so the page counts as existing.
        project.pagesTable.AddPageWithId(quint32(number), QString());
        // Written to the page's file, so a closed page's references can be checked after a
        // command.
        PageFile::Store(project.GetPagesPath() + page.pageName, page, project.Context());
    }

    // Reads the page from its file, so it shows what a command wrote to disk, not any open copy.
    std::unique_ptr<CWorkArea> LoadPage(int number)
    {
        auto page = std::make_unique<CWorkArea>();
        PageFile::Load(project.GetPagesPath() + CPagesTable::PageKey(quint32(number)), *page, project.Context());
        return page;
    }
};

} // namespace

// IdOfLabel reads the digits after the two-letter prefix and stops at the first non-digit. For
// example, "DP12x4-odd" gives 12. A label with no digits there gives 0.
TEST(SetIdRules, TheIdOfALabelAndTheNumberCheckOfNewId)
{
    const struct {
        const char* label;
        int id;
    } labels[] = {{"DI0003-arrow", 3}, {"PG0999", 999}, {"DP12x4-odd", 12}, {"ANI", 0}, {"", 0}, {"DIxx", 0}};
    for (const auto& c : labels)
        EXPECT_EQ(IdOfLabel(QString::fromLatin1(c.label)), c.id) << c.label;

    // TypedId reads leading zeros as a plain number, gives 0 for empty text and clamps a too-large
    // number to the int maximum.
    EXPECT_EQ(TypedId(QString()), 0);
    EXPECT_EQ(TypedId(QStringLiteral("0042")), 42);
    EXPECT_EQ(TypedId(QStringLiteral("99999999999")), std::numeric_limits<int>::max());

    CMultilingual::FillAll(kLanguageEnglish);
    // A refusal is given when the typed id equals the current one, or when it reaches the maximum.
    // The messages show the maximums as 2000 for pictures and 1000 for pages. An empty refusal
    // means the id is accepted; 0 passes when the current id is 5.
    const struct {
        int typed, current, maximum;
        const char* refusal;
    } checks[] = {
        {3, 3, kPictureIdMaximum, "Error :ID 3 has been existed"},
        {2000, 3, kPictureIdMaximum, "ID value must be less than 2000"},
        {1000, 0, kPageIdMaximum, "ID value must be less than 1000"},
        {1999, 3, kPictureIdMaximum, ""},
        {999, 0, kPageIdMaximum, ""},
        {0, 5, kPageIdMaximum, ""},
    };
    for (const auto& c : checks)
        EXPECT_EQ(NewIdRefusal(c.typed, c.current, c.maximum), QString::fromLatin1(c.refusal)) << c.typed;
    // The same check in Chinese shows that the refusal text comes from the filled language.
    CMultilingual::FillAll(kLanguageChinese);
    EXPECT_EQ(NewIdRefusal(3, 3, kPictureIdMaximum), QStringLiteral("错误：ID 3已存在"));
}

// FindItemById looks through nested folders but matches only picture or page items. A label with
// id 7 on a string VP item is not found. A null root or a leaf gives false.
TEST_F(SetIdCommandsTest, FindItemByIdSearchesFoldersAndOnlyItsOwnKinds)
{
    CTreeNode* folder = tree.Append(IconsRoot(), QStringLiteral("Folder"), NodeKind::kIconFolder, 0);
    CTreeNode* inner = tree.Append(folder, QStringLiteral("Folder"), NodeKind::kIconFolder, 0);
    tree.Append(inner, QStringLiteral("DI0005-deep"), NodeKind::kIcon, 5);
    tree.Append(IconsRoot(), QStringLiteral("DI0002-top"), NodeKind::kIcon, 5);
    tree.Append(IconsRoot(), QStringLiteral("DI0007-other"), NodeKind::kStringVp, 5); // not a picture kind

    EXPECT_TRUE(FindItemById(IconsRoot(), 5));
    EXPECT_TRUE(FindItemById(IconsRoot(), 2));
    EXPECT_FALSE(FindItemById(IconsRoot(), 7));
    EXPECT_FALSE(FindItemById(IconsRoot(), 9));
    EXPECT_FALSE(FindItemById(nullptr, 5));
    EXPECT_FALSE(FindItemById(inner->Child(0), 5)); // no children
}

TEST_F(SetIdCommandsTest, AnIconTakesAFreeIdAndEveryReferenceFollows)
{
    CTreeNode* folder = tree.Append(IconsRoot(), QStringLiteral("Folder"), NodeKind::kIconFolder, 0);
    CTreeNode* arrow = AddPicture(PictureKind::Icon, 3, QStringLiteral("arrow.png"), folder);
    AddPicture(PictureKind::Icon, 12, QStringLiteral("zed.png"), folder);
    CWorkArea closed, open;
    StorePageShowing(closed, 1, QStringLiteral("DI0003-arrow"), kNoReference);
    StorePageShowing(open, 2, QStringLiteral("DI0003-arrow"), kNoReference);
    // Registered as open with its in-memory data, so the command must update this copy rather than
    // its file.
    reloading.open << QStringLiteral("PG0002");
    reloading.pageData.insert(QStringLiteral("PG0002"), &open);
    tree.Select(arrow);

    // Moving from 3 to 9 relabels the item in place, keeps it selected, and renames its file. It
    // also releases id 3 and rewrites the icon name in both the closed page's file and the open
    // page's data. The project is marked, the pane is refreshed once, and no message box is shown.
    ASSERT_TRUE(SetPictureIdCommand(tree, *arrow, PictureKind::Icon, 9, context));

    EXPECT_EQ(ChildLabels(folder), (QStringList{"DI0009-arrow", "DI0012-zed"}));
    EXPECT_EQ(tree.Selected(), folder->Child(0));
    EXPECT_EQ(folder->Child(0)->Kind(), NodeKind::kIcon);
    EXPECT_EQ(folder->Child(0)->Image(), 5);
    EXPECT_EQ(project.iconTable.pictures.FindById(9)->name, QStringLiteral("DI0009-arrow"));
    EXPECT_TRUE(Exists(project.GetIconsPath() + QStringLiteral("DI0009-arrow.bmp")));
    EXPECT_FALSE(Exists(project.GetIconsPath() + QStringLiteral("DI0003-arrow.bmp")));
    EXPECT_TRUE(project.iconTable.pictureIds.IsReleased(3));
    EXPECT_EQ(LoadPage(1)->elements.Elements()[0]->iconName, QStringLiteral("DI0009-arrow"));
    EXPECT_EQ(open.elements.Elements()[0]->iconName, QStringLiteral("DI0009-arrow"));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(notifier.messages, QStringList());
}

TEST_F(SetIdCommandsTest, AnIdHeldWithoutAnEntryStaysTaken)
{
    // Only the table's id set holds id 1; no entry uses it.
    CTreeNode* arrow = AddPicture(PictureKind::Icon, 3, QStringLiteral("arrow.png")); // 0 to 2 count as used
    ASSERT_EQ(project.iconTable.pictureIds.ReserveId(1), 1);

    // Moving to the held id is allowed. The id is still reported taken afterwards, and the id the
    // icon left, 3, is the next one given.
    ASSERT_TRUE(SetPictureIdCommand(tree, *arrow, PictureKind::Icon, 1, context));
    EXPECT_EQ(ChildLabels(IconsRoot()), QStringList{"DI0001-arrow"});
    EXPECT_EQ(project.iconTable.pictureIds.ReserveId(1), 1);
    EXPECT_EQ(project.iconTable.pictureIds.NextId(), 3u);
}

// Id 5 is shown by an item inside a folder. The refusal writes one line and shows the same text in
// a box, and leaves the tree, both entries and the project flag untouched.
TEST_F(SetIdCommandsTest, AnIdShownByAnotherItemIsRefusedWithLineAndBox)
{
    CTreeNode* folder = tree.Append(BackgroundsRoot(), QStringLiteral("Folder"), NodeKind::kBackgroundFolder, 0);
    CTreeNode* sky = AddPicture(PictureKind::Background, 3, QStringLiteral("sky.png"));
    AddPicture(PictureKind::Background, 5, QStringLiteral("sea.png"), folder);
    const QStringList before = ListTree(tree);
    project.modified = 0;

    EXPECT_FALSE(SetPictureIdCommand(tree, *sky, PictureKind::Background, 5, context));
    const QString text = QStringLiteral("ERROR:Setting failed! ID 5 has been existed.");
    EXPECT_EQ(TakeLines(), QStringList{text});
    EXPECT_EQ(notifier.messages, QStringList{text});
    EXPECT_EQ(ListTree(tree), before);
    EXPECT_EQ(project.backgroundTable.pictures.FindById(3)->name, QStringLiteral("DP0003-sky"));
    EXPECT_EQ(project.backgroundTable.pictures.FindById(5)->name, QStringLiteral("DP0005-sea"));
    EXPECT_EQ(project.modified, 0);
}

TEST_F(SetIdCommandsTest, AnOrphanEntryHoldingTheIdIsDeletedWithItsFiles)
{
    CTreeNode* sky = AddPicture(PictureKind::Background, 3, QStringLiteral("sky.png"));
    AddPicture(PictureKind::Background, 6, QStringLiteral("orphan.png"));
    // The item is removed but the entry and its file stay, making id 6 an orphan.
    tree.Remove(BackgroundsRoot()->Child(1)); // the entry is left without an item
    Write(project.GetModuleOutputPath() + QStringLiteral("DP0006.bin"), "compiled");
    CWorkArea page;
    StorePageShowing(page, 0, kNoReference, QStringLiteral("DP0003-sky"));

    // The orphan's entry, picture file and compiled file are deleted to make room. The stored
    // page's background reference follows to the new label.
    ASSERT_TRUE(SetPictureIdCommand(tree, *sky, PictureKind::Background, 6, context));
    EXPECT_EQ(ChildLabels(BackgroundsRoot()), QStringList{"DP0006-sky"});
    EXPECT_EQ(Entries(project.GetBackgroundsPath()), QStringList{"DP0006-sky.bmp"});
    EXPECT_FALSE(Exists(project.GetModuleOutputPath() + QStringLiteral("DP0006.bin")));
    EXPECT_EQ(project.backgroundTable.pictures.Entries().size(), 1u);
    EXPECT_EQ(LoadPage(0)->backgroundName, QStringLiteral("DP0006-sky"));
}

TEST_F(SetIdCommandsTest, ARefusedRenumberingGivesTheIdBack)
{
    // An item whose label has no entry behind it.
    CTreeNode* stale = tree.Append(IconsRoot(), QStringLiteral("DI0004-stale"), NodeKind::kIcon, 5);
    // The command fails and the label stays. The id 8, taken for the attempt, is given back.
    EXPECT_FALSE(SetPictureIdCommand(tree, *stale, PictureKind::Icon, 8, context));
    EXPECT_EQ(ChildLabels(IconsRoot()), QStringList{"DI0004-stale"});
    EXPECT_EQ(project.iconTable.pictureIds.ReserveId(8), 0); // free again
}

TEST_F(SetIdCommandsTest, APageTakesItsNewIdOverAnOrphanAndItsReferencesFollow)
{
    CTreeNode* first = AddPage(PagesRoot()); // PG0000
    ASSERT_EQ(first->Label(), QStringLiteral("PG0000"));
    CWorkArea linking;
    // Stored before the link is set, so the page is stored again once it links to page 0.
    StorePageShowing(linking, 1, kNoReference, kNoReference);
    linking.autoJumpDelay = 5;
    linking.linkedPage = first->Label();
    PageFile::Store(project.GetPagesPath() + QStringLiteral("PG0001"), linking, project.Context());
    // The helper adds only the page entry, so the item for page 1 is added by hand.
    tree.Append(PagesRoot(), QStringLiteral("PG0001"), NodeKind::kPage, 3);
    // An orphan page 7 with its file, and page 8 shown by an item in a folder.
    project.pagesTable.AddPageWithId(7, QStringLiteral("orphan"));
    Write(project.GetPagesPath() + QStringLiteral("PG0007"), "orphan page");
    CTreeNode* folder = tree.Append(PagesRoot(), QStringLiteral("Folder"), NodeKind::kPageFolder, 0);
    project.pagesTable.AddPageWithId(8, QStringLiteral("eight"));
    tree.Append(folder, QStringLiteral("PG0008-eight"), NodeKind::kPage, 3);

    // Page 8 is shown by an item in a folder, so moving there is refused with one line and one
    // box.
    EXPECT_FALSE(SetPageIdCommand(tree, *first, 8, context));
    EXPECT_EQ(TakeLines(), QStringList{"ERROR:Setting failed! ID 8 has been existed."});
    EXPECT_EQ(notifier.messages.size(), 1);

    // The orphan's file is replaced and its entry taken over. The moved item now stands last under
    // the root, labelled by the key alone, and the old file is gone. The linking page's reference
    // follows the move.
    ASSERT_TRUE(SetPageIdCommand(tree, *first, 7, context));
    EXPECT_EQ(ChildLabels(PagesRoot()), (QStringList{"PG0001", "Folder", "PG0007"}));
    EXPECT_EQ(PagesRoot()->Child(2)->Kind(), NodeKind::kPage);
    EXPECT_EQ(PagesRoot()->Child(2)->Image(), 3);
    EXPECT_EQ(project.pagesTable.Pages().FindById(7)->name, QStringLiteral("PG0007"));
    EXPECT_EQ(project.pagesTable.Pages().FindById(0), nullptr);
    // The orphan file holds 11 bytes, so a file over 20 bytes must be the stored page.
    EXPECT_EQ(ReadFile(project.GetPagesPath() + QStringLiteral("PG0007")).size() > 20, true); // the page, not the orphan
    EXPECT_FALSE(Exists(project.GetPagesPath() + QStringLiteral("PG0000")));
    EXPECT_EQ(LoadPage(1)->linkedPage, QStringLiteral("PG0007"));
    EXPECT_EQ(project.modified, 1);
}

TEST_F(SetIdCommandsTest, APageWithoutItsEntryStopsWithoutAMessage)
{
    // A page item whose id has no entry in the pages table.
    CTreeNode* ghost = tree.Append(PagesRoot(), QStringLiteral("PG0044-ghost"), NodeKind::kPage, 3);
    // The command stops quietly: no line, no box, and the label stays.
    EXPECT_FALSE(SetPageIdCommand(tree, *ghost, 45, context));
    EXPECT_EQ(TakeLines(), QStringList());
    EXPECT_EQ(notifier.messages, QStringList());
    EXPECT_EQ(ChildLabels(PagesRoot()), QStringList{"PG0044-ghost"});
}
