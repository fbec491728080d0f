// The "Properties" pane window: the grid shown follows the pane's messages, an open edit goes
// into the element it was opened for, message boxes wait for the edit, and the grids follow
// the application font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "project/UserNotifier.h"
#include "properties/ElementHost.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/PropertiesWnd.h"

namespace {

// Notifier that records each message instead of showing a box, so a test can see how many came and
// when.
class RecordingBoxes : public IUserNotifier {
public:
    QStringList shown;
    void ShowMessage(const QString& text) override { shown << text; }
};

// Fixture: a project with an 800x480 screen, one page with two touch keys a and b, and a
// PropertiesWnd beside a line edit that takes the focus away; the language is set to English in
// SetUp and restored in TearDown.
class PropertiesWndTest : public ::testing::Test {
protected:
    // Initialised before SetUp changes the language, so TearDown puts back the language that was
    // active before the test.
    int previousLanguage = CMultilingual::CurrentLanguage();
    CProjectManager project;
    ElementLimits limits;
    CWorkArea page;
    DataOnlyElementHost host;
    QWidget window;
    PropertiesWnd* pane = nullptr;
    QLineEdit* canvas = nullptr; // stands for whatever takes the focus away
    CPageElement* a = nullptr;
    CPageElement* b = nullptr;

    void SetUp() override
    {
        // Window titles and strings are checked against their English text.
        CMultilingual::FillAll(kLanguageEnglish);
        project.screenWidth = 800;
        project.screenHeight = 480;
        // The same limits object is handed to the project here and to the pane below.
        project.SetElementLimits(&limits);
        host.pages.push_back(&page);
        a = AddKey(0, {10, 10, 60, 30});
        // a's left edge is 10 and b's is 300; the edit tests check these numbers.
        b = AddKey(1, {300, 10, 350, 30});

        auto* layout = new QVBoxLayout(&window);
        pane = new PropertiesWnd(limits, &window);
        canvas = new QLineEdit(&window);
        layout->addWidget(pane);
        layout->addWidget(canvas);
        pane->pane().SetProject(&project);
        pane->pane().SetElementHost(&host);
        window.resize(300, 500);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { CMultilingual::FillAll(previousLanguage); }

    CPageElement* AddKey(int id, PixelRect rect)
    {
        auto key = std::make_unique<CPageElement>();
        key->kind = ElementKind::kTouchKey;
        key->id = id;
        key->pageRect = rect;
        key->screenRect = rect;
        return page.elements.Append(std::move(key));
    }

    void Show(int code, CObject* object)
    {
        // The object pointer travels as an integer in the message; code picks the grid.
        SendWindowMessage(pane, WindowMessage::kShowProperties, code, reinterpret_cast<qintptr>(object));
    }

    // Row of grid 2 the tests treat as the left edge: typing 42 there sets a->pageRect.left.
    PropItem* XRow() { return pane->pane().grid(2)->group(0)->sub(2); }
    QWidget* ClickValue(PropGridView* view, PropItem* item)
    {
        const QRect rect = view->visualRect(view->gridModel()->indexOf(item, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        return view->openEditor();
    }
};

TEST_F(PropertiesWndTest, ShowMessagesSwitchTheGridShown)
{
    EXPECT_EQ(pane->windowTitle(), "Properties");
    EXPECT_EQ(pane->shownView(), pane->view(0));
    Show(ElementKind::kTouchKey, a);
    EXPECT_EQ(pane->shownView(), pane->view(2));
    EXPECT_TRUE(pane->view(2)->isVisible());
    EXPECT_FALSE(pane->view(0)->isVisible());
    Show(ElementKind::kPage, &page);
    EXPECT_EQ(pane->shownView(), pane->view(1));
    Show(113, a); // no grid for a title sent under its own kind
    EXPECT_EQ(pane->shownView(), nullptr);
    // Code 0 with no object returns to grid 0.
    Show(0, nullptr);
    EXPECT_EQ(pane->shownView(), pane->view(0));
}

TEST_F(PropertiesWndTest, AnOpenEditGoesIntoTheElementItWasOpenedFor)
{
    Show(ElementKind::kTouchKey, a);
    QWidget* editor = ClickValue(pane->view(2), XRow());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("42"));
    // The canvas selects B without taking the focus.
    Show(ElementKind::kTouchKey, b);
    EXPECT_EQ(a->pageRect.left, 42);
    EXPECT_EQ(b->pageRect.left, 300);
    EXPECT_EQ(XRow()->integer(), 300);
    EXPECT_EQ(pane->view(2)->openEditor(), nullptr);
    // The one commit into a sets modified to 1.
    EXPECT_EQ(project.modified, 1);
}

TEST_F(PropertiesWndTest, AnEditorOpenOnARemovedElementWritesNowhere)
{
    Show(ElementKind::kTouchKey, a);
    QWidget* editor = ClickValue(pane->view(2), XRow());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("9"));
    // Removing the element closes its editor without writing: a keeps left 10 and the pane falls
    // back to grid 0.
    pane->ObjectRemoved(a);
    EXPECT_EQ(pane->shownView(), pane->view(0));
    EXPECT_EQ(a->pageRect.left, 10);
}

TEST_F(PropertiesWndTest, MessageBoxesOfAFocusOutCommitOpenAfterTheHandler)
{
    RecordingBoxes boxes;
    pane->pane().SetMessageBoxes(&boxes);
    int boxesDuringHandler = -1;
    bool editorOpenDuringHandler = true;
    // The handler notes whether the editor is still open and how many boxes were shown when it
    // runs.
    pane->pane().SetSheetHandlers(2, nullptr, [&](PropItem&, CObject&) {
        editorOpenDuringHandler = pane->view(2)->openEditor() != nullptr;
        pane->pane().RequestMessageBox(QStringLiteral("Title Value is too long"));
        boxesDuringHandler = int(boxes.shown.size());
    });
    Show(ElementKind::kTouchKey, a);
    QWidget* editor = ClickValue(pane->view(2), XRow());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("77"));
    canvas->setFocus();
    // The handler ran during the focus-out with the editor already closed and no box shown yet, so
    // the requested box waits.
    EXPECT_EQ(boxesDuringHandler, 0);
    EXPECT_FALSE(editorOpenDuringHandler);
    // The waiting box is shown once the event loop runs.
    QApplication::processEvents();
    EXPECT_EQ(boxes.shown, QStringList({"Title Value is too long"}));
}

TEST_F(PropertiesWndTest, GridsFollowTheApplicationFont)
{
    const QFont previous = QApplication::font();
    QFont bigger = previous;
    bigger.setPointSize(previous.pointSize() + 7);
    // The font is set back at the end, so later tests see the old one.
    QApplication::setFont(bigger);
    QApplication::processEvents();
    // Grid 5 is checked; it picks up the new point size once events are processed.
    EXPECT_EQ(pane->view(5)->font().pointSize(), bigger.pointSize());
    QApplication::setFont(previous);
    QApplication::processEvents();
    EXPECT_EQ(pane->view(5)->font().pointSize(), previous.pointSize());
}

} // namespace
