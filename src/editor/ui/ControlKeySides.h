#pragma once
#include <QKeyEvent>

// Which Ctrl key is held: the editor's shortcuts answer the left one only. The side is read from
// the Ctrl key's own press and release; while the side is unknown (Ctrl went down in another
// window, or the platform does not tell) a held Ctrl counts as the left one.
class ControlKeySides {
public:
    // Watches Ctrl presses and releases.
    void Observe(const QKeyEvent& event);
    // Whether the left Ctrl is held along with the key event's modifiers.
    bool LeftHeld(Qt::KeyboardModifiers modifiers) const;

    // X11 key symbols and key codes of the two Ctrl keys.
    static constexpr quint32 kLeftSymbol = 0xFFE3;
    static constexpr quint32 kRightSymbol = 0xFFE4;
    static constexpr quint32 kLeftScanCode = 37;
    static constexpr quint32 kRightScanCode = 105;

private:
    bool m_left = false;
    bool m_right = false;
};
