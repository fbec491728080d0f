// The font simulator on synthetic font files.
#include "FontFolderFixture.h"

#include "fonts/FontNumber.h"
#include "fonts/FontSimulator.h"
#include "fonts/SysFontGlyphs.h"

#include <functional>
#include <set>

namespace {

constexpr std::uint32_t kRed = 0x0000FF; // 0x00BBGGRR

// A module font file of equal cells; `ink(cell, column, row)` says which pixels are set.
QByteArray CellFont(int cells, int width, int height, const std::function<bool(int, int, int)>& ink)
{
    const int bytesPerRow = (width + 7) / 8;
    QByteArray bytes(qsizetype(cells) * height * bytesPerRow, 0);
    for (int cell = 0; cell < cells; ++cell)
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (ink(cell, column, row))
                    bytes[(qsizetype(cell) * height + row) * bytesPerRow + column / 8] |= char(0x80 >> (column % 8));
    return bytes;
}

bool Full(int, int, int) { return true; }

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Inked(const QImage& image, int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); }

std::set<int> InkedColumns(const QImage& image)
{
    std::set<int> columns;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y))
                columns.insert(x);
    return columns;
}

std::set<int> InkedRows(const QImage& image)
{
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y))
                rows.insert(y);
    return rows;
}

std::set<int> Range(int from, int to) // [from, to)
{
    std::set<int> values;
    for (int v = from; v < to; ++v)
        values.insert(v);
    return values;
}

// The number that the first 16 pixels of a glyph row spell, bit 15 leftmost.
int RowNumber(const QImage& image, int x, int y)
{
    int value = 0;
    for (int c = 0; c < 16; ++c)
        value = value * 2 + (Inked(image, x + c, y) ? 1 : 0);
    return value;
}

} // namespace

class FontSimulatorTest : public FontFolderTest {
protected:
    void SetUp() override
    {
        FontFolderTest::SetUp();
        library.LoadFontConfig(); // the glyph table that slot assignments fill
    }
    // Gives a slot a font file made in the program's font folder.
    void Assign(std::uint16_t id, const QString& name, const QByteArray& bytes)
    {
        WriteFile(programFonts, name + QStringLiteral(".bin"), bytes);
        ASSERT_TRUE(library.SetSlotFont(id, name));
    }
    QImage Render(const QString& font, QByteArrayView text, int width, int height, int alignment = 0,
                  bool proportional = false)
    {
        QImage image = Canvas(width, height);
        EXPECT_EQ(simulator.SelectFont(library, font), 1) << qPrintable(font);
        simulator.textColor = kRed;
        simulator.RenderText(text, TextRect{10, 20, 10 + width, 20 + height}, std::uint16_t(alignment), image,
                             proportional);
        return image;
    }

    CFontSimulator simulator;
};

TEST_F(FontSimulatorTest, AlignmentCodes)
{
    Assign(31, QStringLiteral("16_ASCII_FULL (8x16)"), CellFont(256, 8, 16, Full));
    const std::pair<int, int> cases[] = {{0, 0}, {1, 46}, {2, 92}, {3, 0}, {4, 46}, {5, 92}, {6, 0}, {99, 0}};
    for (auto [code, x] : cases) {
        const QImage image = Render(QStringLiteral("16_ASCII_FULL (8x16)"), "A", 100, 16, code);
        EXPECT_EQ(InkedColumns(image), Range(x, x + 8)) << "code " << code;
        EXPECT_EQ(image.pixelColor(x, 0), QColor(255, 0, 0));
    }
}

TEST_F(FontSimulatorTest, ChineseFontCentresByItsCellAdvanceAndDrawsAsciiFromItsPartner)
{
    // Partner slot 51 (12x24): 'A' and 'B' inked in their first column only.
    Assign(51, QStringLiteral("24_ASCII_P (12x24)"), CellFont(256, 12, 24, [](int, int c, int) { return c == 0; }));
    Assign(0, QStringLiteral("24_GB2312_P (24x24)"), CellFont(8178, 24, 24, Full));
    const QImage image = Render(QStringLiteral("24_GB2312_P (24x24)"), "AB", 100, 24, 1);
    EXPECT_EQ(InkedColumns(image), (std::set<int>{38, 50})); // W = 24 (12 a byte), cursor 38
    EXPECT_EQ(simulator.Cursor(), 62);
}

TEST_F(FontSimulatorTest, ATextWiderThanTheRectangleIsCutAtTheLeftEdge)
{
    Assign(31, QStringLiteral("16_ASCII_FULL (8x16)"), CellFont(256, 8, 16, Full));
    // 20 glyphs of 8 in 100 pixels, centred: cursor -30; the fourth glyph shows columns 0 and 1.
    const QImage image = Render(QStringLiteral("16_ASCII_FULL (8x16)"), "AAAAAAAAAAAAAAAAAAAA", 100, 16, 1);
    EXPECT_EQ(InkedColumns(image), Range(0, 100));
    EXPECT_EQ(simulator.Cursor(), -30 + 160);
    const QImage narrow = Render(QStringLiteral("16_ASCII_FULL (8x16)"), "AAAAAAAAAAAAAAAAAAAA", 120, 16, 2);
    EXPECT_EQ(InkedColumns(narrow), Range(0, 120));
}

TEST_F(FontSimulatorTest, BuiltInFontsAdvanceByTheirGlyphTables)
{
    WriteFile(programFonts, QStringLiteral("16_ASCII_Sys_ISO.bin"), QByteArray(128 * 32, '\xFF'));
    library.LoadFontConfig();
    const QString font6 = QStringLiteral("16_ASCII_Sys_ISO");
    for (bool proportional : {false, true}) {
        SCOPED_TRACE(proportional);
        Render(font6, "i", 100, 16, 0, proportional);
        EXPECT_EQ(simulator.Cursor(), 3);
        const QImage w = Render(font6, "W", 100, 16, 0, proportional);
        EXPECT_EQ(simulator.Cursor(), 13);
        EXPECT_EQ(InkedColumns(w), Range(0, 13));
        Render(font6, "iW", 100, 16, 2, proportional);
        EXPECT_EQ(simulator.Cursor(), 100);
        // Bytes from 128 on have no glyph: nothing drawn, no advance.
        const QImage high = Render(font6, "\x80\xFF", 100, 16, 0, proportional);
        EXPECT_TRUE(InkedColumns(high).empty());
        EXPECT_EQ(simulator.Cursor(), 0);
    }
    EXPECT_EQ(simulator.Category(), 257);
    EXPECT_EQ(simulator.FontId(), 6);
}

TEST_F(FontSimulatorTest, ProportionalSpacingAdvancesByInk)
{
    // Every glyph inked in columns 2 to 5 of its 8-wide cell; 'F' fully; the space not at all.
    Assign(31, QStringLiteral("16_ASCII_P (8x16)"), CellFont(256, 8, 16, [](int cell, int c, int) {
               return cell != ' ' && (cell == 'F' || (c >= 2 && c <= 5));
           }));
    const QString font = QStringLiteral("16_ASCII_P (8x16)");
    Render(font, " ", 100, 16, 0, true);
    EXPECT_EQ(simulator.Cursor(), 8); // a space: the full cell
    Render(font, "X", 100, 16, 0, true);
    EXPECT_EQ(simulator.Cursor(), 5); // 4 + 1
    Render(font, "F", 100, 16, 0, true);
    EXPECT_EQ(simulator.Cursor(), 8); // inked over the whole width: no extra pixel
    const QImage image = Render(font, " X", 100, 16, 0, true);
    EXPECT_EQ(InkedColumns(image), Range(8, 12));
    // Measured width for centring: ink 4 + 4, plus one between: 9.
    Render(font, "XX", 101, 16, 1, true);
    EXPECT_EQ(simulator.Cursor(), 46 + 10);
}

TEST_F(FontSimulatorTest, InkMeasuresWholeRowsButDrawsOnlyTheWidth)
{
    // 12-wide cells of two bytes a row, inked in columns 2 to 5; 'Y' also has a stray bit in
    // column 13, past its width. The measurement counts every bit of the row, the drawing stops
    // at the width.
    QByteArray file = CellFont(256, 12, 24, [](int, int c, int) { return c >= 2 && c <= 5; });
    file[('Y' * 24 + 0) * 2 + 1] |= char(0x80 >> (13 % 8));
    Assign(51, QStringLiteral("24_ASCII_PAD (12x24)"), file);
    const QString font = QStringLiteral("24_ASCII_PAD (12x24)");
    Render(font, "X", 100, 24, 0, true);
    EXPECT_EQ(simulator.Cursor(), 5); // ink 2 to 5: 4 + 1
    const QImage image = Render(font, "YX", 100, 24, 0, true);
    EXPECT_EQ(simulator.Cursor(), 12 + 5); // ink 2 to 13: 12, the glyph's width, no extra pixel
    std::set<int> expected = Range(0, 4);
    for (int x : Range(12, 16))
        expected.insert(x);
    EXPECT_EQ(InkedColumns(image), expected);
}

TEST_F(FontSimulatorTest, DoubleBytePairsSelectTheirCells)
{
    // Chinese cells spell their index in the first row; ASCII cells are inked in column 0.
    const auto spellIndex = [](int cell, int c, int row) { return row == 0 && c < 16 && (cell >> (15 - c)) & 1; };
    Assign(51, QStringLiteral("24_ASCII_P (12x24)"), CellFont(256, 12, 24, [](int, int c, int) { return c == 0; }));
    Assign(25, QStringLiteral("24_GBK_IDX (24x24)"), CellFont(23940, 24, 24, spellIndex));
    Assign(0, QStringLiteral("24_GB2312_IDX (24x24)"), CellFont(8178, 24, 24, spellIndex));
    struct Case {
        const char* font;
        QByteArray text;
        int index; // -1: no Chinese glyph drawn
        int cursor;
    };
    const Case cases[] = {
        {"24_GBK_IDX (24x24)", "\x81\x40", 0, 24},
        {"24_GBK_IDX (24x24)", "\x81\x7E", 62, 24},
        {"24_GBK_IDX (24x24)", "\x81\x80", 63, 24},
        {"24_GBK_IDX (24x24)", "\x82\x40", 190, 24},
        {"24_GBK_IDX (24x24)", "\xFE\xFE", 23939, 24},
        {"24_GBK_IDX (24x24)", "A\x81", -1, 12},      // a lead byte at the end is dropped
        {"24_GBK_IDX (24x24)", "\x81\x30", -1, 12},   // 0x81 dropped, '0' drawn
        {"24_GB2312_IDX (24x24)", "\xB0\xA1", 1410, 24},
        {"24_GB2312_IDX (24x24)", "\xB0\x41", -1, 12}, // 0xB0 dropped, 'A' drawn
        {"24_GB2312_IDX (24x24)", "\xA0\x41", -1, 24}, // below the lead range: two ASCII glyphs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " " << c.text.toHex().toStdString());
        const QImage image = Render(QString::fromUtf8(c.font), c.text, 100, 24);
        EXPECT_EQ(simulator.Cursor(), c.cursor);
        if (c.index >= 0)
            EXPECT_EQ(RowNumber(image, 0, 0), c.index);
        else
            EXPECT_TRUE(InkedColumns(image).empty() || *InkedColumns(image).rbegin() < 24);
    }
}

TEST_F(FontSimulatorTest, FortyEightPixelSlotsDrawTheirPairsGlyphsDoubled)
{
    Assign(51, QStringLiteral("24_ASCII_P (12x24)"), CellFont(256, 12, 24, Full));
    Assign(0, QStringLiteral("24_GB2312_FULL (24x24)"), CellFont(8178, 24, 24, Full));
    const QString font48 = QStringLiteral("48_GB2312_FULL (48x48)");
    ASSERT_EQ(library.FindSlot(1)->fontName, font48);
    const QImage image = Render(font48, "\xB0\xA1", 100, 60);
    EXPECT_TRUE(simulator.Doubled());
    EXPECT_EQ(InkedRows(image), Range(0, 46)); // glyph rows 0 to 22
    EXPECT_EQ(InkedColumns(image), Range(0, 48));
    EXPECT_EQ(simulator.Cursor(), 48);

    const QImage low = Render(font48, "\xB0\xA1", 100, 30);
    EXPECT_EQ(InkedRows(low), Range(0, 30));

    // ASCII bytes come from the 24x48 partner at their own size.
    Assign(37, QStringLiteral("48_ASCII_FULL (24x48)"), CellFont(256, 24, 48, Full));
    const QImage mixed = Render(font48, "A", 100, 60, 1);
    EXPECT_EQ(InkedColumns(mixed), Range(38, 62));
    EXPECT_EQ(InkedRows(mixed), Range(0, 48));
}

TEST_F(FontSimulatorTest, NumberFonts)
{
    // Digits inked in columns 0 to 9, the point in 0 and 1, the colon not at all.
    const std::uint32_t cellBytes = CFontNumber::CellBytes(39);
    QByteArray file(21 * qsizetype(cellBytes), 0);
    for (int code = 39; code <= 59; ++code) {
        const GlyphInfo* info = CFontNumber::FindNumberGlyph(39, std::uint8_t(code));
        const int inked = code >= '0' && code <= '9' ? 10 : code == '.' ? 2 : 0;
        for (std::uint32_t row = 0; row < info->height; ++row)
            for (int c = 0; c < inked; ++c)
                file[info->offset + row * info->bytesPerRow + c / 8] |= char(0x80 >> (c % 8));
    }
    Assign(40, QStringLiteral("32_NUM_T (24x32)"), file);
    const QString font = QStringLiteral("32_NUM_T (24x32)");

    Render(font, "1.5", 100, 32, 1);
    EXPECT_EQ(simulator.Cursor(), (100 - 56) / 2 + 56); // fixed: 24 + 8 + 24
    const QImage proportional = Render(font, "1.5", 100, 32, 1, true);
    const int start = (100 - 25) / 2; // 11 + 3 + 11
    std::set<int> expected = Range(start, start + 10); // '1', advancing 11
    expected.insert({start + 11, start + 12});         // '.', advancing 3
    for (int x : Range(start + 14, start + 24))        // '5'
        expected.insert(x);
    EXPECT_EQ(InkedColumns(proportional), expected);
    // A glyph without ink advances one pixel and keeps the centring sane.
    Render(font, ":", 100, 32, 1, true);
    EXPECT_EQ(simulator.Cursor(), (100 - 1) / 2 + 1);
    // Codes outside 39 to 59 have no glyph.
    const QImage letters = Render(font, "A 1", 100, 32, 0);
    EXPECT_EQ(InkedColumns(letters), Range(0, 10));
    EXPECT_EQ(simulator.Category(), 1024);
}

TEST_F(FontSimulatorTest, GlyphsBeyondATruncatedFileAreNotRead)
{
    // Cells up to '@' (64) whole, 'A' (65) cut in half.
    Assign(31, QStringLiteral("16_ASCII_CUT (8x16)"), CellFont(256, 8, 16, Full).left(65 * 16 + 8));
    const QImage image = Render(QStringLiteral("16_ASCII_CUT (8x16)"), "@A@", 100, 16);
    EXPECT_EQ(InkedColumns(image), Range(0, 16));
    EXPECT_EQ(simulator.Cursor(), 16);

    const std::uint32_t cellBytes = CFontNumber::CellBytes(39);
    Assign(39, QStringLiteral("32_NUM_CUT (24x32)"), QByteArray(qsizetype(cellBytes) * 10 + 5, '\xFF')); // to '0'
    const QImage numbers = Render(QStringLiteral("32_NUM_CUT (24x32)"), "09", 100, 32);
    EXPECT_EQ(InkedColumns(numbers), Range(0, 24));

    WriteFile(programFonts, QStringLiteral("24_ASCII_Sys.bin"), QByteArray(72 * 40, '\xFF')); // codes 0 to 39
    library.LoadFontConfig();
    const QImage sys = Render(QStringLiteral("24_ASCII_Sys"), "!A", 100, 24);
    EXPECT_EQ(InkedColumns(sys), Range(0, 6));
}

TEST_F(FontSimulatorTest, UnknownFontsDrawNothing)
{
    library.LoadFontConfig();
    QImage image = Canvas(50, 20);
    EXPECT_EQ(simulator.SelectFont(library, QStringLiteral("no such font")), 0);
    EXPECT_EQ(simulator.FontId(), CFontSimulator::kNoFontId);
    simulator.RenderText("ABC", TextRect{0, 0, 50, 20}, 0, image, false);
    EXPECT_TRUE(InkedColumns(image).empty());
    // A slot whose file is missing has no data either.
    EXPECT_EQ(simulator.SelectFont(library, QStringLiteral("24_ASCII_SONG (12x24)")), 0);
}

TEST_F(FontSimulatorTest, ASelectedFontOutlivesTheSlotsNextFont)
{
    Assign(31, QStringLiteral("16_ASCII_FULL (8x16)"), CellFont(256, 8, 16, Full));
    ASSERT_EQ(simulator.SelectFont(library, QStringLiteral("16_ASCII_FULL (8x16)")), 1);
    const std::uint64_t generation = simulator.Generation();
    // The font setting dialog gives the slot another font while the page is open.
    Assign(31, QStringLiteral("16_ASCII_EMPTY (8x16)"), CellFont(256, 8, 16, [](int, int, int) { return false; }));
    library.RebuildFontFileTable();
    EXPECT_GT(library.Generation(), generation);
    EXPECT_FALSE(simulator.IsCurrent(library));

    QImage image = Canvas(20, 16);
    simulator.RenderText("A", TextRect{0, 0, 20, 16}, 0, image, false); // still the selected glyphs
    EXPECT_EQ(InkedColumns(image), Range(0, 8));

    // Selected again, it draws the slot's new font.
    ASSERT_EQ(simulator.SelectFont(library, QStringLiteral("16_ASCII_EMPTY (8x16)")), 1);
    EXPECT_TRUE(simulator.IsCurrent(library));
    image.fill(Qt::white);
    simulator.RenderText("A", TextRect{0, 0, 20, 16}, 0, image, false);
    EXPECT_TRUE(InkedColumns(image).empty());
}
