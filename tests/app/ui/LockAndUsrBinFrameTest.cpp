// The USB access lock and the user bin files on the real editor, from the resource tree's menus
// and keys, on a project made by New Project.
#include "RealEditorFixture.h"
#include "TypeText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/DlgSetPwd.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/MainFrame.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"
#include "support/Files.h"

namespace {

using namespace TreeCommand;

// Stands in for the file picker: ChooseUsrBinFiles returns whatever paths the test put into paths,
// without showing any dialog.
class FixedFileChoice : public ITreeFileDialogs {
public:
    QStringList paths;
    QStringList ChooseUsrBinFiles() override { return paths; }
};

class LockAndUsrBinFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        pane = &app.Wiring()->ResourceView();
        // The presenter replaces showing the context menu. It records every offered item's text
        // and returns the command in chosen only if an item carries it as data, otherwise 0.
        // Asking for a command the menu lacks therefore runs nothing.
        pane->SetMenuPresenter([this](QMenu& menu, const QPoint&) {
            offered.clear();
            int command = 0;
            for (const QAction* action : menu.actions()) {
                offered << action->text();
                if (action->data().toInt() == chosen)
                    command = chosen;
            }
            return command;
        });
    }

    CResourceTree& Tree() { return pane->Tree(); }
    CViewTree* View() { return pane->TreeView(); }

    // A right click on the node, choosing the command from its menu.
    void RightClickMenuOn(CTreeNode* node, int command)
    {
        chosen = command;
        // Scrolling first makes the node's row visible, so visualRect gives a real point inside
        // the viewport for the event.
        View()->scrollTo(pane->Model()->IndexOf(node));
        const QPoint at = View()->visualRect(pane->Model()->IndexOf(node)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at));
        // sendEvent delivers synchronously, so the presenter and the chosen command, including any
        // modal dialog it opens, have run before this returns. chosen is then reset so a later
        // menu chooses nothing.
        QApplication::sendEvent(View()->viewport(), &event);
        chosen = 0;
    }

    // Runs the steps on the password dialog that the next command opens; the dialog's message
    // boxes go into messages.
    void OnPasswordDialog(std::function<void(CDlgSetPwd&)> steps)
    {
        // The zero-delay timer fires inside the event loop of the modal dialog that the next
        // command opens. The steps therefore run while that command is still blocked waiting for
        // the dialog.
        QTimer::singleShot(0, [this, steps] {
            auto* dialog = qobject_cast<CDlgSetPwd*>(QApplication::activeModalWidget());
            // A failed ASSERT here only returns from the lambda, leaving the dialog unhandled.
            ASSERT_NE(dialog, nullptr);
            dialogsSeen++;
            // Routing message boxes into messages keeps them from opening further modal windows
            // that would block the steps.
            dialog->SetMessageBox([this](const QString& text) { messages << text; });
            steps(*dialog);
            // Rejecting a dialog that the steps left open ends its event loop, so the blocked
            // command returns.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    CFileView* pane = nullptr;
    int chosen = 0;
    QStringList offered;
    QStringList messages;
    int dialogsSeen = 0;
};

TEST_F(LockAndUsrBinFrameTest, APasswordIsTypedTwiceAndRemovedAgain)
{
    CTreeNode* lock = Tree().RootHandle(CategoryRoot::UsbLock);
    ASSERT_NE(lock, nullptr);
    app.project.modified = 0;

    OnPasswordDialog([this](CDlgSetPwd& dialog) {
        QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("abcd"));
        QTest::keyClicks(dialog.ConfirmEdit(), QStringLiteral("abce"));
        // The mismatch is reported and the confirmation emptied while typing, before any OK click.
        EXPECT_EQ(messages, QStringList{"Error: Please input again"});
        EXPECT_TRUE(dialog.ConfirmEdit()->text().isEmpty());
        // Ticking the display check shows the password as plain text, which is why displayText can
        // be compared.
        QTest::mouseClick(dialog.DisplayCheck(), Qt::LeftButton);
        EXPECT_EQ(dialog.PasswordEdit()->displayText(), QStringLiteral("abcd"));
        QTest::keyClicks(dialog.ConfirmEdit(), QStringLiteral("abcd"));
        EXPECT_EQ(dialog.ConfirmEdit()->displayText(), QStringLiteral("abcd"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    RightClickMenuOn(lock, kSetPassword);
    EXPECT_EQ(offered, QStringList{"Set Password"});
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(app.project.password, QStringLiteral("abcd"));
    // Setting a password changes the lock node's image from 21 to 22 and marks the project
    // modified. Deleting it restores 21 and also marks the project modified.
    EXPECT_EQ(lock->Image(), 22);
    EXPECT_EQ(app.project.modified, 1);

    app.project.modified = 0;
    RightClickMenuOn(lock, kDeletePassword);
    EXPECT_EQ(offered, QStringList{"Delete Password"});
    EXPECT_TRUE(app.project.password.isEmpty());
    EXPECT_EQ(lock->Image(), 21);
    EXPECT_EQ(app.project.modified, 1);

    // A character without code page 936 bytes is refused, and Cancel then keeps everything.
    app.project.modified = 0;
    messages.clear();
    OnPasswordDialog([](CDlgSetPwd& dialog) {
        // QChar 0x0E01 has no code page 936 bytes, so OK keeps the dialog open and shows the
        // message. Cancel then leaves the password, the image and the modified flag as they were.
        const QString thai = QStringLiteral("ab") + QChar(0x0E01);
        TypeText(dialog.PasswordEdit(), thai);
        TypeText(dialog.ConfirmEdit(), thai);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    RightClickMenuOn(lock, kSetPassword);
    EXPECT_EQ(dialogsSeen, 2);
    EXPECT_EQ(messages, QStringList{"The password can only use characters of code page 936 (GBK)!"});
    EXPECT_TRUE(app.project.password.isEmpty());
    EXPECT_EQ(lock->Image(), 21);
    EXPECT_EQ(app.project.modified, 0);
}

TEST_F(LockAndUsrBinFrameTest, UserBinFilesAreAddedDeletedAndSaved)
{
    FixedFileChoice choice;
    // Sources of 1000 and 500 bytes give offsets that can be checked: a.bin starts at 0 and b.bin
    // at 1000, which is 0x3E8 in its label.
    const QString sources = folders.root + QStringLiteral("sources/");
    QDir().mkpath(sources);
    WriteFile(sources + "a.bin", QByteArray(1000, 'a'));
    WriteFile(sources + "b.bin", QByteArray(500, 'b'));
    choice.paths = {sources + "a.bin", sources + "b.bin"};
    pane->SetFileDialogs(&choice);

    CTreeNode* root = Tree().FirstRoot()->FirstChildOfKind(NodeKind::kUsrBinRoot);
    ASSERT_NE(root, nullptr);
    RightClickMenuOn(root, kAddUsrBinFile);
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0)->Label(), QStringLiteral("0x000000_a.bin"));
    EXPECT_EQ(root->Child(1)->Label(), QStringLiteral("0x0003E8_b.bin"));
    // Adding files also expands the root, so the new children are visible.
    EXPECT_TRUE(View()->isExpanded(pane->Model()->IndexOf(root)));

    // The Delete key on the first file moves the second up.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      View()->visualRect(pane->Model()->IndexOf(root->Child(0))).center());
    ASSERT_EQ(Tree().Selected(), root->Child(0));
    // The view gets focus before the Delete key is sent.
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Delete);
    ASSERT_EQ(root->ChildCount(), 1);
    // After a.bin is deleted, b.bin's offset is recomputed from 1000 to 0.
    EXPECT_EQ(root->Child(0)->Label(), QStringLiteral("0x000000_b.bin"));

    // Save writes the list file. It has an 8-byte header with the entry count 1 as a 16-bit value
    // at 0 and 500, the size of b.bin, at 4. One 260-byte entry follows, with its offset 0 at 8
    // and its UTF-16 name at 12.
    frame->Action(Command::kSave)->trigger();
    const QByteArray list = ReadFile(folders.root + QStringLiteral("projects/Demo/Resource/USRBIN/Usrbin.qlb"));
    ASSERT_EQ(list.size(), 8 + 260);
    EXPECT_EQ(qFromLittleEndian<quint16>(list.constData()), 1u);
    EXPECT_EQ(qFromLittleEndian<quint32>(list.constData() + 4), 500u);
    EXPECT_EQ(qFromLittleEndian<quint32>(list.constData() + 8), 0u);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.constData() + 12), 5), QStringLiteral("b.bin"));
    EXPECT_EQ(ReadFile(folders.root + QStringLiteral("projects/Demo/Resource/USRBIN/b.bin")), QByteArray(500, 'b'));
    // Only the remaining file is copied into the project's USRBIN folder; the deleted a.bin is
    // absent.
    EXPECT_FALSE(QFileInfo::exists(folders.root + QStringLiteral("projects/Demo/Resource/USRBIN/a.bin")));
    // The pane keeps the pointer it was given, so it is cleared before the local choice is
    // destroyed.
    pane->SetFileDialogs(nullptr);
}

} // namespace
