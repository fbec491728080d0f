/*
 * Builds the descriptor tables of the built-in fonts 3 to 15 once, on first use, and answers
 * lookups from them. MakeTable picks a layout by id: fixed width for 3 to 5, per-code widths for 6
 * to 12, and number glyphs for 13 to 15. Every described code sits at code times the font's cell
 * bytes.
 */
#include "fonts/SysFontGlyphs.h"

#include <array>

namespace {

// Thirteen fonts (15 - 3 + 1) and 96 printable codes (128 - 32), one width per printable code in
// each kVariableWidths row.
constexpr int kFontCount = kLastSysFontId - kFirstSysFontId + 1;
constexpr int kFirstPrintable = 0x20;
constexpr int kPrintableCount = kSysFontCodes - kFirstPrintable;

using Widths = std::array<std::uint8_t, kPrintableCount>;

// Widths of codes 0x20 to 0x7F of the variable-width ASCII fonts 6 to 12.
constexpr Widths kVariableWidths[] = {
    // 6
    {4, 3, 5, 7, 7, 12, 9, 2, 4, 4, 5, 8, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 8, 8, 8, 7,
     13, 9, 9, 9, 9, 9, 8, 10, 9, 3, 6, 9, 7, 11, 9, 10, 9, 10, 9, 9, 7, 9, 9, 13, 7, 9, 7, 4, 4, 4, 5, 7,
     4, 7, 7, 7, 7, 7, 3, 7, 7, 3, 3, 7, 3, 11, 7, 7, 7, 7, 4, 7, 4, 7, 5, 9, 7, 7, 7, 4, 3, 4, 8, 0},
    // 7
    {4, 4, 6, 7, 7, 10, 9, 3, 4, 4, 5, 8, 4, 5, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 8, 8, 8, 8,
     13, 9, 9, 9, 9, 8, 8, 10, 9, 4, 7, 9, 8, 11, 9, 10, 9, 10, 9, 9, 8, 9, 9, 13, 9, 8, 7, 4, 4, 4, 8, 7,
     4, 8, 8, 7, 8, 8, 4, 8, 8, 4, 4, 7, 4, 12, 8, 8, 8, 8, 5, 6, 4, 8, 7, 12, 8, 7, 7, 5, 3, 5, 8, 0},
    // 8
    {6, 6, 7, 13, 12, 19, 14, 4, 7, 7, 7, 12, 5, 7, 6, 7, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 6, 6, 12, 12, 12, 12,
     21, 14, 14, 15, 15, 14, 13, 16, 14, 6, 10, 14, 12, 17, 14, 16, 14, 16, 15, 14, 13, 14, 13, 21, 14, 13, 12, 6, 6, 6, 8, 12,
     7, 12, 11, 11, 11, 12, 5, 11, 11, 5, 4, 10, 4, 16, 11, 12, 11, 11, 7, 11, 6, 11, 11, 15, 10, 11, 10, 7, 6, 7, 12, 0},
    // 9
    {6, 7, 10, 13, 12, 17, 15, 5, 7, 7, 8, 12, 6, 7, 6, 6, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 6, 7, 12, 12, 12, 13,
     20, 15, 15, 15, 15, 14, 13, 16, 14, 5, 12, 15, 13, 17, 14, 16, 14, 16, 15, 14, 13, 14, 13, 21, 14, 13, 12, 7, 6, 7, 12, 12,
     7, 12, 13, 12, 13, 12, 7, 13, 13, 5, 5, 12, 5, 19, 13, 13, 13, 13, 8, 12, 7, 13, 13, 15, 12, 13, 11, 7, 6, 7, 12, 0},
    // 10
    {10, 5, 9, 18, 15, 17, 14, 9, 8, 8, 11, 13, 9, 12, 9, 11, 13, 13, 13, 13, 13, 13, 13, 14, 13, 13, 9, 9, 13, 13, 13, 12,
     20, 15, 13, 14, 15, 13, 13, 14, 16, 11, 14, 13, 12, 19, 17, 17, 11, 18, 13, 15, 15, 15, 14, 22, 15, 13, 15, 8, 12, 8, 13, 13,
     9, 12, 12, 12, 12, 12, 11, 11, 12, 6, 8, 11, 6, 16, 11, 11, 11, 11, 10, 10, 10, 11, 10, 14, 12, 12, 11, 8, 9, 8, 13, 0},
    // 11
    {8, 8, 10, 15, 15, 24, 18, 5, 9, 9, 11, 16, 8, 9, 8, 8, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 8, 8, 16, 16, 16, 15,
     27, 18, 18, 20, 20, 18, 17, 21, 19, 8, 13, 18, 15, 23, 19, 21, 17, 21, 20, 18, 16, 19, 17, 28, 17, 18, 17, 8, 8, 8, 12, 15,
     9, 15, 15, 14, 15, 15, 7, 15, 15, 6, 6, 14, 6, 22, 15, 15, 15, 15, 9, 14, 8, 15, 13, 19, 12, 14, 13, 9, 6, 9, 16, 0},
    // 12
    {8, 8, 13, 16, 15, 24, 20, 6, 9, 9, 11, 16, 8, 9, 8, 8, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 10, 10, 16, 16, 16, 17,
     26, 19, 20, 20, 20, 18, 17, 21, 20, 8, 15, 20, 17, 21, 20, 21, 18, 21, 20, 18, 18, 20, 18, 25, 18, 18, 17, 9, 8, 9, 16, 15,
     9, 15, 17, 16, 17, 15, 9, 17, 17, 8, 8, 15, 8, 26, 17, 17, 17, 17, 11, 15, 9, 17, 15, 21, 15, 16, 14, 11, 7, 11, 16, 0},
};

// Variable fonts index kVariableWidths by id - 6, and number fonts index kSysNumberFonts by id -
// 13.
constexpr int kFirstVariableFont = 6;
constexpr int kFirstNumberFont = 13;

// Glyph height and cell stride of each font, indexed by id - 3. For example, id 8 is {24, 72}.
struct SysFont {
    std::uint16_t height;
    std::uint32_t cellBytes;
};

constexpr SysFont kSysFonts[kFontCount] = {
    {8, 8},   {8, 8},   {16, 16}, {16, 32}, {16, 32}, {24, 72},  {24, 72},
    {24, 72}, {32, 128}, {32, 128}, {48, 288}, {64, 512}, {80, 800},
};

// The built-in number fonts 13 to 15: glyph widths of the wide and narrow characters and the
// bytes per row of each (wider than the width needs in fonts 14 and 15).
struct SysNumberFont {
    std::uint16_t wide, wideBytes;
    std::uint16_t narrow, narrowBytes;
    std::uint16_t asterisk;
};
// In fonts 14 and 15 the asterisk width is 0, so their '*' is described with width 0 and no row
// bytes.
constexpr SysNumberFont kSysNumberFonts[] = {{36, 5, 18, 3, 34}, {48, 7, 24, 3, 0}, {60, 9, 30, 4, 0}};
// ' ' through ':', the only codes the number fonts describe.
constexpr int kFirstNumberCode = 32;
constexpr int kLastNumberCode = 58;

using Table = std::array<GlyphInfo, kSysFontCodes>;

// For example, id 8 and code 'A' (65) give offset 65 x 72 = 4680 and height 24.
GlyphInfo Entry(std::uint16_t id, int code, std::uint16_t width, std::uint32_t bytesPerRow)
{
    const SysFont& font = kSysFonts[id - kFirstSysFontId];
    return GlyphInfo{std::uint8_t(code), id, width, font.height, std::uint32_t(code) * font.cellBytes, bytesPerRow};
}

// Every code from 0 to 127 gets the same width and one byte per row.
Table FixedTable(std::uint16_t id, std::uint16_t width)
{
    Table table{};
    for (int code = 0; code < kSysFontCodes; ++code)
        table[code] = Entry(id, code, width, 1);
    return table;
}

// Control codes get width 8 in font 6 and 0 elsewhere. They also get zero row bytes and an
// explicit offset of 0, so their ByteCount is 0.
Table VariableTable(std::uint16_t id)
{
    Table table{};
    const std::uint16_t controlWidth = id == kFirstVariableFont ? 8 : 0;
    for (int code = 0; code < kFirstPrintable; ++code) {
        table[code] = Entry(id, code, controlWidth, 0);
        table[code].offset = 0;
    }
    const Widths& widths = kVariableWidths[id - kFirstVariableFont];
    for (int code = kFirstPrintable; code < kSysFontCodes; ++code) {
        const std::uint16_t width = widths[code - kFirstPrintable];
        // Rounds up to whole bytes: width 13 gives 2, width 7 gives 1. Code 0x7F has width 0 in
        // every row and so gets 0 bytes.
        std::uint32_t bytesPerRow = (width + 7) / 8;
        // In fonts 8 and 9 the asterisk takes two bytes per row although its width of 7 or 8 would
        // need only one.
        if (code == '*' && (id == 8 || id == 9))
            bytesPerRow = 2;
        table[code] = Entry(id, code, width, bytesPerRow);
    }
    return table;
}

// Entries outside 32 to 58 stay value-initialised with code 0, so FindSysFontGlyph turns them away
// for every code except 0.
Table NumberTable(std::uint16_t id)
{
    Table table{};
    const SysNumberFont& font = kSysNumberFonts[id - kFirstNumberFont];
    for (int code = kFirstNumberCode; code <= kLastNumberCode; ++code) {
        const bool wide = code == '+' || code == '-' || (code >= '0' && code <= '9');
        const bool narrow = code == '.' || code == ':';
        // Codes that are neither wide, narrow nor a described asterisk (space, '!', and so on)
        // keep width 0 and 0 row bytes.
        std::uint16_t width = 0;
        std::uint32_t bytesPerRow = 0;
        if (wide) {
            // For example, font 13 '5' is 36 pixels wide in 5 bytes, '.' is 18 in 3, and '*' is 34
            // in the wide 5.
            width = font.wide;
            bytesPerRow = font.wideBytes;
        } else if (narrow) {
            width = font.narrow;
            bytesPerRow = font.narrowBytes;
        } else if (code == '*' && font.asterisk) {
            width = font.asterisk;
            bytesPerRow = font.wideBytes;
        }
        table[code] = Entry(id, code, width, bytesPerRow);
    }
    return table;
}

// Ids 6 to 12 fall to VariableTable and 13 to 15 to NumberTable. Ids 3, 4 and 5 are fixed at
// widths 6, 8 and 8.
Table MakeTable(std::uint16_t id)
{
    switch (id) {
    case 3:
        return FixedTable(id, 6);
    case 4:
    case 5:
        return FixedTable(id, 8);
    default:
        return id < kFirstNumberFont ? VariableTable(id) : NumberTable(id);
    }
}

const std::array<Table, kFontCount>& Tables()
{
    // A function-local static, so all thirteen tables are built exactly once, even when the first
    // calls come from several threads.
    static const std::array<Table, kFontCount> tables = [] {
        std::array<Table, kFontCount> all{};
        for (int i = 0; i < kFontCount; ++i)
            all[i] = MakeTable(std::uint16_t(kFirstSysFontId + i));
        return all;
    }();
    return tables;
}

bool IsSysFont(std::uint16_t fontId) { return fontId >= kFirstSysFontId && fontId <= kLastSysFontId; }

} // namespace

const GlyphInfo* FindSysFontGlyph(std::uint16_t fontId, std::uint8_t code)
{
    if (!IsSysFont(fontId) || code >= kSysFontCodes)
        return nullptr;
    // Indexes the table of id - 3 directly; the code comparison rejects the value-initialised
    // entries.
    const GlyphInfo& entry = Tables()[fontId - kFirstSysFontId][code];
    return entry.code == code ? &entry : nullptr;
}

std::uint32_t SysFontCellBytes(std::uint16_t fontId)
{
    return IsSysFont(fontId) ? kSysFonts[fontId - kFirstSysFontId].cellBytes : 0;
}

int SysFontCellCount(std::uint16_t fontId)
{
    if (!IsSysFont(fontId))
        return 0;
    // Number fonts hold cells for codes 0 through 58, which is 59 cells. The other built-in fonts
    // hold all 128 codes.
    return fontId >= kFirstNumberFont ? kLastNumberCode + 1 : kSysFontCodes;
}
