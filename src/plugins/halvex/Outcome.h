#pragma once
// How a job of the library ended: its final code and, for a failure, the detail the program can
// ask for afterwards. Internal failures travel as a thrown Failure up to the worker.
#include "platform/ImageLibraryContract.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace halvex {

struct Outcome {
    int code = ImageLibraryContract::kSuccess;
    ImageLibraryContract::FailureReason reason = ImageLibraryContract::kNoFailure;
    int errorNumber = 0;
    std::string file; // relative to the output, drive or image folder
};

struct Failure {
    Outcome outcome;
};

[[noreturn]] inline void Fail(int code, ImageLibraryContract::FailureReason reason = ImageLibraryContract::kNoFailure,
    const std::string& file = {}, int errorNumber = 0)
{
    throw Failure{Outcome{code, reason, errorNumber, file}};
}

// What a job reads and writes of its caller: the running flag and the progress.
class JobSignals {
public:
    JobSignals(int* running, int* progress) : m_running(running), m_progress(progress) {}
    bool Running() const { return std::atomic_ref<int>(*m_running).load(std::memory_order_acquire) != 0; }
    // Throws the cancel code once the caller has set running to 0.
    void CheckRunning() const
    {
        if (!Running())
            Fail(ImageLibraryContract::kCancelled);
    }
    void Report(int value) const { std::atomic_ref<int>(*m_progress).store(value, std::memory_order_release); }
    // Percent of the work done, kept below 100; stored only when it changes.
    void ReportShare(std::uint64_t done, std::uint64_t total)
    {
        const int percent = total == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(99, done * 100 / total));
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            Report(percent);
        }
    }

private:
    int* m_running;
    int* m_progress;
    int m_lastPercent = -1;
};

} // namespace halvex
