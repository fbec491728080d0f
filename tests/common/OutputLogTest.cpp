/*
 * Tests OutputLog, the line store behind the output pane, and the routing that WriteOutputLine
 * follows. SetOutputSink installs the sink for all threads and returns the previous one,
 * OutputCapture takes the lines for its lifetime and then restores the sink it replaced, and
 * ThreadOutputRedirect sends only its own thread's lines elsewhere. AppendLine stores each line
 * with a "> " marker, selects it and returns its index.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Printers.h"
#include "common/OutputLog.h"

namespace {

// A sink that keeps the lines the way the output pane does.
class LogSink : public IOutputSink {
public:
    // Forwards into a real OutputLog so the tests read back lines already marked and trimmed as
    // the pane would show them.
    void AppendLine(const QString& text) override { log.AppendLine(text); }
    OutputLog log;
};

} // namespace

TEST(OutputLog, DropsTheOldestThousandBeyondFiveThousand)
{
    OutputLog log;
    for (int i = 0; i < 5000; ++i)
        log.AppendLine(QString::number(i));
    // Traced: after 5000 lines the count is not over 5000, so "5000" lands at index 5000. The next
    // append sees 5001 lines, drops the oldest 1000 and lands at index 4001, leaving "1000" first.
    EXPECT_EQ(log.AppendLine(QStringLiteral("5000")), 5000); // finds 5000: simply appends
    EXPECT_EQ(log.Count(), 5001);
    EXPECT_EQ(log.AppendLine(QStringLiteral("5001")), 4001); // finds 5001: drops 1000 first
    EXPECT_EQ(log.Count(), 4002);
    EXPECT_EQ(log.SelectedIndex(), 4001);
    const QStringList lines = log.Lines();
    EXPECT_EQ(lines.first(), QStringLiteral("> 1000"));
    EXPECT_EQ(lines.last(), QStringLiteral("> 5001"));
}

TEST(OutputLog, LinesCarryTheMarkerAndClearRestarts)
{
    OutputLog log;
    EXPECT_EQ(log.SelectedIndex(), -1);
    // An empty text still gets the marker, so the line reads "> ".
    EXPECT_EQ(log.AppendLine(QString()), 0);
    EXPECT_EQ(log.AppendLine(QStringLiteral("成功:保存成功")), 1);
    EXPECT_EQ(log.Lines(), QStringList({QStringLiteral("> "), QStringLiteral("> 成功:保存成功")}));
    // Clear empties the log and indices start again at 0.
    log.Clear();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(log.AppendLine(QStringLiteral("x")), 0);
}

TEST(OutputLog, LinesFromTwoThreadsAllArriveInTheirOrder)
{
    LogSink sink;
    IOutputSink* previous = SetOutputSink(&sink);
    auto writer = [](QChar tag) {
        for (int i = 0; i < 3000; ++i)
            WriteOutputLine(QStringLiteral("%1 %2").arg(tag).arg(i));
    };
    std::thread a(writer, u'a');
    std::thread b(writer, u'b');
    a.join();
    b.join();
    SetOutputSink(previous);

    // 6000 appends: the 5002nd dropped 1000 lines.
    const QStringList lines = sink.log.Lines();
    // Traced: 5001 lines, then the 5002nd append trims to 4001 and adds one, making 4002; the
    // remaining 998 appends bring the total to 5000.
    ASSERT_EQ(lines.size(), 5000);
    int next[2] = {-1, -1};
    for (const QString& line : lines) {
        // After the "> " marker, character 2 is the thread's tag and the number starts at index 4.
        const int which = line.at(2) == u'a' ? 0 : 1;
        const int number = line.mid(4).toInt();
        EXPECT_GT(number, next[which]) << qPrintable(line);
        next[which] = number;
    }
    // Trimming drops only the oldest lines, so the last line of each thread survives.
    EXPECT_EQ(next[0], 2999);
    EXPECT_EQ(next[1], 2999);
}

TEST(OutputLog, CaptureTakesLinesAndRestoresTheSinkBefore)
{
    WriteOutputLine(QStringLiteral("nobody listens")); // no sink: dropped
    OutputCapture outer;
    WriteOutputLine(QStringLiteral("ERROR:one"));
    {
        // While the inner capture lives it takes every line and the outer one gets none; Texts
        // returns the lines without the marker.
        OutputCapture inner;
        WriteOutputLine(QStringLiteral("WARNING:two"));
        EXPECT_EQ(inner.Texts(), QStringList{QStringLiteral("WARNING:two")});
    }
    WriteOutputLine(QStringLiteral("SUCCESS:three"));
    EXPECT_EQ(outer.Texts(), QStringList({QStringLiteral("ERROR:one"), QStringLiteral("SUCCESS:three")}));
}

TEST(OutputLog, ARedirectTakesOnlyItsOwnThreadsLinesUntilItEnds)
{
    OutputCapture sink;
    LogSink taken;
    {
        // The redirect applies only to this thread, so the other thread's line still reaches the
        // process-wide capture.
        ThreadOutputRedirect redirect(taken);
        WriteOutputLine(QStringLiteral("mine"));
        std::thread([] { WriteOutputLine(QStringLiteral("another thread's")); }).join();
        {
            LogSink inner;
            // A nested redirect takes over and, when it ends, hands the thread back to the
            // redirect it replaced, as "mine again" shows.
            ThreadOutputRedirect nested(inner);
            WriteOutputLine(QStringLiteral("inner"));
            EXPECT_EQ(inner.log.Lines(), QStringList{QStringLiteral("> inner")});
        }
        WriteOutputLine(QStringLiteral("mine again"));
    }
    WriteOutputLine(QStringLiteral("after"));
    EXPECT_EQ(taken.log.Lines(), QStringList({QStringLiteral("> mine"), QStringLiteral("> mine again")}));
    EXPECT_EQ(sink.Texts(), QStringList({QStringLiteral("another thread's"), QStringLiteral("after")}));
}
