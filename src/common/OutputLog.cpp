/*
 * Routes output lines from any thread: a per-thread redirect set by ThreadOutputRedirect takes
 * them first, otherwise one process-wide sink guarded by a shared mutex. Writers hold that mutex
 * shared, so they run together, while SetOutputSink takes it exclusively and so waits for writes
 * under way. OutputLog and OutputCapture are sinks that keep their lines under their own mutex.
 */
#include "common/OutputLog.h"

#include "common/Multilingual.h"

#include <shared_mutex>

namespace {

struct SinkSlot {
    std::shared_mutex mutex;
    IOutputSink* sink = nullptr;
};

SinkSlot& Slot()
{
    // A function-local static is built on first use, whichever thread gets there first.
    static SinkSlot slot;
    return slot;
}

// Only its own thread reads or sets it, so it needs no lock; each redirect saves the value it
// replaces so nested ones unwind in reverse order.
thread_local IOutputSink* threadRedirect = nullptr;

const QString kLineMarker = QStringLiteral("> ");

} // namespace

void WriteOutputLine(const QString& text)
{
    if (threadRedirect) {
        threadRedirect->AppendLine(text);
        return;
    }
    SinkSlot& slot = Slot();
    std::shared_lock lock(slot.mutex);
    if (slot.sink)
        slot.sink->AppendLine(text);
}

IOutputSink* SetOutputSink(IOutputSink* sink)
{
    SinkSlot& slot = Slot();
    std::unique_lock lock(slot.mutex);
    IOutputSink* previous = slot.sink;
    slot.sink = sink;
    return previous;
}

ThreadOutputRedirect::ThreadOutputRedirect(IOutputSink& target)
    : previous_(threadRedirect)
{
    threadRedirect = &target;
}

ThreadOutputRedirect::~ThreadOutputRedirect()
{
    threadRedirect = previous_;
}

QString CompiledLine(const QString& name)
{
    return name + QStringLiteral("   OK");
}

QString NotImportedLine(const QString& name, const QString& reason)
{
    return uiFormat(ui().strCheckSNotImportedFileNotWrittenS, qUtf8Printable(name), qUtf8Printable(reason));
}

int OutputLog::AppendLine(const QString& text)
{
    std::lock_guard lock(mutex_);
    // Trims only when more than kMaxLines are held: at 5001 lines the 1000 oldest go and the new
    // line gets index 4001; at exactly 5000 nothing is dropped.
    if (lines_.size() > kMaxLines)
        lines_.remove(0, kDropLines);
    lines_.append(kLineMarker + text);
    return int(lines_.size() - 1);
}

void OutputLog::Clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

QStringList OutputLog::Lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

int OutputLog::Count() const
{
    std::lock_guard lock(mutex_);
    return int(lines_.size());
}

int OutputLog::SelectedIndex() const
{
    return Count() - 1;
}

OutputCapture::OutputCapture()
{
    previous_ = SetOutputSink(this);
}

OutputCapture::~OutputCapture()
{
    SetOutputSink(previous_);
}

void OutputCapture::AppendLine(const QString& text)
{
    std::lock_guard lock(mutex_);
    texts_.append(text);
}

QStringList OutputCapture::Texts() const
{
    std::lock_guard lock(mutex_);
    return texts_;
}
