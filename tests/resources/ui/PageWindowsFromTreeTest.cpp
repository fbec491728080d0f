// The tree's page commands with the editor's own page windows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "common/Printers.h"
#include "editor/ui/PageWindowFixture.h"
#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/TreeCommands.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"

namespace {

// Joins PageWindowTest's page windows with a file pane; the project reports to notifier, so tests
// read the messages a user would see.
class PageWindowsFromTreeTest : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        project.SetNotifier(&notifier);
        // Id 0 is held by the fixture's page, so the next new page gets PG0001.
        project.pagesTable.PageIds().ReserveId(0); // the fixture's page entry
        pane = std::make_unique<CFileView>(project);
        pane->resize(300, 700);
        pane->show();
        pane->BuildDefaultTree();
        CTreeNode* pages = pane->Tree().RootHandle(CategoryRoot::Pages);
        page = pane->Tree().Append(pages, QStringLiteral("PG0000-Main"), NodeKind::kPage, 3);
        // Pages is expanded so the page item has a rectangle to double click.
        pane->Tree().SetExpanded(pages, true);
    }

    void TearDown() override
    {
        // The pane is destroyed before the base TearDown runs, so it does not outlive the project
        // it was built on.
        pane.reset();
        PageWindowTest::TearDown();
    }

    void DoubleClick(const CTreeNode* node)
    {
        const QPoint at = pane->TreeView()->visualRect(pane->Model()->IndexOf(node)).center();
        QTest::mouseClick(pane->TreeView()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pane->TreeView()->viewport(), Qt::LeftButton, {}, at);
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (PageFrame* frame : manager->Frames())
            titles << frame->windowTitle();
        return titles;
    }

    std::unique_ptr<CFileView> pane;
    CTreeNode* page = nullptr;
};

} // namespace

TEST_F(PageWindowsFromTreeTest, DoubleClickOpensOnceRenameRetitlesDeleteCloses)
{
    DoubleClick(page);
    ASSERT_EQ(Titles(), QStringList{"PG0000-Main"});
    // A second double click raises the open window; the frame count stays at one.
    DoubleClick(page); // raised, not opened again
    EXPECT_EQ(Titles(), QStringList{"PG0000-Main"});

    pane->Tree().Select(page);
    pane->Commands().Dispatch(TreeCommand::kStartRename, pane->Tree());
    pane->TreeView()->RenameEdit()->setText(QStringLiteral("Start"));
    // Only the part after "PG0000-" is replaced; the window title and the open document's page
    // name follow the new label.
    pane->TreeView()->EndRename();
    EXPECT_EQ(page->Label(), QStringLiteral("PG0000-Start"));
    EXPECT_EQ(Titles(), QStringList{"PG0000-Start"});
    EXPECT_EQ(manager->Frames().first()->Document().Page().pageName, QStringLiteral("PG0000-Start"));

    pane->Tree().Select(page);
    pane->Commands().Dispatch(TreeCommand::kDeletePage, pane->Tree());
    // Pending events are handled so the window's close is done before the frames are counted; the
    // page file and the tree item are gone too.
    QCoreApplication::processEvents();
    EXPECT_EQ(Titles(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(PageFilePath(QStringLiteral("PG0000"))));
    EXPECT_FALSE(pane->Tree().RootHandle(CategoryRoot::Pages)->HasChildren());
}

TEST_F(PageWindowsFromTreeTest, NewPageOpensItsWindow)
{
    pane->Tree().Select(pane->Tree().RootHandle(CategoryRoot::Pages));
    pane->Commands().Dispatch(TreeCommand::kNewPage, pane->Tree());
    EXPECT_EQ(Titles(), QStringList{"PG0001"});
}

TEST_F(PageWindowsFromTreeTest, PageFileThatFailsToOpenKeepsItsItem)
{
    // The page file holds bytes that are not a page, so opening fails: no window, one error
    // message, and the tree item and table entry both stay.
    WriteFile(PageFilePath(QStringLiteral("PG0000")), QByteArray("not a page"));
    DoubleClick(page);
    EXPECT_EQ(Titles(), QStringList());
    EXPECT_EQ(notifier.messages, QStringList{"ERROR:The page PG0000 could not be opened!"});
    EXPECT_EQ(pane->Tree().RootHandle(CategoryRoot::Pages)->ChildCount(), 1);
    EXPECT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0000")), nullptr);
}
