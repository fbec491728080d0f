#pragma once
// Turns an installed outline font into a module font file: for every code of a character set it
// renders the glyph, places it into a cell of the module's fixed cell size and appends the cell.
// The same steps make the preview of one cell.
#include "fonts/CodeTables.h"
#include "fonts/FreeTypeGlyphSource.h"
#include "fonts/GlyphSource.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The maker's character sets.
enum MakerType : int {
    kMakerGb2312 = 256,            // "GB2312 (Simplified Chinese)"
    kMakerGbk = 257,               // "GBK (Simplified Chinese)"
    kMakerAscii = 258,             // "ASCII (ANSI/OEM)"
    kMakerGb2312Traditional = 259, // "GB2312 (Traditional Chinese)"
};

// Everything the font maker dialog edits. A generation thread copies it into a maker of its own.
struct FontMakerSettings {
    int makerType = kMakerAscii;
    FontDescription font;
    double xScale = 1.0; // glyph scale; the transform factors are scale x 65536, truncated
    double yScale = 1.0;
    int cellWidth = 16;
    int cellHeight = 32;
    int xOffset = 0; // cell column of the em box's left edge; set by centring
    int yOffset = 0; // cell row of the em box's top row; set by bottoming
    bool centred = false;
    bool bottomed = false;
    int yShift = 0;     // added to the bottom base when bottomed
    int bottomBase = 0; // y offset that puts the glyph's lowest row on the cell's last row
    bool invert = false;
    CodeTables::CodeTable codeTable = CodeTables::Select(17, 0);
};

// One placed cell: rows top first, bytesPerRow = (width + 7) / 8, bit 7 = leftmost column.
struct FontCell {
    int width = 0;
    int rows = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bits;
};

class CFontMaker {
public:
    static constexpr double kScaleStep = 0.08;
    // The largest glyph bitmap, em box or cell the maker handles; a larger one is a blank cell.
    static constexpr std::size_t kWorkBufferSize = 0x40000;

    CFontMaker();
    ~CFontMaker();

    FontMakerSettings settings;
    // Cells written by the running WriteFontFile; the caller resets it before a generation.
    std::atomic<int> cellsWritten{0};

    // Opens settings.font with the style; false (and no font) when it cannot be opened.
    bool RecreateFont(bool italic, bool bold);
    // Replaces the font with another glyph source (tests use stubs).
    void SetGlyphSource(std::unique_ptr<GlyphSource> source);
    bool HasFont() const { return m_source != nullptr; }

    void SelectCodeTables(int countryType, int codePage);
    // The UTF-16 character of a code of the maker type; 0xFFFF for none.
    char16_t CodeToUnicode(std::uint16_t code) const;

    // The glyph steps; MakeCell runs all four for one code of the maker type.
    bool RasterizeGlyph(char16_t code);
    bool PlaceInEmBox();
    bool PlaceInCell();
    bool MakeCell(std::uint16_t code);

    const GlyphBitmap& Glyph() const { return m_glyph; }
    const FontMetrics& Metrics() const { return m_metrics; }
    const FontCell& Cell() const { return m_cell; }
    // The current cell at real pixel size, white ink on black paper; null without a cell.
    QImage DrawPreview() const;

    // The bytes of one cell of the file.
    std::size_t FileCellBytes() const;
    // Puts a code's cell of the file into `out` (FileCellBytes bytes): its glyph placed in the
    // cell, or a blank cell where the code shows nothing or the glyph steps fail.
    void MakeFileCell(std::uint16_t code, std::uint8_t* out);

    // Writes every code of the maker type as one cell, a blank cell where the glyph steps fail.
    // False for an empty path or when the file cannot be written completely.
    bool WriteFontFile(const QString& path);

    // The codes of a character set in file order (ASCII: firstCode to lastCode).
    static std::vector<std::uint16_t> FileCodes(int makerType, int firstCode = 0, int lastCode = 255);

private:
    struct EmBox {
        int rows = 0;
        int rowBytes = 0;
        int rowBits = 0;
        std::vector<std::uint8_t> bits;
        bool Pixel(int x, int y) const { return bits[std::size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8)); }
    };

    GlyphTransform Transform() const;
    bool ShowsGlyph(std::uint16_t code) const;
    void CopyGlyphIntoEmBox(int top);
    void ClearCell();

    std::unique_ptr<GlyphSource> m_source;
    GlyphBitmap m_glyph;
    bool m_hasGlyph = false;
    FontMetrics m_metrics;
    EmBox m_emBox;
    FontCell m_cell;
};

// Module font names made by the font maker (the file name is the name + ".bin").
namespace FontFileName {
// "%d_ASCII_%s_CP%d (%dx%d)": cell height, country, code page, cell width, cell height.
QString Ascii(const QString& country, int codePage, int cellWidth, int cellHeight);
// "%d_GB2312_%s (%dx%d)" or "%d_GBK_%s (%dx%d)": cell height, face, cell width, cell height.
QString Chinese(int makerType, const QString& face, int cellWidth, int cellHeight);
// A face name made fit to stand inside a file name: "/", "\" and NUL become "_".
QString SafeFaceName(const QString& face);
} // namespace FontFileName
