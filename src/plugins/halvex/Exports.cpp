// The library's four C exports and its one worker thread.
#include "Jobs.h"
#include "platform/ImageLibraryContract.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace halvex {

using namespace ImageLibraryContract;

namespace {

// Runs one job at a time. It lives in a static object, so unloading the library waits for the
// thread to finish returning through our code.
class Worker {
public:
    ~Worker()
    {
        std::lock_guard lock(m_mutex);
        if (m_thread.joinable())
            m_thread.join();
    }

    // Starts the job unless one runs; then the caller's progress gets 555 at once.
    template <typename Job>
    void Start(int* running, int* progress, Job job)
    {
        if (!running || !progress)
            return;
        bool idle = false;
        if (!m_busy.compare_exchange_strong(idle, true)) {
            std::atomic_ref<int>(*progress).store(kCancelled, std::memory_order_release);
            return;
        }
        std::lock_guard lock(m_mutex);
        if (m_thread.joinable())
            m_thread.join();
        try {
            Launch(running, progress, std::move(job));
        } catch (...) {
            // No thread could be started: the start still ends with one final code.
            SetDetail(Outcome{kCopyFailed, kNoFailure, 0, {}});
            m_busy.store(false);
            std::atomic_ref<int>(*progress).store(kCopyFailed, std::memory_order_release);
        }
    }

    void SetDetail(const Outcome& outcome)
    {
        std::lock_guard lock(m_detailMutex);
        m_detail = outcome;
    }
    Outcome Detail()
    {
        std::lock_guard lock(m_detailMutex);
        return m_detail;
    }

private:
    template <typename Job>
    void Launch(int* running, int* progress, Job job)
    {
        m_thread = std::thread([this, running, progress, job = std::move(job)] {
            JobSignals signals(running, progress);
            Outcome outcome;
            try {
                outcome = job(signals);
            } catch (const Failure& failure) {
                outcome = failure.outcome;
            } catch (...) {
                outcome = Outcome{kCopyFailed, kNoFailure, 0, {}};
            }
            SetDetail(outcome);
            m_busy.store(false);
            // The last touch of the caller's memory.
            signals.Report(outcome.code);
        });
    }

    std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_busy{false};
    std::mutex m_detailMutex;
    Outcome m_detail;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

struct Registrations {
    std::mutex mutex;
    std::array<std::string, 26> roots;
};

Registrations& Drives()
{
    static Registrations drives;
    return drives;
}

std::string RegisteredRoot(char drive)
{
    if (drive < 'a' || drive > 'z')
        return {};
    std::lock_guard lock(Drives().mutex);
    return Drives().roots[drive - 'a'];
}

// A zero-terminated path from a fixed buffer (an unterminated one is cut at its end).
std::string PathFrom(const char* buffer, size_t size)
{
    return buffer ? std::string(buffer, strnlen(buffer, size)) : std::string();
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A start that could not even be set up (no memory) still ends with a final code.
void FailStart(int* progress)
{
    if (progress)
        std::atomic_ref<int>(*progress).store(kCopyFailed, std::memory_order_release);
}

} // namespace

} // namespace halvex

using namespace halvex;

extern "C" __attribute__((visibility("default"))) void Start_Creating_Image(char outputPath[256], char drive,
    unsigned char mode, int* running, int* progress)
{
    (void)mode; // a file copy: the drive's own free room decides
    try {
        CopyRequest request{WithoutTrailingSlash(PathFrom(outputPath, kOutputPathBufferSize)), RegisteredRoot(drive)};
        TheWorker().Start(running, progress, [request](JobSignals& signals) { return RunCopyJob(request, signals); });
    } catch (...) {
        FailStart(progress);
    }
}

extern "C" __attribute__((visibility("default"))) void Start_Creating_Image_File(char source[512], char image[512],
    char check[512], unsigned char sizeCode, int* running, int* progress, void* workBuffer)
{
    (void)workBuffer; // never touched
    try {
        ImageFileRequest request{WithoutTrailingSlash(PathFrom(source, kImagePathBufferSize)),
            PathFrom(image, kImagePathBufferSize), PathFrom(check, kImagePathBufferSize), sizeCode};
        TheWorker().Start(running, progress, [request](JobSignals& signals) { return RunImageFileJob(request, signals); });
    } catch (...) {
        FailStart(progress);
    }
}

extern "C" __attribute__((visibility("default"))) int Register_Module_Drive(char drive, const char* root)
{
    if (drive < 'a' || drive > 'z' || !root)
        return -1;
    std::lock_guard lock(Drives().mutex);
    Drives().roots[drive - 'a'] = WithoutTrailingSlash(root);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int Get_Failure_Detail(char* file, int size)
{
    const Outcome detail = TheWorker().Detail();
    if (file && size > 0) {
        // Cut at a character boundary when the buffer is short.
        size_t length = std::min(detail.file.size(), static_cast<size_t>(size - 1));
        while (length > 0 && length < detail.file.size() && (static_cast<unsigned char>(detail.file[length]) & 0xC0) == 0x80)
            --length;
        std::memcpy(file, detail.file.data(), length);
        file[length] = '\0';
    }
    return FailureDetailCode(detail.reason, detail.errorNumber);
}
