#pragma once
// Answers the modal windows a command opens, one step after the other: a step gets the active
// modal window and says whether it dealt with it. Message boxes are answered by a button and
// their texts kept.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <deque>
#include <functional>

class ModalAnswers : public QObject {
public:
    using Step = std::function<bool(QWidget& modal)>;

    ModalAnswers()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Poll);
        m_timer.start(5);
    }

    // A step for a window of type T; a step given the wrong window waits for the next.
    template <class T>
    void On(std::function<void(T&)> steps)
    {
        m_steps.push_back([steps](QWidget& modal) {
            auto* window = qobject_cast<T*>(&modal);
            if (!window)
                return false;
            steps(*window);
            return true;
        });
    }
    // Answers the next message box with the button; its text goes into `messages`.
    void Answer(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        On<QMessageBox>([this, button](QMessageBox& box) {
            messages << box.text();
            if (QAbstractButton* b = box.button(button))
                b->click();
            else
                box.reject();
        });
    }
    bool Done() const { return m_steps.empty(); }

    QStringList messages;

private:
    // The step runs from a timer of its own: the polling timer does not fire again while one of
    // its slots runs, and a step's own modal windows need the next steps.
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_steps.empty() || m_pending || m_busy.contains(modal))
            return;
        Step step = m_steps.front();
        m_steps.pop_front();
        m_pending = true;
        QTimer::singleShot(0, this, [this, step, window = QPointer<QWidget>(modal)] {
            m_pending = false;
            if (!window) {
                m_steps.push_front(step);
                return;
            }
            m_busy.insert(window);
            if (!step(*window))
                m_steps.push_front(step);
            m_busy.remove(window);
        });
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    bool m_pending = false;
    QSet<QWidget*> m_busy;
};
