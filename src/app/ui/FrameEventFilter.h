#pragma once
// The main window's filter on the application: it sees every event of the UI thread, tells the
// left and right Control keys apart, and runs and swallows what filterDecision says.
#include <QObject>

#include "app/FrameFilter.h"

class CMainFrame;
class QKeyEvent;

class CFrameEventFilter : public QObject {
public:
    // Native key symbols of the two Control keys (X11 and Wayland).
    static constexpr quint32 kLeftControlSymbol = 0xFFE3;
    static constexpr quint32 kRightControlSymbol = 0xFFE4;

    explicit CFrameEventFilter(CMainFrame& frame);
    ~CFrameEventFilter() override;

    // The event as the decision sees it (also updates the Control key state).
    FrameEvent Classify(QEvent* event);
    // Whether the left Control key is down now.
    bool LeftControlDown() const { return m_leftControl; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void TrackControlKeys(const QKeyEvent& key);
    // A key press travels as one event object from its window to the focus widget and up to the
    // parents that ignore it; its action runs at the first stop only.
    bool IsNextStopOfLastKey(const QEvent& event);

    CMainFrame& m_frame;
    bool m_leftControl = false;
    bool m_rightControl = false;
    struct KeySeen {
        const QEvent* event = nullptr;
        int type = 0;
        int key = 0;
        int modifiers = 0;
        bool operator==(const KeySeen&) const = default;
    };
    KeySeen m_lastKey;
};
