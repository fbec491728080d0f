// The image writer of the library, called in-process for bench/image_library_bench.sh:
//   bench_image_writer <format.bin> <output folder> <image file> <check file> <size code> durable|fast
// "durable" runs the job as the library does (the image on disk before it is named); "fast" the
// same without the syncs, to set beside a peer that does not sync either. Prints the seconds,
// user and system seconds and the final code.
#include "Jobs.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double Seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 7 ? argv[6] : "";
    if (mode != "durable" && mode != "fast") {
        std::fprintf(stderr, "usage: see the comment at the top of ImageWriterDriver.cpp\n");
        return 2;
    }
    halvex::SetFormatFilePath(argv[1]);
    halvex::ImageFileRequest request{argv[2], argv[3], argv[4], std::atoi(argv[5])};
    request.durable = mode == "durable";
    int running = 1, progress = 0;
    halvex::JobSignals signals(&running, &progress);
    const auto start = std::chrono::steady_clock::now();
    halvex::Outcome outcome;
    try {
        outcome = halvex::RunImageFileJob(request, signals);
    } catch (const halvex::Failure& failure) {
        outcome = failure.outcome;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("seconds=%.3f user=%.3f system=%.3f code=%d\n", seconds, Seconds(usage.ru_utime), Seconds(usage.ru_stime),
        outcome.code);
    return outcome.code == 100 ? 0 : 1;
}
