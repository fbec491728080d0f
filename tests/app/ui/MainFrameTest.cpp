// The main window as a user meets it: its bars and panes, the View toggles and skins, the event
// filter during a build, the global keys, its window messages, the enabling of commands and the
// close box.
#include "FrameFixture.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <thread>

#include "app/CommandIds.h"
#include "app/Profile.h"
#include "app/ui/OutputWnd.h"
#include "platform/WindowMessages.h"
#include "editor/WorkArea.h"
#include "resources/ui/DlgLoading.h"
#include "support/Files.h"

namespace {

// Native codes for the left and right Control key, and 0 for a key with no native code.
// ControlChord passes them with the key so the frame can tell the two Control keys apart.
constexpr quint32 kLeft = 0xFFE3;
constexpr quint32 kRight = 0xFFE4;
constexpr quint32 kNone = 0;

// A view that counts the input and paint events it gets.
class InputCounter : public QWidget {
public:
    // Each counter rises by one per event of its kind that actually reaches the widget. A sum of
    // zero therefore means the frame stopped them all.
    int keys = 0, mice = 0, wheels = 0, menus = 0, drags = 0, paints = 0;

    InputCounter()
    {
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++mice; }
    void wheelEvent(QWheelEvent* e) override
    {
        ++wheels;
        // Accepting the wheel event stops it from propagating to the parent after it is counted.
        e->accept();
    }
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        ++drags;
        // Accepting the proposed action marks the drag enter as handled.
        e->acceptProposedAction();
    }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

void SendWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(5, 5);
    // Builds a vertical wheel turn of delta at (5, 5) in the widget, where 120 is one notch. It is
    // sent synchronously, so application-wide event filters see it as they would a real wheel.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends a press followed by its release, the way one key stroke arrives. Tests that count
    // builds per press rely on the pair.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
}

void Deliver()
{
    // Posted events, including the window messages from PostWindowMessage, are sent first; then
    // everything else pending is processed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::vector<int> Commands(QToolBar* bar)
{
    // Collects the command ids stored as action data, skipping separators and actions without
    // data, such as those that hold a widget.
    std::vector<int> ids;
    for (QAction* action : bar->actions())
        if (!action->isSeparator() && action->data().isValid())
            ids.push_back(action->data().toInt());
    return ids;
}

} // namespace

TEST_F(FrameTest, ToolbarsStandInOneTopRowWithTheirCommands)
{
    // The four toolbar ids in the left-to-right order the test expects. Each bar must share the
    // first bar's y and lie further right than the one before.
    const int order[] = {186, 129, 185, 408};
    int lastX = -1;
    for (int id : order) {
        QToolBar* bar = frame->ToolBar(id);
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea) << id;
        EXPECT_FALSE(bar->isMovable()) << id;
        EXPECT_EQ(bar->geometry().y(), frame->ToolBar(186)->geometry().y()) << id;
        EXPECT_GT(bar->geometry().x(), lastX) << id;
        lastX = bar->geometry().x();
    }
    using namespace Command;
    EXPECT_EQ(Commands(frame->ToolBar(186)), (std::vector<int>{kToolNewProject, kToolOpenProject, kToolSave,
                                                               kCloseProject, kToolProjectSetting, kToolFontSetting}));
    EXPECT_EQ(Commands(frame->ToolBar(129)),
              (std::vector<int>{kToolTouchKey, kToolStringVariable, kToolNumberVariable, kToolProgressBar, kToolBitIcon,
                                kToolIndexedIcon, kToolTachometer, kToolDecimalIcon, kToolGraph, kToolBitmap,
                                kToolQrCode, kToolStaticString, kToolStaticIcon, kToolAnimation, kToolRealTimeClock,
                                kToolTimer, kToolVirtualKey}));
    EXPECT_EQ(Commands(frame->ToolBar(185)),
              (std::vector<int>{kArrow, kCopy, kPaste, kAlignLeft, kAlignRight, kAlignTop, kAlignBottom,
                                kDistributeHorizontal, kDistributeVertical, kShowElements, kHideElements,
                                kKindFilter}));
    EXPECT_EQ(Commands(frame->ToolBar(408)), (std::vector<int>{kBuild, kDownload}));
    // The kind filter combo box lives on the layout toolbar.
    EXPECT_EQ(frame->KindFilterBox()->parentWidget(), frame->ToolBar(185));
}

TEST_F(FrameTest, StatusBarPanesAndZoomSlider)
{
    // Expected widths of the first four status panes. Pane 3 also shows the zoom percentage and
    // hosts the slider.
    const int widths[] = {200, 100, 100, 400};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->StatusPane(i)->width(), widths[i]) << i;
    EXPECT_EQ(frame->StatusPane(3)->text(), QStringLiteral("     100%"));
    // The last pane takes the rest of the bar.
    const int before = frame->StatusPane(4)->width();
    frame->resize(frame->width() + 200, frame->height());
    QTRY_VERIFY(frame->StatusPane(4)->width() > before);

    QSlider* slider = frame->ZoomSlider();
    EXPECT_EQ(slider->parentWidget(), frame->StatusPane(3));
    EXPECT_EQ(slider->minimum(), 0);
    // The slider's range of 0 to 11 gives twelve zoom steps. It sits at x 100 inside pane 3 with
    // width 150, leaving room for the percentage text.
    EXPECT_EQ(slider->maximum(), 11);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(slider->geometry().x(), 100);
    EXPECT_EQ(slider->width(), 150);
}

TEST_F(FrameTest, DocksLeftBottomRightWithEnglishTitles)
{
    EXPECT_EQ(frame->dockWidgetArea(frame->ResourceDock()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->OutputPane()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->PropertiesDock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), QStringLiteral("Project Resources"));
    EXPECT_EQ(frame->OutputPane()->windowTitle(), QStringLiteral("Prompt Output"));
    EXPECT_EQ(frame->PropertiesDock()->windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("QELMAR QVL Graphics Editor V4.63"));

    // A pane plugged in later takes the dock's place; the properties view receives 0x50E.
    auto* view = new InputCounter;
    // Setting a view replaces the widget inside the existing dock rather than adding a new dock.
    frame->SetPropertiesView(view);
    EXPECT_EQ(frame->PropertiesDock()->widget(), view);
    auto* tree = new InputCounter;
    frame->SetResourceTreeView(tree);
    EXPECT_EQ(frame->ResourceDock()->widget(), tree);
}

TEST_F(FrameTest, ViewTogglesHideAndShowWithTheirCheck)
{
    const std::pair<int, QWidget*> toggles[] = {
        {Command::kViewResource, frame->ResourceDock()},
        {Command::kViewOutput, frame->OutputPane()},
        {Command::kViewProperties, frame->PropertiesDock()},
        {Command::kViewStandardTools, frame->ToolBar(186)},
        {Command::kViewElementsTools, frame->ToolBar(129)},
        {Command::kViewCompileTools, frame->ToolBar(408)},
        {Command::kViewLayoutTools, frame->ToolBar(185)},
        {Command::kViewStatus, frame->statusBar()},
    };
    // Each View command starts checked; triggering it hides its widget and unchecks it, and a
    // second trigger shows and rechecks it.
    for (const auto& [command, widget] : toggles) {
        SCOPED_TRACE(command);
        QAction* action = frame->Action(command);
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(widget->isVisible());
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(action->isChecked());
    }
    // A pane closed by its own close button unchecks its item.
    frame->PropertiesDock()->close();
    // Closing the dock directly bypasses the action, so UpdateCommandStates must run before the
    // check mark reflects it.
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(Command::kViewProperties)->isChecked());
}

TEST_F(FrameTest, SkinFromTheProfileGivesLookAndRadioMark)
{
    // The window colour the fashion skin puts into the application palette; comparing against it
    // tells which look is active.
    const QColor fashionWindow(0xD5, 0xE2, 0xF3);
    struct Case {
        int profile;
        bool fashion;
        bool classicMarked;
        bool fashionMarked;
    };
    // Each case creates a fresh frame under the given profile value. 205 and 208 mark classic or
    // fashion; 215 gives classic and 219 fashion, both without a mark; any other value, such as
    // 4711, falls back to classic without a mark.
    const Case cases[] = {
        {205, false, true, false}, {208, true, false, true},  {215, false, false, false},
        {219, true, false, false}, {4711, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Profile::SetApplicationLook(c.profile);
        CProjectManager otherProject;
        EditorState state;
        state.language = kLanguageEnglish;
        CMainFrame other(otherProject, state);
        EXPECT_EQ(other.Skin(), c.profile);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window) == fashionWindow, c.fashion);
        EXPECT_EQ(other.Action(Command::kSkinClassic)->isChecked(), c.classicMarked);
        EXPECT_EQ(other.Action(Command::kSkinFashion)->isChecked(), c.fashionMarked);
    }
    // A profile without the value starts classic, unmarked (215).
    QFile::remove(Profile::Path());
    // With the profile file removed, the value read back defaults to 215.
    EXPECT_EQ(Profile::ApplicationLook(), 215);

    // Choosing a skin from the menu writes its value to the profile, moves the radio mark and
    // applies the palette at once.
    frame->Action(Command::kSkinFashion)->trigger();
    EXPECT_EQ(Profile::ApplicationLook(), 208);
    EXPECT_TRUE(frame->Action(Command::kSkinFashion)->isChecked());
    EXPECT_FALSE(frame->Action(Command::kSkinClassic)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), fashionWindow);
    frame->Action(Command::kSkinClassic)->trigger();
    EXPECT_EQ(Profile::ApplicationLook(), 205);
}

TEST_F(FrameTest, WhileBuildingUserInputIsBlockedButPaintTimersAndOutputRun)
{
    NewProject();
    auto* view = new InputCounter;
    // The counting view is installed as the resource tree so that input aimed at a pane of the
    // frame can be counted.
    frame->SetResourceTreeView(view);
    int shortcuts = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), frame.get());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    frame->activateWindow();
    view->setFocus();
    Deliver();

    // With the flag set, every user input below must be swallowed: keys, clicks, wheel, context
    // menu, drag enter, a shortcut, F7, Ctrl+N, a toolbar click and the close box. The cursor-info
    // and font-refill messages are dropped as well.
    project.buildRunning = 1;
    QTest::keyClick(view, Qt::Key_A);
    QTest::mouseClick(view, Qt::LeftButton);
    SendWheel(view, 120, Qt::NoModifier);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), view->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(view, &menu);
    QMimeData mime;
    QDragEnterEvent drag(QPoint(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drag);
    QTest::keyClick(frame.get(), Qt::Key_K, Qt::ControlModifier);
    SendKey(frame.get(), Qt::Key_F7);
    ControlChord(frame.get(), {kLeft}, Qt::Key_N);
    QTest::mouseClick(frame->ToolBar(186)->widgetForAction(frame->Action(Command::kToolNewProject)), Qt::LeftButton);
    EXPECT_FALSE(frame->close());
    PostWindowMessage(frame.get(), WindowMessage::kCursorInfo, (200 << 16) | 100, 0x00336699);
    PostWindowMessage(frame.get(), WindowMessage::kRefillFontLists);
    Deliver();
    EXPECT_EQ(view->keys + view->mice + view->wheels + view->menus + view->drags, 0);
    EXPECT_EQ(shortcuts, 0);
    EXPECT_TRUE(commands.runs.empty());
    EXPECT_TRUE(commands.builds.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->StatusPane(1)->text().isEmpty());
    EXPECT_EQ(panes.fontRefills, 0);

    // Build progress, painting, timers and output lines from a worker still run.
    PostWindowMessage(frame.get(), WindowMessage::kBuildProgress, 10);
    Deliver();
    EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Compiling..."));
    PostWindowMessage(frame.get(), WindowMessage::kBuildProgress, 20);
    Deliver();
    EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Compile Done"));
    const int paints = view->paints;
    view->update();
    QTRY_VERIFY(view->paints > paints);
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    QTRY_VERIFY(fired);
    // A line written from another thread reaches the pane later through the event loop, hence
    // QTRY_COMPARE. It appears with a "> " prefix.
    std::thread worker([] { WriteOutputLine(QStringLiteral("SUCCESS:from the build")); });
    worker.join();
    QTRY_COMPARE(frame->OutputPane()->List()->count(), 1);
    EXPECT_EQ(frame->OutputPane()->List()->item(0)->text(), QStringLiteral("> SUCCESS:from the build"));

    // After the build, input works again.
    project.buildRunning = 0;
    QTest::keyClick(view, Qt::Key_A);
    QTest::mouseClick(view, Qt::LeftButton);
    QTest::keyClick(frame.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(view->keys, 1);
    EXPECT_EQ(view->mice, 1);
    EXPECT_EQ(shortcuts, 1);
    QTest::mouseClick(frame->ToolBar(186)->widgetForAction(frame->Action(Command::kToolNewProject)), Qt::LeftButton);
    EXPECT_EQ(commands.Count(Command::kToolNewProject), 1);
}

TEST_F(FrameTest, SaveKeysTellLeftAndRightControlApart)
{
    NewProject();
    struct Case {
        const char* name;
        std::initializer_list<quint32> controls;
        Qt::KeyboardModifiers extra;
        int saves;
        int saveAs;
    };
    // A Control key with no native code is treated as left. Right Control with S does nothing,
    // with or without Shift, and only left Ctrl+Shift+S runs Save As.
    const Case cases[] = {
        {"left Ctrl+S", {kLeft}, Qt::NoModifier, 1, 0},
        {"Ctrl+S without a native key", {kNone}, Qt::NoModifier, 1, 0},
        {"right Ctrl+S", {kRight}, Qt::NoModifier, 0, 0},
        {"left Ctrl+Shift+S", {kLeft}, Qt::ShiftModifier, 0, 1},
        {"right Ctrl+Shift+S", {kRight}, Qt::ShiftModifier, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with fresh command records and a finished save, so a save from an
        // earlier case cannot block the next one.
        commands = FakeCommands();
        frame->SaveFinished();
        ControlChord(frame.get(), c.controls, Qt::Key_S, c.extra);
        EXPECT_EQ(commands.backgroundSaves, c.saves);
        EXPECT_EQ(commands.Count(Command::kSaveAs), c.saveAs);
    }

    // One background save at a time.
    commands = FakeCommands();
    frame->SaveFinished();
    // While a background save runs, a second Ctrl+S starts nothing; SaveFinished frees the slot
    // for the next one.
    ControlChord(frame.get(), {kLeft}, Qt::Key_S);
    ControlChord(frame.get(), {kLeft}, Qt::Key_S);
    EXPECT_EQ(commands.backgroundSaves, 1);
    EXPECT_TRUE(frame->IsSaveRunning());
    frame->SaveFinished();
    ControlChord(frame.get(), {kLeft}, Qt::Key_S);
    EXPECT_EQ(commands.backgroundSaves, 2);

    // Without a project nothing saves.
    project.projectOpen = 0;
    frame->SaveFinished();
    ControlChord(frame.get(), {kLeft}, Qt::Key_S);
    EXPECT_EQ(commands.backgroundSaves, 2);
}

TEST_F(FrameTest, CtrlNOAndQWorkWithoutAPage)
{
    ASSERT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    // With no page open, the left Control chords still run New and Open, and an unknown native key
    // counts as left. Right Control with N does nothing.
    ControlChord(frame.get(), {kLeft}, Qt::Key_N);
    ControlChord(frame.get(), {kNone}, Qt::Key_O);
    ControlChord(frame.get(), {kRight}, Qt::Key_N);
    EXPECT_EQ(commands.runs, (std::vector<int>{Command::kNewProject, Command::kOpenProject}));

    // Ctrl+Q asks the commands whether the window may close, and the window closes only when the
    // answer allows it.
    commands.allowClose = false;
    ControlChord(frame.get(), {kLeft}, Qt::Key_Q);
    EXPECT_EQ(commands.closeRequests, 1);
    EXPECT_TRUE(frame->isVisible());
    commands.allowClose = true;
    ControlChord(frame.get(), {kLeft}, Qt::Key_Q);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameTest, F7AndF9BuildOncePerPressAndNotWhileBusyOrImaging)
{
    NewProject();
    // F7 runs Compile and takes the busy flag. While busy, both F7 and F9 are ignored until
    // ReleaseBusy.
    SendKey(frame.get(), Qt::Key_F7);
    EXPECT_EQ(commands.builds, (std::vector<int>{Command::kCompile}));
    EXPECT_TRUE(frame->IsBusy());
    SendKey(frame.get(), Qt::Key_F7);
    SendKey(frame.get(), Qt::Key_F9);
    EXPECT_EQ(commands.builds.size(), 1u);

    frame->ReleaseBusy();
    SendKey(frame.get(), Qt::Key_F9);
    EXPECT_EQ(commands.builds, (std::vector<int>{Command::kCompile, Command::kDownloadToModule}));
    frame->ReleaseBusy();

    // Image creation is exclusive and blocks both build keys until EndImageCreation.
    ASSERT_TRUE(frame->BeginImageCreation());
    EXPECT_FALSE(frame->BeginImageCreation()); // one creation at a time
    SendKey(frame.get(), Qt::Key_F7);
    SendKey(frame.get(), Qt::Key_F9);
    EXPECT_EQ(commands.builds.size(), 2u);
    frame->EndImageCreation();
    EXPECT_FALSE(frame->IsImageRunning());

    // A key press that travels from a label up to the window starts one build; a command that
    // starts nothing releases the busy flag at once.
    commands.startBuildResult = false;
    // The key is sent to a status label and travels up to the frame. With startBuildResult false
    // the command reports that it started nothing, so the busy flag is released immediately.
    SendKey(frame->StatusPane(4), Qt::Key_F7);
    EXPECT_EQ(commands.builds.size(), 3u);
    EXPECT_FALSE(frame->IsBusy());
}

TEST_F(FrameTest, BothControlKeysWithTStartTheImportOnlyWithoutAProject)
{
    // Either Control key alone with T does nothing. Both together start the import, but only while
    // no project is open.
    ControlChord(frame.get(), {kLeft}, Qt::Key_T);
    ControlChord(frame.get(), {kRight}, Qt::Key_T);
    EXPECT_EQ(commands.Count(Command::kImportDgus), 0);
    ControlChord(frame.get(), {kLeft, kRight}, Qt::Key_T);
    EXPECT_EQ(commands.Count(Command::kImportDgus), 1);
    NewProject();
    ControlChord(frame.get(), {kLeft, kRight}, Qt::Key_T);
    EXPECT_EQ(commands.Count(Command::kImportDgus), 1);
}

TEST_F(FrameTest, CtrlWheelRequestsZoomOnceAndStillReachesTheWidget)
{
    auto* view = new InputCounter;
    frame->SetResourceTreeView(view);
    // A plain wheel turn and Ctrl+Shift+wheel leave the request at 0. Ctrl with a negative delta
    // requests 1, and Ctrl with a positive delta requests 2.
    SendWheel(view, 120, Qt::NoModifier);
    EXPECT_EQ(frame->WheelZoomRequest(), 0);
    SendWheel(view, 120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->WheelZoomRequest(), 0);
    SendWheel(view, -120, Qt::ControlModifier);
    EXPECT_EQ(frame->WheelZoomRequest(), 1);
    // A pending request is not overwritten by a later wheel turn until the timer has handled it.
    SendWheel(view, 120, Qt::ControlModifier); // pending: unchanged
    EXPECT_EQ(frame->WheelZoomRequest(), 1);
    // All four wheel events still reached the view; the zoom request does not consume them.
    EXPECT_EQ(view->wheels, 4);
    QTRY_COMPARE(frame->WheelZoomRequest(), 0); // timer 2 carried it out
    // Carrying out request 1 from 100% gives a zoom factor of 0.75.
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 0.75f);
    SendWheel(view, 120, Qt::ControlModifier);
    EXPECT_EQ(frame->WheelZoomRequest(), 2);
}

TEST_F(FrameTest, CursorInformationInTheStatusBar)
{
    // The position is divided by the zoom: with factor 2.0, the packed (200 << 16) | 100 shows as
    // x 100, y 50. The colour 0x00336699 is shown low byte first, as #996633.
    frame->SetZoomFactor(2.0f);
    PostWindowMessage(frame.get(), WindowMessage::kCursorInfo, (200 << 16) | 100, 0x00336699);
    Deliver();
    EXPECT_EQ(frame->StatusPane(1)->text(), QStringLiteral(" ( 100, 50 )"));
    EXPECT_EQ(frame->StatusPane(2)->text(), QStringLiteral(" #996633"));
    // A position of -1 clears both panes.
    PostWindowMessage(frame.get(), WindowMessage::kCursorInfo, -1, 0);
    Deliver();
    EXPECT_TRUE(frame->StatusPane(1)->text().isEmpty());
    EXPECT_TRUE(frame->StatusPane(2)->text().isEmpty());
}

TEST_F(FrameTest, ElementCreatedPutsTheToolBackToTheArrow)
{
    // Choosing Touch Key with a current canvas sets tool 100 and checks the tool's action.
    CWorkArea page; // a current canvas enables the tools
    project.activeCanvas = &page;
    frame->UpdateCommandStates();
    frame->Action(Command::kToolTouchKey)->trigger();
    EXPECT_EQ(project.currentTool, 100);
    EXPECT_TRUE(frame->Action(Command::kToolTouchKey)->isChecked());
    // The finished-tool notice is posted, so Deliver is needed before the tool returns to 0 and
    // the check moves back to the arrow.
    frame->PostToolFinished();
    Deliver();
    EXPECT_EQ(project.currentTool, 0);
    EXPECT_TRUE(frame->Action(Command::kArrow)->isChecked());
    EXPECT_FALSE(frame->Action(Command::kToolTouchKey)->isChecked());
    project.activeCanvas = nullptr;
}

TEST_F(FrameTest, MessagesCarryingAnElementOrCanvasActOnlyWhileItIsOpen)
{
    int element = 0;
    int canvas = 0;
    // The messages carry the element's address as wParam. At delivery the frame acts only if that
    // address is among documents.open.
    documents.open = {&element};
    PostWindowMessage(frame.get(), WindowMessage::kRefreshElementGeometry, qintptr(&element), 100);
    PostWindowMessage(frame.get(), WindowMessage::kRefreshElementGeometry2, qintptr(&element), 103);
    // The third message, with 0, adds no geometry call, so only 100 and 103 are recorded.
    PostWindowMessage(frame.get(), WindowMessage::kRefreshElementGeometry, qintptr(&element), 0);
    // A canvas that is no open page is not scrolled (and not touched).
    PostWindowMessage(frame.get(), WindowMessage::kRescrollView, qintptr(&canvas));
    Deliver();
    auto* object = reinterpret_cast<CObject*>(&element);
    EXPECT_EQ(panes.geometry, (std::vector<std::pair<CObject*, int>>{{object, 100}, {object, 103}}));

    // Deleted or closed between the post and the delivery: nothing happens.
    PostWindowMessage(frame.get(), WindowMessage::kRefreshElementGeometry, qintptr(&element), 100);
    documents.open.clear();
    Deliver();
    EXPECT_EQ(panes.geometry.size(), 2u);
}

TEST_F(FrameTest, OtherMessagesReachTheirHandlers)
{
    // The start project path is what the kOpenRememberedProject message opens.
    frame->SetStartProjectPath(QStringLiteral("/x/Demo.qpj"));
    PostWindowMessage(frame.get(), WindowMessage::kRefillFontLists);
    PostWindowMessage(frame.get(), WindowMessage::kRerenderPages);
    PostWindowMessage(frame.get(), WindowMessage::kOpenRememberedProject);
    // The welcome command 1290 arrives at the commands unchanged.
    PostWindowMessage(frame.get(), WindowMessage::kWelcomeCommand, 1290);
    PostWindowMessage(frame.get(), WindowMessage::kSaved);
    PostWindowMessage(frame.get(), WindowMessage::kBuildIgnored);
    Deliver();
    EXPECT_EQ(panes.fontRefills, 1);
    EXPECT_EQ(documents.rerenders, 1);
    EXPECT_EQ(commands.opened, QStringList{QStringLiteral("/x/Demo.qpj")});
    EXPECT_EQ(commands.welcomeCommands, std::vector<int>{1290});
    EXPECT_EQ(commands.saved, 1);

    // The properties view gets 0x50E synchronously.
    struct Recorder : QWidget {
        std::vector<std::pair<qintptr, qintptr>> seen;
        bool event(QEvent* e) override
        {
            if (e->type() != CMessageEvent::EventType())
                return QWidget::event(e);
            auto* m = static_cast<CMessageEvent*>(e);
            seen.emplace_back(m->wParam, m->lParam);
            return true;
        }
    };
    auto* view = new Recorder;
    frame->SetPropertiesView(view);
    int element = 0;
    // No events are processed between the call and the check, so the recorded pair proves the send
    // is synchronous.
    frame->ShowProperties(100, reinterpret_cast<CObject*>(&element));
    EXPECT_EQ(view->seen, (std::vector<std::pair<qintptr, qintptr>>{{100, qintptr(&element)}}));
}

TEST_F(FrameTest, AddressToggleSwitchesModesOneAndTwoOnly)
{
    NewProject();
    project.modified = 0;
    QAction* toggle = frame->Action(Command::kAddressDisplay);
    // New Project starts in mode 2. The toggle flips between 2 (unchecked) and 1 (checked),
    // relabels the panes with true for 1 and false for 2, and reloads them each time.
    ASSERT_EQ(project.iniFlags.addressDisplayMode, 2);
    toggle->trigger();
    EXPECT_EQ(project.iniFlags.addressDisplayMode, 1);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_EQ(project.iniFlags.addressDisplayMode, 2);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(panes.relabels, (std::vector<bool>{true, false}));
    EXPECT_EQ(panes.reloads, 2);

    // Modes 0 and 3 are left as they are, unchecked and without a relabel. No toggle here marks
    // the project modified.
    for (int mode : {0, 3}) {
        project.iniFlags.addressDisplayMode = mode;
        toggle->trigger();
        EXPECT_EQ(project.iniFlags.addressDisplayMode, mode);
        EXPECT_FALSE(toggle->isChecked());
    }
    EXPECT_EQ(panes.relabels.size(), 2u);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(FrameTest, CommandsNeedAProjectAndBuildEntriesTheBusyFlag)
{
    using namespace Command;
    // Commands disabled until a project is open.
    const int projectCommands[] = {kSave,        kToolSave,       kSaveAs,   kCloseProject,    kProjectSetting,
                                   kToolProjectSetting, kFontSetting, kToolFontSetting, kCompile, kDownloadToModule,
                                   kOpenOutputDirectory, kBuild, kDownload};
    // Commands enabled whether or not a project is open.
    const int always[] = {kNewProject, kOpenProject, kExit, kToolNewProject, kToolOpenProject, kOption,
                          Command::kLanguageChinese, Command::kLanguageEnglish, kSkinClassic, kViewOutput};
    frame->UpdateCommandStates();
    for (int id : projectCommands)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    for (int id : always)
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;

    NewProject();
    frame->UpdateCommandStates();
    for (int id : projectCommands)
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;

    // A build takes the busy flag: the toolbar's Build and Download grey, the menu items stay
    // enabled but a second entry does nothing.
    frame->Action(kBuild)->trigger();
    EXPECT_TRUE(frame->IsBusy());
    EXPECT_FALSE(frame->Action(kBuild)->isEnabled());
    EXPECT_FALSE(frame->Action(kDownload)->isEnabled());
    EXPECT_TRUE(frame->Action(kCompile)->isEnabled());
    frame->Action(kCompile)->trigger();
    frame->Action(kDownloadToModule)->trigger();
    EXPECT_EQ(commands.builds, std::vector<int>{kBuild});
    frame->ReleaseBusy();
    frame->Action(kDownloadToModule)->trigger();
    EXPECT_EQ(commands.builds, (std::vector<int>{kBuild, kDownloadToModule}));

    // Open Output Directory hands the working copy's "Output" folder to the desktop opener.
    QList<QUrl> openedUrls;
    // The desktop opener is replaced, so the test captures the URL instead of opening a folder.
    frame->SetDesktopOpener([&](const QUrl& url) { openedUrls << url; });
    frame->Action(kOpenOutputDirectory)->trigger();
    EXPECT_EQ(openedUrls, QList<QUrl>{QUrl::fromLocalFile(project.GetWorkPath() + QStringLiteral("Output"))});
}

TEST_F(FrameTest, CloseBoxIsRefusedWhileBuildingOrBusy)
{
    NewProject();
    // The working folder path is kept to show that a refused close leaves the folder in place.
    const QString work = project.GetWorkPath();
    project.buildRunning = 1;
    EXPECT_FALSE(frame->close());
    project.buildRunning = 0;
    // The busy flag alone also makes the close box refuse, and Exit then neither closes the window
    // nor asks the commands.
    ASSERT_TRUE(frame->TryTakeBusy());
    EXPECT_FALSE(frame->close());
    frame->Action(Command::kExit)->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(commands.closeRequests, 0);
    EXPECT_TRUE(QFileInfo(work).isDir());

    frame->ReleaseBusy();
    // Once the flag is free, the close box asks the commands once and closes.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(commands.closeRequests, 1);
}

TEST_F(FrameTest, LanguageSwitchRelabelsMenusAndEmptiesTheOutputPane)
{
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(frame->Action(Command::kNewProject)->text(), QStringLiteral("&New Project\tCtrl+N"));
    WriteOutputLine(QStringLiteral("SUCCESS:one"));
    frame->StatusPane(0)->setText(QStringLiteral("Compile Done"));

    // Switching to Chinese sets the editor language and retranslates the menus, action texts, dock
    // titles and tab titles. It also clears the output pane and status pane 0, moves the check and
    // asks the panes to relabel once. Some action texts keep an English form.
    frame->Action(Command::kLanguageChinese)->trigger();
    EXPECT_EQ(editorState.language, kLanguageChinese);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(frame->Action(Command::kNewProject)->text(), QStringLiteral("新建工程(&N)\tCtrl+N"));
    EXPECT_EQ(frame->Action(Command::kLanguageChinese)->text(), QStringLiteral("&Chinese(&C)"));
    EXPECT_EQ(frame->Action(Command::kSkinFashion)->text(), QStringLiteral("&Fashion"));
    EXPECT_EQ(frame->OutputPane()->windowTitle(), QStringLiteral("输出(提示)"));
    EXPECT_EQ(frame->OutputPane()->Tabs()->tabText(0), QStringLiteral("输出(提示)"));
    EXPECT_EQ(frame->ResourceDock()->windowTitle(), QStringLiteral("工程资源"));
    EXPECT_EQ(frame->OutputPane()->List()->count(), 0);
    EXPECT_TRUE(frame->StatusPane(0)->text().isEmpty());
    EXPECT_TRUE(frame->Action(Command::kLanguageChinese)->isChecked());
    EXPECT_EQ(panes.languageRelabels, 1);

    frame->Action(Command::kLanguageEnglish)->trigger();
    // Back in English, the Chinese item reads "&Chinese" and tool tips are English again.
    EXPECT_EQ(frame->Action(Command::kLanguageChinese)->text(), QStringLiteral("&Chinese"));
    EXPECT_EQ(frame->Action(Command::kToolTouchKey)->toolTip(), QStringLiteral("Touch Key"));
}

TEST_F(FrameTest, LoadingDialogClosesByItselfWhenTheCopyStalls)
{
    const QString source = folders.root + QStringLiteral("Demo");
    const QString copy = folders.root + QStringLiteral("Demo_0.tmp");
    // Twelve files go under Resource, plus one under Output that CountFiles skips, as the count of
    // 12 shows. The copy holds 11, so it never catches up.
    for (int i = 0; i < 12; ++i) {
        QDir().mkpath(source + QStringLiteral("/Resource"));
        WriteFile(source + QStringLiteral("/Resource/f%1").arg(i));
    }
    QDir().mkpath(source + QStringLiteral("/Output"));
    WriteFile(source + QStringLiteral("/Output/ignored"));
    QDir().mkpath(copy + QStringLiteral("/Resource"));
    for (int i = 0; i < 11; ++i) // one file the copy did not make
        WriteFile(copy + QStringLiteral("/Resource/f%1").arg(i));
    EXPECT_EQ(CDlgLoading::CountFiles(source), 12);
    EXPECT_EQ(CDlgLoading::CountFiles(copy), 11);
    // A missing folder counts as 0 files.
    EXPECT_EQ(CDlgLoading::CountFiles(folders.root + QStringLiteral("missing")), 0);
    project.projectFolderPath = source;
    project.workFolderPath = copy;

    bool dialogSeen = false;
    // The check runs at 300 ms, while the dialog's own event loop runs inside Deliver.
    QTimer::singleShot(300, [&] { dialogSeen = qobject_cast<CDlgLoading*>(QApplication::activeModalWidget()); });
    QElapsedTimer clock;
    clock.start();
    // The loading message shows a modal dialog that closes by itself once the copy stops growing
    // for kStallMs. The elapsed time must fall between kStallMs and kStallMs plus 3 seconds.
    PostWindowMessage(frame.get(), WindowMessage::kLoadingStarted);
    Deliver();
    EXPECT_TRUE(dialogSeen);
    EXPECT_GE(clock.elapsed(), CDlgLoading::kStallMs);
    EXPECT_LT(clock.elapsed(), CDlgLoading::kStallMs + 3000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Ten files or fewer show nothing.
    QFile::remove(source + QStringLiteral("/Resource/f11"));
    QFile::remove(source + QStringLiteral("/Resource/f10"));
    dialogSeen = false;
    QTimer::singleShot(100, [&] { dialogSeen = QApplication::activeModalWidget() != nullptr; });
    PostWindowMessage(frame.get(), WindowMessage::kLoadingStarted);
    Deliver();
    // Waiting past the 100 ms check confirms that no dialog appeared.
    QTest::qWait(200);
    EXPECT_FALSE(dialogSeen);
}
