#pragma once
// Generated data behind CodeTables: bytes 0x80-0xFF of the single-byte code pages.
#include <cstddef>

namespace CodePageTables {

struct GeneratedHighHalf {
    int codePage;
    char16_t chars[128]; // byte 0x80 + i shows chars[i]; 0xFFFF for none
};

inline constexpr std::size_t kGeneratedCount = 18;
extern const GeneratedHighHalf kGeneratedHighHalves[kGeneratedCount];

} // namespace CodePageTables
