// Glyphs of installed fonts through fontconfig and FreeType: DejaVu for Latin, AR PL UMing for
// Chinese (both installed by the setup script).
#include "fonts/FontFaces.h"
#include "fonts/FontMaker.h"
#include "fonts/FreeTypeGlyphSource.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const QString kDejaVuSans = QStringLiteral("DejaVu Sans");
const QString kUming = QStringLiteral("AR PL UMing CN");

// Opens an upright face (italic false) at the given height. The third brace field is italic and
// the fourth is bold, as the italic source in the bold and italic test shows.
std::unique_ptr<FreeTypeGlyphSource> Open(const QString& face, int height, bool bold = false)
{
    return FreeTypeGlyphSource::Open({face, height, false, bold});
}

// Counts only pixels inside width by height, so padding bits past the width in each stored row are
// never counted.
int InkCount(const GlyphBitmap& glyph)
{
    int count = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            count += glyph.Pixel(x, y) ? 1 : 0;
    return count;
}

// Scans rows from the bottom up and returns the first row that has any nonzero byte, or -1 for a
// blank cell. The tests use it to see where the baseline placed the glyph's foot.
int LowestInkRow(const FontCell& cell)
{
    for (int r = cell.rows - 1; r >= 0; --r) {
        for (int b = 0; b < cell.bytesPerRow; ++b) {
            if (cell.bits[std::size_t(r) * cell.bytesPerRow + b])
                return r;
        }
    }
    return -1;
}

} // namespace

TEST(FontFaces, ListsEveryFamilyNameOfOutlineFontsOnce)
{
    const QStringList families = FontFaces::Families();
    EXPECT_TRUE(families.contains(kDejaVuSans));
    EXPECT_TRUE(families.contains(QStringLiteral("WenQuanYi Micro Hei")));
    EXPECT_TRUE(families.contains(QStringLiteral("文泉驿微米黑"))); // a localised family name
    // removeDuplicates works on a copy and returns how many entries it dropped, so 0 means each
    // family name appears once.
    EXPECT_EQ(QStringList(families).removeDuplicates(), 0);
    // Each neighbouring pair must compare in order ignoring case, so the whole list is sorted
    // case-insensitively.
    for (qsizetype i = 1; i < families.size(); ++i)
        EXPECT_LE(families[i - 1].compare(families[i], Qt::CaseInsensitive), 0);

    EXPECT_TRUE(FontFaces::Match(QStringLiteral("文泉驿微米黑"), false, false).has_value());
    // An unknown family gives neither a match nor a source, and a height of 0 also yields no
    // source.
    EXPECT_FALSE(FontFaces::Match(QStringLiteral("No Such Family 4711"), false, false).has_value());
    EXPECT_EQ(Open(QStringLiteral("No Such Family 4711"), 24), nullptr);
    EXPECT_EQ(Open(kDejaVuSans, 0), nullptr);
}

TEST(FreeTypeGlyphSource, HeightAndAscentFollowTheFontDescription)
{
    // A positive height is ascent plus descent; a negative one is the em size, and DejaVu's
    // Windows ascent and descent together are larger than its em.
    for (int height : {12, 16, 24, 48}) {
        // For each size, a positive height gives a line height within one pixel of it, with more
        // than three quarters of it above the baseline. The negative height of the same number
        // sets the em instead, so it comes out taller.
        const FontMetrics metrics = Open(kDejaVuSans, height)->Metrics();
        EXPECT_NEAR(metrics.height, height, 1) << height;
        EXPECT_GT(metrics.ascent, metrics.height * 3 / 4) << height;
        EXPECT_GT(Open(kDejaVuSans, -height)->Metrics().height, height) << height;
    }
    // Sizes are in tenths of a point and map to a negative em height at 96 DPI: 180 gives 18 * 96
    // / 72 = 24, and 100 gives 13.33, which becomes 13.
    EXPECT_EQ(PointSizeToHeight(180), -24); // 18 points at 96 DPI
    EXPECT_EQ(PointSizeToHeight(100), -13);
}

TEST(FreeTypeGlyphSource, GlyphsWithoutInkFail)
{
    auto source = Open(kDejaVuSans, 24);
    GlyphBitmap glyph;
    // A space has no ink, so rendering fails both plainly and when stretched. A character missing
    // from the face and a private-use code also fail instead of drawing a fallback box.
    EXPECT_FALSE(source->RenderGlyph(u' ', {}, glyph));
    EXPECT_FALSE(source->RenderGlyph(u' ', {13107, 0x20000}, glyph)); // also under a transform
    EXPECT_FALSE(source->RenderGlyph(u'\u554A', {}, glyph));         // not in the face
    EXPECT_FALSE(source->RenderGlyph(u'\uE000', {}, glyph));
    ASSERT_TRUE(source->RenderGlyph(u'.', {}, glyph));
    EXPECT_GT(InkCount(glyph), 0);
}

TEST(FreeTypeGlyphSource, BlackBoxIsTheInkAndTransformScalesIt)
{
    auto source = Open(kDejaVuSans, 24);
    GlyphBitmap plain;
    ASSERT_TRUE(source->RenderGlyph(u'W', {}, plain));
    // The black box is tight: ink in its first and last row and column.
    bool top = false, bottom = false, left = false, right = false;
    // A tight box has ink somewhere in its top and bottom rows and in its leftmost and rightmost
    // columns. A box with any blank edge row or column fails here.
    for (int x = 0; x < plain.width; ++x) {
        top |= plain.Pixel(x, 0);
        bottom |= plain.Pixel(x, plain.height - 1);
    }
    for (int y = 0; y < plain.height; ++y) {
        left |= plain.Pixel(0, y);
        right |= plain.Pixel(plain.width - 1, y);
    }
    EXPECT_TRUE(top && bottom && left && right);
    // The row stride is padded to a multiple of four bytes, whatever the width.
    EXPECT_EQ(plain.rowBytes % 4, 0);

    GlyphBitmap narrow;
    // The transform fields act as 16.16 fixed-point horizontal and vertical scales. 13107 / 65536
    // is about 0.2, so the W shrinks to well under half its width and keeps its height, while
    // {0x10000, 0x20000} doubles only the height.
    ASSERT_TRUE(source->RenderGlyph(u'W', {13107, 0x10000}, narrow));
    EXPECT_LT(narrow.width, plain.width / 2);
    EXPECT_NEAR(narrow.height, plain.height, 1);

    GlyphBitmap tall;
    ASSERT_TRUE(source->RenderGlyph(u'W', {0x10000, 0x20000}, tall));
    EXPECT_NEAR(tall.height, plain.height * 2, 2);
    EXPECT_EQ(source->Metrics().height, Open(kDejaVuSans, 24)->Metrics().height); // metrics ignore the transform
}

TEST(FreeTypeGlyphSource, BoldAndItalicAreMadeWhenTheFaceHasNeither)
{
    // UMing has no bold or italic style, so the source has to embolden and slant the outline
    // itself. For U+56FD, bold must add more than a quarter more ink, and italic must widen the
    // box by more than two pixels.
    auto regular = Open(kUming, 24);
    auto bold = Open(kUming, 24, true);
    auto italic = FreeTypeGlyphSource::Open({kUming, 24, true, false});
    ASSERT_TRUE(regular && bold && italic);
    GlyphBitmap upright, thick, slanted;
    ASSERT_TRUE(regular->RenderGlyph(u'\u56FD', {}, upright));
    ASSERT_TRUE(bold->RenderGlyph(u'\u56FD', {}, thick));
    ASSERT_TRUE(italic->RenderGlyph(u'\u56FD', {}, slanted));
    EXPECT_GT(InkCount(thick), InkCount(upright) * 5 / 4);
    EXPECT_GT(slanted.width, upright.width + 2);
}

TEST(FreeTypeGlyphSource, MakesCellsOfLatinAndChineseFonts)
{
    CFontMaker maker;
    maker.settings.font = {kDejaVuSans, 24, false, false};
    maker.settings.cellWidth = 12;
    maker.settings.cellHeight = 24;
    maker.SelectCodeTables(17, 0);
    ASSERT_TRUE(maker.RecreateFont(false, false));
    ASSERT_TRUE(maker.MakeCell('A'));
    // Without bottoming, the lowest ink of 'A' in a 24-row cell lies in the lower half but need
    // not touch the last row. With bottomed set, the glyph is pushed down until its ink reaches
    // row 23.
    const int lowest = LowestInkRow(maker.Cell());
    EXPECT_GE(lowest, 12);
    EXPECT_LT(lowest, 24);

    maker.settings.bottomed = true;
    ASSERT_TRUE(maker.MakeCell('A'));
    EXPECT_EQ(LowestInkRow(maker.Cell()), 23);

    CFontMaker chinese;
    chinese.settings.makerType = kMakerGb2312;
    chinese.settings.font = {kUming, 16, false, false};
    chinese.settings.cellWidth = 16;
    chinese.settings.cellHeight = 16;
    ASSERT_TRUE(chinese.RecreateFont(false, false));
    // 0xB0A1 is the first GB2312 ideograph, and its ink must reach at least the middle row of the
    // 16-row cell.
    ASSERT_TRUE(chinese.MakeCell(0xB0A1));
    EXPECT_GE(LowestInkRow(chinese.Cell()), 8);
    EXPECT_FALSE(chinese.MakeCell(0xA1A1)); // the ideographic space has no ink
}

// The ink box found from whole rows against one found pixel by pixel from FreeType's own
// monochrome rendering: the same box, origin and bits for every sampled character and size.
TEST(FreeTypeGlyphSource, InkBoxFromRowsMatchesThePixelWalk)
{
    // For each face, a separate FreeType library opens the same file and face index that the
    // source uses and renders each sample in monochrome as the reference.
    for (const QString& family : {kUming, kDejaVuSans}) {
        const std::optional<FontFaces::FaceFile> file = FontFaces::Match(family, false, false);
        ASSERT_TRUE(file) << family.toStdString();
        FT_Library library = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file->path.toUtf8().constData(), file->index, &face), 0);
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        // A negative height selects the em size in pixels, so the source and the reference face
        // both render at ppem.
        for (int ppem : {9, 13, 16, 24, 37}) {
            auto source = FreeTypeGlyphSource::Open({family, -ppem, false, false}, *file);
            ASSERT_NE(source, nullptr);
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem));
            // The loop takes every code from 0x21 to 0x2FFF, then every 97th code up to 0x9FA4,
            // which samples the CJK range without rendering all of it. Codes the face has no glyph
            // for (index 0) are skipped.
            for (char32_t code = 0x21; code < 0x9FA5; code += (code < 0x3000 ? 1 : 97)) {
                const FT_UInt index = FT_Get_Char_Index(face, code);
                if (index == 0 || code > 0xFFFF)
                    continue;
                ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO), 0);
                // Embedded bitmap glyphs are already rendered after loading, so only outline
                // glyphs need FT_Render_Glyph.
                if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                    ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0);
                }
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                int left = int(bitmap.width), right = -1, top = int(bitmap.rows), bottom = -1;
                // Reads both pixel modes. A mono bitmap has one bit per pixel with the high bit
                // leftmost, and a gray bitmap counts a value of at least 0x80 as ink.
                auto ink = [&bitmap](int x, int y) {
                    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
                    return bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0 : row[x] >= 0x80;
                };
                // Finds the tightest box around the ink. right stays -1 when the glyph has no ink
                // at all, which is how the next check expects the source to fail.
                for (int y = 0; y < int(bitmap.rows); ++y) {
                    for (int x = 0; x < int(bitmap.width); ++x) {
                        if (!ink(x, y))
                            continue;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
                GlyphBitmap glyph;
                const bool rendered = source->RenderGlyph(char16_t(code), {}, glyph);
                SCOPED_TRACE(testing::Message() << family.toStdString() << " " << ppem << " U+" << std::hex << int(code));
                ASSERT_EQ(rendered, right >= 0);
                if (!rendered)
                    continue;
                ASSERT_EQ(glyph.width, right - left + 1);
                ASSERT_EQ(glyph.height, bottom - top + 1);
                // originY is the distance from the baseline down to the first ink row. With
                // bitmap_top 20 and ink starting at bitmap row 2, it must be 18.
                ASSERT_EQ(glyph.originY, face->glyph->bitmap_top - top);
                for (int y = 0; y < glyph.height; ++y) {
                    // Every stored bit of each row is compared, padding included, so bits past the
                    // width must be clear.
                    for (int x = 0; x < GlyphBitmap::RowBytesFor(glyph.width) * 8; ++x) {
                        const bool expected = x < glyph.width && ink(left + x, top + y);
                        ASSERT_EQ(glyph.Pixel(x, y), expected) << "pixel " << x << "," << y;
                    }
                }
            }
        }
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}
