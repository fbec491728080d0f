#pragma once
// Hand-built BMP files for the conversion tests, byte by byte, independent of the editor's own
// BMP writer.
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include "support/Bytes.h"
#include "support/Files.h"

struct Bgr {
    std::uint8_t b, g, r;
};

struct BmpFixture {
    int width = 1;
    int height = 1;
    int bitsPerPixel = 24;           // 24 or 32 written as pixels; anything else as given
    bool topDown = false;            // store a negative height and rows top first
    int extraInfoBytes = 0;          // a longer information header (V4/V5 style)
    std::uint32_t compression = 0;
    int truncateBy = 0;              // drop bytes from the end of the file
    std::function<Bgr(int x, int y)> pixel = [](int, int) { return Bgr{0, 0, 0}; };

    QByteArray Bytes() const
    {
        const int infoSize = 40 + extraInfoBytes;
        const int offset = 14 + infoSize;
        const int stride = (width * bitsPerPixel + 31) / 32 * 4;
        QByteArray bytes(offset + stride * height, '\0');
        auto* h = reinterpret_cast<uchar*>(bytes.data());
        h[0] = 'B';
        h[1] = 'M';
        qToLittleEndian<quint32>(quint32(bytes.size()), h + 2);
        qToLittleEndian<quint32>(quint32(offset), h + 10);
        qToLittleEndian<quint32>(quint32(infoSize), h + 14);
        qToLittleEndian<qint32>(width, h + 18);
        qToLittleEndian<qint32>(topDown ? -height : height, h + 22);
        qToLittleEndian<quint16>(1, h + 26);
        qToLittleEndian<quint16>(quint16(bitsPerPixel), h + 28);
        qToLittleEndian<quint32>(compression, h + 30);
        for (int y = 0; y < height; ++y) {
            const int stored = topDown ? y : height - 1 - y;
            uchar* row = h + offset + stored * stride;
            for (int x = 0; x < width && bitsPerPixel >= 24; ++x) {
                const Bgr p = pixel(x, y);
                uchar* at = row + x * (bitsPerPixel / 8);
                at[0] = p.b;
                at[1] = p.g;
                at[2] = p.r;
                if (bitsPerPixel == 32)
                    at[3] = 0x7F; // never reaches the output
            }
            // Padding bytes that must never reach the output.
            for (int k = width * bitsPerPixel / 8; k < stride; ++k)
                row[k] = 0xEE;
        }
        bytes.chop(truncateBy);
        return bytes;
    }

    void Write(const QString& path) const { WriteFile(path, Bytes()); }
};

// A picture of one colour.
inline BmpFixture Uniform(int width, int height, Bgr colour)
{
    BmpFixture bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixel = [colour](int, int) { return colour; };
    return bmp;
}
