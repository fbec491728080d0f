#pragma once
// Our FAT16/FAT32 image writer. It plans the whole image in memory first (every directory and
// file placed in clusters, the FATs built, the capacity checked), then writes it front to back in
// large blocks, reading each source file once; the space after the last cluster stays a hole.
#include "FormatFile.h"
#include "Outcome.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace halvex {

struct FatLayout {
    Geometry geometry;
    std::uint32_t totalSectors = 0;
    std::uint32_t fatSectors = 0;     // per FAT
    std::uint32_t rootDirSectors = 0; // FAT16's fixed root
    std::uint32_t firstDataSector = 0;
    std::uint32_t clusterCount = 0;

    std::uint64_t ClusterOffset(std::uint32_t cluster) const
    {
        return (std::uint64_t(firstDataSector) + std::uint64_t(cluster - 2) * geometry.sectorsPerCluster) * geometry.bytesPerSector;
    }
};

// The layout of a geometry; nothing when it makes no FAT of its type.
std::optional<FatLayout> ComputeLayout(const Geometry& geometry);

struct ImageSummary {
    std::uint64_t imageBytes = 0;
    int files = 0;
    std::uint64_t fileBytes = 0;
    std::uint32_t crc32 = 0; // of the whole image file
};

// Writes the image of `sourceFolder`'s "QPNL" and "Font" to the open file `fd` (named
// `imageName` in failure details), which may hold an older image: every byte up to the last
// cluster is written and the rest is made a hole. `durable` starts each block's writeback as it
// is written, for the caller's closing fdatasync. Throws Failure with 555 when cancelled and 666 for
// names, capacity, read and write errors.
ImageSummary WriteFatImage(const std::string& sourceFolder, const FatLayout& layout, int fd,
    const std::string& imageName, JobSignals& signals, bool durable = true);

// FAT date and time of a moment in local time, clamped to 1980..2107.
std::uint16_t FatDate(std::time_t when);
std::uint16_t FatTime(std::time_t when);

} // namespace halvex
