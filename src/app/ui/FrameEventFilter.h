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
    FrameEvent Classify(QObject* receiver, QEvent* event);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void TrackControlKeys(const QKeyEvent& key);

    CMainFrame& m_frame;
    bool m_leftControl = false;
    bool m_rightControl = false;
    // The last event seen, to tell a key press at its next stop from a new one.
    const QEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
};
