/*
 * Builds at compile time one glyph-descriptor table per number-font size from the size rows, and
 * answers lookups made under either id of a font's twin pair. FindFont maps any id to its size
 * row. TableId reduces an id to the table id, Table finds the built table for that id, and
 * FindNumberGlyph uses both after it checks the code's range. CellBytes repeats the cell size that
 * MakeTable uses. MeasureNumberInk keeps a glyph's ink in the object's public fields for the
 * caller to read.
 */
#include "fonts/FontNumber.h"

#include <array>

namespace {

// One size of number font: the id its table is found under, the second id that shares that table,
// the pixel widths of wide and narrow glyphs, and the glyph height.
struct NumberFont {
    std::uint16_t tableId;
    std::uint16_t twinId;
    std::uint16_t wideWidth;
    std::uint16_t narrowWidth;
    std::uint16_t height;
};

// In table order.
constexpr NumberFont kNumberFonts[CFontNumber::kTableCount] = {
    {39, 40, 24, 8, 32},    {41, 42, 32, 16, 48},   {43, 44, 40, 16, 64},  {45, 46, 48, 24, 80},
    {16, 47, 72, 32, 120}, {48, 49, 96, 48, 160}, {2, 50, 120, 56, 200},
};

// Digits, "*", "+", "-" and "/" are wide; "'", "(", ")", ",", ".", ":" and ";" narrow.
constexpr bool IsWide(int code)
{
    return code == 42 || code == 43 || code == 45 || code == 47 || (code >= 48 && code <= 57);
}

using NumberTable = std::array<GlyphInfo, CFontNumber::kCodeCount>;

constexpr NumberTable MakeTable(const NumberFont& font)
{
    NumberTable table{};
    // Every glyph, narrow or wide, owns a cell of a wide glyph's size, so offsets step by this
    // amount. For the first font that is 32 rows x 3 bytes = 96 bytes, so glyph i starts at 96 *
    // i.
    const std::uint32_t cellBytes = std::uint32_t(font.height) * (font.wideWidth / 8);
    for (int i = 0; i < CFontNumber::kCodeCount; ++i) {
        const int code = CFontNumber::kFirstCode + i;
        const std::uint16_t width = IsWide(code) ? font.wideWidth : font.narrowWidth;
        // A narrow glyph's rows are read at its own width's stride from the start of its cell, not
        // at the wide stride.
        table[i] = GlyphInfo{std::uint8_t(code), font.tableId, width, font.height, std::uint32_t(i) * cellBytes,
                             std::uint32_t(width / 8)};
    }
    return table;
}

constexpr std::array<NumberTable, CFontNumber::kTableCount> MakeTables()
{
    std::array<NumberTable, CFontNumber::kTableCount> tables{};
    for (int t = 0; t < CFontNumber::kTableCount; ++t)
        tables[t] = MakeTable(kNumberFonts[t]);
    return tables;
}

// Built once at compile time. Table hands out pointers into it, and they stay valid for the
// program's life.
constexpr std::array<NumberTable, CFontNumber::kTableCount> kTables = MakeTables();

// Linear search that matches either id of the pair; the first matching row wins.
const NumberFont* FindFont(std::uint16_t fontId)
{
    for (const NumberFont& font : kNumberFonts)
        if (font.tableId == fontId || font.twinId == fontId)
            return &font;
    return nullptr;
}

} // namespace

std::uint16_t CFontNumber::TableId(std::uint16_t fontId)
{
    const NumberFont* font = FindFont(fontId);
    return font ? font->tableId : 0;
}

const GlyphInfo* CFontNumber::Table(std::uint16_t tableId)
{
    for (int t = 0; t < kTableCount; ++t)
        if (kNumberFonts[t].tableId == tableId)
            return kTables[t].data();
    return nullptr;
}

const GlyphInfo* CFontNumber::FindNumberGlyph(std::uint16_t fontId, std::uint8_t code)
{
    // The subtraction wraps in 8 bits, so codes below 39 fail together with codes above 59. For
    // example, 38 gives 255 and 60 gives 21.
    if (std::uint8_t(code - kFirstCode) >= kCodeCount)
        return nullptr;
    const GlyphInfo* table = Table(TableId(fontId));
    // No size row has table id 0, so an id without a table makes Table return null here.
    return table ? &table[code - kFirstCode] : nullptr;
}

std::uint32_t CFontNumber::CellBytes(std::uint16_t fontId)
{
    const NumberFont* font = FindFont(fontId);
    // The same product as MakeTable's cell size.
    return font ? std::uint32_t(font->height) * (font->wideWidth / 8) : 0;
}

int CFontNumber::MeasureNumberInk(const GlyphBitmapRecord* glyph)
{
    if (!glyph)
        return 0;
    const GlyphInk ink = MeasureGlyphInk(*glyph);
    firstInkedColumn = ink.first;
    endOfInk = ink.end;
    inkedWidth = ink.width;
    // The ink fields are stored whatever the data pointer holds; the result only reports whether
    // the glyph had data.
    return glyph->data ? 1 : 0;
}
