// The page functions and page context dialogs on the real editor: a project made by New
// Project, its first page's canvas menu and the resource tree's page menu.
#include "RealEditorFixture.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/FrameWiring.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "project/PageEvent.h"
#include "project/VPElement.h"
#include "properties/PropItem.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"
#include "resources/ui/DlgPageEvent.h"
#include "resources/ui/DlgVPInfo.h"
#include "resources/ui/ExListCtrl.h"
#include "resources/ui/FileView.h"

namespace {

// Each test starts from a new project with exactly one page frame open, reached through the frame
// wiring.
class PageDialogsFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        ASSERT_EQ(app.Wiring()->Documents().Frames().size(), 1);
    }

    void TearDown() override
    {
        app.project.modified = 0; // the window closes without asking
        RealEditorTest::TearDown();
    }

    PageFrame* Frame() const { return app.Wiring()->Documents().Frames().first(); }
    // Frame, Page and Canvas always look up the first open frame, so they stay valid as long as
    // only that one frame is open.
    CWorkArea& Page() const { return Frame()->Document().Page(); }
    PageCanvas* Canvas() const { return Frame()->View()->Canvas(); }

    // Opens the canvas's page menu and chooses its item; `drive` runs on the modal dialog that
    // the item opens, which is closed afterwards whatever happened.
    void ChoosePageMenuItem(int item, const std::function<void(QDialog&)>& drive)
    {
        // A right-click inside the canvas makes it build its page menu. The action is read from
        // that menu, the menu is closed, and the action is then triggered directly, so no popup
        // stays shown while the dialog runs.
        QTest::mouseClick(Canvas(), Qt::RightButton, Qt::NoModifier, {400, 300});
        QMenu* menu = Canvas()->PageMenu();
        ASSERT_TRUE(menu);
        ASSERT_GT(menu->actions().size(), item);
        QAction* action = menu->actions()[item];
        menu->close();
        RunModal([action] { action->trigger(); }, drive);
    }

    // The timer is queued before open() is called. Because open() blocks in the dialog's exec, the
    // timer fires inside that loop, drives the active modal dialog, and rejects it if it is still
    // visible so that open() returns. An ASSERT inside drive only leaves drive, so the reject
    // still runs. If no dialog is modal, driven stays false and the check below fails.
    void RunModal(const std::function<void()>& open, const std::function<void(QDialog&)>& drive)
    {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            driven = true;
            drive(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        EXPECT_TRUE(driven) << "no dialog opened";
    }

    // A click first makes the cell current; the double-click that follows is what the list takes
    // as an edit request.
    static void DoubleClickCell(QTableWidget* list, int row, int column)
    {
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Picks an option in a grid row through the row's list editor.
    static void PickInGrid(PropGridView* view, PropItem* row, const QString& option)
    {
        ASSERT_TRUE(view->editValue(view->gridModel()->indexOf(row, 1)));
        auto* combo = qobject_cast<QComboBox*>(view->openEditor());
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(option);
        ASSERT_GE(index, 0) << qPrintable(option);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    // Every cell in the column must have an item, or item() returns null.
    static QStringList Column(const QTableWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->item(row, column)->text();
        return texts;
    }

};

TEST_F(PageDialogsFrameTest, PageFunctionFromTheCanvasAddsRenamesAndEditsFunctions)
{
    // Clearing the flag first means that, afterwards, only the dialog's edits can have set it.
    app.project.modified = 0;
    ChoosePageMenuItem(2, [](QDialog& shown) {
        auto* dialog = qobject_cast<CDlgPageEvent*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Page Function");
        EXPECT_EQ(dialog->AddButton()->text(), "Add");
        EXPECT_EQ(dialog->GridView()->model()->headerData(0, Qt::Horizontal).toString(), "Property");
        // Three clicks on Add create Function0 to Function2, numbered 0 to 2.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
        CExListCtrl* list = dialog->List();
        EXPECT_EQ(Column(list, 0), (QStringList{"0", "1", "2"}));
        EXPECT_EQ(Column(list, 1), (QStringList{"Function0", "Function1", "Function2"}));

        DoubleClickCell(list, 1, 1);
        ASSERT_TRUE(list->IsEditing());
        QTest::keyClicks(list->Editor(), QStringLiteral("Start"));
        // Return commits the rename but leaves the dialog open.
        QTest::keyClick(list->Editor(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(list->item(1, 1)->text(), "Start");

        // Clicking row 0 makes Function0 the current event, so the grid rows below edit events[0].
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        PageEvents& events = dialog->Events();
        ASSERT_NE(events.CurrentEvent(), nullptr);
        ASSERT_NO_FATAL_FAILURE(PickInGrid(dialog->GridView(), events.CallRow(), QStringLiteral("VP := VP + Value")));
        ASSERT_NO_FATAL_FAILURE(PickInGrid(dialog->GridView(), events.VpRow(), QStringLiteral("0x020004")));
        // Escape closes the dialog, and the edits already made stay on the page, as the checks
        // after RunModal show.
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });

    const auto& events = Page().elements.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]->name, "Start");
    EXPECT_EQ(events[0]->operation, "VP := VP + Value");
    EXPECT_EQ(events[0]->vpName, "0x020004");
    // The limits default to the full signed 32-bit range, from −2^31 to 2^31 − 1.
    EXPECT_EQ(events[0]->maxValue, "2147483647");
    EXPECT_EQ(events[0]->minValue, "-2147483648");
    EXPECT_EQ(app.project.modified, 1);

    // The tree's "Page Function" on the page opens the same dialog on the same page.
    CFileView& tree = app.Wiring()->ResourceView();
    CTreeNode* pages = tree.Tree().RootHandle(CategoryRoot::Pages);
    ASSERT_TRUE(pages && pages->HasChildren());
    CTreeNode* item = pages->Child(0);
    ASSERT_EQ(item->Label(), "PG0000");
    tree.Tree().Select(item);
    QStringList names;
    // Dispatching the tree command on the selected page opens the same dialog. The names it lists
    // show that the rename to "Start" was stored on the page.
    RunModal([&tree] { tree.Commands().Dispatch(TreeCommand::kPageFunction, tree.Tree()); },
             [&names](QDialog& shown) {
                 auto* dialog = qobject_cast<CDlgPageEvent*>(&shown);
                 ASSERT_NE(dialog, nullptr);
                 names = Column(dialog->List(), 1);
             });
    EXPECT_EQ(names, (QStringList{"Function0", "Start", "Function2"}));

    // Its texts follow the UI language.
    app.MainFrame()->Action(Command::kLanguageChinese)->trigger();
    ChoosePageMenuItem(2, [](QDialog& shown) {
        auto* dialog = qobject_cast<CDlgPageEvent*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("页面功能"));
        EXPECT_EQ(dialog->AddButton()->text(), QStringLiteral("添加"));
        EXPECT_EQ(dialog->List()->horizontalHeaderItem(1)->text(), QStringLiteral("功能名称"));
    });
}

TEST_F(PageDialogsFrameTest, SetVpValueUsesEditsAndDeletesThePagesVps)
{
    // The menu must offer four items, the last being Set VP Value, before item 3 is chosen below.
    QTest::mouseClick(Canvas(), Qt::RightButton, Qt::NoModifier, {400, 300});
    ASSERT_TRUE(Canvas()->PageMenu());
    ASSERT_EQ(Canvas()->PageMenu()->actions().size(), 4);
    EXPECT_EQ(Canvas()->PageMenu()->actions()[3]->text(), "Set VP Value");
    Canvas()->PageMenu()->close();

    app.project.modified = 0;
    bool modifiedByUse = false, modifiedByEdit = false;
    ChoosePageMenuItem(3, [&](QDialog& shown) {
        auto* dialog = qobject_cast<CDlgVPInfo*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Page Context");
        QTableWidget* vps = dialog->VpList();
        const QStringList numbers = Column(vps, 0);
        ASSERT_EQ(numbers.size(), 10); // the eight timers and the two automatic VPs
        EXPECT_TRUE(numbers.contains("0x02FFE0_Timer0"));
        // indexOf returns −1 when the VP is absent; the cast narrows qsizetype to int.
        const int at = int(numbers.indexOf(QStringLiteral("0x020004")));
        ASSERT_GE(at, 0);

        // Double-clicking a VP adds it to the page list as one row holding its type and number.
        // The flag is read inside the dialog because modified is reset right after.
        DoubleClickCell(vps, at, 0);
        CExListCtrl* list = dialog->PageList();
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 0)->text(), "32bit Numberical Variables");
        EXPECT_EQ(list->item(0, 1)->text(), "0x020004");
        modifiedByUse = app.project.modified == 1;

        app.project.modified = 0;
        // Column 2 holds the value. Typing 123 and pressing Return stores it on the page's single
        // VP entry.
        DoubleClickCell(list, 0, 2);
        ASSERT_TRUE(list->IsEditing());
        QTest::keyClicks(list->Editor(), QStringLiteral("123"));
        QTest::keyClick(list->Editor(), Qt::Key_Return);
        ASSERT_EQ(Page().pageVps.Entries().size(), 1u);
        EXPECT_EQ(Page().pageVps.Entries().front()->value, "123");
        modifiedByEdit = app.project.modified == 1;

        // For types 1 and 2, no listed VP may start with 0x08. The loop ends on type 2, the 64-bit
        // type, for which no VP is listed at all.
        for (int type : {1, 2}) {
            dialog->TypeBox()->setCurrentIndex(type);
            for (const QString& vp : Column(vps, 0))
                EXPECT_FALSE(vp.startsWith(QStringLiteral("0x08"))) << qPrintable(vp);
        }
        EXPECT_EQ(dialog->TypeBox()->currentText(), "64bit Numberical Variables");
        EXPECT_EQ(vps->rowCount(), 0);

        app.project.modified = 0;
        QString offered;
        // The presenter replaces the popup. It returns the first action's text, which the dialog
        // takes as the user's choice, so Delete runs with no menu shown.
        dialog->SetMenuPresenter([&offered](QMenu& menu, const QPoint&) {
            offered = menu.actions().front()->text();
            return offered;
        });
        // Selecting row 0 gives the delete its target.
        list->selectRow(0);
        const QPoint cell = list->visualRect(list->model()->index(0, 1)).center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, cell, list->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(list->viewport(), &menuEvent);
        EXPECT_EQ(offered, "Delete");
        EXPECT_EQ(list->rowCount(), 0);
        // The Close button hides the dialog itself, so RunModal has nothing left to reject.
        QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The flags were captured inside the dialog because modified was reset between the steps; they
    // are checked here, after the dialog is gone.
    EXPECT_TRUE(modifiedByUse);
    EXPECT_TRUE(modifiedByEdit);
    EXPECT_TRUE(Page().pageVps.Entries().empty());
    EXPECT_EQ(app.project.modified, 1);

    // Its texts stay English in Chinese.
    app.MainFrame()->Action(Command::kLanguageChinese)->trigger();
    ChoosePageMenuItem(3, [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Page Context");
        auto* dialog = qobject_cast<CDlgVPInfo*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CloseButton()->text(), "Close");
        EXPECT_EQ(dialog->TypeBox()->itemText(1), "String Variables");
    });
}

} // namespace
