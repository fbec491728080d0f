/*
 * Keeps which Ctrl key is down from the key events the editor sees. Native X11 key symbols are
 * matched first, and scan codes only when the symbol is zero. LeftHeld combines that state with
 * the modifiers of the event being handled.
 */
#include "editor/ui/ControlKeySides.h"

void ControlKeySides::Observe(const QKeyEvent& event)
{
    const int key = event.key();
    if (key != Qt::Key_Control) {
        // A key without Ctrl: both were released, wherever that happened.
        const bool modifierKey = key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
        if (!modifierKey && !(event.modifiers() & Qt::ControlModifier))
            m_left = m_right = false;
        return;
    }
    if (event.isAutoRepeat())
        return;
    const bool down = event.type() == QEvent::KeyPress;
    const quint32 symbol = event.nativeVirtualKey();
    const quint32 code = event.nativeScanCode();
    if (symbol == kRightSymbol || (symbol == 0 && code == kRightScanCode))
        m_right = down;
    else if (symbol == kLeftSymbol || (symbol == 0 && code == kLeftScanCode))
        m_left = down;
}

bool ControlKeySides::LeftHeld(Qt::KeyboardModifiers modifiers) const
{
    if (!(modifiers & Qt::ControlModifier))
        return false;
    // With neither side known, a held Ctrl counts as left; only the right one alone gives false.
    return m_left || !m_right;
}
