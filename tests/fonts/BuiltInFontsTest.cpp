// The built-in fonts and number fonts that the build makes into the program's font folder.
#include "fonts/FontLibrary.h"
#include "fonts/FontNumber.h"
#include "fonts/FontSimulator.h"
#include "fonts/SysFontGlyphs.h"
#include "platform/Folders.h"
#include "support/Files.h"

#include <gtest/gtest.h>

namespace {

// Built-in fonts are read from the "Font/" folder under the program folder, not from a project.
QByteArray ReadProgramFont(const QString& name)
{
    return ReadFile(Folders::ProgramFolder() + QStringLiteral("Font/") + name);
}

// Takes ByteCount bytes from the glyph's offset and reports whether any of them is nonzero.
bool GlyphHasInk(const QByteArray& file, const GlyphInfo& info)
{
    const QByteArray rows = file.mid(info.offset, qsizetype(info.ByteCount()));
    return std::any_of(rows.begin(), rows.end(), [](char b) { return b != 0; });
}

// Ink only in the columns the glyph's width allows.
bool InkWithinWidth(const QByteArray& file, const GlyphInfo& info)
{
    // Rows are bytesPerRow bytes long, and bits run from the high bit, so column c sits in byte c
    // / 8 under mask 0x80 >> (c % 8). For example, with width 13 and 2 bytes per row, columns 13
    // to 15 are checked with masks 0x04, 0x02 and 0x01 of the second byte.
    for (std::uint32_t row = 0; row < info.height; ++row)
        for (std::uint32_t column = info.width; column < info.bytesPerRow * 8; ++column)
            if (file[qsizetype(info.offset + row * info.bytesPerRow + column / 8)] & (0x80 >> (column % 8)))
                return false;
    // A glyph whose padding bits are all clear passes, and so does a glyph of zero height.
    return true;
}

} // namespace

// For each system font id, the file size must equal cell count times cell bytes. Glyphs that are
// missing or have no bytes are skipped, and the rest must keep ink inside their width.
TEST(BuiltInFonts, FilesHaveTheSizesTheirTablesImply)
{
    for (std::uint16_t id = kFirstSysFontId; id <= kLastSysFontId; ++id) {
        const QString name = CFontLibrary::SystemFontFileName(id);
        SCOPED_TRACE(qPrintable(name));
        const QByteArray file = ReadProgramFont(name);
        ASSERT_EQ(file.size(), qsizetype(SysFontCellCount(id)) * SysFontCellBytes(id));
        for (int code = 0; code < kSysFontCodes; ++code) {
            const GlyphInfo* info = FindSysFontGlyph(id, std::uint8_t(code));
            if (!info || info->ByteCount() == 0)
                continue;
            EXPECT_TRUE(InkWithinWidth(file, *info)) << code;
            // The printable range excludes the space, which may be blank, and stops before 127.
            const bool printable = code > ' ' && code < 127;
            if (printable) {
                EXPECT_TRUE(GlyphHasInk(file, *info)) << code;
            }
        }
    }
}

TEST(BuiltInFonts, NumberFontsOfEverySize)
{
    // Each number font file is paired with the table id whose glyph table describes it. Parsing
    // each name must give category 1024.
    const std::pair<int, const char*> files[] = {
        {39, "32_NUM_Sans (24x32).bin"},   {41, "48_NUM_Sans (32x48).bin"},   {43, "64_NUM_Sans (40x64).bin"},
        {45, "80_NUM_Sans (48x80).bin"},   {16, "120_NUM_Sans (72x120).bin"}, {48, "160_NUM_Sans (96x160).bin"},
        {2, "200_NUM_Sans (120x200).bin"},
    };
    for (auto [tableId, name] : files) {
        SCOPED_TRACE(name);
        int category = 0;
        EXPECT_TRUE(ParseFontFileName(QString::fromUtf8(name), category, 0, 0));
        EXPECT_EQ(category, 1024);
        const QByteArray file = ReadProgramFont(QString::fromUtf8(name));
        // The file holds kCodeCount cells of this table's cell size.
        ASSERT_EQ(file.size(), qsizetype(CFontNumber::kCodeCount) * CFontNumber::CellBytes(std::uint16_t(tableId)));
        for (int code = '0'; code <= '9'; ++code) {
            const GlyphInfo* info = CFontNumber::FindNumberGlyph(std::uint16_t(tableId), std::uint8_t(code));
            EXPECT_TRUE(GlyphHasInk(file, *info)) << code;
            EXPECT_TRUE(InkWithinWidth(file, *info)) << code;
        }
        // The decimal point is checked only for ink beyond its width, not for having ink.
        EXPECT_TRUE(InkWithinWidth(file, *CFontNumber::FindNumberGlyph(std::uint16_t(tableId), '.')));
    }
}

// After RebuildFontFileTable, every system font has file data. Drawing "W" in 16_ASCII_Sys_ISO
// moves the cursor to 13, and every inked pixel lies left of column 13, inside the glyph's
// advance.
TEST(BuiltInFonts, TheLibraryLoadsAndTheSimulatorDrawsThem)
{
    CFontLibrary library;
    library.RebuildFontFileTable();
    for (const FontLibraryInfo& font : library.SystemFonts())
        EXPECT_GT(library.FindFileDataById(font.id)->Size(), 0u) << qPrintable(font.fontName);

    CFontSimulator simulator;
    // SelectFont returns 1 when this font is found in the library.
    ASSERT_EQ(simulator.SelectFont(library, QStringLiteral("16_ASCII_Sys_ISO")), 1);
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    simulator.RenderText("W", TextRect{0, 0, 40, 16}, 0, image, false);
    EXPECT_EQ(simulator.Cursor(), 13);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ++inked;
                EXPECT_LT(x, 13);
            }
    // More than ten inked pixels show that a glyph was actually drawn, not just that the cursor
    // moved.
    EXPECT_GT(inked, 10);
}
