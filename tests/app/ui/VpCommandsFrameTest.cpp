// The VP commands of the resource tree on the real editor, as a user reaches them: right clicks
// on a project made by New Project, the modal dialogs answered with keys, the Delete key, and the
// export with its file chosen.
#include "RealEditorFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/FrameWiring.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageDocumentManager.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/TreeNode.h"
#include "resources/ui/DlgAllocImage.h"
#include "resources/ui/DlgGraphAlloc.h"
#include "resources/ui/DlgManualAllocVP.h"
#include "resources/ui/DlgNewVpArray.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"

namespace {

// This answers the export file question with a preset path and counts how many times it was asked.
class AnsweredFileDialogs : public ITreeFileDialogs {
public:
    QString path;
    int asked = 0;
    QString VpExportPath() override
    {
        ++asked;
        return path;
    }
};

// Each test runs on a real editor with a new project; export paths come from fileDialogs, and a
// timer closes every message box.
class VpCommandsFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp or in NewProject ends this SetUp, so nothing is wired
        // onto an editor that failed to start.
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        Pane().SetFileDialogs(&fileDialogs);
        // Every message box is answered with its Ok and remembered.
        boxCloser.setInterval(5);
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                // Accepting the box lets the command continue as if Ok had been pressed.
                box->accept();
            }
        });
        boxCloser.start();
    }

    CFileView& Pane() const { return app.Wiring()->ResourceView(); }
    CResourceTree& Tree() const { return Pane().Tree(); }
    CTreeNode* Root(CategoryRoot root) const { return Tree().RootHandle(root); }

    // Right-clicks the node and picks the command from its popup menu; false when the menu does
    // not offer it enabled.
    bool Choose(CTreeNode* node, int command)
    {
        // Every ancestor is expanded so the node has a visible row; otherwise visualRect would
        // give no usable point to click.
        for (CTreeNode* up = node->Parent(); up; up = up->Parent())
            Tree().SetExpanded(up, true);
        CViewTree* view = Pane().TreeView();
        const QModelIndex index = Pane().Model()->IndexOf(node);
        view->scrollTo(index);
        bool offered = false;
        // The presenter replaces the popup: it checks the menu's actions and returns the command
        // only if it is present and enabled, or 0, which picks nothing.
        Pane().SetMenuPresenter([&](QMenu& menu, const QPoint&) {
            for (const QAction* action : menu.actions())
                if (action->data().toInt() == command && action->isEnabled())
                    offered = true;
            return offered ? command : 0;
        });
        const QPoint at = view->visualRect(index).center();
        // The right click selects the row; QTest sends no context-menu event, so one is sent on
        // its own next, and that opens the menu.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        // offered is set only inside the presenter, so it stays false if no menu was ever shown.
        return offered;
    }

    // Runs `answer` on the modal dialog of the kind the next command opens.
    template <typename Dialog>
    void AnswerDialog(std::function<void(Dialog&)> answer)
    {
        // The zero timer fires once the command's dialog is running its modal loop, so the dialog
        // is then the active modal widget; the ASSERT only leaves this lambda.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    static void Retype(QLineEdit* edit, const QString& text)
    {
        // Selecting all and pressing Backspace removes whatever the dialog proposed before the new
        // text is typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    static QStringList Labels(const CTreeNode* node)
    {
        QStringList labels;
        for (const auto& child : node->Children())
            labels << child->Label();
        return labels;
    }

    // Puts an element onto an open page, as the canvas would.
    void PlaceElement(const QString& page, int kind, int id, const QString& vp)
    {
        // The page must already be open; otherwise the ASSERT stops the helper.
        CWorkArea* area = app.Wiring()->Documents().FindPageToChange(page);
        ASSERT_NE(area, nullptr) << page.toStdString();
        auto element = std::make_unique<CPageElement>();
        element->kind = kind;
        element->id = id;
        element->vpName = vp;
        area->elements.Append(std::move(element));
        // The project is marked modified so the export has unsaved changes it must save first.
        app.project.modified = 1;
    }

    AnsweredFileDialogs fileDialogs;
    QTimer boxCloser;
    QStringList boxes;
};

TEST_F(VpCommandsFrameTest, ManualVpsAreTypedAndTheDeleteKeyFreesThem)
{
    AnswerDialog<CDlgManualAllocVP>([](CDlgManualAllocVP& dialog) {
        // 0006 is not a multiple of 4, so Ok shows the box and the dialog stays open; 0008 then
        // passes and Return accepts it.
        QTest::keyClicks(dialog.Edit(), QStringLiteral("0006"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        Retype(dialog.Edit(), QStringLiteral("0008"));
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    });
    ASSERT_TRUE(Choose(Root(CategoryRoot::N32), TreeCommand::kNewVpManual));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The VP must be divisible by 4!")});
    // The typed 0008 becomes 0x020008 after the 0x020000 and 0x020004 already in the list.
    EXPECT_EQ(Labels(Root(CategoryRoot::N32)).filter(QStringLiteral("0x0200")),
              (QStringList{QStringLiteral("0x020000"), QStringLiteral("0x020004"), QStringLiteral("0x020008")}));
    ASSERT_EQ(Tree().Selected()->Label(), QStringLiteral("0x020008"));
    ASSERT_NE(app.project.addressTable.FindN32Address(QStringLiteral("0x020008")), nullptr);

    // The Delete key on the selected item.
    CViewTree* view = Pane().TreeView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_FALSE(Labels(Root(CategoryRoot::N32)).contains(QStringLiteral("0x020008")));
    EXPECT_EQ(app.project.addressTable.FindN32Address(QStringLiteral("0x020008")), nullptr);
    // The freed address goes back to the factory's N32 pool, so it can be handed out again.
    EXPECT_TRUE(app.project.addressTable.Factory().Pool(VpMemory::kN32).contains(0x020008u));

    // New VP(Auto), New Folder and Delete through their menus.
    ASSERT_TRUE(Choose(Root(CategoryRoot::String), TreeCommand::kNewVpAuto));
    EXPECT_EQ(Tree().Selected()->Label(), QStringLiteral("0x000180"));
    ASSERT_TRUE(Choose(Tree().Selected(), TreeCommand::kDeleteVp));
    EXPECT_FALSE(Labels(Root(CategoryRoot::String)).contains(QStringLiteral("0x000180")));
    ASSERT_TRUE(Choose(Root(CategoryRoot::N64), TreeCommand::kNewVpFolder));
    EXPECT_EQ(Root(CategoryRoot::N64)->Child(0)->Label(), QStringLiteral("Folder"));
    // The N64 root offers New VP Array only greyed, so Choose reports false.
    EXPECT_FALSE(Choose(Root(CategoryRoot::N64), TreeCommand::kNewVpArray)); // greyed
}

TEST_F(VpCommandsFrameTest, ArraysOfVpsAndPagesComeFromTheirDialog)
{
    QString proposed;
    AnswerDialog<CDlgNewVpArray>([&proposed](CDlgNewVpArray& dialog) {
        proposed = dialog.FirstAddressEdit()->text();
        Retype(dialog.SizeEdit(), QStringLiteral("3"));
        Retype(dialog.FirstAddressEdit(), QStringLiteral("0010")); // after the kept "08"
        QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(Choose(Root(CategoryRoot::N16), TreeCommand::kNewVpArray));
    // The proposal comes two after the last N16 VP, 0x080002, so it is 080004.
    EXPECT_EQ(proposed, QStringLiteral("080004"));
    // Three elements two apart starting at 0x080010 give 0x080010, 0x080012 and 0x080014, numbered
    // ARRAY00 to ARRAY02.
    EXPECT_EQ(Labels(Root(CategoryRoot::N16)),
              (QStringList{QStringLiteral("0x080000"), QStringLiteral("0x080002"), QStringLiteral("0x080010-ARRAY00"),
                           QStringLiteral("0x080012-ARRAY01"), QStringLiteral("0x080014-ARRAY02")}));

    AnswerDialog<CDlgNewVpArray>([&proposed](CDlgNewVpArray& dialog) {
        proposed = dialog.FirstAddressEdit()->text();
        Retype(dialog.SizeEdit(), QStringLiteral("2"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(Choose(Root(CategoryRoot::Pages), TreeCommand::kNewPageArray));
    // The page proposal is 0001, the one after the existing PG0000.
    EXPECT_EQ(proposed, QStringLiteral("0001"));
    EXPECT_EQ(Labels(Root(CategoryRoot::Pages)),
              (QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001-ARRAY00"), QStringLiteral("PG0002-ARRAY01")}));
    // Every new page is also opened as a document.
    EXPECT_EQ(app.Wiring()->Documents().OpenPageTitles(),
              (QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001-ARRAY00"), QStringLiteral("PG0002-ARRAY01")}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(VpCommandsFrameTest, BitmapAndGraphVpsAreMadeAndDeleted)
{
    AnswerDialog<CDlgAllocImage>([](CDlgAllocImage& dialog) {
        Retype(dialog.WidthEdit(), QStringLiteral("5"));
        Retype(dialog.HeightEdit(), QStringLiteral("5"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        Retype(dialog.WidthEdit(), QStringLiteral("10"));
        Retype(dialog.HeightEdit(), QStringLiteral("10"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(Choose(Root(CategoryRoot::Bitmap), TreeCommand::kNewBitmapVp));
    // One Ok with 5x5 gives two boxes, the height one first; the dialog stays open and the 10x10
    // retry is accepted.
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Height can not be less then 8"),
                                  QStringLiteral("Width can not be less then 8")}));
    EXPECT_EQ(Labels(Root(CategoryRoot::Bitmap)), QStringList{QStringLiteral("0x040000_(10x10)")});

    // Return accepts the graph dialog with the values it proposed, which gives array=20 in the
    // label.
    AnswerDialog<CDlgGraphAlloc>([](CDlgGraphAlloc& dialog) { QTest::keyClick(dialog.WidthEdit(), Qt::Key_Return); });
    ASSERT_TRUE(Choose(Root(CategoryRoot::Graph), TreeCommand::kNewGraphVp));
    EXPECT_EQ(Labels(Root(CategoryRoot::Graph)), QStringList{QStringLiteral("0x060000-(array=20)")});

    ASSERT_TRUE(Choose(Root(CategoryRoot::Bitmap)->Child(0), TreeCommand::kDeleteBitmapVp));
    ASSERT_TRUE(Choose(Root(CategoryRoot::Graph)->Child(0), TreeCommand::kDeleteGraphVp));
    EXPECT_EQ(Root(CategoryRoot::Bitmap)->ChildCount(), 0);
    EXPECT_EQ(Root(CategoryRoot::Graph)->ChildCount(), 0);
    EXPECT_TRUE(app.project.addressTable.BitmapAddresses().empty());
    // Deleting a node also removes its address from the project's table.
    EXPECT_TRUE(app.project.addressTable.GraphAddresses().empty());
}

TEST_F(VpCommandsFrameTest, TheExportSavesTheOpenPagesFirst)
{
    AnswerDialog<CDlgNewVpArray>([](CDlgNewVpArray& dialog) {
        // The name main with size 1 gives the single page PG0001-main00.
        Retype(dialog.NameEdit(), QStringLiteral("main"));
        Retype(dialog.SizeEdit(), QStringLiteral("1"));
        QTest::keyClick(dialog.NameEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(Choose(Root(CategoryRoot::Pages), TreeCommand::kNewPageArray));
    // As the CSV below shows, kind 101 is exported as String Variable, 103 as Number Variable, and
    // 118 with an empty element name.
    ASSERT_NO_FATAL_FAILURE(PlaceElement(QStringLiteral("PG0000"), 101, 0, QStringLiteral("0x000080")));
    ASSERT_NO_FATAL_FAILURE(PlaceElement(QStringLiteral("PG0001-main00"), 103, 0, QStringLiteral("0x020000")));
    ASSERT_NO_FATAL_FAILURE(PlaceElement(QStringLiteral("PG0001-main00"), 103, 1, QStringLiteral("0x020000")));
    ASSERT_NO_FATAL_FAILURE(PlaceElement(QStringLiteral("PG0001-main00"), 118, 0, QStringLiteral("0x020004")));
    // In the Modbus display the file is the same.
    app.MainFrame()->Action(Command::kAddressDisplay)->trigger();
    // The display switches to Modbus, yet the expected CSV still uses the same hex addresses.
    ASSERT_EQ(app.project.iniFlags.addressDisplayMode, VpMemory::kModbusDisplay);

    fileDialogs.path = folders.root + QStringLiteral("uses.csv");
    ASSERT_TRUE(Choose(Tree().FirstRoot()->FirstChildOfKind(NodeKind::kVariablesRoot), TreeCommand::kExportVpCsv));
    EXPECT_EQ(fileDialogs.asked, 1);
    // modified back at 0 shows that the open pages were saved before the file was written.
    EXPECT_EQ(app.project.modified, 0); // saved
    QFile file(fileDialogs.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // There is one row per element that uses a VP, each ending with a comma and CRLF; the two
    // elements sharing 0x020000 give two rows.
    EXPECT_EQ(file.readAll(), QByteArray("VP Type,VP Address,Page Name,Element Name,Element ID,\r\n"
                                         "STR,0x000080,PG0000,String Variable,0,\r\n"
                                         "N32,0x020000,PG0001-main00,Number Variable,0,\r\n"
                                         "N32,0x020000,PG0001-main00,Number Variable,1,\r\n"
                                         "N32,0x020004,PG0001-main00,,0,\r\n"));
}

} // namespace
