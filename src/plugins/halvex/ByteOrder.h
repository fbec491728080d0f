#pragma once
// Little-endian fields in byte buffers.
#include <cstdint>
#include <cstring>
#include <vector>

namespace halvex {

inline void Put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}
inline void Put32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}
inline void Put64(std::uint8_t* at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}
inline std::uint16_t Get16(const std::uint8_t* at) { return std::uint16_t(at[0] | (at[1] << 8)); }
inline std::uint32_t Get32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) | (std::uint32_t(at[3]) << 24);
}
inline std::uint64_t Get64(const std::uint8_t* at) { return Get32(at) | (std::uint64_t(Get32(at + 4)) << 32); }

// CRC-32 with zlib's polynomial over a byte range, continuing from `crc` (0 to start).
std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size);
// The CRC of two ranges one after the other, from the CRC of each (both started at 0).
std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);
// The CRC continued over `count` zero bytes, without touching them.
std::uint32_t Crc32Zeros(std::uint32_t crc, std::uint64_t count);

} // namespace halvex
