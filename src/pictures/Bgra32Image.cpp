/*
 * Loads uncompressed BMP files into Bgra32Image, crops screen rectangles out of such pictures,
 * swaps key-coloured pixels and draws pictures into a QImage. Every picture keeps its rows bottom
 * first. LoadBmpAsBgra32 therefore turns top-down files over, and CropBgra32ToScreen maps screen
 * rows to stored rows. DrawBgra32Image puts rows upright only while drawing.
 */
#include "pictures/Bgra32Image.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "platform/FileBytes.h"

namespace {

// The 14-byte BMP file header plus the 40-byte info header.
constexpr qint64 kStandardDataOffset = 54;
constexpr int kBytesPerPixel = 4;

qint64 PixelDataOffset(quint32 headerOffset, qint64 fileSize)
{
    // The header's data offset is used only when it lies between 54 and the file's end; a value
    // such as 10 falls back to 54.
    return headerOffset >= kStandardDataOffset && headerOffset < fileSize ? headerOffset : kStandardDataOffset;
}

} // namespace

Bgra32Image MakeBgra32Image(int width, int height)
{
    Bgra32Image image;
    // A zero or negative size gives an empty picture, which IsNull reports.
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    image.stride = width * kBytesPerPixel;
    image.data.assign(std::size_t(width) * height * kBytesPerPixel, 0);
    return image;
}

bool LoadBmpAsBgra32(const QString& path, Bgra32Image& image)
{
    // Emptied first, so every failure leaves a null picture.
    image = Bgra32Image();
    QByteArray bytes;
    // A file of 54 bytes or fewer is refused before any header field is read.
    if (path.isEmpty() || !ReadFileBytes(path, bytes) || bytes.size() <= kStandardDataOffset)
        return false;
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData());
    // BMP header fields: data offset at 10, width at 18, height at 22, bit count at 28,
    // compression at 30; a negative height marks a top-down file.
    const quint16 bits = qFromLittleEndian<quint16>(h + 28);
    const qint32 width = qFromLittleEndian<qint32>(h + 18);
    const qint32 signedHeight = qFromLittleEndian<qint32>(h + 22);
    if (h[0] != 'B' || h[1] != 'M' || (bits != 24 && bits != 32) || qFromLittleEndian<quint32>(h + 30) != 0)
        return false;
    const qint64 height = signedHeight < 0 ? -qint64(signedHeight) : signedHeight;
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000)
        return false;
    const qint64 offset = PixelDataOffset(qFromLittleEndian<quint32>(h + 10), bytes.size());
    const int pixelBytes = bits / 8;
    // Rows are padded to 4 bytes: width 3 at 24 bits needs 9 bytes, and (72 + 31) / 32 * 4 gives
    // 12.
    const qint64 fileStride = (qint64(width) * bits + 31) / 32 * 4;
    // All rows must fit after the data offset, so the row reads below stay inside the file.
    if (bytes.size() - offset < fileStride * height)
        return false;

    Bgra32Image result = MakeBgra32Image(width, int(height));
    for (int row = 0; row < height; ++row) {
        // Memory keeps the bottom row first, as a bottom-up file stores it.
        const qint64 fileRow = signedHeight < 0 ? height - 1 - row : row;
        const uchar* in = h + offset + fileRow * fileStride;
        std::uint8_t* out = result.Pixel(0, row);
        if (pixelBytes == kBytesPerPixel) {
            // A 32-bit row is exactly width * 4 bytes, so it is copied whole.
            std::memcpy(out, in, std::size_t(width) * kBytesPerPixel);
            continue;
        }
        for (int x = 0; x < width; ++x, in += 3, out += kBytesPerPixel) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0;
        }
    }
    image = std::move(result);
    return true;
}

bool CropBgra32ToScreen(const Bgra32Image& source, Bgra32Image& out, int left, int top, int right, int bottom)
{
    if (source.IsNull() || right <= left || bottom <= top)
        return false;
    const int width = right - left, height = bottom - top;
    out = MakeBgra32Image(width, height);
    // The overlap with the source; with none, the result stays all zero and still returns true.
    const int x0 = std::max(left, 0), x1 = std::min(right, source.width);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, source.height);
    if (x0 >= x1 || y0 >= y1)
        return true;
    // Screen row y is stored row (height - 1 - y) of either picture, counted in its own rows.
    for (int y = y0; y < y1; ++y) {
        // Example: source height 600, top 100, bottom 200; y 100 reads source row 499 and writes
        // out row 99.
        const std::uint8_t* in = source.Pixel(x0, source.height - 1 - y);
        std::uint8_t* to = out.Pixel(x0 - left, height - 1 - (y - top));
        std::memcpy(to, in, std::size_t(x1 - x0) * kBytesPerPixel);
    }
    return true;
}

bool ReplaceKeyColorBgra32(const Bgra32Image* background, Bgra32Image& image, std::uint32_t keyColor,
                           std::uint32_t replacement, int mode)
{
    if (image.IsNull())
        return false;
    // Any mode other than 0 writes the replacement colour.
    const bool fromBackground = mode == 0;
    if (fromBackground
        && (!background || background->IsNull() || background->width < image.width
            || background->height < image.height))
        return false;
    // The key's low byte is red and bits 16 to 23 are blue, matching the stored blue, green, red
    // order.
    const std::uint8_t keyB = std::uint8_t(keyColor >> 16), keyG = std::uint8_t(keyColor >> 8),
                       keyR = std::uint8_t(keyColor);
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.Pixel(x, row);
            if (p[0] != keyB || p[1] != keyG || p[2] != keyR)
                continue;
            if (fromBackground) {
                std::memcpy(p, background->Pixel(x, row), kBytesPerPixel);
            } else {
                p[0] = std::uint8_t(replacement >> 16);
                p[1] = std::uint8_t(replacement >> 8);
                p[2] = std::uint8_t(replacement);
                p[3] = 0;
            }
        }
    }
    return true;
}

bool DrawBgra32Image(QImage* target, const Bgra32Image& image, int x, int y)
{
    if (!target || target->isNull() || image.IsNull())
        return false;
    QImage upright(image.width, image.height, QImage::Format_RGB32);
    for (int row = 0; row < image.height; ++row) {
        // Stored row 0, the bottom one, goes to the last scan line.
        auto* out = reinterpret_cast<QRgb*>(upright.scanLine(image.height - 1 - row));
        const std::uint8_t* in = image.Pixel(0, row);
        for (int i = 0; i < image.width; ++i, in += kBytesPerPixel)
            out[i] = qRgb(in[2], in[1], in[0]);
    }
    QPainter painter(target);
    // Source mode replaces the target's pixels instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, upright);
    return true;
}
