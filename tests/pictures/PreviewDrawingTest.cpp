/*
 * Checks the preview routines against QImage targets: DrawProgressBar in its colour, gradient,
 * reveal and icon modes, DrawImageFile, and the Bgra32Image load, crop, key-replace and draw
 * helpers. Every target starts filled with kPage, so any pixel still equal to kPage was left alone
 * by the routine. Bar builds a full-value record that runs from red to blue with a distinct gap
 * colour. Drawn draws that record over a target of the record's own size and expects a return of
 * 1.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "editor/ElementKind.h"
#include "pictures/Bgra32Image.h"
#include "pictures/PreviewDrawing.h"

namespace {

constexpr QRgb kPage = 0xFF102030;
constexpr quint32 kGap = Rgb(1, 2, 3);

QImage Target(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kPage);
    return image;
}

// Record colours keep red in the low byte, green in the next byte and blue in bits 16–23; this
// turns one into the QRgb that QImage::pixel returns.
QRgb RgbOf(quint32 color)
{
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

DrawProgressBarRecord Bar(int mode, int width, int height)
{
    DrawProgressBarRecord record;
    record.mode = mode;
    record.minimum = 0;
    record.maximum = 100;
    record.value = 100;
    record.color1 = Rgb(255, 0, 0);
    record.color2 = Rgb(0, 0, 255);
    record.gapColor = kGap;
    record.elementRect = {0, 0, width, height};
    return record;
}

// Draws the bar over the whole target.
QImage Drawn(const DrawProgressBarRecord& record)
{
    QImage target = Target(record.elementRect.Width(), record.elementRect.Height());
    EXPECT_EQ(DrawProgressBar(&target, record, 0, 0, target.width(), target.height()), 1);
    return target;
}

// The columns of row 0 that show the gap colour.
std::vector<int> GapColumns(const QImage& image)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) == RgbOf(kGap))
            columns.push_back(x);
    return columns;
}

// With 8-column steps and 2-column gaps, each 10-column period ends in two gap columns, so a last
// column of 99 gives 8, 9, 18, 19, … 98, 99.
std::vector<int> ExpectedBands(int last)
{
    std::vector<int> columns;
    for (int x = 0; x <= last; ++x)
        if (x % 10 >= 8)
            columns.push_back(x);
    return columns;
}

class IconBar : public ::testing::Test {
protected:
    IconBar() { Uniform(20, 20, Bgr{0, 200, 0}).Write(dir.filePath(QStringLiteral("icon.bmp"))); }

    // The left edge of the icon drawn on a white bar 100 x 20; -1 when it is not drawn.
    int IconLeft(int mode, int value, int maximum = 100)
    {
        DrawProgressBarRecord record = Bar(mode, 100, 20);
        record.iconPath = dir.filePath(QStringLiteral("icon.bmp"));
        record.value = value;
        record.maximum = maximum;
        const QImage image = Drawn(record);
        // Only the icon is this green, so the first match in row 0 is its left edge.
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, 0) == qRgb(0, 200, 0))
                return x;
        return -1;
    }

    QTemporaryDir dir;
};

} // namespace

TEST(ProgressBarPreview, StepsAndGapsInColourMode)
{
    struct Case {
        int width;
        int lastBandColumn;
        bool restBand;
    };
    // At width 109, the space after the last full period holds a step at 100–107 and one gap
    // column at 108. Width 105 leaves room for only a partial step, and width 118 for a step at
    // 110–117 with no gap.
    const Case cases[] = {{100, 99, false}, {109, 99, true}, {105, 99, false}, {118, 109, false}};
    for (const Case& c : cases) {
        DrawProgressBarRecord record = Bar(0, c.width, 20);
        record.stepWidth = 8;
        record.gapWidth = 2;
        std::vector<int> expected = ExpectedBands(c.lastBandColumn);
        if (c.restBand)
            expected.push_back(108);
        EXPECT_EQ(GapColumns(Drawn(record)), expected) << c.width;
    }

    // Without a gap the bar is the plain gradient.
    DrawProgressBarRecord plain = Bar(0, 100, 20);
    plain.stepWidth = 8;
    const QImage image = Drawn(plain);
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(image.pixel(x, 5), RgbOf(BlendStep(plain.color1, plain.color2, x, 100))) << x;
}

TEST(ProgressBarPreview, GradientRowsBlendInIntegerSteps)
{
    // Mode 2 blends down the rows in integer steps over the height of 4: row 1 gets blue 255 * 1 /
    // 4 = 63 and red 255 - 63 = 192, row 2 gets blue 127 and row 3 gets blue 191.
    const QImage image = Drawn(Bar(2, 10, 4));
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 1), qRgb(192, 0, 63));
    EXPECT_EQ(image.pixel(3, 2), qRgb(128, 0, 127));
    EXPECT_EQ(image.pixel(3, 3), qRgb(64, 0, 191));

    // Upward bars start from colour 1 at the bottom.
    const QImage up = Drawn(Bar(3, 10, 4));
    EXPECT_EQ(up.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(up.pixel(0, 3), qRgb(191, 0, 64));
}

TEST(ProgressBarPreview, TheValueRevealsThePartFromTheStartEdge)
{
    DrawProgressBarRecord record = Bar(1, 100, 10);
    record.color1 = Rgb(200, 0, 0);
    record.color2 = Rgb(0, 0, 0);
    record.value = 0;
    const QImage none = Drawn(record);
    for (int x = 0; x < 100; x += 9)
        EXPECT_EQ(none.pixel(x, 5), kPage) << x;

    record.value = 100;
    const QImage full = Drawn(record);
    // Mode 1 runs from colour 2 at the left to colour 1 at the right, so column 99 gets 200 * 99 /
    // 100 = 198 red.
    EXPECT_EQ(full.pixel(99, 5), qRgb(198, 0, 0)); // nearest colour 1 at the right edge
    EXPECT_EQ(full.pixel(0, 5), qRgb(0, 0, 0));

    record.value = 25;
    const QImage quarter = Drawn(record);
    // A value of 25 out of 100 reveals 25 columns counted from the right edge, that is 75 to 99.
    EXPECT_EQ(quarter.pixel(74, 5), kPage);
    EXPECT_NE(quarter.pixel(75, 5), kPage);

    // An empty range fills the whole bar without dividing by zero.
    record.maximum = record.minimum = 5;
    EXPECT_NE(Drawn(record).pixel(0, 5), kPage);
}

TEST_F(IconBar, IconPositions)
{
    // The 20-wide icon moves across the 80 columns it leaves free on the 100-wide bar. In mode 4,
    // value 50 puts it at 39 and value 100 at 79; mode 5 runs the other way, from 80 at value 0 to
    // 1 at value 100.
    EXPECT_EQ(IconLeft(4, 50), 39);
    EXPECT_EQ(IconLeft(4, 100), 79);
    EXPECT_EQ(IconLeft(4, 0), 0);
    EXPECT_EQ(IconLeft(5, 0), 80);
    EXPECT_EQ(IconLeft(5, 100), 1);
    EXPECT_EQ(IconLeft(4, 7, 0), 0); // max == min: at the start
}

TEST_F(IconBar, MissingIconsDrawNothing)
{
    // An empty path, the word None and a missing file must all leave the target identical to a
    // fresh one.
    for (const QString& path : {QString(), QStringLiteral("None"), dir.filePath(QStringLiteral("gone.bmp"))}) {
        DrawProgressBarRecord record = Bar(4, 100, 20);
        record.iconPath = path;
        const QImage image = Drawn(record);
        EXPECT_EQ(image, Target(100, 20)) << path.toStdString();
    }
    EXPECT_EQ(DrawProgressBar(nullptr, Bar(0, 10, 10), 0, 0, 10, 10), 0);
}

TEST_F(IconBar, TiledIconsRepeatAlongTheBar)
{
    DrawProgressBarRecord record = Bar(8, 100, 20);
    record.iconPath = dir.filePath(QStringLiteral("icon.bmp"));
    // The icon repeats with a 5-column gap: icon at 0–19, gap at 20–24, next icon from 25, and
    // nothing past column 50, where the value ends.
    record.gapWidth = 5;
    record.value = 50;
    const QImage image = Drawn(record);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(22, 0), RgbOf(kGap));
    EXPECT_EQ(image.pixel(25, 0), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(55, 0), kPage); // past the value
}

TEST(ImageFilePreview, DrawsAtItsOwnSize)
{
    QTemporaryDir dir;
    Uniform(3, 2, Bgr{0, 0, 255}).Write(dir.filePath(QStringLiteral("a.bmp")));
    QImage target = Target(6, 4);
    // The third argument is the left column: the 3 x 2 picture covers columns 2–4 of rows 0–1 and
    // nothing else; a missing file returns 0.
    EXPECT_EQ(DrawImageFile(&target, dir.filePath(QStringLiteral("a.bmp")), 2), 1);
    EXPECT_EQ(target.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(5, 1), kPage);
    EXPECT_EQ(target.pixel(2, 2), kPage);
    EXPECT_EQ(DrawImageFile(&target, dir.filePath(QStringLiteral("b.bmp")), 0), 0);
}

TEST(Bgra32Pictures, LoadCropReplaceAndDraw)
{
    QTemporaryDir dir;
    BmpFixture bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.pixel = [](int x, int y) { return Bgr{std::uint8_t(x), std::uint8_t(y), 9}; };
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    bmp.Write(path);
    Bgra32Image image;
    ASSERT_TRUE(LoadBmpAsBgra32(path, image));
    EXPECT_EQ(image.width, 3);
    // Four bytes per pixel and no row padding; each pixel is stored as blue, green, red, then 0.
    EXPECT_EQ(image.stride, 12);
    // The bottom row (y 1) comes first.
    EXPECT_EQ(std::vector<std::uint8_t>(image.data.begin(), image.data.begin() + 8),
              (std::vector<std::uint8_t>{0, 1, 9, 0, 1, 1, 9, 0}));

    bmp.truncateBy = 1;
    bmp.Write(path);
    EXPECT_FALSE(LoadBmpAsBgra32(path, image));
    EXPECT_TRUE(image.IsNull());

    // A rectangle past the left edge of a 480 x 272 screen keeps zeros there.
    Bgra32Image screen = MakeBgra32Image(480, 272);
    std::fill(screen.data.begin(), screen.data.end(), std::uint8_t(7));
    Bgra32Image crop;
    // The arguments are left, top, right, bottom, so -10 to 30 gives 40 columns, the first 10 of
    // them off the screen.
    ASSERT_TRUE(CropBgra32ToScreen(screen, crop, -10, 0, 30, 20));
    EXPECT_EQ(crop.width, 40);
    EXPECT_EQ(crop.height, 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(crop.Pixel(9, row)[0], 0);
        EXPECT_EQ(crop.Pixel(10, row)[0], 7);
    }
    // Past the bottom right: the parts off the screen stay 0, and the source is never overrun.
    ASSERT_TRUE(CropBgra32ToScreen(screen, crop, 470, 262, 490, 282));
    // Crop rows count up from the bottom: row 19 is screen row 262, the top of the rectangle, and
    // row 9 is screen row 272, just below the screen.
    EXPECT_EQ(crop.Pixel(9, 19)[0], 7);  // screen (479, 262)
    EXPECT_EQ(crop.Pixel(10, 19)[0], 0); // screen (480, 262)
    EXPECT_EQ(crop.Pixel(0, 9)[0], 0);   // screen (470, 272)
    EXPECT_EQ(crop.Pixel(0, 10)[0], 7);  // screen (470, 271)
    EXPECT_FALSE(CropBgra32ToScreen(Bgra32Image(), crop, 0, 0, 1, 1));

    // Exactly the magenta pixels take the replacement.
    Bgra32Image keyed = MakeBgra32Image(3, 1);
    const std::uint8_t pixels[] = {255, 0, 255, 9, 255, 1, 255, 9, 254, 0, 255, 9};
    std::copy(std::begin(pixels), std::end(pixels), keyed.data.begin());
    // With no background and a last argument of 1, pixels equal to the magenta key take the
    // replacement, stored as blue 3, green 2, red 1, 0. The pixels that are off by one in green or
    // in blue keep their bytes.
    ASSERT_TRUE(ReplaceKeyColorBgra32(nullptr, keyed, Rgb(255, 0, 255), Rgb(1, 2, 3), 1));
    EXPECT_EQ(keyed.data, (std::vector<std::uint8_t>{3, 2, 1, 0, 255, 1, 255, 9, 254, 0, 255, 9}));
    Bgra32Image background = MakeBgra32Image(3, 1);
    // With a last argument of 0, key pixels take the background's pixels instead, so a null
    // background is refused; the zero background then clears the first pixel.
    EXPECT_FALSE(ReplaceKeyColorBgra32(nullptr, keyed, Rgb(1, 2, 3), 0, 0));
    ASSERT_TRUE(ReplaceKeyColorBgra32(&background, keyed, Rgb(1, 2, 3), 0, 0));
    EXPECT_EQ(keyed.data[0], 0);

    // Drawing puts the rows upright.
    Bgra32Image tall = MakeBgra32Image(1, 2);
    // Byte 2 is the red of the first stored row, which is the bottom row.
    tall.data[2] = 255; // bottom row red
    QImage target = Target(2, 2);
    // Drawn at column 1, row 0: the stored bottom row lands on target row 1, and column 0 keeps
    // kPage.
    ASSERT_TRUE(DrawBgra32Image(&target, tall, 1, 0));
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(0, 0), kPage);
}
