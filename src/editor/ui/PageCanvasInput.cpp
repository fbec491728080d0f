// Element input on the page canvas: selection by click, Ctrl+click, band, Tab and Select Next;
// moving and resizing with the mouse, the group drag, pop-up companions and their panning; the
// element menu and its commands; keyboard moves, Delete, undo and paste.
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "common/Multilingual.h"
#include "editor/CanvasGeometry.h"
#include "editor/EditorHost.h"
#include "editor/ElementGeometry.h"
#include "editor/ElementKind.h"
#include "editor/MultiRectTracker.h"
#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "editor/ui/PageCanvas.h"
#include "platform/WindowMessages.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"

namespace {

using namespace ElementGeometry;

// The companions a selected key shows, topmost first: its title (unless it has none), then its
// window.
std::vector<CPageElement*> ShownCompanions(const CPageElement& key)
{
    std::vector<CPageElement*> shown;
    if (!ElementKind::IsKey(key.kind) || key.hasPopup != 1 || !key.selected || !key.shown)
        return shown;
    if (key.popupTitle && key.popupTitle->noTitle == 0)
        shown.push_back(key.popupTitle.get());
    if (key.popupWindow)
        shown.push_back(key.popupWindow.get());
    return shown;
}

// Selecting or deselecting the element always deselects its pop-up title and window, so selection
// never rests on a key and its companion together.
void SetSelectedWithPair(CPageElement& e, bool selected)
{
    e.selected = selected;
    for (CPageElement* companion : {e.popupTitle.get(), e.popupWindow.get()})
        if (companion)
            companion->selected = false;
}

bool ControlHeld(Qt::KeyboardModifiers modifiers)
{
    return modifiers & Qt::ControlModifier;
}

// The property pane's code of a pop-up companion: the window, or the title by its mode.
int CompanionPropertiesCode(const CPageElement& c)
{
    if (c.kind == ElementKind::kPopupWindow)
        return 114;
    return c.mode == 3 ? 115 : c.mode == 4 ? 117 : 116;
}

} // namespace

// Both accessors are const but give mutable access, because the records and group live in the
// page, not in the canvas.
CPageRepeal& PageCanvas::UndoRecords() const
{
    return m_page.undoRecords;
}

CMultiRectTracker& PageCanvas::Group() const
{
    return m_page.group;
}

// ---- hit-testing ----

CPageElement* PageCanvas::ElementAt(const QPoint& at) const
{
    // Looks through the z-order three times, each time starting from the top (the back of
    // m_zOrder). A selected element is hit through its tracker handles, an unselected one only
    // inside its rectangle. When a selected element's handle sticks out over a neighbour, the
    // second pass returns the selected element. A press in the middle of that selected element is
    // left to the third pass, which follows plain z-order.
    const float zoom = Zoom();
    const auto hits = [&](const CPageElement& e) {
        const int hit = e.selected ? HitTracker(e.pageRect, e.screenRect, zoom, at.x(), at.y())
                                   : (Contains(e.screenRect, at.x(), at.y()) ? kMiddle : kNothing);
        return hit != kNothing;
    };
    // A shown pop-up pair lies over every element.
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        for (CPageElement* companion : ShownCompanions(**it))
            if (hits(*companion))
                return companion;
    // The handles of selected elements lie outside them, over their neighbours.
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
        const CPageElement& e = **it;
        if (e.shown && e.selected) {
            const int hit = HitTracker(e.pageRect, e.screenRect, zoom, at.x(), at.y());
            if (hit != kNothing && hit != kMiddle)
                return *it;
        }
    }
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        if ((*it)->shown && Contains((*it)->screenRect, at.x(), at.y()))
            return *it;
    return nullptr;
}

void PageCanvas::UpdateHandleCursor(const QPoint& at)
{
    // Handle cursors are shown only for the selection tool while no drag or band is under way, so
    // they do not replace the cursor of a drag in progress.
    if (m_project.currentTool != ElementKind::kSelectionTool || m_drag != Drag::None || m_banding)
        return;
    const CPageElement* e = ElementAt(at);
    if (!e || !e->selected)
        return;
    // The hit code is used directly as the index, so every code HitTracker gives other than
    // kNothing must lie within these nine entries.
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor,
    };
    const int hit = HitTracker(e->pageRect, e->screenRect, Zoom(), at.x(), at.y());
    if (hit != kNothing)
        setCursor(kShapes[hit]);
}

void PageCanvas::Raise(CPageElement& element)
{
    // Erasing first keeps each element in the z-order once. Pushing it to the back makes it
    // topmost for hit-testing.
    std::erase(m_zOrder, &element);
    m_zOrder.push_back(&element);
}

// ---- helpers ----

void PageCanvas::ShowElementProperties(CPageElement& element)
{
    if (m_page.Host())
        m_page.Host()->ShowProperties(element.kind, &element);
}

void PageCanvas::ReportMultipleSelection()
{
    // With nothing selected the host is not told; with one element it gets 0 and with two or more
    // it gets 1.
    const int n = m_page.elements.CountSelected();
    if (m_page.Host() && n >= 1)
        m_page.Host()->SetMultipleSelection(n >= 2 ? 1 : 0);
}

void PageCanvas::ShowPageProperties()
{
    if (m_page.Host())
        m_page.Host()->ShowProperties(ElementKind::kPage, &m_page);
}

void PageCanvas::PostGeometry(int message, CPageElement& element)
{
    PostWindowMessage(m_project.MainFrame(), message, qintptr(&element), element.kind);
}

void PageCanvas::ShowPair(CPageElement& key)
{
    if (key.hasPopup != 1 || !key.popupWindow)
        return;
    CPageElement& window = *key.popupWindow;
    if (window.targetPage != kNoReference)
        window.SetPressedLookPage(window.targetPage, m_project);
}

void PageCanvas::SelectAlone(CPageElement& element)
{
    // Everything else is deselected first, and then the group holds only this element, so the
    // selection and the group agree.
    DeselectAll(&element);
    element.selected = true;
    m_page.group.HoldAlone(&element);
    ShowPair(element);
    ShowElementProperties(element);
    Invalidate();
}

// ---- the left button on an element ----

void PageCanvas::ElementPressed(CPageElement& element, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    // An element whose noTitle is non-zero takes no press at all.
    if (element.noTitle != 0)
        return;
    if (m_project.currentTool != ElementKind::kSelectionTool) {
        StartBand(at); // tools draw over elements too
        return;
    }
    if (ControlHeld(modifiers)) {
        // Ctrl+click toggles the element in the selection and the group.
        if (element.selected) {
            // Deselecting also deselects the companions. With one element left, the property pane
            // shows it and the group is emptied; otherwise the pane is cleared.
            SetSelectedWithPair(element, false);
            m_page.group.Remove(&element);
        } else {
            element.selected = true;
            m_page.group.Add(&element);
            ShowPair(element);
        }
        const int n = m_page.elements.CountSelected();
        if (n == 1) {
            ShowElementProperties(element);
            m_page.group.ClearGroup();
        } else if (m_page.Host()) {
            m_page.Host()->ShowProperties(0, nullptr);
        }
        ReportMultipleSelection();
        Invalidate();
        return;
    }
    // A press on one element of a multi-selection drags or resizes the group and keeps the
    // selection as it is.
    if (element.selected && m_page.elements.CountSelected() >= 2) {
        TrackGroupPress(at);
        return;
    }
    ShowElementProperties(element);
    if (m_page.Host())
        m_page.Host()->SetMultipleSelection(0); // the click leaves this element alone selected
    // An unselected element has no handles, so a press inside it counts as its middle and a press
    // anywhere else counts as no hit.
    const int hit = element.selected ? HitTracker(element.pageRect, element.screenRect, Zoom(), at.x(), at.y())
                                     : (Contains(element.screenRect, at.x(), at.y()) ? kMiddle : kNothing);
    if (hit == kMiddle) {
        m_page.group.HoldAlone(&element);
        BeginMove(element, at);
        // finishSelection makes FinishDrag call FinishPress when the button is released, so this
        // element ends up alone in the selection after the drag.
        m_dragState.finishSelection = true;
        return;
    }
    if (hit != kNothing) {
        BeginResize(element, hit, at);
        m_dragState.finishSelection = true;
        return;
    }
    // Reached only when a selected element's tracker is missed, which ElementAt allows only
    // through its second or third pass. The element becomes the only selection.
    FinishPress(element);
}

void PageCanvas::FinishPress(CPageElement& element)
{
    DeselectAll(&element);
    // DeselectAll spares the element, so it is added to the group only when it was not already
    // selected.
    if (!element.selected) {
        element.selected = true;
        m_page.group.Add(&element);
    }
    ShowPair(element);
    Invalidate();
}

void PageCanvas::TrackGroupPress(const QPoint& at)
{
    // The group is the multi-selection, however its elements were selected.
    for (const auto& e : m_page.elements.Elements()) {
        if (e->selected && !m_page.group.Contains(e.get()))
            m_page.group.Add(e.get());
        else if (!e->selected)
            m_page.group.Remove(e.get());
    }
    const float zoom = Zoom();
    CPageElement* current = nullptr;
    int hit = kNothing;
    // The first group element whose tracker is hit becomes the current one. A press that misses
    // every member empties the group and starts no drag.
    for (CPageElement* e : m_page.group.Group()) {
        hit = HitTracker(e->pageRect, e->screenRect, zoom, at.x(), at.y());
        if (hit != kNothing) {
            current = e;
            break;
        }
    }
    if (!current) {
        m_page.group.ClearGroup();
        return;
    }
    m_page.group.Add(current); // the current element
    if (hit == kMiddle) {
        BeginMove(*current, at);
        return;
    }
    // A handle resizes the pressed element alone, without the kind's size rules.
    m_page.group.HoldAlone(current);
    BeginResize(*current, hit, at);
    // Cleared after BeginResize, which resets the drag state. FinishResize then takes the group
    // path.
    m_dragState.sizeRules = false;
}

// ---- the left button on a pop-up companion ----

void PageCanvas::CompanionPressed(CPageElement& companion, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    CPageElement* key = companion.owner;
    // Clicking an unselected companion deselects both companions of its key and selects only this
    // one, so at most one of the pair is selected.
    if (!companion.selected) {
        if (key) {
            for (CPageElement* c : {key->popupTitle.get(), key->popupWindow.get()})
                if (c)
                    c->selected = false;
        }
        companion.selected = true;
    }
    const int hit = HitTracker(companion.pageRect, companion.screenRect, Zoom(), at.x(), at.y());
    // A press outside the tracker only repaints, which shows the change in selection.
    if (hit == kNothing) {
        Invalidate();
        return;
    }
    if (ControlHeld(modifiers) && companion.kind == ElementKind::kPopupWindow && key) {
        // Ctrl+drag on a pop-up window with an owner pans its contents rather than moving the
        // window. The starting maxValue and minValue are kept as the pan origin.
        m_drag = Drag::Pan;
        m_dragState = {};
        m_dragState.element = &companion;
        m_dragState.press = at;
        m_dragState.panX = companion.maxValue;
        m_dragState.panY = companion.minValue;
    } else if (hit == kMiddle) {
        m_page.group.HoldAlone(&companion);
        BeginMove(companion, at);
        m_dragState.companion = true;
    } else {
        BeginResize(companion, hit, at);
        m_dragState.companion = true;
    }
    // The pane's code is chosen by CompanionPropertiesCode, from the window kind or the title
    // mode.
    if (m_page.Host())
        m_page.Host()->ShowProperties(CompanionPropertiesCode(companion), &companion);
    Invalidate();
}

void PageCanvas::Pan(const QPoint& at)
{
    CPageElement& window = *m_dragState.element;
    const float zoom = Zoom();
    // The mouse offset is turned into page units and taken away from the origin. For example, at
    // zoom 2 with press.x 100, at.x 140 and panX 50, x is 50 - 20 = 30. Dragging right therefore
    // lowers the value.
    const int x = m_dragState.panX - int(float(at.x() - m_dragState.press.x()) / zoom);
    const int y = m_dragState.panY - int(float(at.y() - m_dragState.press.y()) / zoom);
    // Each axis is accepted only while the window stays within the screen; a value out of range
    // leaves that axis as it was, and the other axis may still change.
    if (x >= 0 && x < m_project.screenWidth - window.pageRect.Width())
        window.maxValue = x;
    if (y >= 0 && y < m_project.screenHeight - window.pageRect.Height())
        window.minValue = y;
    Invalidate();
    PostGeometry(WindowMessage::kRefreshElementGeometry, window);
}

// ---- drags ----

void PageCanvas::BeginMove(CPageElement& element, const QPoint& at)
{
    m_drag = Drag::Move;
    m_dragState = {};
    m_dragState.element = &element;
    m_dragState.press = at;
    // The page rectangle at the press is kept so that FinishMove can tell whether anything moved
    // and can record the undo step.
    m_dragState.undoRect = element.pageRect;
    m_page.group.BeginDrag(at.x(), at.y());
}

void PageCanvas::BeginResize(CPageElement& element, int handle, const QPoint& at)
{
    m_drag = Drag::Resize;
    m_dragState = {};
    m_dragState.element = &element;
    m_dragState.handle = handle;
    m_dragState.press = at;
    // The tracker starts from the element's screen rectangle and changes during the drag.
    // FinishResize compares it with a fresh start rectangle to detect "no change".
    m_dragState.tracker = StartTrackerRect(element.screenRect);
}

void PageCanvas::EndDrag()
{
    // A move ends where its outlines are; a resize is cancelled, as the handle trackers do.
    if (m_drag == Drag::Resize && m_dragState.element)
        m_dragState.tracker = StartTrackerRect(m_dragState.element->screenRect);
    FinishDrag(QPoint(), false);
}

void PageCanvas::FinishDrag(const QPoint& at, bool released)
{
    // m_drag is cleared before the finish steps run. m_dragState is cleared only after them,
    // because FinishMove and FinishResize read it. The element and finishSelection are copied
    // first, because FinishPress runs after the state has been cleared.
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Move) {
        // Only a real release moves the group to the release point; an interrupted move ends where
        // the last drag outlines were.
        if (released)
            m_page.group.DragTo(at.x(), at.y(), m_canvasRect);
        FinishMove();
    } else if (drag == Drag::Resize) {
        FinishResize();
    }
    CPageElement* element = m_dragState.element;
    const bool finishSelection = m_dragState.finishSelection;
    m_dragState = {};
    if (element && finishSelection)
        FinishPress(*element);
    Invalidate();
}

void PageCanvas::FinishMove()
{
    CPageElement* element = m_dragState.element;
    // finishSelection is set only for a single-element press from ElementPressed, so group and
    // companion moves return before the geometry post and before any undo recording.
    const bool single = m_dragState.finishSelection;
    // The group finishes its drag and writes its own undo records before the dragged element is
    // checked for movement.
    m_page.group.EndDrag(&m_page.undoRecords, Zoom());
    if (!element)
        return;
    const bool moved = element->pageRect != m_dragState.undoRect;
    if (moved)
        m_project.SetModified();
    // A companion was held alone in the group for the move; the group is emptied so the key's own
    // selection stays separate.
    if (m_dragState.companion)
        m_page.group.ClearGroup();
    if (!single)
        return;
    PostGeometry(WindowMessage::kRefreshElementGeometry2, *element);
    if (!moved)
        return; // a click without a move leaves no undo step
    CPageRepeal& undo = m_page.undoRecords;
    // The order matters: a step number is taken, the records are re-armed, and then the move is
    // added under that step with the rectangle from the press.
    const int step = undo.TakeStep();
    undo.Rearm();
    undo.AddOperation(COperation::kMouseMove, step, element, m_dragState.undoRect);
}

void PageCanvas::FinishResize()
{
    CPageElement& e = *m_dragState.element;
    if (m_dragState.tracker == StartTrackerRect(e.screenRect))
        return; // no change
    const float zoom = Zoom();
    // GetResizeRect applies the handle's tracker change to the screen rectangle within the canvas.
    // The kind's size rules are applied only when sizeRules is still set.
    PixelRect r = GetResizeRect(e.screenRect, m_dragState.tracker, m_dragState.handle, m_canvasRect);
    if (m_dragState.sizeRules)
        r = ConstrainResize(e, r, e.screenRect);
    // A companion gets a new screen rectangle, and AdjustPopPosition is given the unzoomed
    // rectangle before it becomes the page rectangle. No undo step is recorded for a companion.
    if (m_dragState.companion) {
        const PixelRect page = UnzoomRect(r, zoom);
        e.screenRect = r;
        AdjustPopPosition(e, page, m_dragState.handle, m_project.screenWidth, m_project.screenHeight);
        e.pageRect = page;
        m_project.SetModified();
        return;
    }
    if (!m_dragState.sizeRules) {
        // A group element's handle: the element takes the rectangle as it is, unrecorded.
        const PixelRect before = e.pageRect;
        // MoveToRect works out the page rectangle from the screen rectangle and the zoom. The
        // project is marked modified only when the page rectangle really changed.
        e.MoveToRect(r, zoom);
        if (e.pageRect != before)
            m_project.SetModified();
        return;
    }
    if (r == e.screenRect)
        return;
    // The old page rectangle is recorded before either rectangle is overwritten, so undo can
    // restore it.
    m_page.undoRecords.RecordResize(&e, e.pageRect);
    e.screenRect = r;
    e.pageRect = UnzoomRect(r, zoom);
    m_project.SetModified();
    PostGeometry(WindowMessage::kRefreshElementGeometry2, e);
}

void PageCanvas::DrawDragOutlines(QPainter& painter) const
{
    QPen pen(Qt::black);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto outline = [&painter](const PixelRect& r) {
        // The width and height are at least 1, and the rectangle is shrunk by one pixel so that a
        // rectangle w pixels wide is outlined over w pixels.
        painter.drawRect(QRect(r.left, r.top, int(std::max<qint64>(r.Width(), 1)), int(std::max<qint64>(r.Height(), 1))).adjusted(0, 0, -1, -1));
    };
    if (m_drag == Drag::Move) {
        for (const PixelRect& r : m_page.group.DragRects())
            outline(r);
    } else if (m_drag == Drag::Resize && m_dragState.element) {
        const PixelRect& at = m_dragState.element->screenRect;
        const PixelRect& t = m_dragState.tracker;
        // Tracker coordinates are relative to the element's top-left corner. Normalised keeps the
        // outline valid when a handle has been dragged past the opposite edge.
        outline(CanvasGeometry::Normalised({at.left + t.left, at.top + t.top, at.left + t.right, at.top + t.bottom}));
    }
}

// ---- the right button and the element menu ----

void PageCanvas::ElementRightPressed(CPageElement& element, const QPoint& at, const QPoint& globalPosition)
{
    // No menu opens for a pop-up companion or while two or more elements are selected.
    if (ElementKind::IsPopupCompanion(element.kind) || m_page.elements.CountSelected() >= 2)
        return;
    // The point is kept for Select Next, which picks the next element under it.
    m_lastMenuPoint = at;
    const CPageElement* first = m_page.elements.GetFirstSelected();
    if (element.selected || (first && Contains(first->screenRect, at.x(), at.y())))
        OpenElementMenu(element, globalPosition);
    else
        OpenPageMenu(globalPosition);
}

void PageCanvas::OpenElementMenu(CPageElement& element, const QPoint& globalPosition)
{
    // Any previous menu is deleted before a new one is built for this element.
    delete m_elementMenu;
    m_elementMenu = new QMenu(this);
    m_elementMenu->setAttribute(Qt::WA_DeleteOnClose);
    CPageElement* target = &element;
    // The menu outlives nothing: each command first checks that the element is still on the page.
    const auto onPage = [this, target] {
        const auto& list = m_page.elements.Elements();
        return std::any_of(list.begin(), list.end(), [target](const auto& e) { return e.get() == target; });
    };
    m_elementMenu->addAction(ui().strCtxSelectNext, this, [this] { SelectNext(); });
    if (!ElementKind::IsKey(element.kind))
        m_elementMenu->addAction(ui().strCtxAddTouchKey, this, [this, target, onPage] {
            if (onPage())
                AddTouchKeyOver(*target);
        });
    m_elementMenu->addAction(ui().strCtxDelete, this, [this, target, onPage] {
        if (onPage())
            DeleteElement(*target);
    });
    m_elementMenu->addAction(ui().strPropProperties, this, [this, target, onPage] {
        if (!onPage())
            return;
        Q_EMIT propertyPaneRequested();
        ShowElementProperties(*target);
    });
    m_elementMenu->popup(globalPosition);
}

void PageCanvas::DeleteElement(CPageElement& element)
{
    DestroyElementWindow(element);
    m_page.elements.RemoveElement(&element, m_project, true);
    ShowPageProperties();
    Invalidate();
}

void PageCanvas::AddTouchKeyOver(CPageElement& element)
{
    // A window is created for the last element in the list only when InsertNewElement returns 1.
    if (m_page.elements.InsertNewElement(ElementKind::kTouchKey, &m_page, element.screenRect, m_project) == 1)
        CreateElementWindow(*m_page.elements.Elements().back());
    // The element stays on top of the key, deselected.
    Raise(element);
    SetSelectedWithPair(element, false);
    m_page.group.Remove(&element);
    Invalidate();
}

void PageCanvas::SelectNext()
{
    const float zoom = Zoom();
    // The menu point is turned into page units. For example, at zoom 1.5 the point (150, 90)
    // becomes (100, 60).
    const int x = int(float(m_lastMenuPoint.x()) / zoom);
    const int y = int(float(m_lastMenuPoint.y()) / zoom);
    // Companions of unselected keys are deselected first, so no companion stays selected once its
    // key loses the selection.
    for (const auto& e : m_page.elements.Elements())
        if (!e->selected)
            for (CPageElement* companion : {e->popupTitle.get(), e->popupWindow.get()})
                if (companion)
                    companion->selected = false;
    if (CPageElement* chosen = m_page.elements.SelectNextAt(x, y)) {
        ShowPair(*chosen);
        m_page.group.HoldAlone(chosen);
    }
    Invalidate();
}

// ---- commands and keys ----

void PageCanvas::ElementCommand(CPageElement& element, int code, int value)
{
    element.HandleCommand(code, value, Zoom(), m_project.screenWidth, m_project.screenHeight);
    // HandleCommand runs first. The canvas then keeps the companions, the group and the pop-up
    // pair in line with the element's new selection state.
    if (code == CPageElement::kDeselect) {
        SetSelectedWithPair(element, false);
        m_page.group.Remove(&element);
    }
    if (code == CPageElement::kSelect)
        ShowPair(element);
    Invalidate();
}

void PageCanvas::MoveSelected(int direction)
{
    // Only the element MoveSelected returns has its new geometry posted, and nothing is posted
    // when it returns none.
    if (CPageElement* first =
            m_page.elements.MoveSelected(direction, Zoom(), m_project.screenWidth, m_project.screenHeight))
        PostGeometry(WindowMessage::kRefreshElementGeometry2, *first);
    Invalidate();
}

void PageCanvas::DeleteSelected()
{
    // The project is marked modified before the removal, whether or not anything was selected.
    m_project.SetModified();
    // The callback destroys each removed element's window before the element leaves the list.
    m_page.elements.RemoveSelected(m_project, [this](CPageElement& e) { DestroyElementWindow(e); });
    ShowPageProperties();
    Invalidate();
}

bool PageCanvas::UndoLastStep()
{
    // Elements that the undo removes have their windows destroyed through the callback. Elements
    // it brings back are returned, and windows are created for them.
    const CPageRepeal::UndoResult result = m_page.undoRecords.UndoLastStep(
        m_page, m_project, Zoom(), [this](CPageElement& e) { DestroyElementWindow(e); });
    for (CPageElement* restored : result.restored)
        CreateElementWindow(*restored);
    Invalidate();
    return result.done;
}

void PageCanvas::Paste(const IClipboardPort& port)
{
    for (CPageElement* pasted : m_page.elements.PasteElements(port, &m_page, m_project))
        CreateElementWindow(*pasted);
    Invalidate();
}

void PageCanvas::CycleSelection(bool backward)
{
    const auto& list = m_page.elements.Elements();
    if (list.empty())
        return;
    const auto selected = [](const auto& e) { return e->selected; };
    const auto& end = backward ? list.front() : list.back();
    // When the element at the far end of the cycle is already selected, the whole selection is
    // cleared and the page properties are shown, so the next Tab starts the cycle again.
    if (end->selected) {
        DeselectAll(nullptr);
        m_page.group.ClearGroup();
        ShowPageProperties();
        return;
    }
    qsizetype index;
    if (backward) {
        const auto first = std::find_if(list.begin(), list.end(), selected);
        // Backward picks the element before the first selected one, or the last element when none
        // is selected. The check on list.front() keeps the index from going below 0.
        index = first == list.end() ? qsizetype(list.size()) - 1 : (first - list.begin()) - 1;
    } else {
        const auto last = std::find_if(list.rbegin(), list.rend(), selected);
        // Forward picks the element after the last selected one, or the first element when none is
        // selected. For example, with four elements and only index 1 selected, rend() - last is 2.
        index = last == list.rend() ? 0 : qsizetype(list.rend() - last);
    }
    SelectAlone(*list[size_t(index)]);
}

void PageCanvas::CreatePipPair(CPageElement& key, int style)
{
    // Removing the old pair first also makes the font library forget its companions, so none of
    // them keeps a font.
    DeletePipPair(key);
    key.CreatePipPair(style, m_project.screenWidth, m_project.screenHeight, Zoom());
    if (key.popupTitle && key.popupTitle->noTitle == 0)
        m_fonts.Select(*key.popupTitle);
    Invalidate();
}

void PageCanvas::DeletePipPair(CPageElement& key)
{
    for (CPageElement* companion : {key.popupTitle.get(), key.popupWindow.get()})
        if (companion)
            m_fonts.Forget(*companion);
    m_page.elements.DeletePipPair(key);
    Invalidate();
}

void PageCanvas::SelectBand(const PixelRect& band)
{
    // The group is emptied, not filled: a band selection enters the group when a later press on it
    // runs TrackGroupPress.
    m_page.group.ClearGroup();
    CPageElement* last = m_page.elements.SelectInBand(CanvasGeometry::SelectionBand(band));
    for (const auto& e : m_page.elements.Elements())
        if (e->selected)
            ShowPair(*e);
    const int n = m_page.elements.CountSelected();
    // Two or more selected elements clear the property pane. With exactly one, the pane shows the
    // element SelectInBand returned last, when it returned one.
    if (n > 1 && m_page.Host())
        m_page.Host()->ShowProperties(0, nullptr);
    else if (n == 1 && last)
        ShowElementProperties(*last);
    ReportMultipleSelection();
    Invalidate();
}
