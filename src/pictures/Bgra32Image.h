#pragma once
// 32-bit pictures as the dial preview and the tachometer frames work on them: blue, green, red
// and a fourth byte per pixel, rows in the order a BMP file stores them (the bottom row first).
#include <cstdint>
#include <vector>

#include <QString>

class QImage;

struct Bgra32Image {
    std::vector<std::uint8_t> data; // width * height * 4 bytes
    int stride = 0;                 // bytes per row, width * 4
    int width = 0;
    int height = 0;

    bool IsNull() const { return data.empty(); }
    std::uint8_t* Pixel(int x, int storedRow) { return data.data() + (std::size_t(storedRow) * width + x) * 4; }
    const std::uint8_t* Pixel(int x, int storedRow) const
    {
        return data.data() + (std::size_t(storedRow) * width + x) * 4;
    }
};

// A zero-filled picture of the size.
Bgra32Image MakeBgra32Image(int width, int height);

// Reads a 24- or 32-bit uncompressed BMP ("BM", compression 0). The result is first emptied.
// A 24-bit picture is widened to 4 bytes per pixel with a fourth byte 0; a 32-bit one keeps its
// bytes. Rows stay bottom first (a top-down file is turned over). False for a missing file,
// another kind of file, or pixel data shorter than its rows need. The file is only read.
bool LoadBmpAsBgra32(const QString& path, Bgra32Image& image);

// Copies the rectangle [left, right) x [top, bottom), in screen coordinates with row 0 at the
// top, out of a picture of the screen's size into a zero-filled picture of the rectangle's
// size; the parts of the rectangle outside the picture stay 0. Rows stay bottom first. False
// when the source has no data or the rectangle is empty.
bool CropBgra32ToScreen(const Bgra32Image& source, Bgra32Image& out, int left, int top, int right, int bottom);

// Pixels of the image whose blue, green and red equal those of the key colour (0x00BBGGRR):
// mode 0 takes the background pixel at the same place (false without background data or when
// the background is smaller than the image); mode 1 takes the replacement colour with a fourth
// byte 0. False when the image has no data.
bool ReplaceKeyColorBgra32(const Bgra32Image* background, Bgra32Image& image, std::uint32_t keyColor,
                           std::uint32_t replacement, int mode);

// Draws the image with its rows put upright at (x, y) of the target, opaque. False for a null
// target or an image without data.
bool DrawBgra32Image(QImage* target, const Bgra32Image& image, int x, int y);
