// A stand-in for libhalvex.so with the same exports, for tests of the program's side. Each start
// replays the progress script in QVL_STUB_SCRIPT ("10,50,114,115,100"), one value every
// QVL_STUB_DELAY_MS milliseconds (20 when unset). A script that ends below 100 never ends: its
// worker keeps running, ignoring the running flag. Built without Get_Failure_Detail when
// HALVEX_STUB_WITHOUT_DETAIL is defined.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<int> Script()
{
    std::vector<int> values;
    const char* text = std::getenv("QVL_STUB_SCRIPT");
    std::stringstream list(text ? text : "100");
    for (std::string item; std::getline(list, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

// Finished replays are joined when the stub is unloaded, as the real library does.
struct Replays {
    std::vector<std::thread> threads;
    ~Replays()
    {
        for (std::thread& thread : threads)
            thread.join();
    }
};
Replays g_replays;

void Replay(int* progress)
{
    const char* delay = std::getenv("QVL_STUB_DELAY_MS");
    const auto step = std::chrono::milliseconds(delay ? std::atoi(delay) : 20);
    const std::vector<int> script = Script();
    const bool endless = script.empty() || static_cast<unsigned>(script.back()) < 100;
    std::thread replay([progress, step, script, endless] {
        for (int value : script) {
            std::this_thread::sleep_for(step);
            std::atomic_ref<int>(*progress).store(value, std::memory_order_release);
        }
        while (endless)
            std::this_thread::sleep_for(step);
    });
    if (endless)
        replay.detach();
    else
        g_replays.threads.push_back(std::move(replay));
}

} // namespace

extern "C" __attribute__((visibility("default"))) void Start_Creating_Image(char*, char, unsigned char, int*, int* progress)
{
    Replay(progress);
}

extern "C" __attribute__((visibility("default"))) void Start_Creating_Image_File(char*, char*, char*, unsigned char, int*,
    int* progress, void*)
{
    Replay(progress);
}

extern "C" __attribute__((visibility("default"))) int Register_Module_Drive(char, const char*)
{
    return 0;
}

#ifndef HALVEX_STUB_WITHOUT_DETAIL
extern "C" __attribute__((visibility("default"))) int Get_Failure_Detail(char* file, int size)
{
    std::strncpy(file, "QPNL/stub.bin", static_cast<size_t>(size));
    file[size - 1] = '\0';
    return 3; // read-back differs
}
#endif
