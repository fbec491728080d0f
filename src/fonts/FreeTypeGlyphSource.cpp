#include "fonts/FreeTypeGlyphSource.h"

#include "fonts/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>
#include <cmath>

namespace {

constexpr int kScreenDpi = 96;

int RoundToInt(double v)
{
    return int(std::lround(v));
}

// The Windows ascent and descent of the OS/2 table in font units; none without the table.
struct WinMetrics {
    int ascent = 0;
    int descent = 0;
    bool valid = false;
};

WinMetrics WinMetricsOf(FT_Face face)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2 || os2->version == 0xFFFF || os2->usWinAscent + os2->usWinDescent == 0)
        return {};
    return {int(os2->usWinAscent), int(os2->usWinDescent), true};
}

// Pixels per em for a font description height: the em size itself when negative; when
// positive, the size whose ascent plus descent is that height.
int PixelsPerEm(FT_Face face, int height)
{
    if (height < 0)
        return -height;
    WinMetrics win = WinMetricsOf(face);
    int unitsHigh = win.valid ? win.ascent + win.descent : int(face->ascender - face->descender);
    if (unitsHigh <= 0)
        return height;
    return std::max(1, RoundToInt(double(height) * face->units_per_EM / unitsHigh));
}

FontMetrics MetricsOf(FT_Face face, int ppem)
{
    WinMetrics win = WinMetricsOf(face);
    FontMetrics metrics;
    if (win.valid) {
        double scale = double(ppem) / face->units_per_EM;
        metrics.ascent = RoundToInt(win.ascent * scale);
        metrics.height = metrics.ascent + RoundToInt(win.descent * scale);
    } else {
        const FT_Size_Metrics& size = face->size->metrics;
        metrics.ascent = int((size.ascender + 32) >> 6);
        metrics.height = metrics.ascent + int((-size.descender + 32) >> 6);
    }
    return metrics;
}

const unsigned char* RowOf(const FT_Bitmap& bitmap, int y)
{
    int pitch = bitmap.pitch;
    if (pitch >= 0)
        return bitmap.buffer + std::ptrdiff_t(y) * pitch;
    return bitmap.buffer + std::ptrdiff_t(int(bitmap.rows) - 1 - y) * -pitch;
}

// One row of a monochrome bitmap of `width` pixels, bit 7 of byte 0 the leftmost pixel.
struct MonoRow {
    MonoRow(const unsigned char* row, int width)
        : bits(row)
        , bytes((width + 7) / 8)
        , lastMask(std::uint8_t(0xFF << ((8 - width % 8) % 8)))
    {
    }

    int Bytes() const { return bytes; }
    // Byte i of the row, without the bits past the width.
    std::uint8_t Byte(int i) const
    {
        if (i < bytes - 1)
            return bits[i];
        return i == bytes - 1 ? std::uint8_t(bits[i] & lastMask) : std::uint8_t(0);
    }
    // The eight pixels from column x on (columns past the row are blank).
    std::uint8_t EightFrom(int x) const
    {
        const int s = x & 7;
        const unsigned hi = Byte(x >> 3);
        return s == 0 ? std::uint8_t(hi) : std::uint8_t((hi << s) | (unsigned(Byte((x >> 3) + 1)) >> (8 - s)));
    }

    const unsigned char* bits;
    int bytes;
    std::uint8_t lastMask; // the bits of the last byte that lie inside the width
};

int FirstSetBit(std::uint8_t byte)
{
    return std::countl_zero(byte);
}

int LastSetBit(std::uint8_t byte)
{
    return 7 - std::countr_zero(byte);
}

// A grey bitmap (embedded bitmaps of some fonts) as monochrome rows: a pixel of 0x80 or more is ink.
std::vector<std::uint8_t> MonoRowsOfGrey(const FT_Bitmap& bitmap, int& bytesPerRow)
{
    const int width = int(bitmap.width);
    bytesPerRow = (width + 7) / 8;
    std::vector<std::uint8_t> rows(std::size_t(bytesPerRow) * bitmap.rows, 0);
    for (int y = 0; y < int(bitmap.rows); ++y) {
        const unsigned char* row = RowOf(bitmap, y);
        for (int x = 0; x < width; ++x) {
            if (row[x] >= 0x80)
                rows[std::size_t(y) * bytesPerRow + x / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
    }
    return rows;
}

// Copies the inked part of a rendered bitmap into the glyph; false when nothing is inked. The ink
// box comes from whole rows: blank rows are skipped, and a row's left and right edges are its
// first and last set bits.
bool CopyInkBox(const FT_Bitmap& bitmap, int bitmapTop, GlyphBitmap& glyph)
{
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    const int rows = int(bitmap.rows);
    std::vector<std::uint8_t> grey;
    int rowBytes = (int(bitmap.width) + 7) / 8;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        grey = MonoRowsOfGrey(bitmap, rowBytes);
    auto rowAt = [&](int y) {
        return MonoRow{grey.empty() ? RowOf(bitmap, y) : grey.data() + std::size_t(y) * rowBytes, int(bitmap.width)};
    };

    int left = int(bitmap.width), right = -1, top = rows, bottom = -1;
    for (int y = 0; y < rows; ++y) {
        const MonoRow row = rowAt(y);
        const int bytes = row.Bytes();
        int first = 0;
        while (first < bytes && row.Byte(first) == 0)
            ++first;
        if (first == bytes)
            continue;
        int last = bytes - 1;
        while (row.Byte(last) == 0)
            --last;
        left = std::min(left, first * 8 + FirstSetBit(row.Byte(first)));
        right = std::max(right, last * 8 + LastSetBit(row.Byte(last)));
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return false;
    const int width = right - left + 1;
    glyph.Reset(width, bottom - top + 1, bitmapTop - top);
    const int outBytes = (width + 7) / 8;
    const auto lastMask = std::uint8_t(0xFF << ((8 - width % 8) % 8));
    for (int y = top; y <= bottom; ++y) {
        const MonoRow row = rowAt(y);
        std::uint8_t* out = glyph.bits.data() + std::size_t(y - top) * glyph.rowBytes;
        for (int k = 0; k < outBytes; ++k)
            out[k] = row.EightFrom(left + 8 * k);
        out[outBytes - 1] &= lastMask;
    }
    return true;
}

} // namespace

int PointSizeToHeight(int tenthsOfPoint)
{
    return -RoundToInt(double(tenthsOfPoint) * kScreenDpi / 720.0);
}

std::shared_ptr<const FaceFileBytes> FaceFileBytes::Map(const QString& path)
{
    auto bytes = std::make_shared<FaceFileBytes>();
    bytes->m_file.setFileName(path);
    if (!bytes->m_file.open(QIODevice::ReadOnly))
        return nullptr;
    bytes->m_size = bytes->m_file.size();
    bytes->m_data = bytes->m_size > 0 ? bytes->m_file.map(0, bytes->m_size) : nullptr;
    if (!bytes->m_data)
        return nullptr;
    return bytes;
}

struct FreeTypeGlyphSource::Face {
    std::shared_ptr<const FaceFileBytes> bytes; // outlives the face that reads from it
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool embolden = false;
    bool oblique = false;

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<FreeTypeGlyphSource> FreeTypeGlyphSource::Open(const FontDescription& font)
{
    if (font.height == 0)
        return nullptr;
    std::optional<FontFaces::FaceFile> file = FontFaces::Match(font.face, font.bold, font.italic);
    if (!file)
        return nullptr;
    return Open(font, *file);
}

std::unique_ptr<FreeTypeGlyphSource> FreeTypeGlyphSource::Open(const FontDescription& font,
                                                               const FontFaces::FaceFile& file,
                                                               std::shared_ptr<const FaceFileBytes> bytes)
{
    if (font.height == 0)
        return nullptr;

    // Each source has its own library, so that sources can work on different threads.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0)
        return nullptr;
    face->bytes = std::move(bytes);
    const FT_Error opened = face->bytes
        ? FT_New_Memory_Face(face->library, face->bytes->Data(), FT_Long(face->bytes->Size()), file.index, &face->face)
        : FT_New_Face(face->library, file.path.toUtf8().constData(), file.index, &face->face);
    if (opened != 0)
        return nullptr;
    FT_Face ft = face->face;
    if (!FT_IS_SCALABLE(ft) || FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0)
        return nullptr;
    const int ppem = PixelsPerEm(ft, font.height);
    if (FT_Set_Pixel_Sizes(ft, 0, FT_UInt(ppem)) != 0)
        return nullptr;
    face->embolden = font.bold && !file.isBold;
    face->oblique = font.italic && !file.isItalic;

    std::unique_ptr<FreeTypeGlyphSource> source(new FreeTypeGlyphSource(std::move(face)));
    source->m_metrics = MetricsOf(ft, ppem);
    return source;
}

FreeTypeGlyphSource::FreeTypeGlyphSource(std::unique_ptr<Face> face)
    : m_face(std::move(face))
{
}

FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

bool FreeTypeGlyphSource::RenderGlyph(char16_t code, const GlyphTransform& transform, GlyphBitmap& glyph)
{
    glyph.Reset(0, 0, 0);
    FT_Face ft = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(ft, code);
    if (index == 0)
        return false;

    FT_Matrix matrix{transform.xFactor, 0, 0, transform.yFactor};
    FT_Set_Transform(ft, transform.IsIdentity() ? nullptr : &matrix, nullptr);
    // Embedded bitmaps cannot be scaled or made bold or slanted.
    const bool synthetic = m_face->embolden || m_face->oblique;
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (!transform.IsIdentity() || synthetic)
        flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(ft, index, flags) != 0)
        return false;

    FT_GlyphSlot slot = ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (slot->outline.n_contours == 0)
            return false;
        if (m_face->embolden)
            FT_GlyphSlot_Embolden(slot);
        if (m_face->oblique)
            FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            return false;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
        return false;
    return CopyInkBox(slot->bitmap, slot->bitmap_top, glyph);
}
