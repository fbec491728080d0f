// The editor as it starts: the resource tree, the property pane and the page windows plugged
// into the main window and talking to each other through it.
#include "FrameFixture.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/CommandIds.h"
#include "app/ui/Application.h"
#include "app/ui/FrameWiring.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "platform/WindowMessages.h"
#include "project/Table.h"
#include "properties/PaneGrids.h"
#include "properties/ui/PropertiesWnd.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "support/TestProjects.h"

namespace {

class FrameWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetCommands(&commands);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor")}));
        frame = app.MainFrame();
        wiring = app.Wiring();
        ASSERT_NE(wiring, nullptr);
        frame->Action(Command::kLanguageEnglish)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // A new 800 x 480 project "Demo" with its default tree, as New makes it.
    void NewProject()
    {
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(app.project, folders.root));
        wiring->ResourceView().BuildDefaultTree();
    }

    // A new page "PG0000" opened in the MDI area and made active.
    PageFrame* NewPage()
    {
        app.project.pagesTable.Pages().Append(
            std::make_unique<CUnit>(0u, QStringLiteral("PG0000"), QStringLiteral("PG0000")));
        app.project.lastNewPageName = QStringLiteral("PG0000");
        PageFrame* page = wiring->Documents().NewPage();
        frame->MdiArea()->setActiveSubWindow(page);
        QCoreApplication::processEvents();
        return page;
    }

    TempUserFolders folders;
    FakeCommands commands;
    CKDSPDemoApp app;
    CMainFrame* frame = nullptr;
    CFrameWiring* wiring = nullptr;
};

TEST_F(FrameWiringTest, ThePanesSitInTheirDocksAndFollowTheLanguage)
{
    EXPECT_EQ(frame->ResourceDock()->widget(), &wiring->ResourceView());
    EXPECT_EQ(frame->PropertiesView(), &wiring->PropertiesView());
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), QStringLiteral("Project Resources"));
    EXPECT_EQ(wiring->PropertiesView().windowTitle(), QStringLiteral("Properties"));
    // No project: the one "No Project" root.
    wiring->ResourceView().ClearProjectTree();
    ASSERT_NE(wiring->ResourceView().Tree().FirstRoot(), nullptr);
    EXPECT_EQ(wiring->ResourceView().Tree().FirstRoot()->Label(), QStringLiteral("No Project"));
}

TEST_F(FrameWiringTest, ANewProjectShowsItsDefaultTree)
{
    NewProject();
    const CTreeNode* root = wiring->ResourceView().Tree().FirstRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Label(), QStringLiteral("Demo"));
    EXPECT_GT(root->ChildCount(), 5);
    // The address display toggle of the window relabels the tree's VP items.
    const int before = app.project.iniFlags.addressDisplayMode;
    frame->Action(Command::kAddressDisplay)->trigger();
    EXPECT_NE(app.project.iniFlags.addressDisplayMode, before);
}

TEST_F(FrameWiringTest, APageOpensInTheMdiAreaAndADrawnElementShowsItsGrid)
{
    NewProject();
    PageFrame* page = NewPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(frame->MdiArea()->subWindowList().first(), page);
    EXPECT_EQ(app.project.activeCanvas, &page->Document().Page());

    // The Static String tool of the window arms the page; a band drawn on it makes the element,
    // whose grid the property pane then shows.
    frame->Action(Command::kToolStaticString)->trigger();
    EXPECT_EQ(app.project.currentTool, ElementKind::kStaticString);
    PageCanvas* canvas = page->View()->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(200, 80));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(200, 80));
    const auto& elements = page->Document().Page().elements.Elements();
    ASSERT_EQ(elements.size(), 1u);
    CPageElement* element = elements.front().get();
    PropertiesWnd& pane = wiring->PropertiesView();
    EXPECT_EQ(pane.pane().CurrentObject(), element);
    EXPECT_EQ(pane.shownView(), pane.view(GridOfCode(ElementKind::kStaticString)));
    // The element made, the tool goes back to the arrow, also in the window's check marks.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app.project.currentTool, 0);
    EXPECT_TRUE(frame->Action(Command::kArrow)->isChecked());

    // The window's geometry message reaches the pane for an element on an open page.
    element->pageRect = PixelRect{30, 40, 130, 90};
    SendWindowMessage(frame, WindowMessage::kRefreshElementGeometry, qintptr(element), ElementKind::kStaticString);
    EXPECT_EQ(pane.pane().CurrentObject(), element);

    // The element goes: the pane lets go of it.
    app.project.modified = 0;
    page->Document().Page().elements.RemoveElement(element, app.project);
    EXPECT_EQ(pane.pane().CurrentObject(), nullptr);
}

TEST_F(FrameWiringTest, ClosingThePageWindowsLeavesNoActivePage)
{
    NewProject();
    PageFrame* page = NewPage();
    ASSERT_NE(page, nullptr);
    app.project.ClosePageWindows(QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(app.project.activeCanvas, nullptr);
    EXPECT_TRUE(wiring->Documents().Frames().isEmpty());
}

} // namespace
