// The main window's element tools, layout commands, kind filter and zoom: they act on the
// current page canvas, the page of the active page window. The arithmetic is in
// editor/ElementLayout and editor/ZoomSteps; here the inputs are gathered and the results applied.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include "app/CommandIds.h"
#include "app/ElementTools.h"
#include "app/ui/MainFrame.h"
#include "editor/ElementKind.h"
#include "editor/ElementLayout.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ZoomSteps.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/ElementPictures.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "editor/ui/QtClipboardPort.h"
#include "project/ProjectManager.h"

namespace {

// The layout commands enabled by the multiple-selection flag.
constexpr int kLayoutCommands[] = {Command::kAlignLeft,  Command::kAlignRight,
                                   Command::kAlignTop,   Command::kAlignBottom,
                                   Command::kDistributeHorizontal, Command::kDistributeVertical};

// Keeps the page's own element order. PageRects uses the same order, so an index produced by the
// layout arithmetic points back at the matching element here.
std::vector<CPageElement*> SelectedElements(const CWorkArea& page)
{
    std::vector<CPageElement*> selected;
    for (const auto& element : page.elements.Elements())
        if (element->selected)
            selected.push_back(element.get());
    return selected;
}

// Entry i of the result is the page rectangle of elements[i].
std::vector<PixelRect> PageRects(const std::vector<CPageElement*>& elements)
{
    std::vector<PixelRect> rects;
    rects.reserve(elements.size());
    for (const CPageElement* element : elements)
        rects.push_back(element->pageRect);
    return rects;
}

// Delivers an element command (align 258-261, centre 263-264) with its value in module pixels:
// through the page's canvas, or to the element alone when the page has no window.
void DeliverElementCommand(PageCanvas* canvas, CPageElement& element, int code, int value, const CProjectManager& project,
                           float zoom)
{
    // The element-only path needs the current zoom and the project's screen width and height,
    // because no canvas is there to supply them.
    if (canvas)
        canvas->ElementCommand(element, code, value);
    else
        element.HandleCommand(code, value, zoom, project.screenWidth, project.screenHeight);
}

} // namespace

// ---- the current page ----

PageFrame* CMainFrame::PageFrameOf(const CWorkArea* canvas) const
{
    // A null page has no frame.
    if (!canvas)
        return nullptr;
    // Scans every MDI sub-window and matches a page frame only when its document holds this very
    // page object, compared by address. The frame must also have a view with a canvas, so a frame
    // that has no canvas yet is passed over.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        auto* frame = qobject_cast<PageFrame*>(window);
        if (frame && &frame->Document().Page() == canvas && frame->View() && frame->View()->Canvas())
            return frame;
    }
    return nullptr;
}

PageCanvas* CMainFrame::CurrentPageCanvas() const
{
    // Null when no page is active or its window has no canvas; callers then skip all canvas work.
    PageFrame* frame = PageFrameOf(m_project.activeCanvas);
    return frame ? frame->View()->Canvas() : nullptr;
}

bool CMainFrame::AnyPageOpen() const
{
    // True as soon as any sub-window is a page frame, whether or not it shows the active page.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (qobject_cast<PageFrame*>(window))
            return true;
    return false;
}

void CMainFrame::SetMultipleSelection(int on)
{
    // Refreshes the enabled states because the six layout commands depend on this flag alone.
    m_multipleSelection = on;
    UpdateLayoutCommandStates();
}

// ---- element tools ----

void CMainFrame::SetToolMode(int kind)
{
    // Choosing a tool clears the multiple-selection flag, which disables the layout commands until
    // a selection sets the flag again.
    m_multipleSelection = 0;
    // A kind without a tool flag becomes -1, which matches no action, so every tool stays
    // unchecked.
    m_toolMode = HasToolFlag(kind) ? kind : -1;
    // All group actions are unchecked first; then only the one for the new mode is checked.
    for (QAction* action : m_toolGroup->actions())
        action->setChecked(false);
    // Mode 0 is shown on the Arrow action.
    if (m_toolMode == 0)
        Action(Command::kArrow)->setChecked(true);
    for (const ElementTool& tool : kElementTools)
        if (tool.kind == m_toolMode)
            Action(tool.command)->setChecked(true);
    UpdateLayoutCommandStates();
}

void CMainFrame::RunToolCommand(int kind)
{
    // The project also records the tool. Deselecting everything on the canvas means a new tool
    // starts with no selection.
    SetToolMode(kind);
    m_project.currentTool = kind;
    if (PageCanvas* canvas = CurrentPageCanvas()) {
        canvas->DeselectAll(nullptr);
        canvas->UpdateCursor();
    }
}

void CMainFrame::RunArrowCommand()
{
    // Unlike RunToolCommand, the current selection is kept; only the cursor is updated.
    SetToolMode(ElementKind::kSelectionTool);
    m_project.currentTool = ElementKind::kSelectionTool;
    if (PageCanvas* canvas = CurrentPageCanvas())
        canvas->UpdateCursor();
}

// ---- layout commands ----

void CMainFrame::AlignSelected(int code)
{
    CWorkArea* page = m_project.activeCanvas;
    // With no active page nothing happens, and the project is not marked modified.
    if (!page)
        return;
    m_project.modified = 1;
    const std::vector<CPageElement*> selected = SelectedElements(*page);
    // AlignmentEdge gives one value shared by all selected elements; when it gives none, no
    // element is moved.
    const std::optional<int> edge = ElementLayout::AlignmentEdge(code, PageRects(selected));
    PageCanvas* canvas = CurrentPageCanvas();
    if (edge)
        for (CPageElement* element : selected)
            DeliverElementCommand(canvas, *element, code, *edge, m_project, m_zoomFactor);
    // The canvas repaints the selection after the moves; a page without a window gets no repaint.
    if (canvas)
        canvas->RefreshSelected();
}

void CMainFrame::DistributeSelected(int code)
{
    CWorkArea* page = m_project.activeCanvas;
    if (!page)
        return;
    m_project.modified = 1;
    const std::vector<CPageElement*> selected = SelectedElements(*page);
    PageCanvas* canvas = CurrentPageCanvas();
    // Each move names an index into `selected` and a new centre; an element not listed in the
    // moves keeps its place.
    for (const ElementLayout::CentreMove& move : ElementLayout::DistributionTargets(code, PageRects(selected)))
        DeliverElementCommand(canvas, *selected[size_t(move.index)], code, move.centre, m_project, m_zoomFactor);
    if (canvas)
        canvas->RefreshSelected();
}

void CMainFrame::CopySelected()
{
    // Copying needs an open project and an active page; it works on the page's elements even when
    // the page has no canvas.
    if (!m_project.projectOpen || !m_project.activeCanvas)
        return;
    QtClipboardPort clipboard;
    m_project.activeCanvas->elements.CopySelected(clipboard);
}

void CMainFrame::PasteElements()
{
    if (!m_project.projectOpen || !m_project.activeCanvas)
        return;
    // Pasting needs the canvas, so a page without a window gets nothing.
    if (PageCanvas* canvas = CurrentPageCanvas())
        canvas->Paste(QtClipboardPort());
}

// ---- kind filter ----

void CMainFrame::FillKindFilter()
{
    // Refilled in the current language with "All" chosen; the project's filter and the hidden
    // elements stay as they are.
    const QSignalBlocker quiet(m_kindFilter);
    // The blocker set up above keeps clear, addItem and setCurrentIndex from emitting signals to
    // filter handlers.
    m_kindFilter->clear();
    for (const KindFilterChoice& choice : kKindFilterChoices)
        m_kindFilter->addItem(ElementIcon(choice.kind), ui().*choice.text, choice.kind);
    m_kindFilter->setCurrentIndex(0);
}

void CMainFrame::FilterKinds(bool show)
{
    if (!m_project.projectOpen)
        return;
    // Switching to the arrow tool comes before the filter changes, so no drawing tool stays
    // active.
    RunArrowCommand();
    // 1 means show and 0 means hide; the project keeps the same value.
    m_kindFilterMode = show ? 1 : 0;
    m_project.kindFilterMode = m_kindFilterMode;
    // With nothing chosen (index -1), the project keeps its previous filter kind.
    if (m_kindFilter->currentIndex() >= 0)
        m_project.kindFilter = m_kindFilter->currentData().toInt();
    const int kind = m_project.kindFilter;
    if (CWorkArea* page = m_project.activeCanvas) {
        if (show)
            page->elements.ShowKind(kind);
        else
            page->elements.HideKind(kind);
        // The canvas is repainted so that the shown or hidden elements appear or disappear at
        // once.
        if (PageCanvas* canvas = CurrentPageCanvas())
            canvas->Invalidate();
    }
    UpdateLayoutCommandStates();
}

void CMainFrame::UpdateLayoutCommandStates()
{
    const bool canvas = m_project.activeCanvas != nullptr;
    const bool open = m_project.projectOpen != 0;
    Action(Command::kArrow)->setEnabled(canvas);
    for (const ElementTool& tool : kElementTools)
        Action(tool.command)->setEnabled(canvas);
    // The layout commands follow only the multiple-selection flag, not whether a page is active.
    for (int id : kLayoutCommands)
        Action(id)->setEnabled(m_multipleSelection != 0);
    for (int id : {Command::kCopy, Command::kPaste})
        Action(id)->setEnabled(canvas);
    m_kindFilter->setEnabled(canvas);
    // Show and Hide need both an open project and an active page.
    Action(Command::kShowElements)->setEnabled(open && canvas);
    Action(Command::kHideElements)->setEnabled(open && canvas);
    // Mode 1 checks Show and mode 0 checks Hide.
    Action(Command::kShowElements)->setChecked(m_kindFilterMode == 1);
    Action(Command::kHideElements)->setChecked(m_kindFilterMode == 0);
}

// ---- zoom ----

void CMainFrame::MoveSlider(float factor)
{
    // Blocking the slider's signals keeps setValue from calling OnSliderMoved and recomputing the
    // zoom.
    const QSignalBlocker quiet(m_zoomSlider);
    m_zoomSlider->setValue(ZoomSteps::SliderPositionOfFactor(factor));
}

void CMainFrame::OnSliderMoved(int position)
{
    // A position outside 0 to kLastSliderPosition is ignored.
    if (position < 0 || position > ZoomSteps::kLastSliderPosition)
        return;
    m_zoomFactor = ZoomSteps::FactorOfSliderPosition(position);
    ApplyZoom();
    // The flag is set after the zoom is applied; Rescroll passes it to RescrollPosition.
    m_sliderZoom = 1;
}

void CMainFrame::OnWheelZoomTimer()
{
    // With no pending wheel request, a timer tick does nothing.
    if (m_wheelZoomRequest == 0)
        return;
    // StepWheel returns the new factor, the new previous factor and whether to apply them. Both
    // factors are stored even when nothing is applied.
    const ZoomSteps::WheelStep step = ZoomSteps::StepWheel(m_zoomFactor, m_previousZoomFactor, m_wheelZoomRequest);
    m_zoomFactor = step.factor;
    m_previousZoomFactor = step.previous;
    if (step.apply) {
        MoveSlider(m_zoomFactor);
        ApplyZoom();
    }
    // The request is cleared, so later ticks do nothing until new wheel input arrives.
    m_wheelZoomRequest = 0;
}

void CMainFrame::ApplyZoom()
{
    PageCanvas* canvas = CurrentPageCanvas();
    if (canvas && AnyPageOpen()) {
        PageView* view = PageFrameOf(&canvas->Page())->View();
        const QPoint cursor = QCursor::pos();
        // The offset is taken from the cursor in viewport and canvas coordinates and the current
        // scroll positions, before canvas->ApplyZoom resizes the canvas.
        m_canvasOffset = ZoomSteps::CanvasOffset(view->viewport()->mapFromGlobal(cursor), canvas->mapFromGlobal(cursor),
                                                 {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()});
        canvas->ApplyZoom(m_zoomFactor);
    }
    // Status pane 3 shows the new zoom even when no canvas is open.
    m_statusPanes[3]->setText(ZoomSteps::StatusText(m_zoomFactor));
}

void CMainFrame::Rescroll(CWorkArea* page)
{
    PageFrame* frame = PageFrameOf(page);
    // A page without a window has nothing to scroll.
    if (!frame)
        return;
    PageView* view = frame->View();
    QScrollBar* horizontal = view->horizontalScrollBar();
    QScrollBar* vertical = view->verticalScrollBar();
    ZoomSteps::RescrollInput in;
    in.factor = m_zoomFactor;
    in.previousFactor = m_previousZoomFactor;
    // The current scroll positions are read into `in` before both bars are set to 0; the target is
    // then set on the reset bars.
    in.scroll = {horizontal->value(), vertical->value()};
    in.cursorOnPage = {m_cursorX, m_cursorY};
    in.canvasOffset = m_canvasOffset;
    horizontal->setValue(0);
    vertical->setValue(0);
    // m_sliderZoom tells RescrollPosition whether the last zoom came from the slider.
    const QPoint target = ZoomSteps::RescrollPosition(in, m_sliderZoom);
    horizontal->setValue(target.x());
    vertical->setValue(target.y());
}

void CMainFrame::OnPageActivated()
{
    CWorkArea* page = m_project.activeCanvas;
    if (!page)
        return;
    const PageCanvas* canvas = CurrentPageCanvas();
    // The canvas width is 0 without a canvas. When ActivationFactor gives a factor, the zoom, the
    // slider and the status text follow it without calling ApplyZoom.
    if (const std::optional<float> factor = ZoomSteps::ActivationFactor(canvas ? canvas->width() : 0, m_project.screenWidth)) {
        m_zoomFactor = *factor;
        MoveSlider(m_zoomFactor);
        m_statusPanes[3]->setText(ZoomSteps::StatusText(m_zoomFactor));
    }
    // Two or more selected elements set the multiple-selection flag and show properties for kind 0
    // with no element. One selected element shows its own properties. None shows the page's
    // properties.
    const int selected = page->elements.CountSelected();
    if (selected >= 2) {
        m_multipleSelection = 1;
        ShowProperties(0, nullptr);
    } else if (selected == 1) {
        if (CPageElement* element = page->elements.GetFirstSelected())
            ShowProperties(element->kind, element);
    } else {
        ShowProperties(ElementKind::kPage, page);
    }
    UpdateLayoutCommandStates();
}
