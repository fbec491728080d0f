#include "ByteOrder.h"

#include <zlib.h>

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define HALVEX_CRC_FOLDING 1
#endif

namespace halvex {

namespace {

// zlib's CRC over any length.
std::uint32_t ZlibCrc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, chunk));
        bytes += chunk;
        size -= chunk;
    }
    return crc;
}

#ifdef HALVEX_CRC_FOLDING

bool HasCarrylessMultiply()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_PCLMUL) && (ecx & bit_SSE4_1);
}

// Folds two 64-bit halves of `x` forward by the distances whose x^n mod P `k` holds, and adds
// `next`.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The bit-reflected CRC-32 register (no pre- or post-inversion) over `blocks` 16-byte blocks, at
// least four, by folding with carry-less multiplication: four lanes of 128 bits move through the
// data 64 bytes at a time, are folded into one, which is reduced to 32 bits (Barrett). The
// constants are x^n mod P for the fold distances, P itself and its Barrett quotient, all
// bit-reflected.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldCrc32(std::uint32_t crc, const std::uint8_t* at, std::size_t blocks)
{
    const __m128i k64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);  // x^(512+32), x^(512-32)
    const __m128i k16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);  // x^(128+32), x^(128-32)
    const __m128i k32 = _mm_set_epi64x(0, 0x163cd6124);            // x^64
    const __m128i poly = _mm_set_epi64x(0x1f7011641, 0x1db710641); // Barrett quotient, P
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x0 = _mm_xor_si128(Load(at), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = Load(at + 16), x2 = Load(at + 32), x3 = Load(at + 48);
    at += 64;
    blocks -= 4;
    for (; blocks >= 4; blocks -= 4, at += 64) {
        x0 = Fold(x0, k64, Load(at));
        x1 = Fold(x1, k64, Load(at + 16));
        x2 = Fold(x2, k64, Load(at + 32));
        x3 = Fold(x3, k64, Load(at + 48));
    }
    __m128i x = Fold(Fold(Fold(x0, k16, x1), k16, x2), k16, x3);
    for (; blocks > 0; --blocks, at += 16)
        x = Fold(x, k16, Load(at));

    // 128 bits to 64, then to 32 (each step also appends the 32 zero bits the CRC needs).
    x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(k16, x, 0x01));
    x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32), k32, 0x00));
    // Barrett reduction.
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), poly, 0x10), low32);
    t = _mm_clmulepi64_si128(t, poly, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

#endif

} // namespace

std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
#ifdef HALVEX_CRC_FOLDING
    static const bool folding = HasCarrylessMultiply();
    if (folding && size >= 64) {
        const std::size_t blocks = size / 16;
        crc = ~FoldCrc32(~crc, bytes, blocks);
        bytes += blocks * 16;
        size -= blocks * 16;
    }
#endif
    return ZlibCrc32(crc, bytes, size);
}

std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize)
{
    return static_cast<std::uint32_t>(::crc32_combine64(first, second, static_cast<z_off64_t>(secondSize)));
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
            crc = Crc32Combine(crc, runCrc, runBytes);
        blocks >>= 1;
        if (blocks > 0) {
            runCrc = Crc32Combine(runCrc, runCrc, runBytes);
            runBytes *= 2;
        }
    }
    return Crc32(crc, zeros.data(), static_cast<std::size_t>(count % zeros.size()));
}

} // namespace halvex
