// What the panes, the page windows and the project commands ask of each other through the real
// main window: a new project made by the New command, the tree's commands refreshing the property
// pane, and a double click in the tree opening a page window.
#include "RealEditorFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/CanvasElementHost.h"
#include "app/ui/FrameWiring.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/ui/PropertiesWnd.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"

namespace {

QStringList ChildLabels(const CTreeNode* node)
{
    QStringList labels;
    for (const auto& child : node->Children())
        labels << child->Label();
    return labels;
}

class FrameConnectionsTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        wiring = app.Wiring();
    }

    CResourceTree& Tree() const { return wiring->ResourceView().Tree(); }
    CTreeNode* Root(CategoryRoot root) const { return Tree().RootHandle(root); }

    CFrameWiring* wiring = nullptr;
};

TEST_F(FrameConnectionsTest, NewProjectOpensItsFirstPageAndListsItsVps)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());

    // The first page: in the pages table, under the Pages root, open and active in its window.
    ASSERT_NE(Root(CategoryRoot::Pages), nullptr);
    EXPECT_EQ(ChildLabels(Root(CategoryRoot::Pages)), QStringList{QStringLiteral("PG0000")});
    EXPECT_NE(app.project.pagesTable.Pages().FindByName(QStringLiteral("PG0000")), nullptr);
    const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("PG0000"));
    const QList<PageFrame*> pages = wiring->Documents().Frames();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(app.project.activeCanvas, &pages.first()->Document().Page());
    EXPECT_TRUE(QFileInfo::exists(app.project.GetPagesPath() + QStringLiteral("PG0000")));

    // Two VPs each at the lowest addresses of the string, 16-bit and 32-bit regions.
    auto vpLabels = [this](CategoryRoot root, int kind) {
        QStringList labels;
        for (const auto& child : Root(root)->Children())
            if (child->Kind() == kind)
                labels << child->Label();
        return labels;
    };
    EXPECT_EQ(vpLabels(CategoryRoot::String, NodeKind::kStringVp),
              (QStringList{QStringLiteral("0x000080"), QStringLiteral("0x000100")}));
    EXPECT_EQ(vpLabels(CategoryRoot::N16, NodeKind::kN16Vp),
              (QStringList{QStringLiteral("0x080000"), QStringLiteral("0x080002")}));
    EXPECT_EQ(vpLabels(CategoryRoot::N32, NodeKind::kN32Vp),
              (QStringList{QStringLiteral("0x020000"), QStringLiteral("0x020004")}));
    EXPECT_NE(app.project.addressTable.FindN32Address(QStringLiteral("0x020004")), nullptr);

    // Nothing of it is in a project folder yet: closing asks (and No loses it on purpose).
    EXPECT_EQ(app.project.modified, 1);
    prompts.answers = {SaveAnswer::No};
    frame->Action(Command::kCloseProject)->trigger();
    EXPECT_EQ(prompts.asked, 1);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
}

TEST_F(FrameConnectionsTest, TheTreesCommandsReloadThePropertyPane)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    ASSERT_EQ(wiring->Documents().Frames().size(), 1);
    PageFrame* page = wiring->Documents().Frames().first();

    // A Static String drawn on the first page: the pane shows its grid.
    frame->Action(Command::kToolStaticString)->trigger();
    PageCanvas* canvas = page->View()->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(200, 80));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(200, 80));
    const auto& elements = page->Document().Page().elements.Elements();
    ASSERT_EQ(elements.size(), 1u);
    CPageElement* element = elements.front().get();
    PropertiesPane& pane = wiring->PropertiesView().pane();
    ASSERT_EQ(pane.CurrentObject(), element);
    // The ID row of the grid the pane shows now.
    auto idRow = [&pane]() -> PropItem* {
        PropItem* general = pane.grid(pane.ShownGrid())->group(0);
        for (int i = 0; i < general->subCount(); ++i)
            if (general->sub(i)->key() == PropKey::kId)
                return general->sub(i);
        return nullptr;
    };
    ASSERT_NE(idRow(), nullptr);

    // The element changes behind the pane's back; "New VP(Auto)" in the tree has the pane load
    // its object again.
    element->id = 7;
    ASSERT_NE(idRow()->value().toInt(), 7);
    Tree().Select(Root(CategoryRoot::N64));
    ASSERT_TRUE(wiring->ResourceView().Commands().Dispatch(TreeCommand::kNewVpAuto, Tree()));
    EXPECT_EQ(ChildLabels(Root(CategoryRoot::N64)), QStringList{QStringLiteral("0x030000")});
    EXPECT_EQ(pane.CurrentObject(), element);
    ASSERT_NE(idRow(), nullptr);
    EXPECT_EQ(idRow()->value().toInt(), 7);
}

TEST_F(FrameConnectionsTest, ThePanesElementHostMakesAndRemovesAKeysPopupPairOnItsCanvas)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    PageFrame* page = wiring->Documents().Frames().first();
    frame->Action(Command::kToolTouchKey)->trigger();
    PageCanvas* canvas = page->View()->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 60));
    const auto& elements = page->Document().Page().elements.Elements();
    ASSERT_EQ(elements.size(), 1u);
    CPageElement& key = *elements.front();
    ASSERT_EQ(key.kind, ElementKind::kTouchKey);

    // The pane's host over the window's page documents, as the frame made it.
    CanvasElementHost host(wiring->Documents(), *frame);
    host.CreatePipPair(key, 1);
    ASSERT_EQ(key.hasPopup, 1);
    ASSERT_NE(key.popupTitle, nullptr);
    ASSERT_NE(key.popupWindow, nullptr);
    EXPECT_EQ(host.PageOf(*key.popupWindow), &page->Document().Page().elements);
    // The selected key shows its pair on the canvas: the window's default place (the middle third
    // of the screen) is no longer blank page.
    key.selected = 1;
    canvas->Invalidate();
    const QImage withPair = canvas->grab().toImage();
    const QPoint inWindow(400, 260);
    EXPECT_NE(withPair.pixelColor(inWindow), QColor(Qt::white));

    // The pane showing the title lets go of it when the pair goes.
    PropertiesPane& pane = wiring->PropertiesView().pane();
    frame->ShowProperties(key.popupTitle->kind, key.popupTitle.get());
    ASSERT_EQ(pane.CurrentObject(), key.popupTitle.get());
    host.DeletePipPair(key);
    EXPECT_EQ(key.hasPopup, 0);
    EXPECT_EQ(key.popupTitle, nullptr);
    EXPECT_EQ(key.popupWindow, nullptr);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    canvas->Invalidate();
    EXPECT_EQ(canvas->grab().toImage().pixelColor(inWindow), QColor(Qt::white));
}

TEST_F(FrameConnectionsTest, ADoubleClickOnAPageOpensItInTheMdiArea)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    app.project.ClosePageWindows(QString());
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->MdiArea()->subWindowList().isEmpty());

    CFileView& view = wiring->ResourceView();
    CTreeNode* item = Root(CategoryRoot::Pages)->Child(0);
    ASSERT_NE(item, nullptr);
    view.TreeView()->scrollTo(view.Model()->IndexOf(item));
    const QPoint at = view.TreeView()->visualRect(view.Model()->IndexOf(item)).center();
    QTest::mouseClick(view.TreeView()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.TreeView()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(frame->MdiArea()->subWindowList().first()->windowTitle(), QStringLiteral("PG0000"));
    EXPECT_EQ(app.project.activeCanvas, &wiring->Documents().Frames().first()->Document().Page());

    // A second double click raises the same window instead of opening another.
    QTest::mouseDClick(view.TreeView()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
}

} // namespace
