// The descriptor tables of the built-in fonts and the number fonts.
#include "fonts/FontNumber.h"
#include "fonts/SysFontGlyphs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The fields one glyph lookup should return. An empty optional in a case means the lookup must
// yield null.
struct Expected {
    int width, height, offset, bytesPerRow;
};

// ASSERT_NE returns only from this helper on null, so the caller's loop still runs its remaining
// cases.
void ExpectGlyph(const GlyphInfo* info, const std::optional<Expected>& expected)
{
    if (!expected) {
        EXPECT_EQ(info, nullptr);
        return;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, expected->width);
    EXPECT_EQ(info->height, expected->height);
    EXPECT_EQ(info->offset, std::uint32_t(expected->offset));
    EXPECT_EQ(info->bytesPerRow, std::uint32_t(expected->bytesPerRow));
}

} // namespace

TEST(SysFontGlyphs, LookupsByIdAndCode)
{
    struct Case {
        int id, code;
        std::optional<Expected> expected;
    };
    // Offsets are the code times the font's cell size. For example, font 13 has 288-byte cells, so
    // code 42 starts at 42 * 288, and font 14 puts '5' (53) at 53 * 512 = 27136.
    const Case cases[] = {
        {3, 65, Expected{6, 8, 520, 1}},
        {5, 65, Expected{8, 16, 1040, 1}},
        {6, 32, Expected{4, 16, 1024, 1}},
        {6, 33, Expected{3, 16, 1056, 1}},
        {6, 5, Expected{8, 16, 0, 0}},   // control codes advance 8 in font 6 and draw nothing
        {7, 5, Expected{0, 16, 0, 0}},   // ... and nothing in fonts 7 to 12
        {6, 127, Expected{0, 16, 127 * 32, 0}},
        {8, 42, Expected{7, 24, 42 * 72, 2}}, // the asterisk takes two bytes a row
        {9, 42, Expected{8, 24, 42 * 72, 2}},
        {8, 37, Expected{19, 24, 37 * 72, 3}},
        {13, 42, Expected{34, 48, 42 * 288, 5}},
        {13, 46, Expected{18, 48, 46 * 288, 3}},
        {14, 53, Expected{48, 64, 27136, 7}},
        {15, 48, Expected{60, 80, 48 * 800, 9}},
        {15, 58, Expected{30, 80, 58 * 800, 4}},
        {14, 32, Expected{0, 64, 32 * 512, 0}},
        {14, 0, Expected{0, 0, 0, 0}}, // the empty entries describe code 0 only
        {14, 59, std::nullopt},
        {13, 65, std::nullopt},
        {12, 200, std::nullopt},
        {16, 65, std::nullopt},
        {2, 65, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.id << " code " << c.code);
        ExpectGlyph(FindSysFontGlyph(std::uint16_t(c.id), std::uint8_t(c.code)), c.expected);
    }
}

TEST(SysFontGlyphs, WidthRowsAddUpToTheirTypedSums)
{
    // Sums of the widths of codes 0x20 to 0x7F, computed once from the width table.
    const std::pair<int, int> sums[] = {{6, 644}, {7, 678}, {8, 1040}, {9, 1094}, {10, 1166}, {11, 1355}, {12, 1437}};
    // Summing every width from 0x20 to 0x7F catches a shifted or mistyped entry that single
    // lookups would miss.
    for (auto [id, sum] : sums) {
        int total = 0;
        for (int code = 0x20; code < 0x80; ++code)
            total += FindSysFontGlyph(std::uint16_t(id), std::uint8_t(code))->width;
        EXPECT_EQ(total, sum) << "font " << id;
    }
}

TEST(SysFontGlyphs, EveryGlyphFitsItsCellAndItsFile)
{
    // For every built-in id and code, a glyph must fit within one cell and end inside a file of
    // SysFontCellCount cells. An entry with rows must also have rows wide enough for its width.
    for (int id = kFirstSysFontId; id <= kLastSysFontId; ++id) {
        const std::uint32_t cellBytes = SysFontCellBytes(std::uint16_t(id));
        const std::uint32_t fileBytes = cellBytes * std::uint32_t(SysFontCellCount(std::uint16_t(id)));
        for (int code = 0; code < kSysFontCodes; ++code) {
            const GlyphInfo* info = FindSysFontGlyph(std::uint16_t(id), std::uint8_t(code));
            if (!info)
                continue;
            SCOPED_TRACE(testing::Message() << "font " << id << " code " << code);
            EXPECT_LE(info->ByteCount(), cellBytes);
            EXPECT_LE(info->offset + info->ByteCount(), fileBytes);
            if (info->bytesPerRow != 0) { // entries without rows draw nothing
                EXPECT_GE(info->bytesPerRow * 8, info->width);
            }
        }
    }
}

TEST(FontNumber, LookupsByEitherTwinId)
{
    struct Case {
        int id, code;
        std::optional<Expected> expected;
    };
    // Offsets count whole cells from code 39. In font 39 each cell is 3 bytes by 32 rows, or 96
    // bytes, so '5' starts at (53 - 39) * 96 = 1344, even though narrow glyphs such as code 39 use
    // one byte a row. Codes 38 and 60 fall outside and give null.
    const Case cases[] = {
        {39, 53, Expected{24, 32, 1344, 3}},
        {40, 53, Expected{24, 32, 1344, 3}},
        {39, 39, Expected{8, 32, 0, 1}},
        {39, 42, Expected{24, 32, 288, 3}},
        {39, 48, Expected{24, 32, 864, 3}},
        {39, 58, Expected{8, 32, 1824, 1}},
        {39, 59, Expected{8, 32, 1920, 1}},
        {2, 39, Expected{56, 200, 0, 7}},
        {2, 40, Expected{56, 200, 3000, 7}},
        {50, 59, Expected{56, 200, 60000, 7}},
        {47, 45, Expected{72, 120, 6 * 1080, 9}},
        {2, 65, std::nullopt},
        {2, 32, std::nullopt},
        {2, 38, std::nullopt},
        {2, 60, std::nullopt},
        {13, 53, std::nullopt},
        {0, 53, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.id << " code " << c.code);
        ExpectGlyph(CFontNumber::FindNumberGlyph(std::uint16_t(c.id), std::uint8_t(c.code)), c.expected);
    }
}

TEST(FontNumber, MeasuresInkedColumns)
{
    // 24 wide, 3 bytes a row, ink in columns 3 and 20 on different rows.
    std::vector<std::uint8_t> rows(3 * 4, 0);
    // Bit 0x10 of byte 0 is column 3. Bit 0x08 of the third byte of row 2 is column 16 + 4 = 20,
    // so the ink spans columns 3 to 20: start 3, end 21 (one past the last inked column), width 21
    // - 3 = 18.
    rows[0] = 0x10;         // row 0, column 3
    rows[3 * 2 + 2] = 0x08; // row 2, column 20
    GlyphBitmapRecord glyph{'5', 3, 4, 24, rows.data()};
    CFontNumber number;
    EXPECT_EQ(number.MeasureNumberInk(&glyph), 1);
    EXPECT_EQ(number.firstInkedColumn, 3);
    EXPECT_EQ(number.endOfInk, 21);
    EXPECT_EQ(number.inkedWidth, 18);

    // A glyph without ink is 0 wide (not 1 - width).
    std::vector<std::uint8_t> blank(3 * 4, 0);
    glyph.data = blank.data();
    EXPECT_EQ(number.MeasureNumberInk(&glyph), 1);
    EXPECT_EQ(number.inkedWidth, 0);

    // A null record, or a record whose data is null, returns 0, and the width then reads as 0.
    EXPECT_EQ(number.MeasureNumberInk(nullptr), 0);
    glyph.data = nullptr;
    EXPECT_EQ(number.MeasureNumberInk(&glyph), 0);
    EXPECT_EQ(number.inkedWidth, 0);
}
