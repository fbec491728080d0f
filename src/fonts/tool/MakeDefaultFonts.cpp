// Build-time tool: makes the module font files that the editor ships with (the fonts a new
// project's font configuration names) from free outline fonts installed on the build machine.
//
//   qvl-make-fonts <output folder>
//
// Exits with 1, naming the font, when a face is not installed or a file cannot be written.
#include "fonts/FontMaker.h"

#include <QDir>
#include <QString>

#include <cstdio>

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
};

constexpr int kCountryUsa = 17;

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
    return 0;
}
