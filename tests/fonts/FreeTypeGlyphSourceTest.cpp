// Glyphs of installed fonts through fontconfig and FreeType: DejaVu for Latin, AR PL UMing for
// Chinese (both installed by the setup script).
#include "fonts/FontFaces.h"
#include "fonts/FontMaker.h"
#include "fonts/FreeTypeGlyphSource.h"

#include <gtest/gtest.h>

namespace {

const QString kDejaVuSans = QStringLiteral("DejaVu Sans");
const QString kUming = QStringLiteral("AR PL UMing CN");

std::unique_ptr<FreeTypeGlyphSource> Open(const QString& face, int height, bool bold = false)
{
    return FreeTypeGlyphSource::Open({face, height, false, bold});
}

int InkCount(const GlyphBitmap& glyph)
{
    int count = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            count += glyph.Pixel(x, y) ? 1 : 0;
    return count;
}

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
    EXPECT_EQ(QStringList(families).removeDuplicates(), 0);
    for (qsizetype i = 1; i < families.size(); ++i)
        EXPECT_LE(families[i - 1].compare(families[i], Qt::CaseInsensitive), 0);

    EXPECT_TRUE(FontFaces::Match(QStringLiteral("文泉驿微米黑"), false, false).has_value());
    EXPECT_FALSE(FontFaces::Match(QStringLiteral("No Such Family 4711"), false, false).has_value());
    EXPECT_EQ(Open(QStringLiteral("No Such Family 4711"), 24), nullptr);
    EXPECT_EQ(Open(kDejaVuSans, 0), nullptr);
}

TEST(FreeTypeGlyphSource, HeightAndAscentFollowTheFontDescription)
{
    // A positive height is ascent plus descent; a negative one is the em size, and DejaVu's
    // Windows ascent and descent together are larger than its em.
    for (int height : {12, 16, 24, 48}) {
        const FontMetrics metrics = Open(kDejaVuSans, height)->Metrics();
        EXPECT_NEAR(metrics.height, height, 1) << height;
        EXPECT_GT(metrics.ascent, metrics.height * 3 / 4) << height;
        EXPECT_GT(Open(kDejaVuSans, -height)->Metrics().height, height) << height;
    }
    EXPECT_EQ(PointSizeToHeight(180), -24); // 18 points at 96 DPI
    EXPECT_EQ(PointSizeToHeight(100), -13);
}

TEST(FreeTypeGlyphSource, GlyphsWithoutInkFail)
{
    auto source = Open(kDejaVuSans, 24);
    GlyphBitmap glyph;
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
    for (int x = 0; x < plain.width; ++x) {
        top |= plain.Pixel(x, 0);
        bottom |= plain.Pixel(x, plain.height - 1);
    }
    for (int y = 0; y < plain.height; ++y) {
        left |= plain.Pixel(0, y);
        right |= plain.Pixel(plain.width - 1, y);
    }
    EXPECT_TRUE(top && bottom && left && right);
    EXPECT_EQ(plain.rowBytes % 4, 0);

    GlyphBitmap narrow;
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
    ASSERT_TRUE(chinese.MakeCell(0xB0A1));
    EXPECT_GE(LowestInkRow(chinese.Cell()), 8);
    EXPECT_FALSE(chinese.MakeCell(0xA1A1)); // the ideographic space has no ink
}
