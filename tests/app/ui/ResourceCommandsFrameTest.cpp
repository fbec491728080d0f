// The picture, Set ID and animation commands of the resource tree on the real editor: the menus,
// the file choices answered, the dialogs driven with the mouse and keys, the preview window and
// the open pages.
#include "RealEditorFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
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
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/ui/AniProperty.h"
#include "resources/ui/DlgInputNumber.h"
#include "resources/ui/DlgTips.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ImageView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"

using namespace TreeCommand;

namespace {

// The file choices, answered by the test.
class AnsweredFileDialogs : public ITreeFileDialogs {
public:
    // Each Choose method returns the field as the test has set it when the command runs.
    QStringList pictures;
    QString picture;
    QStringList frames;
    QStringList ChoosePictures() override { return pictures; }
    QString ChoosePicture() override { return picture; }
    QStringList ChooseFrames() override { return frames; }
};

// Every test starts with the project "Demo" open, the file choices answered from `files` and popup
// menus answered from `chosen`.
class ResourceCommandsFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        QDir().mkpath(Sources());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        pane = &app.Wiring()->ResourceView();
        pane->SetFileDialogs(&files);
        // The presenter returns the command in `chosen` instead of showing the menu, so the item's
        // popup runs that command.
        pane->SetMenuPresenter([this](QMenu&, const QPoint&) { return chosen; });
    }

    void TearDown() override
    {
        // Clears the modified mark the commands leave set before the editor is torn down.
        app.project.modified = 0;
        RealEditorTest::TearDown();
    }

    // The folder the test pictures are imported from; SetUp creates it.
    QString Sources() const { return folders.root + QStringLiteral("sources/"); }
    CResourceTree& Tree() const { return pane->Tree(); }
    CTreeNode* Root(CategoryRoot root) const { return Tree().RootHandle(root); }

    // Writes a solid-colour picture; QImage::save picks the file format from the name's suffix,
    // and a failed save is reported without ending the test.
    QString Picture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Sources() + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QPoint CentreOf(const CTreeNode* node) const
    {
        // The row's centre in viewport coordinates, as the mouse events need.
        return pane->TreeView()->visualRect(pane->Model()->IndexOf(node)).center();
    }

    // Chooses the command from the item's popup menu.
    void RunMenu(CTreeNode* node, int command)
    {
        // A child of a collapsed item has no row on screen, so its parent is expanded first.
        if (node->Parent())
            Tree().SetExpanded(node->Parent(), true);
        // Scrolling keeps the row's centre inside the viewport.
        pane->TreeView()->scrollTo(pane->Model()->IndexOf(node));
        // Set before the menu event, since the presenter reads it while the popup is handled.
        chosen = command;
        const QPoint at = CentreOf(node);
        QWidget* viewport = pane->TreeView()->viewport();
        // The right click makes the item current, as a user's click would.
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // QTest's mouse click produces no context-menu event, so one is sent at the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // Reset, so a later menu that nobody expects chooses nothing.
        chosen = 0;
    }

    // A click on a check box's indicator.
    static void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Runs `answer` on the modal window of type T as soon as it is shown.
    template <typename T>
    static void WhenShown(std::function<void(T*)> answer)
    {
        // A modal dialog's exec blocks the caller, but this timer keeps firing inside the dialog's
        // event loop, every 10 ms, until a window of type T is active.
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // Stopped and scheduled for deletion before `answer` runs, because `answer` can
                // open further modal loops in which this timer must not fire again.
                poll->stop();
                poll->deleteLater();
                answer(window);
            }
        });
        poll->start();
    }

    CFileView* pane = nullptr;
    AnsweredFileDialogs files;
    // 0 while no menu is expected.
    int chosen = 0;
};

} // namespace

TEST_F(ResourceCommandsFrameTest, AnImportedIconIsPreviewedByADoubleClickAtItsOwnSize)
{
    // One 100 x 50 blue picture is imported as an icon.
    files.pictures = {Picture(QStringLiteral("arrow.png"), QSize(100, 50), Qt::blue)};
    RunMenu(Root(CategoryRoot::Icons), kImportIcon);
    const CTreeNode* icon = Root(CategoryRoot::Icons)->Child(0);
    // The icon's label is DI0000 followed by the file's base name.
    ASSERT_EQ(icon->Label(), QStringLiteral("DI0000-arrow"));

    CImageView* view = app.MainFrame()->ImageView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    const QPoint at = CentreOf(icon);
    // The first click selects the row, and the double click on it opens the preview.
    QTest::mouseClick(pane->TreeView()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(pane->TreeView()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Preview:DI0000-arrow"));
    // For a 100 x 50 picture the preview window is 120 x 85.
    EXPECT_EQ(view->size(), QSize(120, 85));
    const QImage shown = view->grab().toImage();
    // (50, 25) lies inside the picture; (110, 75) lies outside it, so the picture is drawn
    // unscaled at the top-left corner.
    EXPECT_EQ(shown.pixelColor(50, 25), QColor(Qt::blue));
    EXPECT_NE(shown.pixelColor(110, 75), QColor(Qt::blue)); // unscaled, at the top-left corner

    // Closing only hides it; the next preview shows it where it was.
    view->move(view->pos() + QPoint(30, 20));
    // The moved position, which the next preview must keep.
    const QPoint place = view->pos();
    view->close();
    EXPECT_FALSE(view->isVisible());
    // The preview command shows the hidden window again at the same place.
    RunMenu(Root(CategoryRoot::Icons)->Child(0), kPreviewIcon);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->pos(), place);
}

TEST_F(ResourceCommandsFrameTest, ABackgroundTakesANewIdThroughChangeIdAndNewId)
{
    files.pictures = {Picture(QStringLiteral("sky.png"), QSize(800, 480), Qt::green)};
    RunMenu(Root(CategoryRoot::BackgroundImages), kImportBackground);
    ASSERT_EQ(Root(CategoryRoot::BackgroundImages)->Child(0)->Label(), QStringLiteral("DP0000-sky"));

    // "Change ID": the box is cleared and Continue pressed with the keyboard; "New ID" first
    // refuses the current id and stays open, then takes 7.
    QString refusal;
    // The Change ID tips come first with the check box ticked; unticking it turns the warning off,
    // as idChangeWarning 0 shows afterwards.
    WhenShown<CDlgTips>([&](CDlgTips* tips) {
        EXPECT_EQ(tips->windowTitle(), QStringLiteral("Change ID"));
        EXPECT_TRUE(tips->CheckBox()->isChecked());
        ClickBox(tips->CheckBox());
        // Registered inside the tips answer, so it only starts polling once the tips are up; the
        // input box starts with the current id 0.
        WhenShown<CDlgInputNumber>([&](CDlgInputNumber* input) {
            EXPECT_EQ(input->Edit()->text(), QStringLiteral("0"));
            input->SetMessageShower([&](const QString& text) { refusal = text; });
            QTest::keyClick(input->Edit(), Qt::Key_Return);
            // Id 0 already exists, so Return shows the refusal and leaves the box open.
            EXPECT_EQ(refusal, QStringLiteral("Error :ID 0 has been existed"));
            EXPECT_TRUE(input->isVisible());
            input->Edit()->selectAll();
            // Only the digit of "x7y" is taken.
            QTest::keyClicks(input->Edit(), QStringLiteral("x7y"));
            EXPECT_EQ(input->Edit()->text(), QStringLiteral("7"));
            QTest::keyClick(input->Edit(), Qt::Key_Return);
        });
        // Return on the tips continues, which opens the number box answered above.
        QTest::keyClick(tips, Qt::Key_Return);
    });
    // RunMenu returns only after every dialog in the chain has closed.
    RunMenu(Root(CategoryRoot::BackgroundImages)->Child(0), kSetBackgroundId);
    EXPECT_EQ(Root(CategoryRoot::BackgroundImages)->Child(0)->Label(), QStringLiteral("DP0007-sky"));
    EXPECT_EQ(app.idChangeWarning, 0);
    // The picture file is renamed to the new id in the backgrounds folder.
    EXPECT_TRUE(QFileInfo::exists(app.project.GetBackgroundsPath() + QStringLiteral("DP0007-sky.bmp")));

    // The warning stays off: "New ID" comes at once, and Escape cancels it.
    WhenShown<CDlgInputNumber>([](CDlgInputNumber* input) { QTest::keyClick(input->Edit(), Qt::Key_Escape); });
    RunMenu(Root(CategoryRoot::BackgroundImages)->Child(0), kSetBackgroundId);
    EXPECT_EQ(Root(CategoryRoot::BackgroundImages)->Child(0)->Label(), QStringLiteral("DP0007-sky"));
}

TEST_F(ResourceCommandsFrameTest, AnAnimationIsCreatedAndItsFramesEditedInTheDialog)
{
    RunMenu(Root(CategoryRoot::Animations), kCreateAnimation);
    CTreeNode* item = Root(CategoryRoot::Animations)->Child(0);
    // The first animation is named ANI000 and becomes the selected item.
    ASSERT_EQ(item->Label(), QStringLiteral("ANI000"));
    EXPECT_EQ(Tree().Selected(), item);

    // The frames are chosen in the order f3, f1, f2; the list shows them sorted, with f1 first and
    // a .bmp name.
    files.frames = {Picture(QStringLiteral("f3.png"), QSize(40, 30), Qt::red),
                    Picture(QStringLiteral("f1.png"), QSize(40, 30), Qt::green),
                    Picture(QStringLiteral("f2.png"), QSize(40, 30), Qt::blue)};
    bool played = false;
    WhenShown<CAniProperty>([&](CAniProperty* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Animation Property"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ImportImages")), Qt::LeftButton);
        QListWidget* list = dialog->List();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("f1.bmp"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("W"))->text(), QStringLiteral("40"));
        // Selecting a row fills the preview.
        list->setCurrentRow(2);
        EXPECT_FALSE(dialog->PreviewControl()->pixmap().isNull());
        // Up moves f3 from row 2 to row 1, and the selection follows it.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Up")), Qt::LeftButton);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("f3.bmp"));
        EXPECT_EQ(list->currentRow(), 1);

        auto* autoPlay = dialog->findChild<QCheckBox*>(QStringLiteral("AutoPlay"));
        // Auto play starts the play timer and disables importing.
        ClickBox(autoPlay);
        EXPECT_TRUE(dialog->PlayTimer().isActive());
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("ImportImages"))->isEnabled());
        QTest::keyClick(list, Qt::Key_Delete); // ignored while playing
        EXPECT_EQ(list->count(), 3);
        // Waits up to 2 s for one pass of the frames; the result is checked after the dialog has
        // closed.
        played = QTest::qWaitFor([&] { return dialog->Frames().PlayCounter() >= 1; }, 2000);
        ClickBox(autoPlay);
        EXPECT_FALSE(dialog->PlayTimer().isActive());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
    });
    // Cleared so the last check shows that Ok marked the project modified.
    app.project.modified = 0;
    RunMenu(item, kAnimationProperty);
    EXPECT_TRUE(played);
    const CAniPackage* package = app.project.animationTable.FindPackage(QStringLiteral("ANI000"));
    ASSERT_NE(package, nullptr);
    // The stored order is the one left by the Up click.
    EXPECT_EQ(package->frames, (QStringList{"f1.bmp", "f3.bmp", "f2.bmp"}));
    EXPECT_EQ(QSize(package->width, package->height), QSize(40, 30));
    EXPECT_EQ(app.project.modified, 1);
}

TEST_F(ResourceCommandsFrameTest, AnAnimationIsCopiedAndPastedThroughTheDesktopClipboard)
{
    // Without a clipboard port the pane uses the desktop clipboard, which is emptied so the paste
    // can only take what the copy put there.
    pane->SetClipboardPort(nullptr);
    QApplication::clipboard()->clear();
    RunMenu(Root(CategoryRoot::Animations), kCreateAnimation);
    CAniPackage* package = app.project.animationTable.FindPackage(QStringLiteral("ANI000"));
    ASSERT_NE(package, nullptr);
    // One frame is added and stored through the frames object directly, without the dialog.
    CAnimationFrames frames(*package, app.project.GetResourceContext());
    frames.Import({Picture(QStringLiteral("w1.png"), QSize(20, 10), Qt::red)});
    ASSERT_TRUE(frames.Accept());

    RunMenu(Root(CategoryRoot::Animations)->Child(0), kCopyAnimation);
    // Pasting on the category adds ANI001, with the same frame and the same size as the copy.
    RunMenu(Root(CategoryRoot::Animations), kPasteAnimation);
    ASSERT_EQ(Root(CategoryRoot::Animations)->ChildCount(), 2);
    EXPECT_EQ(Root(CategoryRoot::Animations)->Child(1)->Label(), QStringLiteral("ANI001"));
    const CAniPackage* pasted = app.project.animationTable.FindPackage(QStringLiteral("ANI001"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->frames, QStringList{"w1.bmp"});
    EXPECT_EQ(QSize(pasted->width, pasted->height), QSize(20, 10));
}

TEST_F(ResourceCommandsFrameTest, DeletingTheBackgroundOfAnOpenPageShowsItsColourAgain)
{
    files.pictures = {Picture(QStringLiteral("sky.png"), QSize(800, 480), Qt::red)};
    RunMenu(Root(CategoryRoot::BackgroundImages), kImportBackground);
    // The new project opens with one page.
    ASSERT_EQ(app.Wiring()->Documents().Frames().size(), 1); // the new project's first page
    PageFrame* frame = app.Wiring()->Documents().Frames().first();
    PageCanvas* canvas = frame->View()->Canvas();
    CWorkArea& page = canvas->Page();
    // The imported background is set on that page, and the canvas is redrawn so its image shows
    // red.
    page.SetBackgroundImage(QStringLiteral("DP0000-sky"), app.project);
    canvas->Invalidate();
    ASSERT_EQ(canvas->PageImage().pixelColor(10, 10), QColor(Qt::red));

    // Deleting the picture sets the page back to "None" and no picture, and the canvas shows the
    // page's own colour, white here.
    RunMenu(Root(CategoryRoot::BackgroundImages)->Child(0), kDeleteBackground);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(canvas->PageImage().pixelColor(10, 10), QColor(Qt::white));
}
