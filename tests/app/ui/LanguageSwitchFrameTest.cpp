// The Language menu on the real main window: a new project with its first page open, a Touch Key,
// a selected Tachometer, a Draw Pad and a kind the filter hides; everything on the screen follows
// the language, and nothing does while a build runs.
#include "RealEditorFixture.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>

#include "GridDriver.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/OutputWnd.h"
#include "common/OutputLog.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "properties/PaneGrids.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"

namespace {

using namespace PropKey;

class LanguageSwitchFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE is needed because a fatal assertion inside a helper only returns
        // from that helper. Without it, SetUp would go on against a window or project that was
        // never made.
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        ASSERT_EQ(app.Wiring()->Documents().Frames().size(), 1);
        // The page name prefix shows that New Project opened the first page, which is the frame
        // every helper below reads through Frames().first().
        ASSERT_TRUE(Page().pageName.startsWith(QStringLiteral("PG0000")));

        // Setting the id to 3 through the grid fixes the label. The test later expects it to read
        // "Touch Key 3" in English and "触摸键 3" in Chinese.
        key = Draw(Command::kToolTouchKey, QPoint(20, 20));
        Grid().Type(kId, QStringLiteral("3"));
        ASSERT_EQ(key->id, 3);

        // The static string is drawn and then hidden through the kind filter and the Hide command.
        // The test can then check that a switch neither shows it again nor drops the project's
        // stored filter kind.
        hidden = Draw(Command::kToolStaticString, QPoint(20, 300));
        Filter()->setCurrentIndex(Filter()->findData(ElementKind::kStaticString));
        frame->Action(Command::kHideElements)->trigger();
        ASSERT_FALSE(hidden->shown);

        pad = PutDrawPad();
        // The Tachometer is drawn last, so it is the selected object whose grid is showing.
        // Choosing Angle Open Mode gives it a list value that is not the first option, and the
        // test reads its translation.
        dial = Draw(Command::kToolTachometer, QPoint(400, 20));
        Grid().Choose(kRotationMode, QStringLiteral("Angle Open Mode"));
        ASSERT_EQ(Pane().pane().CurrentObject(), dial);

        // The output pane is emptied and then given exactly one line, and status pane 0 gets a
        // text. The switch's clearing of both then shows as a count of 0 and an empty text.
        frame->OutputPane()->Clear();
        WriteOutputLine(QStringLiteral("SUCCESS:one"));
        frame->StatusPane(0)->setText(QStringLiteral("Compile Done"));
    }

    void TearDown() override
    {
        // Both flags are reset before the base TearDown closes the window. A running build makes
        // the window refuse to close, and a modified project makes it ask.
        app.project.buildRunning = 0;
        app.project.modified = 0; // the window closes without asking
        RealEditorTest::TearDown();
    }

    // Each helper looks the objects up again on every call instead of keeping pointers. They
    // therefore follow whatever the frame holds after a switch has rebuilt labels and grids.
    PageCanvas* Canvas() const { return app.Wiring()->Documents().Frames().first()->View()->Canvas(); }
    CWorkArea& Page() const { return app.Wiring()->Documents().Frames().first()->Document().Page(); }
    PropertiesWnd& Pane() const { return app.Wiring()->PropertiesView(); }
    GridDriver Grid() const { return GridDriver(Pane()); }
    QComboBox* Filter() const { return frame->KindFilterBox(); }
    PropGrid& ShownGrid() const { return *Grid().view()->grid(); }

    // Returns the last element in the page's list. This relies on a completed drag appending
    // exactly one new element to its end.
    CPageElement* Draw(int tool, QPoint at)
    {
        frame->Action(tool)->trigger();
        DragOnCanvas(Canvas(), at);
        return Page().elements.Elements().back().get();
    }

    // No tool makes a Draw Pad: it is put on the page.
    CPageElement* PutDrawPad()
    {
        auto made = std::make_unique<CPageElement>();
        made->kind = ElementKind::kDrawPad;
        // The id comes from the page's allocator for the kind, so it does not clash with ids the
        // page hands out itself.
        made->id = int(Page().elements.AllocatorOfKind(ElementKind::kDrawPad)->NextId());
        made->pageRect = {400, 300, 600, 400};
        made->SetKindDefaults();
        CPageElement* placed = Page().elements.Append(std::move(made));
        // The element is appended to the page's list first and then given its window on the
        // canvas. The pointer used is the one Append returned, not the moved-from local.
        Canvas()->CreateElementWindow(*placed);
        return placed;
    }

    void Click(const CPageElement& element)
    {
        // Clicks at the centre of the element's page rectangle; for example, the Draw Pad at {400,
        // 300, 600, 400} is clicked at (500, 350). Events are then processed so the properties
        // pane has switched grids before the caller reads it.
        const PixelRect& r = element.pageRect;
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        QCoreApplication::processEvents();
    }

    void Pick(int command)
    {
        // Triggering the action runs the command. processEvents lets any posted follow-up work
        // reach the window before the test checks.
        frame->Action(command)->trigger();
        QCoreApplication::processEvents();
    }

    QString PagesRootLabel() const
    {
        // Returns an empty string when the tree has no pages root, so a missing root fails the
        // comparison instead of dereferencing null.
        const CTreeNode* pages = app.Wiring()->ResourceView().Tree().RootHandle(CategoryRoot::Pages);
        return pages ? pages->Label() : QString();
    }

    // These point into the page's element list, which owns the elements.
    CPageElement* key = nullptr;
    CPageElement* hidden = nullptr;
    CPageElement* pad = nullptr;
    CPageElement* dial = nullptr;
};

TEST_F(LanguageSwitchFrameTest, EverythingShownFollowsTheLanguageAndBack)
{
    EXPECT_EQ(key->label, "Touch Key 3");
    Pick(Command::kLanguageChinese);

    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "文件(&F)");
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), "工程资源");
    EXPECT_EQ(frame->PropertiesDock()->windowTitle(), "属性");
    EXPECT_EQ(frame->OutputPane()->windowTitle(), "输出(提示)");
    EXPECT_EQ(PagesRootLabel(), "页面");

    // The selected Tachometer's grid, labels, lists and values.
    ASSERT_EQ(Pane().pane().CurrentObject(), dial);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kTachometer));
    EXPECT_EQ(ShownGrid().group(0)->name(), "一般");
    EXPECT_EQ(ShownGrid().group(0)->sub(0)->text(), "表盘");
    EXPECT_EQ(Grid().row(kRotationMode)->name(), "模式");
    EXPECT_EQ(Grid().row(kRotationMode)->options(), QStringList({"旋转模式", "开口模式"}));
    EXPECT_EQ(Grid().row(kRotationMode)->text(), "开口模式");
    EXPECT_EQ(Grid().row(kDirection)->text(), "顺时针");
    EXPECT_EQ(Grid().row(kCentrePoint)->text(), "图标中心");

    EXPECT_EQ(key->label, "触摸键 3");
    // The filter box falls back to index 0 after the switch. Yet the project's filter kind and the
    // hidden element's state are unchanged, so only the box's display is reset.
    EXPECT_EQ(Filter()->currentIndex(), 0);
    EXPECT_EQ(Filter()->currentText(), "所有");
    EXPECT_FALSE(hidden->shown);
    EXPECT_EQ(app.project.kindFilter, ElementKind::kStaticString);
    // The switch empties the output pane and status pane 0, which SetUp filled with one line and
    // "Compile Done".
    EXPECT_EQ(frame->OutputPane()->List()->count(), 0);
    EXPECT_TRUE(frame->StatusPane(0)->text().isEmpty());
    EXPECT_TRUE(frame->Action(Command::kLanguageChinese)->isChecked());
    EXPECT_FALSE(frame->Action(Command::kLanguageEnglish)->isChecked());

    // The Draw Pad's grid stays English.
    Click(*pad);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kDrawPad));
    EXPECT_EQ(ShownGrid().group(0)->name(), "General");
    EXPECT_EQ(ShownGrid().group(0)->sub(0)->text(), "Draw Pad");
    EXPECT_EQ(Grid().row(kWidth)->name(), "Width");

    // An edit in Chinese stores the English word.
    Click(*dial);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kTachometer));
    // The Chinese option text is chosen, but the element stores the English value "Manual". The
    // English grid later shows that value unchanged.
    Grid().Choose(kCentrePoint, QStringLiteral("手动设置"));
    EXPECT_EQ(dial->mask, "Manual");

    Pick(Command::kLanguageEnglish);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&File");
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), "Project Resources");
    EXPECT_EQ(frame->PropertiesDock()->windowTitle(), "Properties");
    EXPECT_EQ(PagesRootLabel(), "Pages");
    EXPECT_EQ(ShownGrid().group(0)->name(), "General");
    EXPECT_EQ(ShownGrid().group(0)->sub(0)->text(), "Tachometer");
    EXPECT_EQ(Grid().row(kRotationMode)->text(), "Angle Open Mode");
    EXPECT_EQ(Grid().row(kCentrePoint)->text(), "Manual");
    EXPECT_EQ(key->label, "Touch Key 3");
    EXPECT_EQ(Filter()->currentText(), "All");
    EXPECT_FALSE(hidden->shown);
    EXPECT_TRUE(frame->Action(Command::kLanguageEnglish)->isChecked());

    // English again runs the whole switch again.
    WriteOutputLine(QStringLiteral("SUCCESS:two"));
    ASSERT_EQ(frame->OutputPane()->List()->count(), 1);
    Pick(Command::kLanguageEnglish);
    EXPECT_EQ(frame->OutputPane()->List()->count(), 0);
}

TEST_F(LanguageSwitchFrameTest, TheLanguageMenuIsShutWhileABuildRuns)
{
    // The fourth entry of the menu bar is taken to be the Language menu, and the assert on its
    // text guards that index.
    QAction* languageMenu = frame->menuBar()->actions().at(3);
    ASSERT_EQ(languageMenu->text(), "&Language");
    // With the flag set, neither a click on the menu title nor Alt+L may open a popup. Every later
    // check confirms that language, labels, output and grid are exactly as SetUp left them.
    app.project.buildRunning = 1;
    QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(languageMenu).center());
    QTest::keyClick(frame, Qt::Key_L, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(app.editorState.language, kLanguageEnglish);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&File");
    EXPECT_EQ(frame->OutputPane()->List()->count(), 1);
    EXPECT_EQ(frame->StatusPane(0)->text(), "Compile Done");
    EXPECT_EQ(Grid().row(kRotationMode)->name(), "Mode");
}

} // namespace
