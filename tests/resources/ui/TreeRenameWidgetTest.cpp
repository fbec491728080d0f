/*
 * Tests renaming tree items in place through the pane's view: F2 or the menu's Rename opens a line
 * edit over the item, Enter or a left click elsewhere commits, Escape cancels, and removing the
 * item or closing the project ends the edit. The fixture builds a new project with four pages,
 * names PG0003 "PG0003-Main" and appends tree items for it and PG0002; page windows and the
 * clipboard are in-memory fakes. The menu presenter returns the preset chosen command without
 * showing a menu, and RightClickMenuOn sends only a context-menu event, with no mouse press, so an
 * open rename is still open while that command runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "common/Printers.h"
#include "resources/PageCommandsFixture.h"
#include "resources/NodeKind.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"

using namespace TreeCommand;

namespace {

// The pane over a new project with fake page windows and a clipboard in memory.
class TreeRenameWidgetTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewProject());
        project.SetOpenPages(&windows);
        pane = std::make_unique<CFileView>(project);
        pane->SetClipboardPort(&clipboard);
        pane->resize(300, 900);
        pane->show();
        pane->activateWindow();
        // EXPECT rather than ASSERT: a window that is not active is reported, but SetUp goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        pane->BuildDefaultTree();
        pane->SetMenuPresenter([this](QMenu&, const QPoint&) { return chosen; });
        // Four new pages give the table the PG0002 and PG0003 entries that the tree items below
        // stand for.
        for (int i = 0; i < 4; ++i)
            project.pagesTable.NewPage();
        project.pagesTable.Pages().FindByName(QStringLiteral("PG0003"))->name = QStringLiteral("PG0003-Main");
        page = Tree().Append(Tree().RootHandle(CategoryRoot::Pages), QStringLiteral("PG0003-Main"), NodeKind::kPage, 3);
        other = Tree().Append(Tree().RootHandle(CategoryRoot::Pages), QStringLiteral("PG0002"), NodeKind::kPage, 3);
        Tree().SetExpanded(Tree().RootHandle(CategoryRoot::Pages), true);
    }

    CResourceTree& Tree() { return pane->Tree(); }
    CViewTree* View() { return pane->TreeView(); }
    QLineEdit* Edit() { return View()->RenameEdit(); }
    QRect RectOf(const CTreeNode* node) { return View()->visualRect(pane->Model()->IndexOf(node)); }

    // F2 on the node as the selected item.
    void PressF2On(CTreeNode* node)
    {
        Tree().Select(node);
        View()->setFocus();
        QTest::keyClick(View(), Qt::Key_F2);
    }

    void RightClickMenuOn(CTreeNode* node, int command)
    {
        chosen = command;
        const QPoint at = RectOf(node).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &event);
        // Set back to 0 so any later menu picks nothing.
        chosen = 0;
    }

    FakePageWindows windows{project};
    MemoryClipboardPort clipboard;
    std::unique_ptr<CFileView> pane;
    CTreeNode* page = nullptr;
    CTreeNode* other = nullptr;
    int chosen = 0;
};

} // namespace

TEST_F(TreeRenameWidgetTest, F2OpensTheEditOverTheItemWithTheEditablePart)
{
    PressF2On(page);
    ASSERT_TRUE(Edit()->isVisible());
    EXPECT_TRUE(View()->RenameInProgress());
    // Only the part after "PG0003-" is offered for editing.
    EXPECT_EQ(Edit()->text(), QStringLiteral("Main"));
    EXPECT_TRUE(Edit()->hasFocus());
    EXPECT_EQ(Edit()->geometry().top(), RectOf(page).top());
    // The edit starts at the item's top but to the right of its left edge.
    EXPECT_GT(Edit()->geometry().left(), RectOf(page).left());

    Edit()->clear();
    QTest::keyClicks(Edit(), QString(70, u'x'));
    // Of 70 typed characters only 64 are kept.
    EXPECT_EQ(Edit()->text(), QString(64, u'x'));

    // The project root shows its whole name.
    PressF2On(Tree().FirstRoot()); // F2 does not rename the root; the menu's Rename does
    // F2 on the root leaves the open edit as it was, still holding the 64 characters.
    EXPECT_EQ(Edit()->text(), QString(64, u'x'));
    RightClickMenuOn(Tree().FirstRoot(), kRenameProject);
    // The menu's Rename on the project root shows its whole name, "Demo".
    EXPECT_EQ(Edit()->text(), QStringLiteral("Demo"));
}

TEST_F(TreeRenameWidgetTest, EnterAndALeftClickCommitEscapeKeepsTheLabel)
{
    PressF2On(page);
    Edit()->setText(QStringLiteral("Start"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    // Enter writes the new label to the tree item and to the page table's entry.
    EXPECT_EQ(page->Label(), QStringLiteral("PG0003-Start"));
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0003"))->name, QStringLiteral("PG0003-Start"));
    EXPECT_FALSE(Edit()->isVisible());
    EXPECT_FALSE(View()->RenameInProgress());

    PressF2On(page);
    Edit()->setText(QStringLiteral("Menu"));
    // The click elsewhere commits first, and the click still selects the other item.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, RectOf(other).center());
    EXPECT_EQ(page->Label(), QStringLiteral("PG0003-Menu"));
    EXPECT_FALSE(Edit()->isVisible());
    EXPECT_EQ(Tree().Selected(), other); // the click is then handled as usual

    PressF2On(page);
    QTest::keyClicks(Edit(), QStringLiteral("zzz"));
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(page->Label(), QStringLiteral("PG0003-Menu"));
    EXPECT_FALSE(Edit()->isVisible());
    // After Escape the edit is hidden and emptied, and the label is kept.
    EXPECT_TRUE(Edit()->text().isEmpty());
    EXPECT_FALSE(View()->RenameInProgress());
}

TEST_F(TreeRenameWidgetTest, DeleteWhileEditingRemovesCharactersNotTheNode)
{
    PressF2On(page);
    QTest::keyClick(Edit(), Qt::Key_Home);
    QTest::keyClick(Edit(), Qt::Key_Delete);
    // Home then Delete removes the "M" of "Main".
    EXPECT_EQ(Edit()->text(), QStringLiteral("ain"));
    // Also with the focus back in the tree.
    View()->setFocus();
    // Delete on the tree while a rename is open removes neither the node nor the page's table
    // entry.
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_TRUE(Tree().Contains(page));
    EXPECT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0003")), nullptr);
    View()->EndRename();
    // EndRename commits what the edit holds, "ain", after the prefix.
    EXPECT_EQ(page->Label(), QStringLiteral("PG0003-ain"));
}

TEST_F(TreeRenameWidgetTest, RemovingTheItemOrClosingTheProjectCancelsTheRename)
{
    // The menu's Delete reaches the item under rename: a right click does not end the edit.
    PressF2On(page);
    RightClickMenuOn(page, kDeletePage);
    // The page under rename is removed and only PG0002 remains; the rename ends with it.
    EXPECT_EQ(Tree().RootHandle(CategoryRoot::Pages)->ChildCount(), 1);
    EXPECT_FALSE(View()->RenameInProgress());
    EXPECT_FALSE(Edit()->isVisible());
    View()->EndRename(); // nothing left to commit
    EXPECT_EQ(Tree().RootHandle(CategoryRoot::Pages)->ChildCount(), 1);

    // A folder above the item goes.
    CTreeNode* folder = Tree().Append(Tree().RootHandle(CategoryRoot::N16), QStringLiteral("Folder"), NodeKind::kN16Folder, 0);
    CTreeNode* vp = Tree().Append(folder, QStringLiteral("0x080000-a"), NodeKind::kN16Vp, 0);
    Tree().SetExpanded(Tree().RootHandle(CategoryRoot::N16), true);
    Tree().SetExpanded(folder, true);
    PressF2On(vp);
    ASSERT_TRUE(View()->RenameInProgress());
    // Removing an ancestor folder ends the rename of the item inside it.
    Tree().Remove(folder);
    EXPECT_FALSE(View()->RenameInProgress());

    // Closing the project.
    PressF2On(other);
    ASSERT_TRUE(View()->RenameInProgress());
    pane->ClearProjectTree();
    EXPECT_FALSE(View()->RenameInProgress());
    EXPECT_FALSE(Edit()->isVisible());
    // After the project is closed, Enter and a click on the view must not commit into the removed
    // items.
    QTest::keyClick(View(), Qt::Key_Return);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(TreeRenameWidgetTest, DoubleClickOpensThePage)
{
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, RectOf(other).center());
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, RectOf(other).center());
    // No window opens, since PG0002 has no file yet.
    EXPECT_EQ(windows.log, QStringList{});
    // The page has no file yet: the user is told.
    EXPECT_EQ(notifier.messages, QStringList{"this page is not exist!"});
    WriteFile(project.GetPagesPath() + QStringLiteral("PG0002"), QByteArray("page"));
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, RectOf(other).center());
    // Once the file exists, the first double click opens the page and the next one raises it.
    EXPECT_EQ(windows.log, QStringList{"open PG0002"});
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, RectOf(other).center());
    EXPECT_EQ(windows.log, (QStringList{"open PG0002", "raise PG0002"}));
}
