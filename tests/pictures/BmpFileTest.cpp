/*
 * Tests the BMP writer and the reader that decides whether a BMP can be converted. The first test
 * saves four kinds of image with SaveBmpFile, parses the written header by hand and reads the file
 * back with ReadConvertibleBmp. The second test writes whole or damaged files built by BmpFixture
 * and checks the reader's result for each one, including a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/BmpFile.h"

namespace {

// The file and information header fields the tests check, each read from a fixed little-endian
// offset.
struct Header {
    quint32 dataOffset;
    qint32 width, height;
    quint16 bitsPerPixel;
    quint32 compression;
};

// Reads offsets 10, 18, 22, 28 and 30 without checking the length, so the caller must pass at
// least 34 bytes.
Header HeaderOf(const QByteArray& bytes)
{
    const char* h = bytes.constData();
    return {qFromLittleEndian<quint32>(h + 10), qFromLittleEndian<qint32>(h + 18),
            qFromLittleEndian<qint32>(h + 22), qFromLittleEndian<quint16>(h + 28),
            qFromLittleEndian<quint32>(h + 30)};
}

} // namespace

TEST(SaveBmpFile, WritesPlainBmpsTheConvertersAccept)
{
    QTemporaryDir tmp;
    const QString path = QDir(tmp.path()).filePath("p.bmp");

    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(0x56, 0x34, 0x12));
    rgb.setPixel(0, 0, qRgb(255, 0, 0));
    QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    QImage grey = rgb.convertToFormat(QImage::Format_Grayscale8);
    QImage alpha(3, 2, QImage::Format_ARGB32);
    alpha.fill(qRgba(0x56, 0x34, 0x12, 0x80));

    // The expected size is the 54-byte header plus two 12-byte rows. At 24 bits, three pixels take
    // 9 bytes, padded to 12. At 32 bits they take exactly 12. Indexed and grey images are also
    // expected to be written at 24 bits.
    const struct {
        const char* what;
        QImage image;
        int bitsPerPixel;
        int size;
    } cases[] = {
        {"rgb", rgb, 24, 54 + 12 * 2},
        {"indexed", indexed, 24, 54 + 12 * 2},
        {"grey", grey, 24, 54 + 12 * 2},
        {"alpha", alpha, 32, 54 + 12 * 2},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveBmpFile(c.image, path)) << c.what;
        const QByteArray bytes = ReadFile(path);
        ASSERT_EQ(bytes.size(), c.size) << c.what;
        const Header h = HeaderOf(bytes);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(h.dataOffset, 54u);
        EXPECT_EQ(h.width, 3);
        EXPECT_EQ(h.height, 2);
        EXPECT_EQ(h.bitsPerPixel, c.bitsPerPixel) << c.what;
        EXPECT_EQ(h.compression, 0u);

        BgrPicture picture;
        ASSERT_EQ(ReadConvertibleBmp(path, picture), BmpReadResult::Ok) << c.what;
        EXPECT_EQ(picture.width, 3);
        EXPECT_EQ(picture.height, 2);
    }

    // Rows are stored bottom-up: the red top-left pixel is in the last stored row.
    ASSERT_TRUE(SaveBmpFile(rgb, path));
    // The top-left pixel is in the second stored row, which starts at 54 + 12, and its bytes are
    // blue, green, red.
    EXPECT_EQ(ReadFile(path).mid(54 + 12, 3), HexBytes("0000ff"));
    BgrPicture picture;
    ASSERT_EQ(ReadConvertibleBmp(path, picture), BmpReadResult::Ok);
    // The reader returns the top row first in B, G, R order. Indices 0 and 2 are the red pixel's
    // blue and red, and index 3 is the next pixel's blue, 0x12 from the fill.
    EXPECT_EQ(picture.pixels[0], 0);
    EXPECT_EQ(picture.pixels[2], 255);
    EXPECT_EQ(picture.pixels[3], 0x12);

    // A null image and a path inside a folder that does not exist both make the save fail.
    EXPECT_FALSE(SaveBmpFile(QImage(), path));
    EXPECT_FALSE(SaveBmpFile(rgb, QDir(tmp.path()).filePath("no/folder/p.bmp")));
}

TEST(ReadConvertibleBmp, NeverReadsPastTheData)
{
    QTemporaryDir tmp;
    const QString path = QDir(tmp.path()).filePath("p.bmp");
    BmpFixture bmp;
    bmp.width = 3;
    bmp.height = 2;

    // shortData loses its last byte. headerOnly has no rows, so it holds only the 54 header bytes.
    BmpFixture shortData = bmp;
    shortData.truncateBy = 1;
    BmpFixture headerOnly = bmp;
    headerOnly.height = 0;
    // A damaged header whose row count times stride overflows 64 bits.
    QByteArray huge = bmp.Bytes();
    // Overwrites the width at byte 18 and the height at byte 22 but keeps the file's real length.
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data() + 18);
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data() + 22);

    const struct {
        const char* what;
        QByteArray bytes;
        BmpReadResult expected;
    } cases[] = {
        {"whole", bmp.Bytes(), BmpReadResult::Ok},
        {"short data", shortData.Bytes(), BmpReadResult::NotAccepted},
        {"zero height", headerOnly.Bytes(), BmpReadResult::NotAccepted},
        {"header cut", bmp.Bytes().left(53), BmpReadResult::NotAccepted},
        {"huge size", huge, BmpReadResult::NotAccepted},
        {"not BM", QByteArray("XX") + bmp.Bytes().mid(2), BmpReadResult::NotAccepted},
    };
    for (const auto& c : cases) {
        WriteFile(path, c.bytes);
        BgrPicture picture;
        EXPECT_EQ(ReadConvertibleBmp(path, picture), c.expected) << c.what;
    }

    // Sets the data offset at byte 10 to the file's own length, and the reader is still expected
    // to return Ok.
    QByteArray pastEnd = bmp.Bytes();
    qToLittleEndian<quint32>(quint32(pastEnd.size()), pastEnd.data() + 10);
    WriteFile(path, pastEnd);
    BgrPicture picture;
    EXPECT_EQ(ReadConvertibleBmp(path, picture), BmpReadResult::Ok);

    // A missing file gives CannotOpen rather than NotAccepted.
    EXPECT_EQ(ReadConvertibleBmp(path + ".none", picture), BmpReadResult::CannotOpen);
}
