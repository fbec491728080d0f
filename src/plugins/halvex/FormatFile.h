#pragma once
// "format.bin": the image geometries per size code, a small little-endian file that lies beside
// the library. It is written at build time from the one table below and checked before every
// start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvex {

struct Geometry {
    std::uint8_t sizeCode = 0;
    std::uint8_t fatType = 16;        // 16 or 32
    std::uint16_t bytesPerSector = 512;
    std::uint8_t sectorsPerCluster = 4;
    std::uint8_t fatCount = 2;
    std::uint16_t reservedSectors = 1;
    std::uint16_t rootEntries = 512;  // FAT16 only
    std::uint8_t media = 0xF8;
    std::uint64_t imageBytes = 0;
    std::string volumeLabel = "QELMAR";  // up to 11 characters

    std::uint32_t ClusterBytes() const { return std::uint32_t(bytesPerSector) * sectorsPerCluster; }
};

inline constexpr char kFormatMagic[8] = {'Q', 'V', 'L', 'I', 'M', 'G', 'F', 'M'};
inline constexpr std::uint16_t kFormatVersion = 1;

// The geometries the editor ships: 1 is a 128 MiB FAT16 image, 2 a 256 MiB FAT32 image.
const std::vector<Geometry>& ShippedGeometries();

std::vector<std::uint8_t> SerializeFormat(const std::vector<Geometry>& geometries);

enum class FormatCheck { Valid, Missing, Damaged };

struct FormatFile {
    FormatCheck check = FormatCheck::Missing;
    std::vector<Geometry> geometries;

    const Geometry* Find(int sizeCode) const;
};

// Parses the bytes; any fault in size, magic, version, CRC or a geometry makes them damaged.
FormatFile ParseFormat(const std::vector<std::uint8_t>& bytes);
// Reads and parses the file; a file that cannot be opened is missing.
FormatFile ReadFormatFile(const std::string& path);

// Whether the geometry describes a FAT of its type that our writer can make.
bool IsUsableGeometry(const Geometry& geometry);

} // namespace halvex
