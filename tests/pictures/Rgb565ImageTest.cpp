/*
 * Checks the raw RGB565 helpers. RotateRgb565Image turns a buffer of little-endian 16-bit words in
 * place, and CropRgb565Image copies out a rectangle clipped to the picture. CopyOverKeyColor fills
 * a target's key-colour words from a source, and LoadRgb565Bin reads an icon file whole. Words
 * builds the byte buffers these helpers take.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/Rgb565Image.h"

namespace {

// Pixel words as bytes, little-endian.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint16_t> words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(std::uint8_t(w));
        bytes.push_back(std::uint8_t(w >> 8));
    }
    return bytes;
}

} // namespace

TEST(RotateRgb565Image, QuarterAndHalfTurns)
{
    const std::uint16_t A = 0xA0A1, B = 0xB0B1, C = 0xC0C1, D = 0xD0D1, E = 0xE0E1, F = 0xF0F1;
    const struct {
        int angle;
        int width, height;
        std::vector<std::uint8_t> input, expected;
    } cases[] = {
        {90, 2, 1, Words({A, B}), Words({B, A})},
        {270, 2, 1, Words({A, B}), Words({A, B})},
        {180, 2, 1, Words({A, B}), Words({B, A})},
        {0, 2, 1, Words({A, B}), Words({A, B})},
        // [A B C; D E F] counter-clockwise: [C F; B E; A D]; clockwise: [D A; E B; F C].
        {90, 3, 2, Words({A, B, C, D, E, F}), Words({C, F, B, E, A, D})},
        {270, 3, 2, Words({A, B, C, D, E, F}), Words({D, A, E, B, F, C})},
        {180, 3, 2, Words({A, B, C, D, E, F}), Words({F, E, D, C, B, A})},
    };
    // A 2 x 1 row turned 90 becomes a 1 x 2 column with B on top, and turned 270 it has A on top;
    // the result is read row by row with width and height swapped.
    for (const auto& c : cases) {
        std::vector<std::uint8_t> pixels = c.input;
        EXPECT_EQ(RotateRgb565Image(pixels.data(), pixels.size(), c.width, c.height, c.angle), 1);
        EXPECT_EQ(pixels, c.expected) << c.angle << " on " << c.width << "x" << c.height;
    }
}

TEST(RotateRgb565Image, Refusals)
{
    std::vector<std::uint8_t> pixels = Words({1, 2});
    // Each refusal returns 0 and leaves the buffer as it was: a null buffer, a zero width or
    // height, fewer than width * height * 2 bytes, or a 45-degree angle.
    EXPECT_EQ(RotateRgb565Image(nullptr, 4, 2, 1, 90), 0);
    EXPECT_EQ(RotateRgb565Image(pixels.data(), 4, 0, 1, 90), 0);
    EXPECT_EQ(RotateRgb565Image(pixels.data(), 4, 2, 0, 90), 0);
    EXPECT_EQ(RotateRgb565Image(pixels.data(), 2, 2, 1, 90), 0); // buffer too small
    EXPECT_EQ(RotateRgb565Image(pixels.data(), 4, 2, 1, 45), 0);
    EXPECT_EQ(pixels, Words({1, 2}));
}

TEST(CropRgb565Image, ClipsTheRectangleToThePicture)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Each pixel stores its x in the low byte and its y in the high byte, so every cropped
            // word shows where it came from.
            pixels.push_back(std::uint8_t(x));
            pixels.push_back(std::uint8_t(y));
        }
    // After the picture size come left, top, right and bottom; -3 to 4 by -3 to 20 clips to
    // columns 0–3 and rows 0–9.
    const Rgb565Image crop = CropRgb565Image(pixels.data(), pixels.size(), 10, 10, -3, -3, 4, 20);
    ASSERT_EQ(crop.width, 4);
    ASSERT_EQ(crop.height, 10);
    ASSERT_EQ(crop.data.size(), 4u * 10 * 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(crop.data[(y * 4 + x) * 2], x);
            EXPECT_EQ(crop.data[(y * 4 + x) * 2 + 1], y);
        }

    const Rgb565Image inner = CropRgb565Image(pixels.data(), pixels.size(), 10, 10, 2, 3, 4, 5);
    // Columns 2–3 of rows 3–4, row by row.
    EXPECT_EQ(inner.data, (std::vector<std::uint8_t>{2, 3, 3, 3, 2, 4, 3, 4}));

    EXPECT_TRUE(CropRgb565Image(nullptr, 200, 10, 10, 0, 0, 1, 1).IsNull());
    // 198 bytes is one word short of 10 x 10, and a left edge equal to the right edge gives an
    // empty crop.
    EXPECT_TRUE(CropRgb565Image(pixels.data(), 198, 10, 10, 0, 0, 1, 1).IsNull());
    EXPECT_TRUE(CropRgb565Image(pixels.data(), pixels.size(), 10, 10, 5, 0, 5, 1).IsNull());
}

TEST(CopyOverKeyColor, OnlyKeyPixelsTakeTheSource)
{
    const std::vector<std::uint8_t> source = Words({1, 2, 3, 4});
    // 0x1FF8 is the key with its bytes swapped, so matching is done on the whole little-endian
    // word.
    std::vector<std::uint8_t> target = Words({0xF81F, 9, 0xF81F, 0x1FF8});
    // On success the target pointer comes back; a null source or target gives null.
    EXPECT_EQ(CopyOverKeyColor(source.data(), target.data(), 0xF81F, 2, 2), target.data());
    EXPECT_EQ(target, Words({1, 9, 3, 0x1FF8}));
    EXPECT_EQ(CopyOverKeyColor(nullptr, target.data(), 0, 2, 2), nullptr);
    EXPECT_EQ(CopyOverKeyColor(source.data(), nullptr, 0, 2, 2), nullptr);
}

TEST(LoadRgb565Bin, ReadsTheWholeFileAndItsSize)
{
    QTemporaryDir tmp;
    const QString path = QDir(tmp.path()).filePath("DI0001.bin");
    const QByteArray icon = HexBytes("012c00020001") + QByteArray(300 * 2 * 2, '\x5a');
    WriteFile(path, icon);
    QFile(path).setPermissions(QFileDevice::ReadOwner); // read-only files load too
    // data keeps the whole file, header included, and length is the file size; the width of 300
    // and the height of 2 come from the big-endian header.
    const Rgb565File image = LoadRgb565Bin(path);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.length, std::uint32_t(icon.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.data.data()), qsizetype(image.data.size())),
              icon);

    const Rgb565File missing = LoadRgb565Bin(path + ".none");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
}
