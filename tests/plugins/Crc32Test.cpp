// The image's CRC-32 (zlib's polynomial) against a bitwise one, over the lengths and alignments
// where the folded path and its byte-wise tail meet, continued across splits, combined and over
// zeros.
#include "ByteOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Reference CRC computed one bit at a time with the reflected polynomial 0xEDB88320. The input is
// inverted on entry and the result on exit, so a returned CRC can be passed back in as `crc` to
// continue over more bytes.
std::uint32_t BitwiseCrc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // `0u - (crc & 1)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only for a set bit, with no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size)
{
    // A fixed seed gives every run the same bytes, so a failing start, offset and size can be
    // reproduced.
    std::mt19937 random(20261214);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(Crc32, MatchesTheBitwiseCrcAtEveryLengthAndAlignment)
{
    const std::vector<std::uint8_t> bytes = RandomBytes(4096);
    // Size 0 must give back the start value unchanged, and a nonzero start checks that the
    // inversions on entry and exit match the reference's.
    for (std::uint32_t start : {0u, 0xDEADBEEFu})
        for (std::size_t offset = 0; offset < 16; ++offset)
            for (std::size_t size = 0; size <= 300; ++size) {
                ASSERT_EQ(halvex::Crc32(start, bytes.data() + offset, size), BitwiseCrc32(start, bytes.data() + offset, size))
                    << "start " << start << " offset " << offset << " size " << size;
            }
    // The standard check value of CRC-32 over the ASCII digits "123456789".
    EXPECT_EQ(halvex::Crc32(0, "123456789", 9), 0xCBF43926u);
}

TEST(Crc32, ContinuesAcrossSplitsAndCombines)
{
    // One MiB plus 13, so the length ends on an odd tail.
    const std::vector<std::uint8_t> bytes = RandomBytes((1 << 20) + 13);
    const std::uint32_t whole = BitwiseCrc32(0, bytes.data(), bytes.size());
    EXPECT_EQ(halvex::Crc32(0, bytes.data(), bytes.size()), whole);
    for (std::size_t split : {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(4099), std::size_t(1) << 19}) {
        SCOPED_TRACE(split);
        const std::uint32_t first = halvex::Crc32(0, bytes.data(), split);
        // Passing the first part's CRC as the start continues it over the rest.
        EXPECT_EQ(halvex::Crc32(first, bytes.data() + split, bytes.size() - split), whole);
        const std::uint32_t second = halvex::Crc32(0, bytes.data() + split, bytes.size() - split);
        // Combining needs only the two CRCs and the second part's length, here the bytes after the
        // split.
        EXPECT_EQ(halvex::Crc32Combine(first, second, bytes.size() - split), whole);
    }
}

TEST(Crc32, ZerosAreCountedWithoutBeingRead)
{
    const std::vector<std::uint8_t> zeros((3 << 20) + 5, 0);
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(1) << 20, zeros.size()}) {
        SCOPED_TRACE(count);
        // Crc32Zeros gets only a count, and the reference really reads that many zero bytes, up to
        // 3 MiB plus 5.
        EXPECT_EQ(halvex::Crc32Zeros(0x12345678u, count), BitwiseCrc32(0x12345678u, zeros.data(), count));
    }
}

} // namespace
