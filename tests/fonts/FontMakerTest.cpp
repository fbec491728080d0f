// The cell, file and code rules of the font maker, with glyph sources that return chosen
// black boxes.
#include "StubGlyphSource.h"

#include "fonts/FontMaker.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr FontMetrics kTopRowMetrics{16, 16}; // ascent 16: a glyph with origin 16 starts on em row 0

// Each glyph comes from CodeBitsGlyph on the top-row metrics. The tests then read the first two
// bytes of a cell back as the character's code.
std::unique_ptr<GlyphSource> CodeBitsSource()
{
    return std::make_unique<StubGlyphSource>(kTopRowMetrics, CodeBitsGlyph);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file fails the size and
    // content checks instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray CellAt(const QByteArray& data, int index, int cellBytes)
{
    // The offset is computed in qsizetype, so large cell indexes times cell sizes are not
    // multiplied in int.
    return data.mid(qsizetype(index) * cellBytes, cellBytes);
}

char16_t CodeInCell(const QByteArray& cell)
{
    // Each char is cast to uint8_t before shifting so a byte of 0x80 or more is not sign-extended
    // into the high byte.
    return char16_t(std::uint8_t(cell[0]) << 8 | std::uint8_t(cell[1]));
}

bool AllBytesAre(const QByteArray& bytes, char value)
{
    return std::all_of(bytes.begin(), bytes.end(), [value](char b) { return b == value; });
}

// Cells are stored row by row, each row padded to bytesPerRow bytes, with the most significant bit
// as the leftmost pixel.
std::vector<std::string> CellArt(const FontCell& cell)
{
    std::vector<std::string> art;
    for (int r = 0; r < cell.rows; ++r) {
        std::string row;
        for (int c = 0; c < cell.width; ++c)
            row += (cell.bits[std::size_t(r) * cell.bytesPerRow + c / 8] & (0x80 >> (c % 8))) ? '#' : '.';
        art.push_back(row);
    }
    return art;
}

// Each test gets a fresh temporary directory, which is removed with the fixture.
class FontMakerFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FontMakerFileTest, CellCountAndSizePerCharacterSet)
{
    // cellBytes is the row width rounded up to whole bytes times the height. For example, 12x24 is
    // 2 × 24 = 48 bytes, 9x18 is 36 and 24x24 is 3 × 24 = 72.
    struct Case {
        int type, codePage, width, height, cells, cellBytes;
    };
    // ASCII with code page 0 holds the 128 low codes and any code page gives 256. GB2312 has 87 ×
    // 94 = 8178 cells and GBK has 126 leads × 190 trails = 23940.
    const Case cases[] = {
        {kMakerAscii, 0, 12, 24, 128, 48},
        {kMakerAscii, 1252, 12, 24, 256, 48},
        {kMakerAscii, 437, 9, 18, 256, 36},
        {kMakerGb2312, 0, 16, 16, 8178, 32},
        {kMakerGb2312Traditional, 0, 16, 16, 8178, 32},
        {kMakerGbk, 0, 24, 24, 23940, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.width << "x" << c.height);
        CFontMaker maker;
        maker.SetGlyphSource(CodeBitsSource());
        maker.settings.makerType = c.type;
        maker.settings.cellWidth = c.width;
        maker.settings.cellHeight = c.height;
        maker.SelectCodeTables(17, c.codePage);
        ASSERT_TRUE(maker.WriteFontFile(Path("font.bin")));
        // The file is exactly cells × cellBytes with nothing else, so there is no header or
        // padding.
        EXPECT_EQ(ReadAll(Path("font.bin")).size(), qsizetype(c.cells) * c.cellBytes);
        // cellsWritten is read with load(), so it is an atomic counter that must reach the full
        // cell count.
        EXPECT_EQ(maker.cellsWritten.load(), c.cells);
    }
}

TEST_F(FontMakerFileTest, ChineseCellsFollowTheCodeOrder)
{
    CFontMaker maker;
    maker.SetGlyphSource(CodeBitsSource());
    maker.settings.cellWidth = 16;
    maker.settings.cellHeight = 16;

    maker.settings.makerType = kMakerGb2312;
    ASSERT_TRUE(maker.WriteFontFile(Path("gb2312.bin")));
    const QByteArray gb2312 = ReadAll(Path("gb2312.bin"));
    // GB2312 cells run in row order with 94 per row. Rows A1 to AF fill 15 × 94 = 1410 cells, so
    // B0A1 is index 1410, and 87 rows end at index 8177.
    EXPECT_EQ(CodeInCell(CellAt(gb2312, 0, 32)), u'\u3000');    // A1A1
    EXPECT_EQ(CodeInCell(CellAt(gb2312, 1410, 32)), u'\u554A'); // B0A1, the first hanzi
    EXPECT_EQ(CodeInCell(CellAt(gb2312, 8177, 32)), u'\u9F44'); // F7FE, the last cell

    maker.settings.makerType = kMakerGbk;
    ASSERT_TRUE(maker.WriteFontFile(Path("gbk.bin")));
    const QByteArray gbk = ReadAll(Path("gbk.bin"));
    // GBK trail bytes run 40-7E and then 80-FE, skipping 7F. So 817E is index 62, 8180 is index
    // 63, and each lead spans 63 + 127 = 190 cells.
    EXPECT_EQ(CodeInCell(CellAt(gbk, 0, 32)), u'\u4E02');   // 8140
    EXPECT_EQ(CodeInCell(CellAt(gbk, 62, 32)), u'\u4E8A');  // 817E
    EXPECT_EQ(CodeInCell(CellAt(gbk, 63, 32)), u'\u4E90');  // 8180 directly follows 817E
    EXPECT_EQ(CodeInCell(CellAt(gbk, 190, 32)), u'\u4FA4'); // 8240 starts the second lead
}

TEST_F(FontMakerFileTest, AsciiControlCodesAndUndefinedBytesAreBlank)
{
    CFontMaker maker;
    maker.SetGlyphSource(CodeBitsSource());
    maker.settings.cellWidth = 16;
    maker.settings.cellHeight = 16;
    maker.SelectCodeTables(17, 1252);
    ASSERT_TRUE(maker.WriteFontFile(Path("ascii.bin")));
    const QByteArray data = ReadAll(Path("ascii.bin"));

    // Control codes, the space and the bytes that code page 1252 leaves undefined must all stay
    // blank cells.
    for (int code : {0x00, 0x0A, 0x1F, 0x20, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_TRUE(AllBytesAre(CellAt(data, code, 32), 0)) << "code " << code;
    EXPECT_EQ(CodeInCell(CellAt(data, 0x21, 32)), u'!');
    // In code page 1252 byte 0x80 maps to the euro sign, so the ASCII file follows the code page
    // rather than Latin-1 there.
    EXPECT_EQ(CodeInCell(CellAt(data, 0x80, 32)), u'\u20AC');
    EXPECT_EQ(CodeInCell(CellAt(data, 0xFF, 32)), u'\u00FF');
}

TEST_F(FontMakerFileTest, InvertedCellsKeepGlyphlessCodesBlank)
{
    CFontMaker maker;
    // No glyph for 'B'; every other character has its code bits.
    maker.SetGlyphSource(std::make_unique<StubGlyphSource>(
        kTopRowMetrics, [](char16_t code, GlyphBitmap& glyph) { return code != u'B' && CodeBitsGlyph(code, glyph); }));
    maker.settings.cellWidth = 16;
    maker.settings.cellHeight = 16;
    maker.settings.invert = true;
    maker.SelectCodeTables(17, 0);
    ASSERT_TRUE(maker.WriteFontFile(Path("inverted.bin")));
    const QByteArray data = ReadAll(Path("inverted.bin"));

    // With code page 0 the cell index equals the character code, so 'A' is cell 0x41.
    const QByteArray a = CellAt(data, 'A', 32);
    EXPECT_EQ(std::uint8_t(a[0]), 0xFF); // ink is a cleared bit on a filled cell
    EXPECT_EQ(std::uint8_t(a[1]), std::uint8_t(~0x41));
    EXPECT_TRUE(AllBytesAre(a.mid(2), char(0xFF)));
    // A code with no glyph, and the inkless space, stay all zero instead of being filled when
    // inverted.
    EXPECT_TRUE(AllBytesAre(CellAt(data, 'B', 32), 0));
    EXPECT_TRUE(AllBytesAre(CellAt(data, ' ', 32), 0));
}

TEST_F(FontMakerFileTest, GlyphsTooLargeForTheWorkBuffersBecomeBlankCells)
{
    struct Case {
        const char* what;
        FontMetrics metrics;
        int glyphWidth, glyphHeight;
    };
    // The first case gives a 5000x500 bitmap and the second an ascent of 300000 that makes the em
    // box huge. Both must produce blank cells while the write itself still succeeds.
    const Case cases[] = {
        {"glyph bitmap", {16, 16}, 5000, 500},
        {"em box", {300000, 16}, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFontMaker maker;
        maker.SetGlyphSource(std::make_unique<StubGlyphSource>(c.metrics, [&c](char16_t, GlyphBitmap& glyph) {
            glyph.Reset(c.glyphWidth, c.glyphHeight, 16);
            std::fill(glyph.bits.begin(), glyph.bits.end(), 0xFF);
            return true;
        }));
        maker.settings.cellWidth = 8;
        maker.settings.cellHeight = 8;
        maker.SelectCodeTables(17, 0);
        ASSERT_TRUE(maker.WriteFontFile(Path("large.bin")));
        const QByteArray data = ReadAll(Path("large.bin"));
        // 128 cells of one byte per row times 8 rows.
        EXPECT_EQ(data.size(), 128 * 8);
        EXPECT_TRUE(AllBytesAre(data, 0));
    }
}

TEST_F(FontMakerFileTest, FailedWritesAreReportedAndKeepTheOldFile)
{
    CFontMaker maker;
    maker.SetGlyphSource(CodeBitsSource());
    maker.settings.cellWidth = 12;
    maker.settings.cellHeight = 24;
    maker.SelectCodeTables(17, 1252);

    // An empty path and a path into a folder that does not exist both fail without throwing.
    EXPECT_FALSE(maker.WriteFontFile(QString()));
    EXPECT_FALSE(maker.WriteFontFile(Path("missing/folder/font.bin")));

    // A file-size limit below the font's 12288 bytes fails the writes as a full disk would.
    QFile old(Path("font.bin"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the size limit fails the write with an error instead of
    // ending the test process.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes is a third of the 12288 the font needs (256 cells × 48), so the write must fail
    // partway through.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = maker.WriteFontFile(Path("font.bin"));
    // The limit and the handler are restored before any expectation, so later tests run without
    // the cap.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    // The target still holds its old bytes, so a failed write must not truncate or replace it.
    EXPECT_EQ(ReadAll(Path("font.bin")), QByteArray("old"));
}

// One placement: a black box with its origin, the font's metrics, the settings, and the cell
// that results ('#' is a set bit).
struct PlacementCase {
    const char* what;
    std::vector<std::string> glyph;
    // originY is how far the glyph's origin lies below its top row. In the second metrics field,
    // the ascent, the top row lands at ascent minus origin.
    int originY;
    // The first metrics field is the em box height. Glyph rows past it are cut, as the "rows below
    // the em box" case shows.
    FontMetrics metrics;
    int cellWidth, cellHeight;
    bool centred = false, bottomed = false;
    int xOffset = 0, yOffset = 0, yShift = 0;
    bool invert = false;
    double yScale = 1.0;
    std::vector<std::string> cell;
};

TEST(FontMakerPlacement, PlacesTheBlackBoxIntoTheCell)
{
    // Worked cases: in the first, 8 - 3 = 5 spare columns split 2 left and 3 right. On the
    // baseline the top row is 4 - 3 = 1. Bottomed, a 2-row glyph sits on rows 4 and 5, or on rows
    // 3 and 4 with a shift of -1. An origin of -10 puts the top at 14, past the 3-row em box. A y
    // scale of 1.5 makes the 3-row em box 6 rows, so all four rows fit from row 2.
    const PlacementCase cases[] = {
        {"centred: the odd pixel goes right", {"###"}, 1, {1, 1}, 8, 1, true, false, 0, 0, 0, false, 1.0,
         {"..###..."}},
        {"centred, wider than the cell: one column cut left, two right", {"#.#.#.#.#.#"}, 1, {1, 1}, 8, 1, true,
         false, 0, 0, 0, false, 1.0, {".#.#.#.#"}},
        {"x offset past the right edge", {"###"}, 1, {1, 1}, 8, 1, false, false, 6, 0, 0, false, 1.0,
         {"......##"}},
        {"negative x offset", {"###"}, 1, {1, 1}, 8, 1, false, false, -2, 0, 0, false, 1.0, {"#......."}},
        {"on the baseline: top = ascent - origin", {"##", "##"}, 3, {6, 4}, 2, 6, false, false, 0, 0, 0, false, 1.0,
         {"..", "##", "##", "..", "..", ".."}},
        {"bottomed: the lowest row lands on the last row", {"##", "##"}, 3, {6, 4}, 2, 6, false, true, 0, 0, 0,
         false, 1.0, {"..", "..", "..", "..", "##", "##"}},
        {"bottomed with a y shift", {"##", "##"}, 3, {6, 4}, 2, 6, false, true, 0, 0, -1, false, 1.0,
         {"..", "..", "..", "##", "##", ".."}},
        {"bottomed, glyph above the ascent", {"##", "##"}, 6, {6, 4}, 2, 6, false, true, 0, 0, 0, false, 1.0,
         {"..", "..", "..", "..", "##", "##"}},
        {"negative y offset cuts the top rows", {"#..", ".#.", "..#"}, 3, {3, 3}, 3, 3, false, false, 0, -1, 0,
         false, 1.0, {".#.", "..#", "..."}},
        {"y offset at the cell height", {"#"}, 1, {1, 1}, 3, 3, false, false, 0, 3, 0, false, 1.0,
         {"...", "...", "..."}},
        {"y offset at the cell height, inverted", {"#"}, 1, {1, 1}, 3, 1, false, false, 0, 1, 0, true, 1.0,
         {"###"}},
        {"inverted: ink clears bits", {"#"}, 1, {1, 1}, 3, 1, false, false, 1, 0, 0, true, 1.0, {"#.#"}},
        {"rows below the em box are cut", {"#", "#", "#", "#"}, 1, {3, 3}, 1, 6, false, false, 0, 0, 0, false,
         1.0, {".", ".", "#", ".", ".", "."}},
        {"a glyph far below the baseline", {"#"}, -10, {3, 3}, 1, 3, false, false, 0, 0, 0, false, 1.0,
         {".", ".", "."}},
        {"y scale above 1 makes the em box a whole multiple higher", {"#", "#", "#", "#"}, 1, {3, 3}, 1, 6, false,
         false, 0, 0, 0, false, 1.5, {".", ".", "#", "#", "#", "#"}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFontMaker maker;
        const GlyphBitmap glyph = GlyphFromArt(c.glyph, c.originY);
        maker.SetGlyphSource(std::make_unique<StubGlyphSource>(c.metrics, [glyph](char16_t, GlyphBitmap& out) {
            out = glyph;
            return true;
        }));
        FontMakerSettings& s = maker.settings;
        s.cellWidth = c.cellWidth;
        s.cellHeight = c.cellHeight;
        s.centred = c.centred;
        s.bottomed = c.bottomed;
        s.xOffset = c.xOffset;
        s.yOffset = c.yOffset;
        s.yShift = c.yShift;
        s.invert = c.invert;
        s.yScale = c.yScale;
        // The three steps run in this order because each one uses the previous step's result:
        // rasterize, then fit into the em box, then copy into the cell.
        ASSERT_TRUE(maker.RasterizeGlyph(u'x'));
        ASSERT_TRUE(maker.PlaceInEmBox());
        ASSERT_TRUE(maker.PlaceInCell());
        EXPECT_EQ(CellArt(maker.Cell()), c.cell);
    }
}

TEST(FontMakerPlacement, CentringAndBottomingReportTheirOffsets)
{
    CFontMaker maker;
    const GlyphBitmap glyph = GlyphFromArt({"###", "###"}, 3);
    maker.SetGlyphSource(std::make_unique<StubGlyphSource>(FontMetrics{6, 4}, [glyph](char16_t, GlyphBitmap& out) {
        out = glyph;
        return true;
    }));
    maker.settings.cellWidth = 12;
    maker.settings.cellHeight = 8;
    maker.settings.centred = true;
    maker.settings.bottomed = true;
    maker.settings.yShift = -2;
    ASSERT_TRUE(maker.MakeCell(u'x'));
    // Centring 3 columns in 12 gives (12 - 3) / 2 = 4.5, truncated to 4, and it is written back
    // into the settings.
    EXPECT_EQ(maker.settings.xOffset, 4);
    EXPECT_EQ(maker.settings.bottomBase, 5); // 8 - 2 - (4 - 3)
    // yOffset is bottomBase minus the glyph's 2 rows, 5 - 2 = 3, so ink fills rows 3 and 4.
    EXPECT_EQ(maker.settings.yOffset, 3);

    const QImage preview = maker.DrawPreview();
    ASSERT_EQ(preview.size(), QSize(12, 8));
    EXPECT_EQ(preview.pixel(4, 4), 0xFFFFFFFFu); // ink is white
    EXPECT_EQ(preview.pixel(3, 4), 0xFF000000u); // paper is black
}

TEST(FontMakerPlacement, ScalesBecomeTruncatedFixedPointFactors)
{
    CFontMaker maker;
    auto stub = std::make_unique<StubGlyphSource>(kTopRowMetrics, CodeBitsGlyph);
    StubGlyphSource* seen = stub.get();
    maker.SetGlyphSource(std::move(stub));
    // The scale step is 0.08, so this is 0.2.
    maker.settings.xScale = 1 + CFontMaker::kScaleStep * -10; // the smallest X scale, 0.2
    maker.settings.yScale = 1 + CFontMaker::kScaleStep * 3;
    ASSERT_TRUE(maker.RasterizeGlyph(u'A'));
    // 0.2 × 65536 truncates to 13107. For Y, 1.24 × 65536 = 81264.64 truncates to 81264, so the
    // factors are cut rather than rounded.
    EXPECT_EQ(seen->lastTransform.xFactor, 13107);
    EXPECT_EQ(seen->lastTransform.yFactor, 81264);
}

TEST(FontMakerCodes, CodeToUnicodeByMakerType)
{
    struct Case {
        int type;
        std::uint16_t code;
        char16_t expected;
    };
    const Case cases[] = {
        {kMakerGb2312, 0xB0A1, u'\u554A'},            // 啊
        {kMakerGb2312, 0xA1A1, u'\u3000'},            // ideographic space
        {kMakerGbk, 0x8140, u'\u4E02'},               // 丂
        {kMakerGbk, 0xAAA1, u'\uE000'},               // user-defined area
        {kMakerGbk, 0x0041, 0xFFFF},                  // not a two-byte code
        {kMakerGbk, 0x81FF, 0xFFFF},                  // no such trail byte
        {kMakerGb2312Traditional, 0xB9FA, u'\u570B'}, // 国 -> 國
        {kMakerGb2312Traditional, 0xC3C5, u'\u9580'}, // 门 -> 門
        {kMakerGb2312Traditional, 0xB0A1, u'\u554A'}, // 啊 has no other form
        {kMakerGb2312Traditional, 0xA3C1, u'\uFF21'}, // symbol rows unchanged
        {kMakerAscii, 0x0041, u'A'},
        {kMakerAscii, 0x0100, 0xFFFF},
        {300, 0x0041, 0xFFFF},
    };
    CFontMaker maker;
    // The code tables are chosen once, and only the maker type changes per case. Code 0xFFFF marks
    // any code that has no mapping, including an unknown type such as 300.
    maker.SelectCodeTables(17, 0);
    for (const Case& c : cases) {
        maker.settings.makerType = c.type;
        EXPECT_EQ(int(maker.CodeToUnicode(c.code)), int(c.expected))
            << "type " << c.type << " code " << std::hex << c.code;
    }
}

TEST(FontMakerCodes, FileNames)
{
    // The ASCII name is the cell height, ASCII, the region, CP plus the code page, and the size in
    // brackets.
    EXPECT_EQ(FontFileName::Ascii(QStringLiteral("USA"), 437, 12, 24), QStringLiteral("24_ASCII_USA_CP437 (12x24)"));
    EXPECT_EQ(FontFileName::Ascii(QStringLiteral("France"), 1252, 12, 24),
              QStringLiteral("24_ASCII_France_CP1252 (12x24)"));
    EXPECT_EQ(FontFileName::Chinese(kMakerGb2312, QStringLiteral("SONG"), 24, 24),
              QStringLiteral("24_GB2312_SONG (24x24)"));
    EXPECT_EQ(FontFileName::Chinese(kMakerGb2312Traditional, QStringLiteral("SONG"), 16, 16),
              QStringLiteral("16_GB2312_SONG (16x16)"));
    // "%1" stays as written, so the face name is not used as a format argument.
    EXPECT_EQ(FontFileName::Chinese(kMakerGbk, QStringLiteral("%1 Sans"), 32, 32),
              QStringLiteral("32_GBK_%1 Sans (32x32)"));
    const QString hostile = QStringLiteral("a/b\\c") + QChar(0) + QStringLiteral("d");
    // A slash, a backslash and a NUL character each become an underscore in the file name.
    EXPECT_EQ(FontFileName::Chinese(kMakerGbk, hostile, 24, 24), QStringLiteral("24_GBK_a_b_c_d (24x24)"));
}
