#pragma once
// Private messages between the editor's windows and its core, with the numeric codes the
// editor has always used. A message is a Qt event carrying the code and two parameters; it is
// posted (queued, any thread) or sent (at once, the receiver's thread) to a QObject.
#include <QEvent>
#include <QObject>

namespace WindowMessage {
constexpr int kSaved = 0x4C9;                  // main frame: write the "saved" line
constexpr int kRefreshElementGeometry = 0x4FF; // main frame: position and size of the selection
constexpr int kRefreshElementGeometry2 = 0x50D;
constexpr int kShowProperties = 0x50E;         // property pane: wParam kind, lParam object
constexpr int kElementCommand = 0x50F;         // element: select, align, move...
constexpr int kRefillFontLists = 0x518;        // main frame
constexpr int kLoadingStarted = 0x52C;         // main frame: show the loading dialog
constexpr int kCursorInfo = 0x590;             // main frame: status bar cursor and colour
constexpr int kBuildIgnored = 0x658;           // passes the build filter, no effect
constexpr int kBuildProgress = 0x659;          // main frame: wParam phase
constexpr int kRescrollView = 0x68A;           // main frame: after a zoom
constexpr int kProjectOpened = 0x6BD;          // property pane: rebuild the keyboard lists
constexpr int kElementCreated = 0x7E8;         // main frame: tool back to the arrow
constexpr int kOpenRememberedProject = 0xFB8;  // main frame
constexpr int kWelcomeCommand = 0x1788;        // main frame: wParam 1226 open, 1290 new
constexpr int kRerenderPages = 0x1789;         // main frame: redraw every element of every open page
} // namespace WindowMessage

class CMessageEvent : public QEvent {
public:
    CMessageEvent(int code, qintptr wParam, qintptr lParam);
    static QEvent::Type EventType();

    int code;
    qintptr wParam;
    qintptr lParam;
};

// Queues the message for the target's thread; nothing happens for a null target.
void PostWindowMessage(QObject* target, int code, qintptr wParam = 0, qintptr lParam = 0);
// Delivers the message at once on the calling thread (the target's own); returns whether the
// target accepted it.
bool SendWindowMessage(QObject* target, int code, qintptr wParam = 0, qintptr lParam = 0);
