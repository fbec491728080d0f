#pragma once
// Typing any text into a widget, character by character, as a keyboard with an input method
// delivers it (QTest's key clicks take Latin-1 only).
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void TypeText(QWidget* target, const QString& text)
{
    for (const QChar ch : text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &event);
        }
    }
}
