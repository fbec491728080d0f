#include "ByteOrder.h"

#include <zlib.h>

#include <algorithm>

namespace halvex {

std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const Bytef*>(data);
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, chunk));
        bytes += chunk;
        size -= chunk;
    }
    return crc;
}

std::uint32_t Crc32Zeros(std::uint32_t crc, std::uint64_t count)
{
    static const std::vector<std::uint8_t> zeros(1 << 20, 0);
    static const std::uint32_t zeroBlockCrc = Crc32(0, zeros.data(), zeros.size());
    // The CRC of 2^k zero blocks, doubled by combining a run with itself.
    std::uint32_t runCrc = zeroBlockCrc;
    std::uint64_t runBytes = zeros.size();
    std::uint64_t blocks = count / zeros.size();
    while (blocks > 0) {
        if (blocks & 1)
            crc = static_cast<std::uint32_t>(::crc32_combine64(crc, runCrc, static_cast<z_off64_t>(runBytes)));
        blocks >>= 1;
        if (blocks > 0) {
            runCrc = static_cast<std::uint32_t>(::crc32_combine64(runCrc, runCrc, static_cast<z_off64_t>(runBytes)));
            runBytes *= 2;
        }
    }
    return Crc32(crc, zeros.data(), static_cast<std::size_t>(count % zeros.size()));
}

} // namespace halvex
