#pragma once
// The glyph tables of the module's thirteen built-in fonts, ids 3 to 15: three fixed-width ASCII
// fonts, seven variable-width ASCII fonts and three variable-width number fonts. Entry c of a
// table describes code c at offset c x the font's cell bytes.
#include "fonts/GlyphInfo.h"

#include <cstdint>

constexpr std::uint16_t kFirstSysFontId = 3;
constexpr std::uint16_t kLastSysFontId = 15;
constexpr int kSysFontCodes = 128;

// The descriptor of a code in a built-in font; none for ids outside 3 to 15, codes from 128 on
// and the entries a font leaves empty (fonts 13 to 15 describe only codes 32 to 58).
const GlyphInfo* FindSysFontGlyph(std::uint16_t fontId, std::uint8_t code);

// The byte size of one cell of a built-in font (0 for other ids) and the number of cells its
// file holds (one per code up to the last code the table describes).
std::uint32_t SysFontCellBytes(std::uint16_t fontId);
int SysFontCellCount(std::uint16_t fontId);
