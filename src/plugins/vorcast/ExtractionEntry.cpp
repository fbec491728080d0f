// The C entry of the extraction library: copies the two folders, starts one worker thread and
// returns at once; the worker reports through the caller's two integers.
#include <QFile>
#include <QString>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "Extraction.h"
#include "platform/ExtractionLibraryContract.h"

namespace {

// The one worker of the library. Unloading the library joins a finished worker; the caller never
// unloads it while a worker runs.
struct WorkerState {
    std::mutex mutex;
    std::thread thread;
    std::atomic<bool> busy{false};

    ~WorkerState()
    {
        if (thread.joinable())
            thread.join();
    }
};

WorkerState& Worker()
{
    static WorkerState state;
    return state;
}

void Work(std::string dgusFolder, std::string workFolder, int* running, int* progress)
{
    std::atomic_ref<int> run(*running);
    std::atomic_ref<int> done(*progress);
    int code = kExtractionStopped;
    try {
        code = vorcast::ExtractDgusProject(QFile::decodeName(dgusFolder.c_str()), QFile::decodeName(workFolder.c_str()),
                                           [&](int value) {
                                               if (run.load() == 0)
                                                   return false;
                                               done.store(value);
                                               return true;
                                           });
    } catch (...) {
        code = kExtractionDamaged;
    }
    Worker().busy = false;
    done.store(code); // the last access to either integer
}

} // namespace

extern "C" __attribute__((visibility("default"))) int Start_DWIN_Extraction(const char* dgusFolder, const char* workFolder,
                                                                             int* running, int* progress)
{
    if (!dgusFolder || !workFolder || !running || !progress)
        return -1;
    WorkerState& worker = Worker();
    std::lock_guard lock(worker.mutex);
    if (worker.busy) {
        std::atomic_ref<int>(*progress).store(kExtractionStopped);
        return 0;
    }
    if (worker.thread.joinable())
        worker.thread.join();
    worker.busy = true;
    worker.thread = std::thread(Work, std::string(dgusFolder), std::string(workFolder), running, progress);
    return 0;
}
