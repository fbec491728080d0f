// A stand-in for the DGUS extraction library, built for the tests only. What it does is chosen
// by the text of the DGUS folder it is given:
//   "code:N"   a few progress steps, then the final code N;
//   "wait"     progress 50 until running is 0, then 777;
//   "ignore"   ignores running and writes progress for about two seconds, then 777.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ExtractionLibraryContract.h"

namespace {

struct Worker {
    std::mutex mutex;
    std::thread thread;
    std::atomic<bool> busy{false};
    std::atomic<int> calls{0};
    ~Worker()
    {
        if (thread.joinable())
            thread.join();
    }
} g_worker;

void Run(std::string source, int* running, int* progress)
{
    std::atomic_ref<int> run(*running);
    std::atomic_ref<int> done(*progress);
    using namespace std::chrono_literals;
    if (source.rfind("code:", 0) == 0) {
        for (int p = 10; p <= 30; p += 10) {
            done.store(p);
            std::this_thread::sleep_for(5ms);
        }
        g_worker.busy = false;
        done.store(std::stoi(source.substr(5)));
    } else if (source == "wait") {
        done.store(50);
        while (run.load() != 0)
            std::this_thread::sleep_for(2ms);
        g_worker.busy = false;
        done.store(kExtractionStopped);
    } else {
        const auto end = std::chrono::steady_clock::now() + 2s;
        int p = 1;
        while (std::chrono::steady_clock::now() < end) {
            done.store(1 + p++ % 98);
            std::this_thread::sleep_for(1ms);
        }
        g_worker.busy = false;
        done.store(kExtractionStopped);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int Start_DWIN_Extraction(const char* dgusFolder, const char*, int* running,
                                                                             int* progress)
{
    std::lock_guard lock(g_worker.mutex);
    ++g_worker.calls;
    if (g_worker.busy) {
        std::atomic_ref<int>(*progress).store(kExtractionStopped);
        return 0;
    }
    if (g_worker.thread.joinable())
        g_worker.thread.join();
    g_worker.busy = true;
    g_worker.thread = std::thread(Run, std::string(dgusFolder), running, progress);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int Stub_CallCount()
{
    return g_worker.calls;
}
