// Font generation on several workers: the same bytes for every worker count, the row placement
// against a per-pixel reference, cancelling, and failures that leave no file.
#include "FontFolderFixture.h"
#include "StubGlyphSource.h"

#include "fonts/FontFaces.h"
#include "fonts/FontGeneration.h"
#include "fonts/FontMaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

// The metrics every stub source reports; ReferenceCell reads ascent and height from them to place
// glyph rows.
constexpr FontMetrics kMetrics{20, 16};

// A glyph whose size, origin and ink follow the code, some wider than a 16-pixel cell.
bool VaryingGlyph(char16_t code, GlyphBitmap& glyph)
{
    // Every code with code % 7 == 3 (3, 10, 17, …) has no glyph, so blank cells are mixed into
    // each file.
    if (code % 7 == 3)
        return false; // no glyph: a blank cell
    // Seeding with the code gives a code the same glyph in every worker and in the reference
    // writer, which a byte-for-byte comparison needs.
    std::mt19937 random(code);
    // Widths run from 1 to 21, heights from 1 to 18 and origins from -3 to 16.
    const int width = 1 + int(random() % 21);
    const int height = 1 + int(random() % 18);
    glyph.Reset(width, height, int(random() % 20) - 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (random() % 3 == 0)
                glyph.SetPixel(x, y);
    // Every glyph gets at least one ink pixel.
    glyph.SetPixel(0, 0);
    return true;
}

FontGeneration::SourceFactory StubFactory()
{
    // Each call makes a new source, so sources handed out by the factory are never shared.
    return [] { return std::make_unique<StubGlyphSource>(kMetrics, VaryingGlyph); };
}

// The codes of the file in cell order, taken from the maker type and the code table's first and
// last code.
std::vector<std::uint16_t> Codes(const FontMakerSettings& s)
{
    return CFontMaker::FileCodes(s.makerType, s.codeTable.firstCode, s.codeTable.lastCode);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A named change to the default settings, applied before both the reference writer and the
// generation run.
struct OptionCase {
    const char* name;
    void (*apply)(FontMakerSettings&);
};

const OptionCase kOptionCases[] = {
    {"plain", [](FontMakerSettings&) {}},
    {"centred", [](FontMakerSettings& s) { s.centred = true; }},
    {"bottomed with a y shift", [](FontMakerSettings& s) { s.bottomed = true; s.yShift = -2; }},
    {"inverted", [](FontMakerSettings& s) { s.invert = true; }},
    {"scaled", [](FontMakerSettings& s) { s.xScale = 1.8; s.yScale = 1.4; }},
    {"negative x shift", [](FontMakerSettings& s) { s.xOffset = -5; s.yOffset = 3; }},
    {"everything", [](FontMakerSettings& s) { s.centred = true; s.bottomed = true; s.yShift = 4; s.invert = true; }},
};

TEST(FontGeneration, BytesAreTheSameForEveryWorkerCount)
{
    for (const OptionCase& option : kOptionCases) {
        SCOPED_TRACE(option.name);
        FontMakerSettings settings;
        settings.makerType = kMakerGb2312;
        // 13 pixels round up to 2 bytes per row, so a GB2312 cell is 2 × 16 = 32 bytes and the
        // file is 8178 × 32 bytes.
        settings.cellWidth = 13; // not a multiple of 8
        settings.cellHeight = 16;
        option.apply(settings);

        // The landed single-thread writer is the reference.
        QTemporaryDir dir;
        CFontMaker maker;
        maker.settings = settings;
        maker.SetGlyphSource(StubFactory()());
        ASSERT_TRUE(maker.WriteFontFile(dir.filePath(QStringLiteral("one.bin"))));
        const QByteArray expected = ReadAll(dir.filePath(QStringLiteral("one.bin")));
        ASSERT_EQ(expected.size(), 8178 * 32);

        for (int workers : {1, 2, 3, 8}) {
            // A fresh generation for each worker count, so its counters start from zero each time.
            FontGeneration generation(settings, Codes(settings), StubFactory());
            EXPECT_EQ(generation.MakeCells(workers), expected) << workers << " workers";
            // After a full run the done counter has reached the total.
            EXPECT_EQ(generation.CellsDone(), generation.Total());
        }
    }
}

// The per-pixel placement the row code replaces: each ink pixel of the glyph goes to its cell
// pixel, set for ink or cleared under invert, when it falls inside the em box and the cell.
FontCell ReferenceCell(const GlyphBitmap& glyph, FontMakerSettings s, FontMetrics metrics)
{
    // s is a copy, so the offsets that centring and bottoming write below stay local.
    FontCell cell;
    cell.width = s.cellWidth;
    cell.rows = s.cellHeight;
    // Rows are rounded up to whole bytes: a 13-pixel cell needs (13 + 7) / 8 = 2 bytes per row.
    cell.bytesPerRow = (s.cellWidth + 7) / 8;
    // Under invert the background starts with every bit set, and ink clears bits.
    cell.bits.assign(std::size_t(cell.rows) * cell.bytesPerRow, s.invert ? 0xFF : 0x00);
    // Centring can go negative: a 20-pixel glyph in a 13-pixel cell gives (13 - 20) / 2 = -3, so 3
    // columns fall off the left and 4 off the right.
    if (s.centred)
        s.xOffset = (s.cellWidth - glyph.width) / 2;
    // Example: cellHeight 16, glyph height 5, ascent - originY = 3 and yShift 0 give yOffset 16 -
    // 5 - 3 = 8, so glyph row 0 lands on em row 3 and cell row 11, and its last row on cell row
    // 15.
    if (s.bottomed)
        s.yOffset = s.cellHeight - glyph.height - std::max(0, metrics.ascent - glyph.originY) + s.yShift;
    const int emRows = metrics.height;
    // Glyph row 0 lands on em row ascent - originY; a negative value is clamped to 0 rather than
    // cutting off the top rows.
    const int top = std::clamp(metrics.ascent - glyph.originY, 0, emRows);
    for (int y = 0; y < glyph.height; ++y) {
        const int e = top + y;
        // Rows below the em box are dropped even when the cell could still hold them.
        if (e >= emRows)
            continue;
        for (int x = 0; x < glyph.width; ++x) {
            const int cx = x + s.xOffset;
            const int cy = e + s.yOffset;
            // Only ink pixels that fall inside the cell change a bit; every other bit keeps the
            // background.
            if (!glyph.Pixel(x, y) || cx < 0 || cx >= s.cellWidth || cy < 0 || cy >= s.cellHeight)
                continue;
            std::uint8_t& byte = cell.bits[std::size_t(cy) * cell.bytesPerRow + cx / 8];
            // Bits run from the most significant down: cx = 10 goes to byte 1 with mask 0x80 >> 2
            // = 0x20.
            const auto bit = std::uint8_t(0x80 >> (cx % 8));
            byte = s.invert ? std::uint8_t(byte & ~bit) : std::uint8_t(byte | bit);
        }
    }
    return cell;
}

TEST(FontGeneration, RowPlacementMatchesThePixelReference)
{
    // A fixed seed makes a failing round repeat with the same inputs, and the trace names the
    // round.
    std::mt19937 random(46);
    for (int round = 0; round < 3000; ++round) {
        GlyphBitmap glyph;
        const int width = 1 + int(random() % 40);
        const int height = 1 + int(random() % 24);
        glyph.Reset(width, height, int(random() % 30) - 6);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (random() % 2)
                    glyph.SetPixel(x, y);
        FontMakerSettings s;
        s.makerType = kMakerGb2312;
        // Cells of 1 to 40 pixels, so glyphs of up to 40 by 24 are sometimes larger and sometimes
        // smaller than their cell.
        s.cellWidth = 1 + int(random() % 40);
        s.cellHeight = 1 + int(random() % 40);
        s.xOffset = int(random() % 90) - 45; // before the cell, inside it and past it
        s.yOffset = int(random() % 60) - 30;
        s.invert = random() % 2;
        s.centred = random() % 4 == 0;
        s.bottomed = random() % 4 == 0;
        s.yShift = int(random() % 9) - 4;
        SCOPED_TRACE(testing::Message() << "round " << round << " glyph " << width << "x" << height << " cell "
                                        << s.cellWidth << "x" << s.cellHeight << " offset " << s.xOffset << ","
                                        << s.yOffset);

        CFontMaker maker;
        maker.settings = s;
        // The stub hands back the same random glyph whatever code is asked for, so u'A' only
        // triggers the call.
        maker.SetGlyphSource(std::make_unique<StubGlyphSource>(kMetrics, [&glyph](char16_t, GlyphBitmap& out) {
            out = glyph;
            return true;
        }));
        // The three steps run in this order; && stops at the first that fails, and the ASSERT then
        // ends the test.
        ASSERT_TRUE(maker.RasterizeGlyph(u'A') && maker.PlaceInEmBox() && maker.PlaceInCell());
        const FontCell expected = ReferenceCell(glyph, s, kMetrics);
        ASSERT_EQ(maker.Cell().bits, expected.bits);
    }
}

class FontGenerationFileTest : public FontFolderTest {};

TEST_F(FontGenerationFileTest, CancelLeavesNoFileAndTheCountNeverFalls)
{
    FontMakerSettings settings;
    settings.makerType = kMakerGbk;
    settings.cellWidth = 24;
    settings.cellHeight = 24;
    // Set by the first glyph drawn, so the loop below waits for work to be under way.
    std::atomic<bool> started{false};
    // A slow source, so that the cancel meets running workers.
    FontGeneration generation(settings, Codes(settings), [&started] {
        return std::make_unique<StubGlyphSource>(kMetrics, [&started](char16_t code, GlyphBitmap& glyph) {
            started = true;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            return VaryingGlyph(code, glyph);
        });
    });
    const QString path = userFonts + QStringLiteral("24_GBK_X (24x24).bin");
    ASSERT_TRUE(QDir().mkpath(userFonts));
    // Starts true, so a false afterwards can only come from WriteFile.
    bool written = true;
    std::thread worker([&] { written = generation.WriteFile(path, 3); });
    int last = 0;
    // Spins until at least 200 cells are done, failing if the counter ever falls between two
    // reads.
    while (!started || generation.CellsDone() < 200) {
        const int now = generation.CellsDone();
        ASSERT_GE(now, last);
        last = now;
        std::this_thread::yield();
    }
    // Cancel comes from this thread while WriteFile runs on the other; join waits for WriteFile to
    // return.
    generation.Cancel();
    worker.join();
    EXPECT_FALSE(written);
    EXPECT_LT(generation.CellsDone(), generation.Total());
    // Hidden entries are listed too, so a leftover temporary file would also fail this check.
    EXPECT_TRUE(QDir(userFonts).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FontGenerationFileTest, CountEndsAtTheTotalAndTheFileIsWritten)
{
    FontMakerSettings settings;
    settings.makerType = kMakerAscii;
    settings.cellWidth = 8;
    settings.cellHeight = 16;
    settings.codeTable = CodeTables::Select(17, 1252);
    FontGeneration generation(settings, Codes(settings), StubFactory());
    ASSERT_TRUE(QDir().mkpath(userFonts));
    const QString path = userFonts + QStringLiteral("16_ASCII_USA_CP1252 (8x16).bin");
    ASSERT_TRUE(generation.WriteFile(path, 4));
    // 8-pixel rows fit one byte, so each of the 256 cells is 16 bytes and the file is 4096 bytes.
    EXPECT_EQ(generation.CellsDone(), 256);
    EXPECT_EQ(QFileInfo(path).size(), 256 * 16);
}

TEST_F(FontGenerationFileTest, UnwritableFolderFailsWithoutAFile)
{
    FontMakerSettings settings;
    settings.makerType = kMakerAscii;
    settings.cellWidth = 8;
    settings.cellHeight = 16;
    // A file where the folder should be: no one can write below it, root included.
    WriteFile(userFonts, QStringLiteral("blocked"), "x");
    FontGeneration generation(settings, Codes(settings), StubFactory());
    // The target path runs through a file, so its folder cannot be made.
    EXPECT_FALSE(generation.WriteFile(userFonts + QStringLiteral("blocked/16_ASCII_USA_CP437 (8x16).bin"), 2));
    // Only the blocking file remains; no partial or temporary file is left beside it.
    EXPECT_EQ(QDir(userFonts).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("blocked")});
}

TEST(FontGeneration, FailsWhenAWorkerCannotOpenTheFont)
{
    FontMakerSettings settings;
    settings.makerType = kMakerAscii;
    std::atomic<int> opened{0};
    // The second call to the factory returns null, so with two workers one of them gets no source.
    FontGeneration generation(settings, Codes(settings), [&opened]() -> std::unique_ptr<GlyphSource> {
        if (opened++ == 1)
            return nullptr;
        return std::make_unique<StubGlyphSource>(kMetrics, VaryingGlyph);
    });
    // One worker without a source makes the whole result empty.
    EXPECT_TRUE(generation.MakeCells(2).isEmpty());
    EXPECT_FALSE(generation.WriteFile(QString(), 1));
}

// A worker opens a font of its own, so no more of them start than there are blocks of codes to
// share: an ASCII font of 256 codes opens at most four fonts, a GB2312 font one per worker.
TEST(FontGeneration, StartsNoMoreWorkersThanBlocksOfCodes)
{
    struct Case {
        // The maker type, the workers asked for, and the sources expected to be opened.
        int makerType, workers, opened;
    };
    const Case cases[] = {{kMakerAscii, 8, 4}, {kMakerAscii, 3, 3}, {kMakerGb2312, 8, 8}};
    for (const Case& c : cases) {
        FontMakerSettings settings;
        settings.makerType = c.makerType;
        settings.codeTable = CodeTables::Select(17, 1252);
        std::atomic<int> opened{0};
        // opened counts calls to the factory, which is the number of sources opened.
        FontGeneration generation(settings, Codes(settings), [&opened] {
            ++opened;
            return std::make_unique<StubGlyphSource>(kMetrics, VaryingGlyph);
        });
        EXPECT_FALSE(generation.MakeCells(c.workers).isEmpty());
        EXPECT_EQ(opened, c.opened) << c.makerType << " with " << c.workers << " workers";
    }
}

// A real font: a whole GB2312 16x16 font and an ASCII font with code page 1252, from AR PL UMing
// CN and DejaVu Sans, give the same bytes on one worker as on several, and as the landed writer.
TEST(FontGeneration, FreeTypeFontsAreTheSameForEveryWorkerCount)
{
    struct Case {
        const char* face;
        int makerType, width, height, codePage;
    };
    const Case cases[] = {{"AR PL UMing CN", kMakerGb2312, 16, 16, 0}, {"DejaVu Sans", kMakerAscii, 12, 24, 1252}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        FontMakerSettings settings;
        settings.makerType = c.makerType;
        settings.cellWidth = c.width;
        settings.cellHeight = c.height;
        settings.centred = true;
        settings.font = {QString::fromUtf8(c.face), PointSizeToHeight(100), false, false};
        settings.codeTable = CodeTables::Select(17, c.codePage);
        // The test needs the installed face's file. GTEST_SKIP returns from the whole test, so a
        // missing first face also skips the second case.
        const std::optional<FontFaces::FaceFile> face = FontFaces::Match(settings.font.face, false, false);
        if (!face)
            GTEST_SKIP() << c.face << " is not installed (scripts/setup installs it)";

        QTemporaryDir dir;
        CFontMaker maker;
        maker.settings = settings;
        // The single-thread maker opens the real font itself, while the generation below is given
        // the matched face file instead of a factory.
        ASSERT_TRUE(maker.RecreateFont(false, false));
        ASSERT_TRUE(maker.WriteFontFile(dir.filePath(QStringLiteral("one.bin"))));
        const QByteArray expected = ReadAll(dir.filePath(QStringLiteral("one.bin")));
        for (int workers : {1, 2, 3, 8}) {
            FontGeneration generation(settings, *face, Codes(settings));
            EXPECT_EQ(generation.MakeCells(workers), expected) << workers << " workers";
        }
    }
}

} // namespace
