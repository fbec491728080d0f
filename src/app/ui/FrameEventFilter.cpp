/*
 * Watches every event of the application for the main window. Classify turns an event into a
 * FrameEvent, with a kind from KindOf, a key from KeyOf and the left and right Control state kept
 * by TrackControlKeys. eventFilter hands it, with the window's flags, to filterDecision, runs the
 * chosen action through the window and swallows the event when told. IsNextStopOfLastKey runs
 * first on each event, so an action runs once per key press although one event object reaches
 * several receivers.
 */
#include "app/ui/FrameEventFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "app/ui/MainFrame.h"
#include "platform/WindowMessages.h"

namespace {

FrameKey KeyOf(int key)
{
    // Seven keys are told apart; any other key is Other.
    switch (key) {
    case Qt::Key_S: return FrameKey::S;
    case Qt::Key_Q: return FrameKey::Q;
    case Qt::Key_N: return FrameKey::N;
    case Qt::Key_O: return FrameKey::O;
    case Qt::Key_T: return FrameKey::T;
    case Qt::Key_F7: return FrameKey::F7;
    case Qt::Key_F9: return FrameKey::F9;
    default: return FrameKey::Other;
    }
}

FrameEventKind KindOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return FrameEventKind::KeyPress;
    case QEvent::KeyRelease:
    // Input method events are grouped with key releases; Classify reads no key fields from them.
    case QEvent::InputMethod:
        return FrameEventKind::KeyRelease;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return FrameEventKind::Mouse;
    case QEvent::Wheel:
        return FrameEventKind::Wheel;
    case QEvent::ContextMenu:
        return FrameEventKind::ContextMenu;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return FrameEventKind::DragDrop;
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return FrameEventKind::Shortcut;
    case QEvent::Close:
        // Only the window manager's close request is user input; a window closed by the
        // program itself is not stopped here.
        return event.spontaneous() ? FrameEventKind::CloseBox : FrameEventKind::Other;
    default:
        return event.type() == CMessageEvent::EventType() ? FrameEventKind::PrivateMessage : FrameEventKind::Other;
    }
}

} // namespace

CFrameEventFilter::CFrameEventFilter(CMainFrame& frame)
    : m_frame(frame)
{
    qApp->installEventFilter(this);
}

CFrameEventFilter::~CFrameEventFilter()
{
    qApp->removeEventFilter(this);
}

void CFrameEventFilter::TrackControlKeys(const QKeyEvent& key)
{
    const bool down = key.type() == QEvent::KeyPress;
    if (key.key() == Qt::Key_Control) {
        // Without a native key symbol (offscreen) the key counts as the left one.
        if (key.nativeVirtualKey() == kRightControlSymbol)
            m_rightControl = down;
        else
            m_leftControl = down;
        return;
    }
    // Any other key event without Control held clears both flags, so a Control release the filter
    // never saw does not leave a key counted as down.
    if (!(key.modifiers() & Qt::ControlModifier))
        m_leftControl = m_rightControl = false;
}

FrameEvent CFrameEventFilter::Classify(QEvent* event)
{
    FrameEvent e;
    e.kind = KindOf(*event);
    switch (e.kind) {
    case FrameEventKind::KeyPress:
    case FrameEventKind::KeyRelease: {
        // An InputMethod event is not a QKeyEvent, so its key fields stay at their defaults.
        if (event->type() == QEvent::InputMethod)
            break;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        TrackControlKeys(key);
        const bool control = key.modifiers() & Qt::ControlModifier;
        e.key = KeyOf(key.key());
        e.shift = key.modifiers() & Qt::ShiftModifier;
        // Control held without a key press seen (the window got the focus with it down)
        // counts as the left one.
        e.leftCtrl = control && (m_leftControl || !m_rightControl);
        // E.g. with right Control down and S pressed, leftCtrl is false and rightCtrl true; with
        // both Control keys down, both are true.
        e.rightCtrl = control && m_rightControl;
        break;
    }
    case FrameEventKind::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(*event);
        // Control alone means no other modifier and no mouse button held during the wheel turn.
        e.ctrlAloneOnWheel = wheel.modifiers() == Qt::ControlModifier && wheel.buttons() == Qt::NoButton;
        // The vertical delta is used, or the horizontal one when the vertical is 0, as for a
        // tilted wheel.
        e.wheelDelta = wheel.angleDelta().y() != 0 ? wheel.angleDelta().y() : wheel.angleDelta().x();
        break;
    }
    case FrameEventKind::PrivateMessage:
        e.messageCode = static_cast<const CMessageEvent&>(*event).code;
        break;
    default:
        break;
    }
    return e;
}

bool CFrameEventFilter::IsNextStopOfLastKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease
        && event.type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // The event's address ties the stops together: the same object with the same type, key and
    // modifiers as the last key event is a later stop of it.
    const KeySeen seen{&event, int(event.type()), key.key(), int(key.modifiers())};
    const bool same = seen == m_lastKey;
    m_lastKey = seen;
    // Every key event is recorded, but only a repeated press counts, so release and
    // shortcut-override stops never hold back an action.
    return same && event.type() == QEvent::KeyPress;
}

bool CFrameEventFilter::eventFilter(QObject* /*receiver*/, QEvent* event)
{
    // Runs before the Other check, so m_lastKey follows every key event, including those
    // filterDecision never sees.
    const bool nextStop = IsNextStopOfLastKey(*event);
    const FrameEvent e = Classify(event);
    if (e.kind == FrameEventKind::Other)
        return false;
    const FilterDecision decision = filterDecision(e, m_frame.Flags());
    // A later stop of the same press skips the action but still gets the same swallow decision.
    if (!nextStop && decision.action != FrameAction::None) {
        const KeySeen started = m_lastKey;
        m_frame.RunFilterAction(decision.action);
        // A box the action showed saw keys of its own (Enter closing it); the rest of this key's
        // way to the parents is still this key.
        m_lastKey = started;
    }
    if (decision.swallow && e.kind == FrameEventKind::CloseBox)
        event->ignore(); // the window stays open
    return decision.swallow;
}
