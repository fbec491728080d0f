/*
 * Shows a page's canvas inside a scroll area and routes keyboard, focus and mouse events from the
 * view, its viewport and the canvas through one event filter. Until InitialUpdate creates the
 * canvas, key presses are swallowed and focus does not activate the view. HandleKey turns key
 * presses into canvas calls (copy, paste, undo, moves, deletes, selection cycling) or manager
 * calls (arming a tool, returning to the selection tool). Presses it does not use carry on to Qt.
 */
#include "editor/ui/PageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/QtClipboardPort.h"
#include "project/ProjectManager.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"

PageView::PageView(PageDocumentManager& manager, PageDocument& document, QWidget* parent)
    : QScrollArea(parent), m_manager(manager), m_document(document)
{
    setAlignment(Qt::AlignCenter);
    // The canvas keeps its own size: a smaller canvas sits centred on the surround, and a larger
    // one scrolls.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    QPalette surround = viewport()->palette();
    surround.setColor(QPalette::Window, QColor::fromRgb(kSurroundColor));
    viewport()->setPalette(surround);
    viewport()->setAutoFillBackground(true);
    // The viewport filter sees clicks on the surround, and the view's own filter sees keys that
    // reach the view itself.
    viewport()->installEventFilter(this);
    installEventFilter(this);
}

void PageView::InitialUpdate()
{
    m_canvas = new PageCanvas(m_document.Page(), m_manager.Project(), m_manager.FontLibrary());
    m_canvas->installEventFilter(this);
    setWidget(m_canvas);
    m_canvas->Start();
    m_manager.SaveDocument(m_document);
    // This is set last, so focus that arrives while the canvas is built and saved does not make
    // the manager activate this view.
    m_started = true;
}

void PageView::CentreCanvas()
{
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

bool PageView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key the canvas left passes the view on its way up: it is handled once.
        if (watched == this && m_canvas && m_canvas->hasFocus())
            break;
        if (HandleKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::KeyRelease:
        // Releases are observed but never consumed, so ControlKeySides keeps seeing which Control
        // key is let go.
        m_controlKeys.Observe(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (m_started)
            m_manager.Activate(*this);
        break;
    case QEvent::MouseButtonPress:
        // A click on the grey surround shows the page and deselects its elements.
        if (watched == viewport() && m_canvas && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_manager.ShowPageProperties(*m_canvas);
            m_canvas->DeselectAll(nullptr);
        }
        break;
    default:
        break;
    }
    // Every event not consumed above reaches the base filter.
    return QScrollArea::eventFilter(watched, event);
}

int PageView::ToolOfShortcut(int key, bool shift)
{
    using namespace ElementKind;
    if (shift) {
        switch (key) {
        case Qt::Key_T: return kStaticString;
        case Qt::Key_I: return kStaticIcon;
        case Qt::Key_A: return kAnimation;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_B: return kBitmap;
    case Qt::Key_G: return kGraph;
    case Qt::Key_I: return kNumberVariable;
    case Qt::Key_K: return kTouchKey;
    case Qt::Key_P: return kProgressBar;
    case Qt::Key_R: return kRealTimeClock;
    case Qt::Key_T: return kStringVariable;
    default: return kSelectionTool;
    }
}

bool PageView::HandleKey(QKeyEvent* event)
{
    // The press is observed before any early return, so the Control state stays current even for
    // keys that are swallowed.
    m_controlKeys.Observe(*event);
    if (!m_canvas)
        return true; // a view without its page swallows the keys
    if (m_canvas->Dragging()) {
        // Esc ends a mouse move where the outlines are; other keys wait for the drag.
        if (event->key() == Qt::Key_Escape)
            m_canvas->EndDrag();
        // Every key is consumed while a drag is in progress.
        return true;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Under left Control, arrows and Delete are not handled. They, like any unmatched key, go on
    // to the Esc and Tab checks and otherwise return false.
    if (m_controlKeys.LeftHeld(event->modifiers())) {
        // Ctrl+N, O and S belong to the main window alone: they pass on untouched.
        switch (event->key()) {
        case Qt::Key_C: {
            QtClipboardPort clipboard;
            m_canvas->Page().elements.CopySelected(clipboard);
            return true;
        }
        case Qt::Key_V:
            m_canvas->Paste(QtClipboardPort());
            return true;
        case Qt::Key_Z:
            m_canvas->UndoLastStep();
            return true;
        default:
            break;
        }
        const int tool = ToolOfShortcut(event->key(), shift);
        if (tool != ElementKind::kSelectionTool) {
            m_manager.ArmTool(tool);
            return true;
        }
    } else if (const int direction = DirectionOfKey(event->key())) {
        m_manager.Project().SetModified();
        m_canvas->MoveSelected(direction);
        return true;
    } else if (event->key() == Qt::Key_Delete) {
        m_canvas->DeleteSelected();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        m_manager.SetToolMode(ElementKind::kSelectionTool);
        return true;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Backtab moves backward even when Shift is not among the modifiers.
        m_canvas->CycleSelection(shift || event->key() == Qt::Key_Backtab);
        return true;
    }
    return false;
}

// HandleKey treats 0 as "not an arrow", so the four move constants must be non-zero for arrow keys
// to move anything.
int PageView::DirectionOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return CPageElement::kMoveLeft;
    case Qt::Key_Right: return CPageElement::kMoveRight;
    case Qt::Key_Up: return CPageElement::kMoveUp;
    case Qt::Key_Down: return CPageElement::kMoveDown;
    default: return 0;
    }
}
