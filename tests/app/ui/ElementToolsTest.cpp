// The main window's element tools, layout commands, kind filter and zoom on a page of a new
// project open in its page window.
#include "FrameFixture.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QMdiArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QWheelEvent>

#include "app/CommandIds.h"
#include "app/ElementTools.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "fonts/FontLibrary.h"
#include "platform/WindowMessages.h"
#include "project/Table.h"

namespace {

// The properties pane as the window messages reach it: every 0x50E with its code and object.
class PropertiesRecorder : public QWidget {
public:
    // One entry per kShowProperties message, in arrival order: wParam as the code and lParam as
    // the object pointer.
    std::vector<std::pair<int, CObject*>> shown;

protected:
    // Events that are not CMessageEvent go to QWidget. Message events with other codes are
    // consumed without being recorded.
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QWidget::event(e);
        auto* m = static_cast<CMessageEvent*>(e);
        if (m->code == WindowMessage::kShowProperties)
            shown.emplace_back(int(m->wParam), reinterpret_cast<CObject*>(m->lParam));
        return true;
    }
};

// Flushes posted events and then processes pending ones. Messages from PostWindowMessage and the
// deferred rescrolls only take effect after this call, so assertions about them come after it.
void Deliver()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class ElementToolsTest : public FrameTest {
protected:
    // Order matters here. The project exists with the current format version before OpenPage
    // resets pages to it, and the recorder is installed before the manager is built so messages
    // from opened pages reach it.
    void SetUp() override
    {
        FrameTest::SetUp();
        NewProject();
        project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
        fonts.SetProjectFontFolder(project.GetWorkPath() + QStringLiteral("Resource/Font/"));
        fonts.LoadFontConfig();
        properties = new PropertiesRecorder;
        frame->SetPropertiesView(properties);
        // The manager opens pages into the frame's MDI area.
        documents = std::make_unique<PageDocumentManager>(*frame->MdiArea(), project, &fonts, frame.get(),
                                                          frame.get());
        // Tool-mode changes and page activations from the manager drive the frame, so canvas
        // clicks and activations show up in the frame's state.
        QObject::connect(documents.get(), &PageDocumentManager::toolModeChanged, frame.get(), &CMainFrame::SetToolMode);
        QObject::connect(documents.get(), &PageDocumentManager::pageActivated, frame.get(),
                         [this] { frame->OnPageActivated(); });
    }

    // Page windows are closed while the manager that opened them still exists; the frame fixture
    // is torn down last.
    void TearDown() override
    {
        frame->MdiArea()->closeAllSubWindows();
        documents.reset();
        FrameTest::TearDown();
    }

    // A page file with elements of the kinds at the rectangles; the page open and active.
    PageFrame* OpenPage(int id, const std::vector<std::pair<int, PixelRect>>& elements)
    {
        // The id is zero-padded to four digits: id 0 gives "PG0000".
        const QString name = QStringLiteral("PG%1").arg(id, 4, 10, QLatin1Char('0'));
        // The page is entered in the pages table before its file is written and opened.
        project.pagesTable.Pages().Append(std::make_unique<CUnit>(quint32(id), name, name));
        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = name;
        // Element ids run from 1 in the order given, so Element(page, i) is the i-th pair.
        int n = 0;
        for (const auto& [kind, rect] : elements) {
            auto e = std::make_unique<CPageElement>();
            e->kind = kind;
            e->id = ++n;
            e->pageRect = rect;
            page.elements.Append(std::move(e));
        }
        // The page is written to disk and then loaded through the manager, so each test reads the
        // file back the way an opened page is read.
        PageFile::Store(project.GetPagesPath() + name, page, project.Context());
        PageFrame* pageFrame = documents->OpenPage(project.GetPagesPath() + name);
        // A null frame is returned unchanged; callers ASSERT on it.
        if (pageFrame)
            Activate(pageFrame);
        return pageFrame;
    }

    // The frame's command states are refreshed after the manager activates the view, so enabled
    // and checked flags follow the new page.
    void Activate(PageFrame* pageFrame)
    {
        frame->MdiArea()->setActiveSubWindow(pageFrame);
        documents->Activate(*pageFrame->View());
        frame->UpdateCommandStates();
    }

    CWorkArea& Page(PageFrame* pageFrame) { return pageFrame->Document().Page(); }
    CPageElement& Element(PageFrame* pageFrame, int i) { return *Page(pageFrame).elements.Elements()[size_t(i)]; }
    // Sets the flags directly and does not go through the frame, so MultipleSelection is left as
    // it was; tests set it themselves when needed.
    void SelectAll(PageFrame* pageFrame)
    {
        for (const auto& e : Page(pageFrame).elements.Elements())
            e->selected = true;
    }
    // Counts the checked, checkable actions on the two tool bars, leaving out Show and Hide, which
    // keep their own check state. Exactly one armed tool or the arrow gives 1.
    int CheckedTools()
    {
        int checked = 0;
        for (int id : {129, 185})
            for (QAction* action : frame->ToolBar(id)->actions())
                checked += action->isCheckable() && action->isChecked() && action->data().toInt() != Command::kShowElements &&
                           action->data().toInt() != Command::kHideElements;
        return checked;
    }
    // Pane 3 shows the zoom, padded with spaces, for example "     150%".
    QString Status() const { return frame->StatusPane(3)->text(); }

    CFontLibrary fonts;
    PropertiesRecorder* properties = nullptr;
    std::unique_ptr<PageDocumentManager> documents;
};

TEST_F(ElementToolsTest, ToolsDeselectTheArrowKeepsTheSelectionAndCreationGoesBackToTheArrow)
{
    // Kind 100 is a Touch Key and kind 103 a Number Variable, as the kind filter list below names
    // them.
    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}, {103, {100, 10, 160, 40}}});
    ASSERT_TRUE(page);
    SelectAll(page);
    frame->SetMultipleSelection(1);

    // Arming a tool deselects every element and clears the multiple-selection flag.
    frame->Action(Command::kToolNumberVariable)->trigger();
    EXPECT_EQ(project.currentTool, 103);
    EXPECT_EQ(frame->ToolMode(), 103);
    EXPECT_EQ(frame->MultipleSelection(), 0);
    EXPECT_EQ(Page(page).elements.CountSelected(), 0);
    EXPECT_TRUE(frame->Action(Command::kToolNumberVariable)->isChecked());
    EXPECT_EQ(CheckedTools(), 1);

    SelectAll(page);
    // The arrow, unlike a tool, leaves both elements selected.
    frame->Action(Command::kArrow)->trigger();
    EXPECT_EQ(project.currentTool, 0);
    EXPECT_EQ(Page(page).elements.CountSelected(), 2);
    EXPECT_TRUE(frame->Action(Command::kArrow)->isChecked());
    EXPECT_EQ(CheckedTools(), 1);

    // An element created (0x7E8) brings back the arrow, as the arrow command does.
    frame->Action(Command::kToolTimer)->trigger();
    EXPECT_EQ(project.currentTool, 124);
    // The message is posted, not sent, so it acts only after Deliver.
    PostWindowMessage(frame.get(), WindowMessage::kElementCreated);
    Deliver();
    EXPECT_EQ(project.currentTool, 0);
    EXPECT_EQ(frame->ToolMode(), 0);
    EXPECT_TRUE(frame->Action(Command::kArrow)->isChecked());
    EXPECT_EQ(CheckedTools(), 1);

    // Every tool command arms its own kind and none arms the Draw Pad, which has a flag but no
    // command; a code without a flag clears them all.
    for (const ElementTool& tool : kElementTools) {
        frame->Action(tool.command)->trigger();
        EXPECT_EQ(frame->ToolMode(), tool.kind) << tool.command;
        EXPECT_NE(project.currentTool, 118) << tool.command;
        EXPECT_EQ(CheckedTools(), 1) << tool.command;
    }
    // Mode 118 is accepted but has no button to check, so the count falls to 0.
    frame->SetToolMode(118);
    EXPECT_EQ(frame->ToolMode(), 118);
    EXPECT_EQ(CheckedTools(), 0);
    // 108 has no tool entry, so ToolMode reports -1 and no button stays checked.
    frame->SetToolMode(108);
    EXPECT_EQ(frame->ToolMode(), -1);
    EXPECT_EQ(CheckedTools(), 0);
}

TEST_F(ElementToolsTest, AlignAndDistributeMoveTheSelectedElements)
{
    // Three selected elements at x = 30, 10 and 20 of the widths 40, 50 and 60; one unselected.
    PageFrame* page = OpenPage(0, {{100, {30, 100, 70, 130}},
                                   {100, {10, 10, 60, 40}},
                                   {103, {20, 200, 80, 260}},
                                   {103, {300, 300, 320, 320}}});
    ASSERT_TRUE(page);
    for (int i = 0; i < 3; ++i)
        Element(page, i).selected = true;
    frame->SetMultipleSelection(1);
    frame->UpdateCommandStates();
    project.modified = 0;

    // Each selected left moves to the smallest selected left, 10, and widths are kept: {30..70}
    // becomes {10..50} and {20..80} becomes {10..70}. The unselected element stays.
    frame->Action(Command::kAlignLeft)->trigger();
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Element(page, 0).pageRect, (PixelRect{10, 100, 50, 130}));
    EXPECT_EQ(Element(page, 1).pageRect, (PixelRect{10, 10, 60, 40}));
    EXPECT_EQ(Element(page, 2).pageRect, (PixelRect{10, 200, 70, 260}));
    EXPECT_EQ(Element(page, 3).pageRect, (PixelRect{300, 300, 320, 320}));

    // The rights are now 50, 60 and 70, so all move to 70: {10..60} becomes {20..70}.
    frame->Action(Command::kAlignRight)->trigger();
    EXPECT_EQ(Element(page, 0).pageRect.right, 70);
    EXPECT_EQ(Element(page, 1).pageRect, (PixelRect{20, 10, 70, 40}));
    // The smallest top is 10, from element 1; element 2, 60 high, becomes {10, 10, 70, 70}.
    frame->Action(Command::kAlignTop)->trigger();
    EXPECT_EQ(Element(page, 2).pageRect, (PixelRect{10, 10, 70, 70}));
    // The bottoms are now 40, 40 and 70, so each element moves down to 70 while keeping its
    // height: element 1, 30 high, becomes {20, 40, 70, 70}.
    frame->Action(Command::kAlignBottom)->trigger();
    EXPECT_EQ(Element(page, 1).pageRect, (PixelRect{20, 40, 70, 70}));
    EXPECT_EQ(Element(page, 3).pageRect, (PixelRect{300, 300, 320, 320}));

    // Centres 10, 100 and 40 (width 20): the one at 40 goes to 55, the ends stay.
    Element(page, 0).pageRect = {0, 0, 20, 20};
    Element(page, 1).pageRect = {90, 0, 110, 20};
    Element(page, 2).pageRect = {30, 0, 50, 20};
    // The outer centres 10 and 100 stay, and the middle centre goes halfway between them, to 55,
    // so its left is 45.
    frame->Action(Command::kDistributeHorizontal)->trigger();
    EXPECT_EQ(Element(page, 0).pageRect.left, 0);
    EXPECT_EQ(Element(page, 1).pageRect.left, 90);
    EXPECT_EQ(Element(page, 2).pageRect, (PixelRect{45, 0, 65, 20}));
    // screenRect is updated as well; at this zoom screen and page coordinates are the same.
    EXPECT_EQ(Element(page, 2).screenRect, (PixelRect{45, 0, 65, 20}));

    // With two selected (a stale flag) nothing moves.
    Element(page, 2).selected = false;
    Element(page, 2).pageRect = {30, 0, 50, 20};
    // The flag is still 1, so the commands run, but two selected elements give neither a middle
    // element nor any move.
    frame->Action(Command::kDistributeHorizontal)->trigger();
    frame->Action(Command::kDistributeVertical)->trigger();
    EXPECT_EQ(Element(page, 0).pageRect, (PixelRect{0, 0, 20, 20}));
    EXPECT_EQ(Element(page, 1).pageRect, (PixelRect{90, 0, 110, 20}));
    EXPECT_EQ(Element(page, 2).pageRect, (PixelRect{30, 0, 50, 20}));
}

TEST_F(ElementToolsTest, ClicksThatSelectSeveralElementsEnableTheLayoutCommands)
{
    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}, {103, {100, 10, 160, 40}}, {103, {200, 10, 260, 40}}});
    ASSERT_TRUE(page);
    PageCanvas* canvas = page->View()->Canvas();
    // A plain click at (30, 25) falls inside element 0 and selects it; Ctrl+click at (130, 25)
    // adds element 1.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(30, 25));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(130, 25));
    EXPECT_EQ(Page(page).elements.CountSelected(), 2);
    EXPECT_EQ(frame->MultipleSelection(), 1);
    EXPECT_TRUE(frame->Action(Command::kAlignTop)->isEnabled());
    // The third element joins the selection, so align left moves all three to the smallest left,
    // 10.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(230, 25));
    frame->Action(Command::kAlignLeft)->trigger();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Element(page, i).pageRect.left, 10) << i;

    // A plain click leaves one element selected: the commands are off again.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(30, 25));
    EXPECT_EQ(Page(page).elements.CountSelected(), 1);
    EXPECT_EQ(frame->MultipleSelection(), 0);
    EXPECT_FALSE(frame->Action(Command::kAlignTop)->isEnabled());
}

TEST_F(ElementToolsTest, KindFilterShowsAndHidesKinds)
{
    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}, {103, {100, 10, 160, 40}}, {100, {10, 100, 60, 140}}});
    ASSERT_TRUE(page);
    QComboBox* box = frame->KindFilterBox();
    const std::vector<std::pair<QString, int>> expected = {
        {"All", 2},          {"Touch Key", 100},    {"String Variable", 101}, {"Number Variable", 103},
        {"Progress Bar", 120}, {"Bit Icon", 125},   {"Indexed Icon", 121},    {"Decimal Icon", 122},
        {"Graph", 109},      {"Bitmap", 107},       {"QR Code", 126},         {"Static String", 102},
        {"Static Icon", 106}, {"Animation", 105},   {"Real Time Clock", 104}, {"Timer", 124},
        {"Virtual Key", 123}, {"Tachometer", 127}};
    // 18 entries: "All" (data 2) followed by 17 kinds; kind 118 is not in the list.
    ASSERT_EQ(box->count(), 18);
    for (int i = 0; i < box->count(); ++i) {
        EXPECT_EQ(box->itemText(i), expected[size_t(i)].first) << i;
        EXPECT_EQ(box->itemData(i).toInt(), expected[size_t(i)].second) << i;
    }
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->findData(118), -1);
    EXPECT_EQ(box->width(), 130);
    EXPECT_TRUE(frame->Action(Command::kShowElements)->isChecked());

    auto shown = [&] {
        std::vector<bool> s;
        for (const auto& e : Page(page).elements.Elements())
            s.push_back(e->shown);
        return s;
    };
    // A new choice acts as Show; the armed tool goes back to the arrow.
    frame->Action(Command::kToolGraph)->trigger();
    // Show with kind 103 leaves only element 1 visible.
    box->setCurrentIndex(3); // Number Variable
    EXPECT_EQ(project.kindFilter, 103);
    EXPECT_EQ(project.kindFilterMode, 1);
    EXPECT_EQ(project.currentTool, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    box->setCurrentIndex(1); // Touch Key
    // Hide hides the chosen kind, 100, and shows the rest, so element 1 stays the only one
    // visible.
    frame->Action(Command::kHideElements)->trigger();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(project.kindFilter, 100);
    EXPECT_EQ(project.kindFilterMode, 0);
    EXPECT_EQ(frame->KindFilterMode(), 0);
    EXPECT_TRUE(frame->Action(Command::kHideElements)->isChecked());
    EXPECT_FALSE(frame->Action(Command::kShowElements)->isChecked());

    // With "All" chosen, Hide hides every element and Show shows every element.
    box->setCurrentIndex(0); // All (acts as Show)
    frame->Action(Command::kHideElements)->trigger();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    frame->Action(Command::kShowElements)->trigger();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(project.kindFilter, 2);
    EXPECT_EQ(project.kindFilterMode, 1);
    EXPECT_TRUE(frame->Action(Command::kShowElements)->isChecked());
    EXPECT_FALSE(frame->Action(Command::kHideElements)->isChecked());

    // The choices follow the language and go back to "All"; the project's filter stays.
    box->setCurrentIndex(1);
    frame->Action(Command::kHideElements)->trigger();
    frame->ApplyLanguage(kLanguageChinese);
    EXPECT_EQ(box->count(), 18);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->itemText(0), CMultilingual::Table(kLanguageChinese).strTipAll);
    EXPECT_EQ(project.kindFilter, 100);
    EXPECT_EQ(project.kindFilterMode, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(ElementToolsTest, CommandsAreEnabledByCanvasProjectAndMultipleSelection)
{
    using namespace Command;
    // These commands need an open page in the frame.
    const int canvasCommands[] = {kArrow, kToolTouchKey, kToolTachometer, kToolVirtualKey, kCopy, kPaste,
                                  kShowElements, kHideElements};
    const int layoutCommands[] = {kAlignLeft, kAlignRight, kAlignTop, kAlignBottom, kDistributeHorizontal,
                                  kDistributeVertical};
    // No page is open yet, so each of them is disabled.
    frame->UpdateCommandStates();
    for (int id : canvasCommands)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->KindFilterBox()->isEnabled());

    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}, {100, {100, 10, 160, 40}}});
    ASSERT_TRUE(page);
    for (int id : canvasCommands)
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->KindFilterBox()->isEnabled());
    for (int id : layoutCommands)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    // The layout commands follow the multiple-selection flag, not the number of selected elements.
    frame->SetMultipleSelection(1);
    frame->UpdateCommandStates();
    for (int id : layoutCommands)
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;

    // Show and Hide also need an open project; Copy and Paste stay enabled but do nothing.
    project.projectOpen = 0;
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(kShowElements)->isEnabled());
    EXPECT_FALSE(frame->Action(kHideElements)->isEnabled());
    EXPECT_TRUE(frame->Action(kCopy)->isEnabled());
    Element(page, 0).selected = true;
    frame->Action(kCopy)->trigger();
    frame->Action(kPaste)->trigger();
    EXPECT_EQ(Page(page).elements.Elements().size(), 2u);
    frame->KindFilterBox()->setCurrentIndex(1);
    EXPECT_EQ(project.kindFilter, 2);
    EXPECT_TRUE(Element(page, 0).shown);
    project.projectOpen = 1;

    // With the project open Copy and Paste put a copy of the selected element on the page.
    frame->Action(kCopy)->trigger();
    frame->Action(kPaste)->trigger();
    EXPECT_EQ(Page(page).elements.Elements().size(), 3u);
    EXPECT_EQ(Page(page).elements.Elements().back()->pageRect, Element(page, 0).pageRect);
}

TEST_F(ElementToolsTest, CommandsWithoutTheirPreconditionDoNothing)
{
    // No page: the commands that still run (the flag is stale) change nothing.
    frame->SetMultipleSelection(1);
    frame->UpdateCommandStates();
    project.modified = 0;
    for (int id : {Command::kAlignLeft, Command::kAlignBottom, Command::kDistributeHorizontal,
                   Command::kDistributeVertical})
        frame->Action(id)->trigger();
    EXPECT_EQ(project.modified, 0);
    // Slider values map to (value + 1) × 25%: 5 gives 150%, 0 gives 25%, 3 gives 100% and 11 gives
    // 300%.
    frame->ZoomSlider()->setValue(5);
    EXPECT_EQ(Status(), QStringLiteral("     150%"));
    // With no page active, no properties message is sent.
    frame->OnPageActivated();
    EXPECT_TRUE(properties->shown.empty());
    // A rescroll with no page only has to be delivered.
    PostWindowMessage(frame.get(), WindowMessage::kRescrollView, 0);
    Deliver();

    // A page open with nothing selected: align and distribute only mark the project modified.
    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}});
    ASSERT_TRUE(page);
    frame->SetMultipleSelection(1);
    frame->UpdateCommandStates();
    frame->Action(Command::kAlignRight)->trigger();
    frame->Action(Command::kDistributeVertical)->trigger();
    EXPECT_EQ(Element(page, 0).pageRect, (PixelRect{10, 10, 60, 40}));
}

TEST_F(ElementToolsTest, SliderAndCtrlWheelZoomThePage)
{
    PageFrame* page = OpenPage(0, {{100, {10, 10, 60, 40}}});
    ASSERT_TRUE(page);
    PageCanvas* canvas = page->View()->Canvas();
    // At slider 3, which is 1.0, the canvas is 800 wide, the same as the screen width.
    ASSERT_EQ(canvas->width(), 800);
    QSlider* slider = frame->ZoomSlider();
    EXPECT_EQ(slider->value(), 3);

    // Value 7 gives 2.0: the canvas doubles to 1600 × 960 and element rectangles double on screen.
    slider->setValue(7);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), QSize(1600, 960));
    EXPECT_EQ(Element(page, 0).screenRect, (PixelRect{20, 20, 120, 80}));
    EXPECT_EQ(Status(), QStringLiteral("     200%"));
    EXPECT_EQ(frame->SliderZoom(), 1);
    // SliderZoom stays 1 until the posted rescroll runs. That rescroll resets both scroll bars to
    // 0, overriding the 200 set just before it.
    page->View()->horizontalScrollBar()->setValue(200);
    Deliver(); // the rescroll after a slider zoom starts at the top-left corner
    EXPECT_EQ(frame->SliderZoom(), 0);
    EXPECT_EQ(page->View()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(page->View()->verticalScrollBar()->value(), 0);

    // Ctrl+wheel records a request that timer 2 carries out as one step (called here directly).
    auto wheel = [&](int delta) {
        const QPointF at(5, 5);
        QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
        frame->OnWheelZoomTimer();
    };
    // One notch of 120 is one 0.25 step: 2.0 becomes 2.25, the slider moves to 8 and the canvas to
    // 1800. The previous factor is kept and the request is cleared.
    wheel(120);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 2.25f);
    EXPECT_FLOAT_EQ(frame->PreviousZoomFactor(), 2.0f);
    EXPECT_EQ(frame->WheelZoomRequest(), 0);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(canvas->width(), 1800);
    EXPECT_EQ(Status(), QStringLiteral("     225%"));
    // The wheel steps back to 2.0; zooming with the wheel leaves SliderZoom at 0.
    wheel(-120);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 2.0f);
    EXPECT_EQ(frame->SliderZoom(), 0);
    Deliver();

    // Clamped at both ends: nothing is applied there.
    slider->setValue(11);
    Deliver();
    EXPECT_EQ(canvas->width(), 2400);
    wheel(120);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 3.0f);
    EXPECT_EQ(slider->value(), 11);
    EXPECT_EQ(canvas->width(), 2400);
    // Value 0 is the 0.25 limit: 200 wide. Wheeling further out changes nothing.
    slider->setValue(0);
    Deliver();
    EXPECT_EQ(Status(), QStringLiteral("     25%"));
    EXPECT_EQ(canvas->width(), 200);
    wheel(-120);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 0.25f);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(canvas->width(), 200);
}

TEST_F(ElementToolsTest, WheelZoomKeepsThePagePointUnderTheCursor)
{
    PageFrame* page = OpenPage(0, {});
    ASSERT_TRUE(page);
    PageView* view = page->View();
    PageCanvas* canvas = view->Canvas();
    // Delivering the rescroll gives the scroll bars a range before they are moved.
    frame->ZoomSlider()->setValue(7); // 2.0
    Deliver();
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(50);
    // The cursor at page (300, 200): the status bar's message carries canvas pixels.
    PostWindowMessage(frame.get(), WindowMessage::kCursorInfo, (600 << 16) | 400, 0);
    Deliver();
    // The canvas origin in viewport coordinates plus the current scroll offsets.
    const QPoint offset = canvas->mapTo(view->viewport(), QPoint(0, 0)) + QPoint(100, 50);
    // The factor is set to 2.0 again, WheelZoomIn records the request, and the timer handler
    // applies 2.25.
    frame->SetZoomFactor(2.0f);
    frame->RunFilterAction(FrameAction::WheelZoomIn);
    frame->OnWheelZoomTimer();
    Deliver();
    // x: trunc((300 - trunc(300 / 1.125 - 100 / 2.25)) x 2.25) - ox = trunc((300 - 222) x 2.25) - ox
    // y: trunc((200 - trunc(200 / 1.125 - 50 / 2.25)) x 2.25) - oy = trunc((200 - 155) x 2.25) - oy
    const QPoint expected(int(78 * 2.25f) - offset.x(), int(45 * 2.25f) - offset.y());
    EXPECT_EQ(expected, QPoint(175, 101)); // the canvas fills the view: no offset
    EXPECT_EQ(view->horizontalScrollBar()->value(), expected.x());
    EXPECT_EQ(view->verticalScrollBar()->value(), expected.y());
}

TEST_F(ElementToolsTest, ActivationTakesTheCanvasZoomAndShowsTheSelection)
{
    PageFrame* first = OpenPage(0, {{100, {10, 10, 60, 40}}, {103, {100, 10, 160, 40}}});
    PageFrame* second = OpenPage(1, {{103, {10, 10, 60, 40}}});
    ASSERT_TRUE(first && second);

    SelectAll(first);
    properties->shown.clear();
    Activate(first);
    EXPECT_EQ(frame->MultipleSelection(), 1);
    // Two selected elements send code 0 with a null object.
    EXPECT_EQ(properties->shown, (std::vector<std::pair<int, CObject*>>{{0, nullptr}}));

    Element(second, 0).selected = true;
    properties->shown.clear();
    // With one selected element, the message carries the element's kind, 103, and the element
    // itself.
    Activate(second);
    ASSERT_FALSE(properties->shown.empty());
    EXPECT_EQ(properties->shown.back(), (std::pair<int, CObject*>{103, &Element(second, 0)}));

    Element(first, 0).selected = false;
    Element(first, 1).selected = false;
    properties->shown.clear();
    // With nothing selected, the code is 108 and the object is the page's work area.
    Activate(first);
    ASSERT_FALSE(properties->shown.empty());
    EXPECT_EQ(properties->shown.back(), (std::pair<int, CObject*>{108, &Page(first)}));

    // The factor follows the canvas width: 1.27 times the screen snaps to 1.25, 1.375 stays.
    const struct {
        int width;
        float factor;
        int slider;
        const char* status;
    } cases[] = {{1016, 1.25f, 4, "     125%"}, {1100, 1.375f, 4, "     137%"}};
    for (const auto& c : cases) {
        second->View()->Canvas()->setFixedWidth(c.width);
        Activate(second);
        EXPECT_FLOAT_EQ(frame->ZoomFactor(), c.factor) << c.width;
        EXPECT_EQ(frame->ZoomSlider()->value(), c.slider) << c.width;
        EXPECT_EQ(Status(), QString::fromLatin1(c.status)) << c.width;
        EXPECT_EQ(frame->SliderZoom(), 0);
        // Going back to the first page makes the next activation of the second page a fresh one.
        Activate(first);
    }

    // Without a screen width the zoom stays; the properties are still shown.
    project.screenWidth = 0;
    frame->SetZoomFactor(0.5f);
    properties->shown.clear();
    Activate(second);
    EXPECT_FLOAT_EQ(frame->ZoomFactor(), 0.5f);
    EXPECT_EQ(properties->shown, (std::vector<std::pair<int, CObject*>>{{103, &Element(second, 0)}}));
    // Puts the screen width back to the 800 that the other tests assume.
    project.screenWidth = 800;
}

TEST_F(ElementToolsTest, ToolbarTipsFollowTheLanguage)
{
    // Each language is applied and then checked against its own tip table.
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        frame->ApplyLanguage(language);
        const UiTexts& t = CMultilingual::Table(language);
        std::map<int, QString> tips = {
            {Command::kToolNewProject, t.strTipNewProject}, {Command::kToolOpenProject, t.strTipOpenProject},
            {Command::kToolSave, t.strTipSave}, {Command::kCloseProject, t.strTipCloseProject},
            {Command::kToolProjectSetting, t.strTipProjectSetting}, {Command::kToolFontSetting, t.strTipFontSetting},
            {Command::kBuild, t.strTipCompile}, {Command::kDownload, t.strTipDownloadToModule},
            {Command::kArrow, t.strTipArrow}, {Command::kCopy, t.strTipCopy}, {Command::kPaste, t.strTipPaste},
            {Command::kAlignLeft, t.strTipAlignLeft}, {Command::kAlignRight, t.strTipAlignRight},
            {Command::kAlignTop, t.strTipAlignTop}, {Command::kAlignBottom, t.strTipAlignBottom},
            {Command::kDistributeHorizontal, t.strTipDistributeHorizontal},
            {Command::kDistributeVertical, t.strTipDistributeVertical},
            {Command::kShowElements, t.strTipShowSelectedElement},
            {Command::kHideElements, t.strTipHideSelectedElement}};
        // Each element tool's tip is read through the member pointer in its kElementTools entry.
        for (const ElementTool& tool : kElementTools)
            tips[tool.command] = t.*tool.tip;
        int seen = 0;
        // Every action on the four bars, apart from separators and the kind filter, must have an
        // entry in the table.
        for (int bar : {186, 129, 185, 408}) {
            for (QAction* action : frame->ToolBar(bar)->actions()) {
                if (action->isSeparator())
                    continue;
                const int id = action->data().toInt();
                if (id == Command::kKindFilter)
                    continue;
                ASSERT_TRUE(tips.count(id)) << id;
                EXPECT_EQ(action->toolTip(), tips[id]) << id << " " << language;
                ++seen;
            }
        }
        // The count of checked actions equals the table's size, so the actions on the bars and the
        // table entries match in number.
        EXPECT_EQ(seen, int(tips.size()));
        // The kind filter stands outside the tip table: no tip.
        EXPECT_TRUE(frame->KindFilterBox()->toolTip().isEmpty());
    }
    // Chinese was applied last, so the arrow's tip is now the Chinese one.
    EXPECT_EQ(CMultilingual::Table(kLanguageChinese).strTipArrow, frame->Action(Command::kArrow)->toolTip());
}

// How many pixels of a picture at 24 pixels carry ink.
int InkOf(const QIcon& icon)
{
    // Converting to ARGB32 lets qAlpha read transparency from any source format; a pixel counts as
    // ink when its alpha is above 0.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    return ink;
}

TEST_F(ElementToolsTest, EveryCommandPaneAndWindowShowsItsPicture)
{
    // Every toolbar button shows a picture of its own: two alike would be told apart only by
    // their tips.
    std::map<int, QImage> toolbarPictures;
    for (int bar : {186, 129, 185, 408}) {
        for (QAction* action : frame->ToolBar(bar)->actions()) {
            const int id = action->data().toInt();
            if (action->isSeparator() || id == Command::kKindFilter)
                continue;
            // More than 24 inked pixels, one row's worth, counts as a visible picture.
            EXPECT_GT(InkOf(action->icon()), 24) << id;
            const QImage picture = action->icon().pixmap(24, 24).toImage();
            // Each picture is compared pixel by pixel with every picture seen before it.
            for (const auto& [other, seen] : toolbarPictures)
                EXPECT_NE(picture, seen) << id << " looks like " << other;
            toolbarPictures[id] = picture;
        }
    }
    // 6 + 17 + 11 + 2 = 36 distinct command ids on the four bars.
    EXPECT_EQ(toolbarPictures.size(), 6u + 17u + 11u + 2u);
    // The menu commands show the picture of their toolbar twin; the toggles and choices show
    // their check marks instead.
    int commands = 0;
    for (QAction* title : frame->menuBar()->actions()) {
        for (QAction* action : title->menu()->actions()) {
            // Separators, submenu titles and checkable entries are skipped, leaving the plain
            // commands.
            if (action->isSeparator() || action->menu() || action->isCheckable())
                continue;
            EXPECT_GT(InkOf(action->icon()), 24) << action->data().toInt();
            ++commands;
        }
    }
    EXPECT_EQ(commands, 12);
    // The Compile menu command uses the same picture as the Build button.
    EXPECT_EQ(frame->Action(Command::kCompile)->icon().pixmap(24, 24).toImage(), toolbarPictures[Command::kBuild]);

    for (QDockWidget* pane : frame->findChildren<QDockWidget*>())
        EXPECT_GT(InkOf(pane->windowIcon()), 24) << pane->objectName().toStdString();
    EXPECT_GT(InkOf(frame->windowIcon()), 24);

    // The kind filter names each kind with the kind's picture, as its tool button does.
    QComboBox* filter = frame->KindFilterBox();
    for (int i = 0; i < filter->count(); ++i) {
        const int kind = filter->itemData(i).toInt();
        // "All" (2) matches no tool, so it has no picture to compare.
        if (kind == 2)
            continue;
        for (const ElementTool& tool : kElementTools) {
            if (tool.kind == kind) {
                EXPECT_EQ(filter->itemIcon(i).pixmap(24, 24).toImage(), toolbarPictures[tool.command]) << kind;
            }
        }
    }

    PageFrame* page = OpenPage(1, {});
    ASSERT_TRUE(page);
    EXPECT_GT(InkOf(page->windowIcon()), 24);
    // A page window's icon has to differ from the main window's icon.
    EXPECT_NE(page->windowIcon().pixmap(24, 24).toImage(), frame->windowIcon().pixmap(24, 24).toImage());
}

} // namespace
