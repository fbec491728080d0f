#pragma once
// The two jobs of the library, run on its worker thread, and the places tests can reach into.
#include "Outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvex {

struct ImageFileRequest {
    std::string source, image, check;
    int sizeCode = 0;
    // The image is on disk before it is named (always, but in a benchmark run that times the
    // writing alone).
    bool durable = true;
};

struct CopyRequest {
    std::string outputFolder;
    std::string driveRoot; // empty when the letter is not registered
};

// Each returns how it ended; failures it foresees are thrown as Failure and caught here.
Outcome RunImageFileJob(const ImageFileRequest& request, JobSignals& signals);
Outcome RunCopyJob(const CopyRequest& request, JobSignals& signals);

// Reads "format.bin" as both jobs do first: throws 333 when it is missing, 444 when it is damaged.
struct FormatFile;
FormatFile CheckedFormatFile();

// "format.bin" beside the library file (found through dladdr), unless a test named another.
std::string FormatFilePath();
void SetFormatFilePath(const std::string& path);

// Test hooks of the copy: called after every block written to a drive file (the file's path on
// the drive), and asked for the drive's free bytes in place of statvfs.
void SetDriveWriteHook(std::function<void(const std::string& drivePath)> hook);
void SetFreeRoomProbe(std::function<std::optional<std::uint64_t>(const std::string& root)> probe);

} // namespace halvex
