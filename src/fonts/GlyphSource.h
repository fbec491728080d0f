#pragma once
// Where the font maker gets its glyphs: one glyph's black-box bitmap at a time, plus the font's
// height and ascent. FreeTypeGlyphSource renders installed outline fonts; tests use stubs.
#include <cstdint>
#include <vector>

// The smallest rectangle around a glyph's ink, as rows of bits: top row first, bit 7 of byte k
// of a row is column 8k, a set bit is ink.
struct GlyphBitmap {
    int width = 0;    // black-box width in pixels
    int height = 0;   // black-box rows
    int originY = 0;  // rows from the baseline up to the top row (negative below the baseline)
    int rowBytes = 0; // RowBytesFor(width)
    std::vector<std::uint8_t> bits;

    // Bytes per stored row: a multiple of 4 with at least one spare byte's worth of bits.
    static int RowBytesFor(int width) { return ((width + 31) / 8) & ~3; }
    // Sizes the bitmap and clears every bit.
    void Reset(int w, int h, int top)
    {
        width = w;
        height = h;
        originY = top;
        rowBytes = RowBytesFor(w);
        bits.assign(std::size_t(rowBytes) * std::size_t(h), 0);
    }
    bool Pixel(int x, int y) const { return bits[std::size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8)); }
    void SetPixel(int x, int y) { bits[std::size_t(y) * rowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8)); }
};

// The font's height (ascent + descent) and ascent in pixels; the glyph transform leaves them alone.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
};

// The scale transform applied to glyphs: 16.16 fixed-point factors, 0x10000 for 1.0.
struct GlyphTransform {
    std::int32_t xFactor = 0x10000;
    std::int32_t yFactor = 0x10000;
    bool IsIdentity() const { return xFactor == 0x10000 && yFactor == 0x10000; }
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FontMetrics Metrics() const = 0;
    // Fills the glyph of a UTF-16 code under the transform. False when the face has no glyph
    // for it or the glyph has no ink (a space): such a code gets a blank cell.
    virtual bool RenderGlyph(char16_t code, const GlyphTransform& transform, GlyphBitmap& glyph) = 0;
};
