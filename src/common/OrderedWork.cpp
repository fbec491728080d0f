/*
 * Runs build tasks one after another on the calling thread, or on a pool of worker threads, and in
 * both cases hands their output to the calling thread in task order. Workers claim task indexes
 * from an atomic counter and run each task outside any lock. Each worker stores the outcome or
 * exception in that index's slot under the mutex and wakes the calling thread. The calling thread
 * waits on the slots in order, so a slow early task holds back later output but not later work.
 */
#include "common/OrderedWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include <QThread>

#include "common/OutputLog.h"

namespace {

// The lines, then the deliver part, on the calling thread.
void DeliverOutcome(const TaskOutcome& outcome)
{
    for (const QString& line : outcome.lines)
        WriteOutputLine(line);
    if (outcome.deliver)
        outcome.deliver();
}

int RunOnCallingThread(const std::vector<BuildTask>& tasks)
{
    // Each task's lines and deliver part go out right after it runs; an exception from a task
    // leaves this loop at once, after the output of the tasks before it.
    int failures = 0;
    for (const BuildTask& task : tasks) {
        const TaskOutcome outcome = task();
        DeliverOutcome(outcome);
        failures += outcome.failures;
    }
    return failures;
}

// Per-task result: done turns true once, under the pool's mutex, whether the task ran, threw or
// was skipped; a skipped task leaves outcome and error empty, and Deliver throws at the lower
// failed slot before reaching it.
struct Slot {
    std::optional<TaskOutcome> outcome;
    std::exception_ptr error;
    bool done = false;
};

class WorkerPool {
public:
    WorkerPool(const std::vector<BuildTask>& tasks, int workers)
        : tasks_(tasks), slots_(tasks.size())
    {
        // No more threads than tasks: 8 workers and 3 tasks start 3 threads.
        const int count = std::min<int>(workers, int(tasks.size()));
        threads_.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] { Work(); });
    }

    ~WorkerPool()
    {
        MarkFailed(0); // an exception in Deliver: start nothing more
        // The threads use tasks_, slots_ and the mutex, so they are joined here, before those
        // members are destroyed.
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Writes the lines in task order; rethrows the first failed task's exception in that order.
    int Deliver()
    {
        int failures = 0;
        for (Slot& slot : slots_) {
            std::unique_lock lock(mutex_);
            // The mutex is dropped before delivering so workers can store later results meanwhile;
            // each index is claimed once, so a done slot is not written again.
            finished_.wait(lock, [&] { return slot.done; });
            lock.unlock();
            if (slot.error)
                std::rethrow_exception(slot.error);
            DeliverOutcome(*slot.outcome);
            failures += slot.outcome->failures;
            slot.outcome.reset();
        }
        return failures;
    }

private:
    void Work()
    {
        for (;;) {
            // fetch_add gives each index to exactly one worker; once the counter passes the end,
            // every worker that draws returns.
            const std::size_t index = next_.fetch_add(1);
            if (index >= tasks_.size())
                return;
            Slot result;
            // Tasks after one that failed are not started; Deliver stops at the failed one.
            if (index < firstFailed_) {
                try {
                    result.outcome = tasks_[index]();
                } catch (...) {
                    result.error = std::current_exception();
                    MarkFailed(index);
                }
            }
            std::lock_guard lock(mutex_);
            slots_[index].outcome = std::move(result.outcome);
            slots_[index].error = result.error;
            slots_[index].done = true;
            finished_.notify_all();
        }
    }

    void MarkFailed(std::size_t index)
    {
        std::size_t first = firstFailed_;
        // Lowers firstFailed_ to the smallest failed index: compare_exchange_weak reloads first on
        // failure and the loop ends once index is not below it; with firstFailed_ at 7, index 3
        // sets 3 and a later index 5 leaves it at 3.
        while (index < first && !firstFailed_.compare_exchange_weak(first, index)) {
        }
    }

    const std::vector<BuildTask>& tasks_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> firstFailed_{SIZE_MAX};
    std::mutex mutex_;
    std::condition_variable finished_;
};

} // namespace

int DefaultWorkerCount()
{
    // idealThreadCount can report less than one when it cannot tell, so at least one worker is
    // returned.
    return std::max(1, QThread::idealThreadCount());
}

int RunTasksInOrder(const std::vector<BuildTask>& tasks, int workers)
{
    // Zero or one task, or at most one worker, needs no pool.
    if (workers <= 1 || tasks.size() <= 1)
        return RunOnCallingThread(tasks);
    WorkerPool pool(tasks, workers);
    return pool.Deliver();
}
