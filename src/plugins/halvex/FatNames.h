#pragma once
// File names in a FAT directory: plain upper-case 8.3 names as they are, every other name as
// VFAT long-name entries with a unique 8.3 alias.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace halvex {

using ShortName = std::array<char, 11>; // base and extension, blank-padded

// The name's 11 bytes when it is an upper-case 8.3 name that needs no long name.
std::optional<ShortName> PlainShortName(const std::string& name);

// The name in UTF-16 when FAT can hold it as a long name: valid UTF-8, 1 to 255 code units, no
// control characters or any of " * / : < > ? \ |, and not ending in a blank or a dot.
std::optional<std::u16string> LongName(const std::string& name);

// The short names of one directory. An alias is the name itself when it fits 8.3 but for case,
// else its stem with the lowest free "~N" tail. Names only ever join the table, so each prefix
// and tail length keeps the number below which every tail is taken and its search starts there:
// a directory of many names sharing a stem costs about what one of distinct names costs.
class ShortNameTable {
public:
    // Takes a name as it is: false when it was taken already.
    bool Take(const ShortName& name) { return m_taken.insert(name).second; }
    // A unique alias for a long name (which joins the table).
    ShortName MakeAlias(const std::string& name);

private:
    std::set<ShortName> m_taken;
    static constexpr unsigned kMaxTailDigits = 7; // "~9999999" leaves no room for the base
    // The first untried number per prefix (with the extension) and digit count of the tail.
    std::map<std::pair<ShortName, unsigned>, unsigned> m_firstUntried;
};

// The checksum of a short name that its long-name entries carry.
std::uint8_t ShortNameChecksum(const ShortName& name);

// The 32-byte long-name entries of a name, in the order they stand before its short entry.
std::vector<std::uint8_t> LongNameEntries(const std::u16string& name, const ShortName& alias);

// Names equal but for case (ASCII letters) fold to the same key.
std::string FoldedName(const std::string& name);

} // namespace halvex
