/*
 * Checks that WriteIconBin turns a BMP into an icon file made of a 6-byte header and one
 * little-endian 16-bit word per pixel, with rows top first and no padding. The header holds the
 * big-endian width and height, a zero byte and a frame-count byte. Each test writes a BmpFixture
 * into a fresh temporary folder and reads the result back through Convert, so a failed conversion
 * shows up as an empty array. The last tests cover the sources it refuses, and an 8-bit source
 * that is rebuilt from a JPEG sharing its id.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/IconWriter.h"

namespace {

class IconWriterTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Writes the fixture, converts it and returns the icon file's bytes (empty on failure).
    QByteArray Convert(const BmpFixture& bmp, std::uint8_t frameCount = 1)
    {
        bmp.Write(Path("DI0001-src.bmp"));
        // Removing the old output first means a failed conversion cannot leave an earlier icon
        // behind, which RefusesWithoutWritingTheTarget relies on when it checks that the file is
        // absent.
        QFile::remove(Path("DI0001.bin"));
        if (!WriteIconBin(Path("DI0001-src.bmp"), Path("DI0001.bin"), frameCount))
            return {};
        return ReadFile(Path("DI0001.bin"));
    }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
};

// A 3 x 2 picture of distinct colours; 3 pixels make 9-byte rows padded to 12.
BmpFixture ThreeByTwo()
{
    BmpFixture bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.pixel = [](int x, int y) {
        // Indexed [y][x] with y 0 as the top row; each entry is blue, green, red, so the first row
        // reads red, green, blue.
        static const Bgr colours[2][3] = {{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
                                          {{255, 255, 255}, {0x12, 0x34, 0x56}, {7, 3, 7}}};
        return colours[y][x];
    };
    return bmp;
}

} // namespace

TEST_F(IconWriterTest, OneRedPixelGivesEightBytes)
{
    // Width 0001 and height 0001, then 00 and frame count 01, then red as the word 0x001F stored
    // low byte first.
    EXPECT_EQ(Convert(Uniform(1, 1, {0, 0, 255})), HexBytes("0001000100011f00"));
}

// A word packs blue's top 5 bits into bits 11–15, green's top 6 into 5–10 and red's top 5 into
// 0–4. In the last case blue 0x07 and green 0x03 drop to 0, and red 0xF7 >> 3 gives 0x1E.
TEST_F(IconWriterTest, ColourWordsKeepTheTopBitsBlueHigh)
{
    const struct {
        Bgr colour;
        const char* word;
    } cases[] = {
        {{255, 0, 0}, "00f8"},   // blue 0xF800
        {{0, 255, 0}, "e007"},   // green 0x07E0
        {{0, 0, 255}, "1f00"},   // red 0x001F
        {{255, 255, 255}, "ffff"},
        {{0, 0, 0}, "0000"},
        {{0x07, 0x03, 0xF7}, "1e00"}, // low bits are truncated, not rounded
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(Uniform(1, 1, c.colour)).mid(6), HexBytes(c.word)) << c.word;
}

TEST_F(IconWriterTest, RowsComeTopFirstWithoutPadding)
{
    // The middle pixel of the second row is blue 0x12, green 0x34, red 0x56, which packs as 2 <<
    // 11 | 13 << 5 | 10 = 0x11AA and is written aa11.
    const QByteArray expected = HexBytes("000300020001"
                                         "1f00e00700f8"
                                         "ffff aa11 0000");
    EXPECT_EQ(Convert(ThreeByTwo()), expected);
}

TEST_F(IconWriterTest, StoredVariantsOfOnePictureGiveTheSameFile)
{
    const QByteArray reference = Convert(ThreeByTwo());
    ASSERT_EQ(reference.size(), 6 + 3 * 2 * 2);

    // Storing the pixels in 32 bits, storing the rows top first or using a longer info header must
    // each decode to the same 24-bit reference.
    BmpFixture bgra = ThreeByTwo();
    bgra.bitsPerPixel = 32;
    BmpFixture topDown = ThreeByTwo();
    topDown.topDown = true;
    BmpFixture longHeader = ThreeByTwo();
    longHeader.extraInfoBytes = 84; // a BITMAPV5HEADER is 124 bytes
    EXPECT_EQ(Convert(bgra), reference);
    EXPECT_EQ(Convert(topDown), reference);
    EXPECT_EQ(Convert(longHeader), reference);
}

TEST_F(IconWriterTest, FrameCountByte)
{
    // A requested count of 0 is written as 1; the other values are copied unchanged.
    const std::pair<std::uint8_t, char> cases[] = {{0, 1}, {1, 1}, {7, 7}, {255, char(255)}};
    for (const auto& [requested, written] : cases)
        EXPECT_EQ(Convert(Uniform(1, 1, {1, 2, 3}), requested).at(5), written) << int(requested);
}

TEST_F(IconWriterTest, SizeIsBigEndian)
{
    BmpFixture bmp;
    bmp.width = 300;
    bmp.height = 2;
    const QByteArray icon = Convert(bmp);
    EXPECT_EQ(icon.left(6), HexBytes("012c00020001"));
    EXPECT_EQ(icon.size(), 6 + 300 * 2 * 2);
}

TEST_F(IconWriterTest, RefusesWithoutWritingTheTarget)
{
    BmpFixture truncated = ThreeByTwo();
    truncated.truncateBy = 1;
    BmpFixture eightBit = ThreeByTwo();
    eightBit.bitsPerPixel = 8;
    BmpFixture compressed = ThreeByTwo();
    compressed.compression = 3;
    // Each refused source must return 0 without creating the target that Convert removed
    // beforehand.
    for (const BmpFixture& bad : {truncated, eightBit, compressed}) {
        EXPECT_TRUE(Convert(bad).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Path("DI0001.bin")));
    }

    ThreeByTwo().Write(Path("DI0002-ok.bmp"));
    // An empty source or target path, a missing source and a target folder that does not exist all
    // return 0 and leave no x.bin.
    EXPECT_EQ(WriteIconBin(QString(), Path("x.bin"), 1), 0);
    EXPECT_EQ(WriteIconBin(Path("DI0002-ok.bmp"), QString(), 1), 0);
    EXPECT_EQ(WriteIconBin(Path("missing.bmp"), Path("x.bin"), 1), 0);
    EXPECT_EQ(WriteIconBin(Path("DI0002-ok.bmp"), Path("no/folder/x.bin"), 1), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("x.bin")));
}

TEST_F(IconWriterTest, UnacceptedSourceIsRestoredFromTheJpegOfItsId)
{
    // The 8-bit source is refused on its own, but a JPEG named after the DI0003 part of the source
    // name, in the same folder, lets the conversion go ahead from the JPEG's 5 x 4 pixels; frame
    // count 0 again comes out as 1.
    BmpFixture eightBit = ThreeByTwo();
    eightBit.bitsPerPixel = 8;
    eightBit.Write(Path("DI0003-x.bmp"));
    QImage jpeg(5, 4, QImage::Format_RGB32);
    jpeg.fill(Qt::white);
    ASSERT_TRUE(jpeg.save(Path("DI0003.jpg"), "JPG"));

    ASSERT_NE(WriteIconBin(Path("DI0003-x.bmp"), Path("DI0003.bin"), 0), 0);
    const QByteArray icon = ReadFile(Path("DI0003.bin"));
    EXPECT_EQ(icon.left(6), HexBytes("000500040001"));
    EXPECT_EQ(icon.size(), 6 + 5 * 4 * 2);

    // The source was rewritten as a plain 24-bit BMP with its pixels at offset 54.
    const QByteArray source = ReadFile(Path("DI0003-x.bmp"));
    ASSERT_GE(source.size(), 54);
    EXPECT_EQ(source.left(2), QByteArray("BM"));
    // Offset 10 of a BMP holds the pixel-data offset and offset 28 the bits per pixel; 54 is the
    // 14-byte file header plus the 40-byte info header.
    EXPECT_EQ(qFromLittleEndian<quint32>(source.constData() + 10), 54u);
    EXPECT_EQ(qFromLittleEndian<quint16>(source.constData() + 28), 24);
    EXPECT_EQ(source.size(), 54 + 16 * 4); // 5 pixels: 15 bytes padded to 16
}

TEST_F(IconWriterTest, RestoreLooksInTheGivenIconsFolder)
{
    BmpFixture eightBit = ThreeByTwo();
    eightBit.bitsPerPixel = 8;
    ASSERT_TRUE(dir.mkdir("frames") && dir.mkdir("icons"));
    eightBit.Write(Path("frames/DI0004-y.bmp"));
    // With no JPEG yet in the icons folder the source stays refused. The second call succeeds once
    // icons/DI0004.jpg exists, so the fourth argument names the folder where the JPEG is looked
    // up.
    EXPECT_EQ(WriteIconBin(Path("frames/DI0004-y.bmp"), Path("a.bin"), 1, Path("icons")), 0);

    QImage jpeg(2, 2, QImage::Format_RGB32);
    jpeg.fill(Qt::black);
    ASSERT_TRUE(jpeg.save(Path("icons/DI0004.jpg"), "JPG"));
    EXPECT_NE(WriteIconBin(Path("frames/DI0004-y.bmp"), Path("a.bin"), 1, Path("icons")), 0);
    EXPECT_EQ(ReadFile(Path("a.bin")).left(6), HexBytes("000200020001"));
}
