// Build-time tool: makes the module font files that the editor ships with from free outline
// fonts installed on the build machine: the fonts a new project's font configuration names, the
// module's built-in fonts (ids 3 to 15) laid out by their glyph tables, and one number font of
// each number-font size.
//
//   qvl-make-fonts <output folder>
//
// Exits with 1, naming the font, when a face is not installed or a file cannot be written.
#include "fonts/FontLibrary.h"
#include "fonts/FontMaker.h"
#include "fonts/FontNumber.h"
#include "fonts/SysFontGlyphs.h"
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct DefaultFont {
    const char* name; // file name without ".bin"
    int makerType;
    const char* family;
    int cellWidth;
    int cellHeight;
    int codePage; // ASCII fonts: the high half; 0 for none
};

// The font height equals the cell height, so that ascent plus descent fill the cell; glyphs are
// centred across it and stand on the font's baseline.
const DefaultFont kDefaultFonts[] = {
    {"24_GB2312_SONG (24x24)", kMakerGb2312, "AR PL UMing CN", 24, 24, 0},
    {"48_ASCII_SONG (24x48)", kMakerAscii, "DejaVu Sans Mono", 24, 48, 1252},
    {"24_ASCII_SONG (12x24)", kMakerAscii, "DejaVu Sans Mono", 12, 24, 1252},
    {"32_ASCII_NewSong (16x32)", kMakerAscii, "DejaVu Sans Mono", 16, 32, 1252},
    // The standard fonts that imported DGUS projects use.
    {"16_ASCII_NewSong (8x16)", kMakerAscii, "DejaVu Sans Mono", 8, 16, 1252},
    {"18_ASCII_NewSong (9x18)", kMakerAscii, "DejaVu Sans Mono", 9, 18, 1252},
    {"20_ASCII_NewSong (10x20)", kMakerAscii, "DejaVu Sans Mono", 10, 20, 1252},
    {"24_ASCII_NewSong (12x24)", kMakerAscii, "DejaVu Sans Mono", 12, 24, 1252},
    {"28_ASCII_NewSong (14x28)", kMakerAscii, "DejaVu Sans Mono", 14, 28, 1252},
    {"48_ASCII_NewSong (24x48)", kMakerAscii, "DejaVu Sans Mono", 24, 48, 1252},
    {"64_ASCII_NewSong (32x64)", kMakerAscii, "DejaVu Sans Mono", 32, 64, 1252},
    {"72_ASCII_NewSong (36x72)", kMakerAscii, "DejaVu Sans Mono", 36, 72, 1252},
    {"128_ASCII_NewSong (64x128)", kMakerAscii, "DejaVu Sans Mono", 64, 128, 1252},
    {"16_GBK_NewSong (16x16)", kMakerGbk, "AR PL UMing CN", 16, 16, 0},
    {"18_GBK_NewSong (18x18)", kMakerGbk, "AR PL UMing CN", 18, 18, 0},
    {"24_GBK_NewSong (24x24)", kMakerGbk, "AR PL UMing CN", 24, 24, 0},
    {"28_GBK_NewSong (28x28)", kMakerGbk, "AR PL UMing CN", 28, 28, 0},
    {"32_GBK_NewSong (32x32)", kMakerGbk, "AR PL UMing CN", 32, 32, 0},
};

constexpr int kCountryUsa = 17;

// The faces of the built-in fonts.
struct BuiltInFace {
    std::uint16_t id;
    const char* family;
    bool bold;
};
const BuiltInFace kBuiltInFaces[] = {
    {3, "DejaVu Sans Mono", false}, {4, "DejaVu Sans Mono", true}, {5, "DejaVu Sans Mono", false},
    {6, "DejaVu Sans", false},      {7, "DejaVu Sans", true},      {8, "DejaVu Sans", false},
    {9, "DejaVu Sans", true},       {10, "DejaVu Serif", true},    {11, "DejaVu Sans", false},
    {12, "DejaVu Sans", true},      {13, "DejaVu Sans", false},    {14, "DejaVu Sans", false},
    {15, "DejaVu Sans", false},
};

// One number font of each size, by the table id of its size.
struct NumberFontFile {
    std::uint16_t tableId;
    const char* name; // file name without ".bin"
};
const NumberFontFile kNumberFontFiles[] = {
    {39, "32_NUM_Sans (24x32)"},   {41, "48_NUM_Sans (32x48)"},   {43, "64_NUM_Sans (40x64)"},
    {45, "80_NUM_Sans (48x80)"},   {16, "120_NUM_Sans (72x120)"}, {48, "160_NUM_Sans (96x160)"},
    {2, "200_NUM_Sans (120x200)"},
};
const char* const kNumberFamily = "DejaVu Sans";

bool OpenFace(CFontMaker& maker, const char* family, bool bold, int height)
{
    maker.settings.makerType = kMakerAscii;
    maker.settings.font.face = QString::fromUtf8(family);
    maker.settings.font.height = height;
    maker.settings.centred = true;
    maker.SelectCodeTables(kCountryUsa, 0);
    if (maker.RecreateFont(false, bold))
        return true;
    std::fprintf(stderr, "qvl-make-fonts: the font \"%s\" is not installed\n", family);
    return false;
}

// Renders the described glyph into its place in the file: the glyph's width is its cell, and a
// glyph wider than that is narrowed to fit. Rows take the descriptor's bytes per row.
void PlaceDescribedGlyph(CFontMaker& maker, const GlyphInfo& info, std::vector<std::uint8_t>& file)
{
    if (info.width == 0 || info.bytesPerRow == 0 || info.height == 0)
        return;
    maker.settings.cellWidth = info.width;
    maker.settings.cellHeight = info.height;
    maker.settings.xScale = 1.0;
    if (!maker.MakeCell(info.code))
        return;
    if (maker.Glyph().width > info.width) {
        maker.settings.xScale = double(info.width) / maker.Glyph().width;
        if (!maker.MakeCell(info.code))
            return;
    }
    const FontCell& cell = maker.Cell();
    const std::size_t rowBytes = std::min<std::size_t>(cell.bytesPerRow, info.bytesPerRow);
    for (int row = 0; row < info.height && row < cell.rows; ++row) {
        const std::uint8_t* from = cell.bits.data() + std::size_t(row) * cell.bytesPerRow;
        std::copy(from, from + rowBytes, file.begin() + info.offset + std::size_t(row) * info.bytesPerRow);
    }
}

template <typename Find>
bool MakeDescribedFont(const QString& path, const char* family, bool bold, int height, int cells,
                       std::uint32_t cellBytes, Find find)
{
    CFontMaker maker;
    if (!OpenFace(maker, family, bold, height))
        return false;
    std::vector<std::uint8_t> file(std::size_t(cells) * cellBytes, 0);
    for (int code = 0; code < 256; ++code)
        if (const GlyphInfo* info = find(std::uint8_t(code)))
            PlaceDescribedGlyph(maker, *info, file);
    if (!WriteFileAtomically(path, QByteArrayView(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())))) {
        std::fprintf(stderr, "qvl-make-fonts: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool MakeBuiltInFont(const BuiltInFace& face, const QString& folder)
{
    return MakeDescribedFont(folder + CFontLibrary::SystemFontFileName(face.id), face.family, face.bold,
                             FindSysFontGlyph(face.id, '0')->height, SysFontCellCount(face.id), SysFontCellBytes(face.id),
                             [&face](std::uint8_t code) { return FindSysFontGlyph(face.id, code); });
}

bool MakeNumberFont(const NumberFontFile& font, const QString& folder)
{
    return MakeDescribedFont(folder + QString::fromUtf8(font.name) + QStringLiteral(".bin"), kNumberFamily, false,
                             CFontNumber::FindNumberGlyph(font.tableId, '0')->height, CFontNumber::kCodeCount, CFontNumber::CellBytes(font.tableId),
                             [&font](std::uint8_t code) { return CFontNumber::FindNumberGlyph(font.tableId, code); });
}

bool MakeFont(const DefaultFont& font, const QString& folder)
{
    CFontMaker maker;
    maker.settings.makerType = font.makerType;
    maker.settings.font.face = QString::fromUtf8(font.family);
    maker.settings.font.height = font.cellHeight;
    maker.settings.cellWidth = font.cellWidth;
    maker.settings.cellHeight = font.cellHeight;
    maker.settings.centred = true;
    maker.SelectCodeTables(kCountryUsa, font.codePage);
    if (!maker.RecreateFont(false, false)) {
        std::fprintf(stderr, "qvl-make-fonts: the font \"%s\" is not installed\n", font.family);
        return false;
    }
    const QString path = folder + QString::fromUtf8(font.name) + QStringLiteral(".bin");
    if (!maker.WriteFontFile(path)) {
        std::fprintf(stderr, "qvl-make-fonts: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvl-make-fonts <output folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "qvl-make-fonts: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const DefaultFont& font : kDefaultFonts) {
        if (!MakeFont(font, folder))
            return 1;
    }
    for (const BuiltInFace& face : kBuiltInFaces) {
        if (!MakeBuiltInFont(face, folder))
            return 1;
    }
    for (const NumberFontFile& font : kNumberFontFiles) {
        if (!MakeNumberFont(font, folder))
            return 1;
    }
    return 0;
}
