#pragma once
// The code tables of the ASCII font maker: which character each byte of a one-byte font shows.
// The low half (0x00-0x7F) comes from a country variant of ASCII, the high half (0x80-0xFF)
// from a code page.
#include <QString>

#include <array>
#include <span>

namespace CodeTables {

inline constexpr char16_t kNoCharacter = 0xFFFF;

struct Country {
    int type;     // 17 to 27
    QString name; // the list text, also used in font file names
};

struct CodePageInfo {
    int number;
    QString name; // shown in the code-page list, e.g. "1252 (ANSI - Latin I)"
};

// The eleven country variants, in list order ("USA" first).
std::span<const Country> Countries();
// The nineteen code pages of the high half, in list order.
std::span<const CodePageInfo> CodePages();
bool IsOfferedCodePage(int codePage);

// A filled code table: entry b is the character byte b shows, kNoCharacter for none; the file
// holds the codes firstCode to lastCode.
struct CodeTable {
    std::array<char16_t, 256> chars{};
    int firstCode = 0;
    int lastCode = 255;
};

// The low half from the country type (other types leave it empty), the high half from the code
// page; a code page that is not offered (0 for none) ends the table at 0x7F.
CodeTable Select(int countryType, int codePage);

} // namespace CodeTables
