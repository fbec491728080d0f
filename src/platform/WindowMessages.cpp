/*
 * Wraps a code and two parameters in one registered event type, delivered queued or at once.
 */
#include "platform/WindowMessages.h"

#include <QCoreApplication>

CMessageEvent::CMessageEvent(int code, qintptr wParam, qintptr lParam)
    : QEvent(EventType())
    , code(code)
    , wParam(wParam)
    , lParam(lParam)
{
    // Starts unaccepted, so SendWindowMessage returns true only when the receiver accepts the
    // event.
    setAccepted(false);
}

QEvent::Type CMessageEvent::EventType()
{
    // Registered on first use and shared by every message afterwards.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostWindowMessage(QObject* target, int code, qintptr wParam, qintptr lParam)
{
    if (target)
        QCoreApplication::postEvent(target, new CMessageEvent(code, wParam, lParam));
}

bool SendWindowMessage(QObject* target, int code, qintptr wParam, qintptr lParam)
{
    if (!target)
        return false;
    CMessageEvent event(code, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}
