/*
 * Reads and writes uncompressed 24- and 32-bit BMP files. ParseHeader takes the few little-endian
 * fields the reader needs. ParseConvertibleBmp checks them and builds a BmpPixelView that points
 * into the caller's bytes, so those bytes must outlive the view. ReadConvertibleBmp copies that
 * view into a packed, top-down BgrPicture. SaveBmpFile goes the other way: it converts the image
 * to a 32-bit format, packs padded bottom-up rows and puts BmpHeaderBytes in front of them in one
 * atomic write.
 */
#include "pictures/BmpFile.h"

#include "pictures/ErrorDiffusion.h"

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"

#include <QImage>
#include <QtEndian>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kInfoHeaderSize = 40;
constexpr qint64 kStandardDataOffset = kFileHeaderSize + kInfoHeaderSize;

struct BmpHeader {
    quint32 dataOffset = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint16 bitsPerPixel = 0;
    quint32 compression = 0;
};

// The caller must supply at least 54 bytes. The offsets are those of the 14-byte file header
// followed by the 40-byte information header: data offset at 10, width 18, height 22, bit count
// 28, compression 30.
BmpHeader ParseHeader(const uchar* bytes)
{
    BmpHeader header;
    header.dataOffset = qFromLittleEndian<quint32>(bytes + 10);
    header.width = qFromLittleEndian<qint32>(bytes + 18);
    header.height = qFromLittleEndian<qint32>(bytes + 22);
    header.bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    header.compression = qFromLittleEndian<quint32>(bytes + 30);
    return header;
}

qint64 RowStride(qint64 width, int bitsPerPixel)
{
    // Rows are padded to a multiple of four bytes. For width 3 at 24 bits that is 72 bits, and (72
    // + 31) / 32 = 3 words, so 12 bytes hold 9 bytes of pixels.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Standard files keep their pixels at 54; files with a longer information header say where.
qint64 PixelDataOffset(const BmpHeader& header, qint64 fileSize)
{
    // An offset below 54 or past the end is ignored rather than rejected, and the parser's row
    // check then decides whether the data fits.
    if (header.dataOffset >= kStandardDataOffset && header.dataOffset < fileSize)
        return header.dataOffset;
    return kStandardDataOffset;
}

void PutLe16(uchar* at, quint16 value) { qToLittleEndian(value, at); }
void PutLe32(uchar* at, quint32 value) { qToLittleEndian(value, at); }

QByteArray BmpHeaderBytes(int width, int height, int bitsPerPixel, qint64 imageSize,
                          const QImage& image)
{
    // The header starts zero-filled, so the reserved fields, compression (uncompressed) and the
    // colour counts stay zero.
    QByteArray header(int(kStandardDataOffset), '\0');
    auto* h = reinterpret_cast<uchar*>(header.data());
    h[0] = 'B';
    h[1] = 'M';
    PutLe32(h + 2, quint32(kStandardDataOffset + imageSize));
    PutLe32(h + 10, quint32(kStandardDataOffset));
    PutLe32(h + 14, quint32(kInfoHeaderSize));
    PutLe32(h + 18, quint32(width));
    // A positive height marks the rows as bottom-up, the order in which SaveBmpFile packs them.
    PutLe32(h + 22, quint32(height));
    PutLe16(h + 26, 1);
    PutLe16(h + 28, quint16(bitsPerPixel));
    PutLe32(h + 34, quint32(imageSize));
    // The resolution fields carry the image's own dots per meter.
    PutLe32(h + 38, quint32(image.dotsPerMeterX()));
    PutLe32(h + 42, quint32(image.dotsPerMeterY()));
    return header;
}

} // namespace

BmpReadResult ParseConvertibleBmp(const QByteArray& bytes, BmpPixelView& view)
{
    const qint64 fileSize = bytes.size();
    // Fewer than 54 bytes cannot hold both headers, and this check also keeps the later header
    // reads in range.
    if (fileSize < kStandardDataOffset || bytes[0] != 'B' || bytes[1] != 'M')
        return BmpReadResult::NotAccepted;

    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    const BmpHeader header = ParseHeader(raw);
    if ((header.bitsPerPixel != 24 && header.bitsPerPixel != 32) || header.compression != 0)
        return BmpReadResult::NotAccepted;
    if (header.width <= 0 || header.height == 0)
        return BmpReadResult::NotAccepted;

    // A negative height means top-down rows. The magnitude is taken in 64 bits so that negating
    // the lowest qint32 cannot overflow.
    const qint64 rows = header.height < 0 ? -qint64(header.height) : qint64(header.height);
    const qint64 stride = RowStride(header.width, header.bitsPerPixel);
    const qint64 offset = PixelDataOffset(header, fileSize);
    // Divided rather than multiplied: a damaged header's sizes may overflow the product.
    if (rows > (fileSize - offset) / stride)
        return BmpReadResult::NotAccepted;

    view.data = raw + offset;
    view.stride = stride;
    view.bottomUp = header.height > 0;
    view.bytesPerPixel = header.bitsPerPixel / 8;
    view.width = header.width;
    view.height = int(rows);
    return BmpReadResult::Ok;
}

BmpReadResult ReadConvertibleBmp(const QString& path, BgrPicture& picture)
{
    QByteArray bytes;
    // An empty path or a failed read gives CannotOpen, while format problems come back from the
    // parser as NotAccepted.
    if (path.isEmpty() || !ReadFileBytes(path, bytes))
        return BmpReadResult::CannotOpen;
    BmpPixelView view;
    const BmpReadResult result = ParseConvertibleBmp(bytes, view);
    if (result != BmpReadResult::Ok)
        return result;
    picture.width = view.width;
    picture.height = view.height;
    // The pixels are packed without padding, three bytes each, and view.Row(y) takes care of the
    // stored order, so the output rows are always top first.
    picture.pixels.assign(std::size_t(view.width) * std::size_t(view.height) * 3, 0);
    std::uint8_t* out = picture.pixels.data();
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* in = view.Row(y);
        // Stepping by bytesPerPixel skips the fourth byte of each 32-bit pixel.
        for (int x = 0; x < view.width; ++x, in += view.bytesPerPixel) {
            *out++ = in[0];
            *out++ = in[1];
            *out++ = in[2];
        }
    }
    return BmpReadResult::Ok;
}

bool SaveBmpFile(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull() || path.isEmpty())
        return false;
    const bool withAlpha = image.hasAlphaChannel();
    // After the conversion every pixel is one QRgb word whatever the input format was, so the loop
    // below can read scan lines as QRgb arrays.
    const QImage source = image.convertToFormat(withAlpha ? QImage::Format_ARGB32
                                                          : QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    const int bitsPerPixel = withAlpha ? 32 : 24;
    const qint64 stride = RowStride(width, bitsPerPixel);

    // The buffer is zero-filled, so each row's padding past its last pixel stays zero.
    QByteArray data(qsizetype(stride * height), '\0');
    for (int y = 0; y < height; ++y) {
        // Output row y takes source row height - 1 - y, which stores the picture bottom-up.
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(height - 1 - y));
        auto* out = reinterpret_cast<uchar*>(data.data()) + y * stride;
        for (int x = 0; x < width; ++x) {
            *out++ = uchar(qBlue(line[x]));
            *out++ = uchar(qGreen(line[x]));
            *out++ = uchar(qRed(line[x]));
            if (withAlpha)
                *out++ = uchar(qAlpha(line[x]));
        }
    }

    // The header's size fields are taken from data.size(), which is stride times height.
    return WriteFileAtomically(path, BmpHeaderBytes(width, height, bitsPerPixel, data.size(), source) + data, error);
}
