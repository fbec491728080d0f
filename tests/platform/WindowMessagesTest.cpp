/*
 * Checks that SendWindowMessage delivers a CMessageEvent at once and returns whether the receiver
 * accepted it, giving false for a null receiver, while PostWindowMessage called from another
 * thread only queues its events, which then arrive in posting order when the receiver's thread
 * dispatches them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <vector>

#include "platform/WindowMessages.h"

namespace {

// Records every message event and accepts only the code set in accept; all other events go on to
// QObject.
class Receiver : public QObject {
public:
    struct Seen {
        int code;
        qintptr wParam, lParam;
    };
    std::vector<Seen> seen;
    int accept = -1; // the code to accept

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<CMessageEvent*>(e);
        seen.push_back({m->code, m->wParam, m->lParam});
        // The accepted flag is what SendWindowMessage returns, so only the matching code yields
        // true.
        m->setAccepted(m->code == accept);
        // Returning true marks the event as handled whether or not it was accepted.
        return true;
    }
};

TEST(WindowMessages, SentAtOncePostedInOrderFromAnyThread)
{
    Receiver r;
    r.accept = WindowMessage::kShowProperties;
    EXPECT_TRUE(SendWindowMessage(&r, WindowMessage::kShowProperties, 108, 7));
    EXPECT_FALSE(SendWindowMessage(&r, WindowMessage::kSaved));
    EXPECT_FALSE(SendWindowMessage(nullptr, WindowMessage::kSaved));
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[0].wParam, 108);
    EXPECT_EQ(r.seen[0].lParam, 7);

    r.seen.clear();
    QThread* worker = QThread::create([&r] {
        PostWindowMessage(&r, WindowMessage::kBuildProgress, 10);
        PostWindowMessage(&r, WindowMessage::kBuildProgress, 20);
    });
    worker->start();
    // wait() makes sure both posts happened before the check below.
    worker->wait();
    delete worker;
    EXPECT_TRUE(r.seen.empty()); // queued until the receiver's thread runs its events
    // sendPostedEvents dispatches the events queued for r on this thread without an event loop.
    QCoreApplication::sendPostedEvents(&r);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[0].code, WindowMessage::kBuildProgress);
    EXPECT_EQ(r.seen[0].wParam, 10);
    EXPECT_EQ(r.seen[1].wParam, 20);
}

} // namespace
