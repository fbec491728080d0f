#pragma once
// Where one glyph of a built-in font lies in its font file, and one glyph's rows as the drawing
// and the ink measurement see them.
//
// Glyph bitmaps: a glyph is `rows` rows, top row first, each `bytesPerRow` bytes; bit 7 of byte k
// of a row is column 8k, bit 0 column 8k + 7; a set bit is ink. Columns at and beyond the width
// are never drawn.
#include <cstdint>

// A glyph descriptor of the number-font and system-font tables.
struct GlyphInfo {
    std::uint8_t code = 0;
    std::uint16_t fontId = 0;
    std::uint16_t width = 0; // pixels; also the advance in fixed spacing
    std::uint16_t height = 0;
    std::uint32_t offset = 0; // byte offset of the first row in the font file
    std::uint32_t bytesPerRow = 0;

    std::uint32_t ByteCount() const { return bytesPerRow * height; }
};

// One glyph's rows in memory.
struct GlyphBitmapRecord {
    std::uint16_t code = 0; // the character the glyph stands for
    std::uint16_t bytesPerRow = 0;
    std::uint16_t rows = 0;
    std::uint16_t width = 0;
    const std::uint8_t* data = nullptr; // the first row

    bool Pixel(int column, int row) const
    {
        return data[row * bytesPerRow + column / 8] & (0x80 >> (column % 8));
    }
};

// The ink of one glyph: the first inked column, one past the last, and the inked width. A glyph
// without ink has first = end = its width and the inked width 0.
struct GlyphInk {
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    std::uint16_t width = 0;
};

// Measures the columns that hold ink: every bit of every row counts, also the bits past the
// glyph's width that fill its last byte (they are measured, never drawn).
GlyphInk MeasureGlyphInk(const GlyphBitmapRecord& glyph);
