/*
 * Tests of the page commands on the tree pane, each run through the fixture's dispatcher on a
 * selected item: new pages and folders, copy and paste through the in-memory clipboard and the
 * clip folder, deleting pages and folders, and opening pages. Pages come from AddPage, which keeps
 * the pages table, the page file and the tree item in step. Each test then checks the tree labels,
 * the table entries, the files on disk, the fake windows' log and lists, and the project's
 * modified counter and reload count. A paste always follows a copy or a block put straight on the
 * clipboard.
 */
#include "PageCommandsFixture.h"

#include "editor/ClipboardFiles.h"
#include "resources/TreeRename.h"

using namespace TreeCommand;

namespace {

// Takes ids from the pages table until NewPage reports kNoPage, so that any later new page or
// paste finds no free id. The loop body stays empty because only the allocation matters.
void UseAllPageIds(CProjectManager& project)
{
    while (project.pagesTable.NewPage() != CPagesTable::kNoPage) {
    }
}

} // namespace

// Three pages PG0000 to PG0002; PG0001 is then dropped from the table and its item (child 1)
// removed. The free id 1 is handed out again, and the new item is sorted in between PG0000 and
// PG0002 rather than appended.
TEST_F(PageCommandsTest, NewPageUnderAFolderIsSortedInOpenedAndSelected)
{
    CTreeNode* folder = tree.Append(PagesRoot(), QStringLiteral("Folder"), NodeKind::kPageFolder, 0);
    AddPage(folder);
    AddPage(folder);
    AddPage(folder);
    ASSERT_EQ(project.pagesTable.DeletePage(QStringLiteral("PG0001"), project.GetPagesPath()), 1);
    tree.Remove(folder->Child(1));
    // Cleared here so that the counter shows only what the command itself changed.
    project.modified = 0;

    Run(kNewPage, folder);
    EXPECT_EQ(ChildLabels(folder), (QStringList{"PG0000", "PG0001", "PG0002"}));
    const CTreeNode* item = folder->Child(1);
    EXPECT_EQ(item->Kind(), NodeKind::kPage);
    EXPECT_EQ(item->Image(), 3);
    EXPECT_EQ(tree.Selected(), item);
    ASSERT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001")), nullptr);
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0001"));
    // The fake logs the name from lastNewPageName, so this shows the window was asked for the same
    // page the table created.
    EXPECT_EQ(windows.log, QStringList{"new PG0001"});
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(PageCommandsTest, NewPageWithoutAFreeIdWarnsInBothLanguagesAndChangesNothing)
{
    // With every id in use, both runs must stop before touching the tree, the windows or the
    // modified counter.
    UseAllPageIds(project);
    const QStringList before = ListTree(tree);
    project.modified = 0;
    OutputCapture lines;
    Run(kNewPage, PagesRoot());
    // Switching the language between the two runs makes the second warning come out in Chinese;
    // both land in the same capture, in order.
    CMultilingual::FillAll(kLanguageChinese);
    Run(kNewPage, PagesRoot());
    EXPECT_EQ(lines.Texts(), (QStringList{"WARNING:Page ID ( 0 - 999 )", QString::fromUtf16(u"警告:页面ID(0 - 999)")}));
    EXPECT_EQ(ListTree(tree), before);
    EXPECT_TRUE(windows.log.isEmpty());
    EXPECT_EQ(project.modified, 0);
}

TEST_F(PageCommandsTest, FirstPageGoesUnderThePagesRootAndNowhereWithoutIt)
{
    // Called directly rather than dispatched; the new page goes under the pages root, opens, and
    // is selected.
    AddFirstPage(tree, context);
    EXPECT_EQ(ChildLabels(PagesRoot()), QStringList{"PG0000"});
    EXPECT_EQ(windows.log, QStringList{"new PG0000"});
    EXPECT_EQ(tree.Selected(), PagesRoot()->Child(0));

    // With the tree cleared there is no pages root. The table still has its single entry
    // afterwards, so the page is not created when there is nowhere to put its item.
    ClearProjectTree(tree);
    const QStringList before = ListTree(tree);
    AddFirstPage(tree, context);
    EXPECT_EQ(ListTree(tree), before);
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u); // no page without an item
}

TEST_F(PageCommandsTest, NewFolderIsTheFirstChildInBothLanguages)
{
    AddPage(PagesRoot());
    // Both folders are inserted at index 0, ahead of the page. The label is "Folder" even after
    // the switch to Chinese.
    Run(kNewPageFolder, PagesRoot());
    CMultilingual::FillAll(kLanguageChinese);
    Run(kNewPageFolder, PagesRoot());
    EXPECT_EQ(ChildLabels(PagesRoot()), (QStringList{"Folder", "Folder", "PG0000"}));
    EXPECT_EQ(PagesRoot()->Child(0)->Kind(), NodeKind::kPageFolder);
    EXPECT_EQ(PagesRoot()->Child(0)->Image(), 0);
    EXPECT_TRUE(PagesRoot()->Expanded());
    EXPECT_EQ(project.modified, 1);
}

TEST_F(PageCommandsTest, CopiedPageIsPastedAsANewPageAndTheClipFolderIsEmptied)
{
    for (int i = 0; i < 4; ++i)
        AddPage(PagesRoot());
    // One open window, so the copy has an open page to save.
    windows.open = QStringList{"PG0001"};
    project.modified = 0;
    OutputCapture lines;

    // Copying the fourth page saves the open pages before it writes the block, as windows.saved
    // shows.
    Run(kCopyPage, PagesRoot()->Child(3));
    EXPECT_EQ(lines.Texts(), QStringList{"SUCCESS:Copy successful!"});
    EXPECT_EQ(windows.saved, QStringList{"PG0001"}); // the open pages are saved first
    Run(kPastePage, PagesRoot());

    // The pasted page takes the next free key, PG0004, and its label is that key, "-@", then the
    // copied page's name.
    EXPECT_EQ(ChildLabels(PagesRoot()), (QStringList{"PG0000", "PG0001", "PG0002", "PG0003", "PG0004-@PG0003"}));
    const CUnit* entry = project.pagesTable.Pages().FindByName(QStringLiteral("PG0004"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, QStringLiteral("PG0004-@PG0003"));
    CWorkArea pasted;
    // Reading the page file back shows that the paste wrote a real page file under the new key.
    PageFile::Load(project.GetPagesPath() + QStringLiteral("PG0004"), pasted, project.Context());
    EXPECT_TRUE(QFileInfo(ClipDir()).isDir());
    // The clip folder is left in place but empty once the paste ends.
    EXPECT_EQ(Entries(ClipDir()), QStringList());
    EXPECT_TRUE(PagesRoot()->Expanded());
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    // Only the copy's success line was printed, so a successful paste prints nothing.
    EXPECT_EQ(lines.Texts().size(), 1);
}

TEST_F(PageCommandsTest, PageFromALargerScreenIsNotPasted)
{
    AddPage(PagesRoot());
    Run(kCopyPage, PagesRoot()->Child(0)); // 800 x 480
    struct Case {
        int width, height;
        bool pasted;
    };
    // The copy was taken at 800 x 480. The two targets smaller in height are refused without a
    // message, and the 800 x 600 one is accepted. The clipboard still holds the block after each
    // refusal, which is why the last case can paste.
    for (const Case c : {Case{480, 272, false}, Case{800, 400, false}, Case{800, 600, true}}) {
        SCOPED_TRACE(c.height);
        project.screenWidth = c.width;
        project.screenHeight = c.height;
        OutputCapture lines;
        const int before = PagesRoot()->ChildCount();
        Run(kPastePage, PagesRoot());
        EXPECT_EQ(PagesRoot()->ChildCount() - before, c.pasted ? 1 : 0);
        EXPECT_TRUE(lines.Texts().isEmpty());
        EXPECT_EQ(Entries(ClipDir()), QStringList());
    }
    // Only one paste succeeded, so the new item is child 1 and it took id 1.
    EXPECT_EQ(PagesRoot()->Child(1)->Label(), QStringLiteral("PG0001-@PG0000"));
}

TEST_F(PageCommandsTest, PasteWithoutAFreeIdFailsAndEmptiesTheClipFolder)
{
    AddPage(PagesRoot());
    Run(kCopyPage, PagesRoot()->Child(0));
    // All ids are taken after the copy, so only the paste runs short.
    UseAllPageIds(project);
    OutputCapture lines;
    Run(kPastePage, PagesRoot());
    EXPECT_EQ(lines.Texts(), QStringList{"ERROR:Paste page failed!"});
    // The failed paste adds no item, and the clip folder is still emptied.
    EXPECT_EQ(PagesRoot()->ChildCount(), 1);
    EXPECT_EQ(Entries(ClipDir()), QStringList());
}

TEST_F(PageCommandsTest, EmptyClipboardOrAnotherKindPastesNothing)
{
    AddPage(PagesRoot());
    ClipBlockHeader icon;
    icon.kind = int(ClipKind::Icon);
    icon.itemCount = 1;
    icon.itemSize = 4;
    icon.name = QStringLiteral("DI0001");
    const QStringList before = ListTree(tree);
    // The first case holds nothing; the second holds an Icon block whose four bytes match its
    // itemSize. Neither may add an item or a table entry, and neither prints anything.
    for (const std::optional<QByteArray>& held : {std::optional<QByteArray>(), std::optional(MakeClipBlock(icon, "abcd"))}) {
        clipboard.Clear();
        if (held)
            clipboard.Put(*held);
        OutputCapture lines;
        Run(kPastePage, PagesRoot());
        EXPECT_TRUE(lines.Texts().isEmpty());
        EXPECT_EQ(ListTree(tree), before);
        EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
    }
}

TEST_F(PageCommandsTest, HostileBlocksWriteNothingOutsideTheClipFolder)
{
    AddPage(PagesRoot());
    // The Resource folder is listed before and after each paste to show that no file appeared
    // beside the clip folder.
    const QString resource = project.GetWorkPath() + QStringLiteral("Resource/");
    const QByteArray pageFile = ReadFile(project.GetPagesPath() + QStringLiteral("PG0000"));
    ClipBlockHeader header;
    header.kind = int(ClipKind::Page);
    header.itemCount = 1;
    header.itemSize = int(pageFile.size());
    header.screenWidth = 800;
    header.screenHeight = 480;
    QStringList resourceBefore = Entries(resource);
    // The clip folder is left out of both listings because a paste may create it.
    resourceBefore.removeAll(QStringLiteral("clipdir/"));
    // Each name climbs out of the clip folder or names a subfolder. Every paste must fail with the
    // error and leave the folders, the tree and the table unchanged.
    for (const char* name8 : {"../x", "a/b", "../../../escaped"}) {
        const QString name = QString::fromUtf8(name8);
        SCOPED_TRACE(name.toStdString());
        header.name = name;
        clipboard.Put(MakeClipBlock(header, pageFile));
        OutputCapture lines;
        Run(kPastePage, PagesRoot());
        EXPECT_TRUE(lines.Texts().contains(QStringLiteral("ERROR:Paste page failed!")));
        QStringList resourceAfter = Entries(resource);
        resourceAfter.removeAll(QStringLiteral("clipdir/"));
        EXPECT_EQ(resourceAfter, resourceBefore);
        EXPECT_EQ(Entries(ClipDir()), QStringList());
        // The deepest name is also checked outside the project, under root.
        EXPECT_FALSE(Exists(root + QStringLiteral("escaped")));
        EXPECT_EQ(PagesRoot()->ChildCount(), 1);
    }

    // A block whose sizes pass its bytes is no page block.
    header.name = QStringLiteral("PG0000");
    // Chopping 100 bytes leaves the block shorter than the itemSize its header gives.
    QByteArray cut = MakeClipBlock(header, pageFile);
    cut.chop(100);
    clipboard.Put(cut);
    OutputCapture lines;
    Run(kPastePage, PagesRoot());
    // The cut block is refused without adding an item or a table entry, and the clip folder is
    // still emptied.
    EXPECT_EQ(PagesRoot()->ChildCount(), 1);
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
    EXPECT_EQ(Entries(ClipDir()), QStringList());
}

TEST_F(PageCommandsTest, DeletingAnOpenPageClosesItAndRemovesFileEntryAndItem)
{
    AddPage(PagesRoot());
    AddPage(PagesRoot());
    // Both pages are open, so the delete has a window to close.
    windows.open = QStringList{"PG0000", "PG0001"};
    project.modified = 0;
    Run(kDeletePage, PagesRoot()->Child(1));
    EXPECT_EQ(windows.closed, QStringList{"PG0001"});
    EXPECT_EQ(ChildLabels(PagesRoot()), QStringList{"PG0000"});
    EXPECT_FALSE(Exists(project.GetPagesPath() + QStringLiteral("PG0001")));
    EXPECT_TRUE(Exists(project.GetPagesPath() + QStringLiteral("PG0000")));
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001")), nullptr);
    // The deleted item was selected, so the selection is cleared and the property pane is told to
    // show nothing.
    EXPECT_EQ(tree.Selected(), nullptr);
    ASSERT_EQ(propertyPane.Codes(), std::vector<int>{WindowMessage::kShowProperties});
    EXPECT_EQ(propertyPane.seen[0].second, 0); // show nothing
    EXPECT_EQ(project.modified, 1);

    // An item without a label (a damaged tree file) closes no window.
    Run(kDeletePage, tree.Append(PagesRoot(), QString(), NodeKind::kPage, 3));
    // The item with no label was removed, since only PG0000 remains, but PG0000's window stays
    // open.
    EXPECT_EQ(windows.open, QStringList{"PG0000"});
    EXPECT_EQ(ChildLabels(PagesRoot()), QStringList{"PG0000"});
}

TEST_F(PageCommandsTest, FolderIsDeletedOnlyWhenEmpty)
{
    CTreeNode* folder = tree.Append(PagesRoot(), QStringLiteral("Folder"), NodeKind::kPageFolder, 0);
    CTreeNode* page = AddPage(folder);
    OutputCapture lines;
    // The folder still holds a page, so it is refused with a warning and nothing changes.
    Run(kDeletePageFolder, folder);
    EXPECT_EQ(lines.Texts(), QStringList{"WARNING:Please first to delete children files!"});
    EXPECT_EQ(PagesRoot()->ChildCount(), 1);
    EXPECT_EQ(project.modified, 0);

    Run(kDeletePage, page);
    // Once the folder is empty it goes, and only then does the modified counter move.
    Run(kDeletePageFolder, folder);
    EXPECT_EQ(PagesRoot()->ChildCount(), 0);
    EXPECT_EQ(project.modified, 1);

    // The same command serves the other folder kinds.
    CTreeNode* vpFolder = tree.Append(tree.RootHandle(CategoryRoot::N16), QStringLiteral("Folder"), NodeKind::kN16Folder, 0);
    // The same folder delete removes a folder under the N16 root.
    Run(kDeleteVpFolder, vpFolder);
    EXPECT_FALSE(tree.RootHandle(CategoryRoot::N16)->HasChildren());
}

TEST_F(PageCommandsTest, OpenPageRaisesOpensOrSaysWhy)
{
    CTreeNode* open = AddPage(PagesRoot());
    CTreeNode* closed = AddPage(PagesRoot());
    // An item with neither a table entry nor a page file.
    CTreeNode* missing = tree.Append(PagesRoot(), QStringLiteral("PG0007"), NodeKind::kPage, 3);
    windows.open = QStringList{"PG0000"};

    Run(kOpenPage, open);
    Run(kOpenPage, closed);
    Run(kOpenPage, missing);
    // The open page is raised, the closed one opened, and the missing one only reported through
    // the notifier, adding nothing to the log.
    EXPECT_EQ(windows.log, (QStringList{"raise PG0000", "open PG0001"}));
    EXPECT_EQ(notifier.messages, QStringList{"this page is not exist!"});

    // A page whose file cannot be opened stays in the tree and in the project.
    windows.open.clear();
    // The fake logs the attempt, then fails before it records a window.
    windows.openFails = true;
    Run(kOpenPage, closed);
    EXPECT_EQ(windows.log.last(), QStringLiteral("open PG0001"));
    // A failed open keeps all three items and the page's table entry.
    EXPECT_EQ(PagesRoot()->ChildCount(), 3);
    EXPECT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001")), nullptr);
}

TEST_F(PageCommandsTest, PastedPageWithALongFileNameIsFoundOpenByItsKey)
{
    AddPage(PagesRoot());
    ClipBlockHeader header;
    header.kind = int(ClipKind::Page);
    header.itemCount = 1;
    const QByteArray pageFile = ReadFile(project.GetPagesPath() + QStringLiteral("PG0000"));
    header.itemSize = int(pageFile.size());
    header.screenWidth = 800;
    header.screenHeight = 480;
    header.name = QStringLiteral("LongPageName");
    // The block's name is longer than the copied page's name, so the table entry is cut shorter
    // than the item label.
    clipboard.Put(MakeClipBlock(header, pageFile));
    Run(kPastePage, PagesRoot());
    CTreeNode* pasted = PagesRoot()->Child(1);
    ASSERT_EQ(pasted->Label(), QStringLiteral("PG0001-@LongPageName"));
    // The entry name is the label's first 14 characters, while the item keeps the full name.
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001"))->name, QStringLiteral("PG0001-@LongPa"));

    // The window is titled after the table entry; the item still reaches it.
    Run(kOpenPage, pasted);
    // The fake titles the window after the table entry, so the second open finds the window by the
    // item's key and raises it under the shorter title.
    Run(kOpenPage, pasted);
    EXPECT_EQ(windows.log, (QStringList{"open PG0001", "raise PG0001-@LongPa"}));
    // The rename keeps the PG0001 key and replaces the rest of the label with the new name. The
    // open window is renamed to the same text.
    CommitRename(tree, *pasted, QStringLiteral("Copy"), context);
    EXPECT_EQ(windows.open, QStringList{"PG0001-Copy"});
    Run(kDeletePage, pasted);
    // The delete closes the window by its renamed title.
    EXPECT_EQ(windows.closed, QStringList{"PG0001-Copy"});
}
