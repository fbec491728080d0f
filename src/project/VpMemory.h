#pragma once
// The module's variable memory as the editor hands it out: one linear byte address space with
// a region per VP kind. Addresses are 32-bit values; -1 stands for "no address".
#include <QtGlobal>

namespace VpMemory {

// Kind codes of the pooled kinds, as callers pass them to the allocator and the VP table.
enum Kind : int {
    kString = 1,
    kN32 = 2,
    kN64 = 3,
    kN16 = 5,
};

constexpr qint32 kNoAddress = -1;

// A pooled region: every address from first to last (inclusive) in steps of step bytes.
struct PoolRegion {
    quint32 first;
    quint32 last;
    quint32 step;

    bool Contains(quint32 address) const { return address >= first && address <= last; }
};

constexpr PoolRegion kStringRegion{0x000080, 0x01DF80, 0x80}; // 959 slots of 128 bytes
constexpr PoolRegion kN32Region{0x020000, 0x02FFBC, 4};       // 16368 addresses
constexpr PoolRegion kN64Region{0x030000, 0x03DFF8, 8};       // 7168 addresses
constexpr PoolRegion kN16Region{0x080000, 0x08FFFE, 2};       // 32768 addresses

// The eight fixed timer VPs, never handed out.
constexpr quint32 kFirstTimer = 0x02FFE0;
constexpr int kTimerCount = 8;
constexpr quint32 kTimerStep = 4;

// Block regions: blocks start at the region start, a block placed after the last one must end
// at or below the region end, and the blocks of a region add up to at most kBlockRegionBytes.
struct BlockRegion {
    quint32 start;
    quint32 end;
};
constexpr BlockRegion kBitmapRegion{0x040000, 0x05DFFE};
constexpr BlockRegion kGraphRegion{0x060000, 0x06EFFF};
constexpr quint32 kBlockRegionBytes = 0x20000;

// The buffer VP: the fixed first entry of a new project's string list.
constexpr quint32 kBufferAddress = 0x000000;
inline constexpr const char* kBufferText = "0x000000-BUFF";

// How VP texts are shown (a project setting): 1 the Modbus holding-register form
// "s:0xWWWW", any other value (2 by default) the linear form "0x%06X".
enum AddressDisplayMode : int {
    kModbusDisplay = 1,
    kLinearDisplay = 2,
};

// Characters at the start of a VP text that name its address.
constexpr int kKeyLength = 8;

} // namespace VpMemory
