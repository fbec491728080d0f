#pragma once
// The module's number fonts: 21 characters from the apostrophe (39) to the semicolon (59), in
// seven sizes, each under two font ids. Their files hold 21 cells of the size of a wide glyph.
#include "fonts/GlyphInfo.h"

#include <cstdint>

class CFontNumber {
public:
    static constexpr int kFirstCode = 39;
    static constexpr int kCodeCount = 21;
    static constexpr int kTableCount = 7;

    // The table id of a number font id (the first id of its twin pair); 0 for an id without one.
    static std::uint16_t TableId(std::uint16_t fontId);
    // The descriptor of a character in a number font, either id of the pair; none for codes
    // outside 39 to 59 and for ids without a table.
    static const GlyphInfo* FindNumberGlyph(std::uint16_t fontId, std::uint8_t code);
    // The table of the table id's font; none for other ids.
    static const GlyphInfo* Table(std::uint16_t tableId);
    // The byte size of one cell of the font (every glyph owns a cell of a wide glyph's size);
    // 0 for ids without a table.
    static std::uint32_t CellBytes(std::uint16_t fontId);

    // Measures the glyph's ink into the results below: 1 done, 0 without a glyph (results
    // unchanged) or without rows (results those of a glyph without ink).
    int MeasureNumberInk(const GlyphBitmapRecord* glyph);

    std::uint16_t firstInkedColumn = 0;
    std::uint16_t endOfInk = 0;
    std::uint16_t inkedWidth = 0;
};
