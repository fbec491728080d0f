/*
 * Finds a glyph's leftmost and rightmost inked columns by testing every bit of every row, the
 * padding bits past the width included.
 */
#include "fonts/GlyphInfo.h"

#include <algorithm>

GlyphInk MeasureGlyphInk(const GlyphBitmapRecord& glyph)
{
    // Starting at the width and -1 leaves both untouched when no bit is set.
    int first = glyph.width;
    int last = -1;
    const int columns = glyph.bytesPerRow * 8;
    if (glyph.data) {
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (glyph.Pixel(column, row)) {
                    first = std::min(first, column);
                    last = std::max(last, column);
                }
            }
        }
    }
    if (last < 0)
        return {glyph.width, glyph.width, 0};
    return {std::uint16_t(first), std::uint16_t(last + 1), std::uint16_t(last - first + 1)};
}
