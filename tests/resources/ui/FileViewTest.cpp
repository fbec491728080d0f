/*
 * Exercises the file pane over a new project: the model behind its tree view, the icon strip,
 * right-click menus, tip text, keys and double clicks that reach tree commands, the address
 * display toggle, and saving and loading the tree as XML. The fixture swaps in a menu presenter
 * that records each menu as text lines and returns the preset chosen id, and gives each command id
 * under test a handler that only logs "id label". Tests then compare menus and ran after driving
 * the view with synthetic mouse, key, focus and context-menu events.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "common/Printers.h"
#include "project/ProjectFixture.h"
#include "project/VpMemory.h"
#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/TreeCommands.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/TreeImages.h"
#include "resources/ui/ViewTree.h"

namespace {

// A menu as the pane offered it: "text" per item, "-" per separator, "(grey)" after greyed items.
QStringList MenuLines(const QMenu& menu)
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        // A separator becomes "-"; any other item is its text, with " (grey)" appended when it is
        // disabled, so one string carries both the text and the enabled state.
        if (action->isSeparator())
            lines << QStringLiteral("-");
        else
            lines << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (grey)"));
    }
    return lines;
}

class FileViewTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
        pane = std::make_unique<CFileView>(project);
        // A 300 by 900 pane gives every default item an on-screen rectangle to click and leaves
        // empty space below the last one.
        pane->resize(300, 900);
        pane->show();
        pane->BuildDefaultTree();
        pane->SetMenuPresenter([this](QMenu& menu, const QPoint&) {
            // Each shown menu adds one entry to menus, so menus.size() counts menus; chosen, 0
            // unless a test sets it, is returned as the picked command.
            menus << MenuLines(menu);
            return chosen;
        });
        // Every command id records that it ran, with the selected item's label.
        for (int id : {TreeCommand::kStartRename, TreeCommand::kDeletePage, TreeCommand::kCopyPage, TreeCommand::kPastePage,
                       TreeCommand::kNewPage, TreeCommand::kNewPageFolder, TreeCommand::kOpenPage, TreeCommand::kDeleteVp})
            pane->Commands().Register(id, [this, id](CResourceTree&, CTreeNode& node) {
                // Each handler only appends to ran, so running a command leaves the tree as it was
                // and the test reads which ids ran, on which node, in order.
                ran << QStringLiteral("%1 %2").arg(id).arg(node.Label());
            });
    }

    CResourceTree& Tree() { return pane->Tree(); }
    CViewTree* View() { return pane->TreeView(); }

    QPoint CentreOf(const CTreeNode* node)
    {
        return View()->visualRect(pane->Model()->IndexOf(node)).center();
    }

    void RightClickAt(const QPoint& viewportPos)
    {
        // Replays a whole right click: press and release at the point, then the context-menu event
        // a real click would produce at the same viewport point.
        QTest::mousePress(View()->viewport(), Qt::RightButton, {}, viewportPos);
        QTest::mouseRelease(View()->viewport(), Qt::RightButton, {}, viewportPos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, viewportPos, View()->viewport()->mapToGlobal(viewportPos));
        QApplication::sendEvent(View()->viewport(), &event);
    }

    CTreeNode* AddPage(const QString& label)
    {
        // Image 3 is the index whose strip cell the picture search below looks for.
        return Tree().Append(Tree().RootHandle(CategoryRoot::Pages), label, NodeKind::kPage, 3);
    }

    std::unique_ptr<CFileView> pane;
    QList<QStringList> menus;
    QStringList ran;
    int chosen = 0;
};

} // namespace

TEST_F(FileViewTest, ShowsTheLabelsAndNodeImagesOfTheTree)
{
    AddPage(QStringLiteral("PG0000"));
    CResourceTreeModel* model = pane->Model();
    int checked = 0;
    // Visits every index depth first; for each, the display text, the kind role and the icon must
    // match the node, and the icon must equal its strip cell. std::function lets the lambda call
    // itself.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const CTreeNode* node = model->NodeAt(index);
            SCOPED_TRACE(node->Label().toStdString());
            EXPECT_EQ(index.data().toString(), node->Label());
            EXPECT_EQ(index.data(CResourceTreeModel::kKindRole).toInt(), node->Kind());
            // The icon is drawn at 15 by 15 and converted to ARGB32 so it compares pixel for pixel
            // with TreeImageCell.
            const QImage icon = index.data(Qt::DecorationRole).value<QIcon>().pixmap(15, 15).toImage();
            EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32), TreeImageCell(node->Image()));
            ++checked;
            walk(index);
        }
    };
    walk({});
    // 33 is every node of the default tree plus the one page added above.
    EXPECT_EQ(checked, 33);
    // Row 0 at the top level, the project root, is drawn in bold.
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    // The view draws the page's picture in front of its label.
    const QModelIndex page = model->IndexOf(Tree().RootHandle(CategoryRoot::Pages)->Child(0));
    // With nothing selected, no highlight recolours the item in the grab.
    View()->clearSelection();
    const QImage shot = View()->viewport()->grab().toImage();
    const QRect rect = View()->visualRect(page);
    const QImage cell = TreeImageCell(3);
    bool found = false;
    // Slides a 15 by 15 window over the item's rectangle; only the cell's opaque pixels are
    // compared, on RGB alone, so whatever shows through its transparent pixels does not matter.
    for (int x = rect.left(); x + 15 <= rect.right() && !found; ++x) {
        // QRect::bottom() is top + height - 1, so y + 15 <= bottom + 1 keeps the whole window
        // inside the rectangle.
        for (int y = rect.top(); y + 15 <= rect.bottom() + 1 && !found; ++y) {
            bool same = true;
            for (int cy = 0; cy < 15 && same; ++cy) {
                for (int cx = 0; cx < 15 && same; ++cx) {
                    const QRgb want = cell.pixel(cx, cy);
                    if (qAlpha(want) == 255)
                        same = (shot.pixel(x + cx, y + cy) & 0xFFFFFF) == (want & 0xFFFFFF);
                }
            }
            found = same;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FileViewTest, EachIconIsItsCellOfTheStripWithGreyTransparent)
{
    const QImage& strip = TreeImageStrip();
    // One row of 41 cells, each 15 pixels square, so cell i starts at x = i * 15; cell 2 covers x
    // 30 to 44.
    ASSERT_EQ(strip.size(), QSize(41 * 15, 15));
    QList<QImage> cells;
    for (int index = 0; index < NodeImage::kCount; ++index) {
        SCOPED_TRACE(index);
        const QImage cell = TreeImageCell(index);
        ASSERT_EQ(cell.size(), QSize(15, 15));
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const QRgb source = strip.pixel(index * 15 + x, y) & 0xFFFFFF;
                // A pixel in the strip's transparent colour must be fully transparent in the cell;
                // any other must be the same RGB, fully opaque.
                if (source == kTreeImageTransparent) {
                    EXPECT_EQ(qAlpha(cell.pixel(x, y)), 0);
                } else {
                    EXPECT_EQ(cell.pixel(x, y), 0xFF000000 | source);
                    ++drawn;
                }
            }
        }
        EXPECT_GT(drawn, 10); // every index shows a picture
        // QImage equality compares pixels, so no two indexes may share a picture.
        EXPECT_FALSE(cells.contains(cell)) << "same picture as another index";
        cells << cell;
    }
    // 41, one past the last cell, gives a null image.
    EXPECT_TRUE(TreeImageCell(41).isNull());
}

TEST_F(FileViewTest, RightClickSelectsTheNodeAndShowsItsMenu)
{
    CTreeNode* folder = Tree().Append(Tree().RootHandle(CategoryRoot::Pages), QStringLiteral("Folder"),
                                      NodeKind::kPageFolder, 0);
    Tree().Append(folder, QStringLiteral("PG0000"), NodeKind::kPage, 3);
    CTreeNode* icons = Tree().RootHandle(CategoryRoot::Icons);
    Tree().Select(icons);

    // Empty space below the last item: no menu, the selection stays.
    RightClickAt(QPoint(10, View()->viewport()->height() - 3));
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_EQ(Tree().Selected(), icons);

    chosen = TreeCommand::kNewPageFolder; // greyed items still come back from a presenter; the pane runs what it is given
    RightClickAt(CentreOf(folder));
    EXPECT_EQ(Tree().Selected(), folder);
    EXPECT_EQ(View()->currentIndex(), pane->Model()->IndexOf(folder));
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], (QStringList{"New Page", "-", "New Page(Array)", "-", "New Folder (grey)", "-", "Delete Folder", "-",
                                     "Rename Folder", "-", "Paste Page"}));
    // The greyed New Folder id still runs, on the folder the right click selected.
    EXPECT_EQ(ran, QStringList{"32801 Folder"});

    // Kinds without a menu, and no menu while no project is open.
    RightClickAt(CentreOf(Tree().Append(Tree().RootHandle(CategoryRoot::Animations), QStringLiteral("Folder"),
                                        NodeKind::kAnimationFolder, 0)));
    project.projectOpen = 0;
    RightClickAt(CentreOf(folder));
    EXPECT_EQ(menus.size(), 1);
}

TEST_F(FileViewTest, ClicksSetTheTipAndKeysReachTheCommands)
{
    CTreeNode* page = AddPage(QStringLiteral("PG0000"));
    CTreeNode* pages = Tree().RootHandle(CategoryRoot::Pages);
    // Clicking the Pages root sets its hint as the tip and as the viewport tool tip; clicking
    // empty space, leaving the viewport or the view losing focus each clear it again.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(pages));
    EXPECT_EQ(Tree().Selected(), pages);
    EXPECT_EQ(pane->TipText(), QStringLiteral("Right click for new page"));
    EXPECT_EQ(View()->viewport()->toolTip(), QStringLiteral("Right click for new page"));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(10, View()->viewport()->height() - 3));
    EXPECT_EQ(pane->TipText(), QString());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(pages));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(View()->viewport(), &leave); // the mouse left the tree
    EXPECT_EQ(pane->TipText(), QString());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(Tree().FirstRoot()));
    EXPECT_EQ(pane->TipText(), QStringLiteral("Right click for setting project config"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(View(), &focusOut);
    EXPECT_EQ(pane->TipText(), QString());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(pages));

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier); // paste on the Pages root
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(page));
    EXPECT_EQ(pane->TipText(), QString());
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier); // nothing on a page
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_F2);
    QTest::keyClick(View(), Qt::Key_Delete);
    View()->BeginRename(pane->Model()->IndexOf(page), QString());
    QTest::keyClick(View(), Qt::Key_Delete); // the rename edit takes it
    View()->CancelRename();
    View()->setFocus();
    // With this query returning false, the pane takes the Ctrl of the next Ctrl+C as the right
    // one.
    pane->SetLeftCtrlQuery([] { return false; }); // the right Ctrl key
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, CentreOf(page));
    // ran holds only the commands that the keys and the double click reached, in order; the Ctrl+V
    // on the page and the Delete taken by the rename edit add nothing.
    EXPECT_EQ(ran, (QStringList{"32802 Pages", "32818 PG0000", "65537 PG0000", "32819 PG0000", "65538 PG0000"}));

    project.projectOpen = 0;
    // No command runs while no project is open, so ran stays at five.
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(ran.size(), 5);
}

TEST_F(FileViewTest, NewProjectInModbusModeStartsLinear)
{
    // Set to Modbus before the build; building the default tree puts the project back to linear
    // display.
    project.iniFlags.addressDisplayMode = VpMemory::kModbusDisplay;
    pane->BuildDefaultTree();
    EXPECT_EQ(project.iniFlags.addressDisplayMode, VpMemory::kLinearDisplay);
    const QString path = project.GetWorkPath() + QStringLiteral("Demo.xml");
    ASSERT_TRUE(pane->SaveTreeToXml(path));
    const QByteArray bytes = Read(path);
    // Each of the 8 timers must appear as an empty TNode with its label and type 1361 + timer.
    for (int timer = 0; timer < 8; ++timer)
        EXPECT_TRUE(bytes.contains(QStringLiteral("<TNode name=\"%1\" type=\"%2\"/>").arg(TimerLabel(timer)).arg(1361 + timer).toUtf8()))
            << timer;
}

TEST_F(FileViewTest, AddressToggleRelabelsTheTreeOnly)
{
    const QStringList tableBefore = [this] {
        QStringList texts;
        for (const auto& vp : project.addressTable.N32Addresses())
            texts << vp->text;
        return texts;
    }();
    CTreeNode* timer0 = Tree().RootHandle(CategoryRoot::N32)->Child(0);
    // The toggle returns the new mode; the tree node and the model's text both change while
    // addressTable's texts stay as they were.
    EXPECT_EQ(pane->ToggleAddressDisplayMode(), VpMemory::kModbusDisplay);
    EXPECT_EQ(timer0->Label(), QStringLiteral("1:0x7FF0-Timer0"));
    EXPECT_EQ(pane->Model()->IndexOf(timer0).data().toString(), QStringLiteral("1:0x7FF0-Timer0"));
    QStringList tableAfter;
    for (const auto& vp : project.addressTable.N32Addresses())
        tableAfter << vp->text;
    EXPECT_EQ(tableAfter, tableBefore);
    EXPECT_EQ(pane->ToggleAddressDisplayMode(), VpMemory::kLinearDisplay);
    EXPECT_EQ(timer0->Label(), QStringLiteral("0x02FFE0-Timer0"));
}

TEST_F(FileViewTest, SaveAndOpenThroughThePane)
{
    // Every text is filled in Chinese, and relabelling puts the new root labels into the model;
    // the last line sets English back for later tests.
    CMultilingual::FillAll(kLanguageChinese);
    pane->RelabelCategoryRoots();
    EXPECT_EQ(pane->Model()->IndexOf(Tree().RootHandle(CategoryRoot::Pages)).data().toString(), QStringLiteral("页面"));
    // Saved in Modbus mode, yet after loading the timer reads in the linear form.
    pane->ToggleAddressDisplayMode();
    const QString path = project.GetWorkPath() + QStringLiteral("Demo.xml");
    ASSERT_TRUE(pane->SaveTreeToXml(path));
    pane->ClearProjectTree();
    // After clearing, the model holds just one placeholder row.
    EXPECT_EQ(pane->Model()->rowCount(), 1);
    EXPECT_EQ(pane->Model()->index(0, 0).data().toString(), QStringLiteral("无工程"));
    // With no roots recorded, relabelling has nothing to change and must not fail.
    pane->RelabelCategoryRoots(); // nothing recorded any more

    ASSERT_TRUE(pane->LoadTreeFromXml(path));
    EXPECT_EQ(Tree().RootHandle(CategoryRoot::N32)->Child(0)->Label(), QStringLiteral("0x02FFE0-Timer0"));
    EXPECT_EQ(pane->Model()->IndexOf(Tree().RootHandle(CategoryRoot::Icons)).data().toString(), QStringLiteral("图标"));
    // Loading leaves the project root expanded.
    EXPECT_TRUE(View()->isExpanded(pane->Model()->index(0, 0)));
    pane->SetProjectRootLabel(QStringLiteral("Other"));
    EXPECT_EQ(pane->Model()->index(0, 0).data().toString(), QStringLiteral("Other"));

    // A failed write says so and keeps the old file.
    const QByteArray before = Read(path);
    OutputCapture output;
    // path is a file, so nothing can be written below it: the save returns false, the old file
    // keeps its bytes, and one error line naming only the file is printed in the current language.
    EXPECT_FALSE(pane->SaveTreeToXml(path + QStringLiteral("/below-a-file.xml")));
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("错误:无法写入工程树文件 below-a-file.xml")});
    CMultilingual::FillAll(kLanguageEnglish);
}
