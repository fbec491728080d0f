/*
 * Loads module picture files into byte vectors and works on headerless arrays of little-endian
 * 16-bit pixel words: it crops a rectangle, copies source pixels over a key colour, and rotates by
 * quarter turns. Each routine checks its pointers and sizes before touching memory and returns a
 * null image or 0 instead of raising. The rotation builds its result in a temporary buffer and
 * copies it back.
 */
#include "pictures/Rgb565Image.h"

#include <algorithm>
#include <cstring>

#include "platform/FileBytes.h"

namespace {

constexpr std::size_t kWordSize = 2;

// Little-endian: bytes 0x1F, 0xF8 give 0xF81F.
std::uint16_t ReadWord(const std::uint8_t* at) { return std::uint16_t(at[0] | (at[1] << 8)); }

std::uint16_t ReadBigEndianWord(const std::uint8_t* at)
{
    return std::uint16_t((at[0] << 8) | at[1]);
}

void CopyPixel(const std::uint8_t* from, std::size_t fromIndex, std::uint8_t* to,
               std::size_t toIndex)
{
    std::memcpy(to + toIndex * kWordSize, from + fromIndex * kWordSize, kWordSize);
}

// Index of the pixel that input pixel (row, column) becomes after the rotation.
std::size_t RotatedIndex(int angle, std::size_t row, std::size_t column, std::size_t width,
                         std::size_t height)
{
    switch (angle) {
    // The output is height pixels wide. For a picture 3 wide and 2 high, input (0, 0) goes to (3 -
    // 1 - 0) * 2 + 0 = 4.
    case 90: return (width - 1 - column) * height + row;
    case 180: return width * height - 1 - (row * width + column);
    // Output row = column and output column = height - 1 - row; for a picture 3 wide and 2 high,
    // (0, 0) goes to 0 * 2 + 1 = 1.
    default: return column * height + (height - 1 - row); // 270
    }
}

} // namespace

Rgb565File LoadRgb565Bin(const QString& path)
{
    QByteArray bytes;
    // Four bytes is the least that holds the width and height; the rest of the header and the
    // pixels are not checked against them.
    if (path.isEmpty() || !ReadFileBytes(path, bytes) || bytes.size() < 4)
        return {};
    Rgb565File image;
    image.data.assign(bytes.begin(), bytes.end());
    image.length = std::uint32_t(bytes.size());
    image.width = ReadBigEndianWord(image.data.data());
    image.height = ReadBigEndianWord(image.data.data() + 2);
    return image;
}

Rgb565Image LoadRgb565Screen(const QString& path, int width, int height)
{
    QByteArray bytes;
    // The byte count of a screen is computed in 64 bits. For example, 480 x 272 needs 261120
    // bytes, and a longer file is cut to that length.
    const qsizetype size = qsizetype(width) * height * qsizetype(kWordSize);
    if (path.isEmpty() || width <= 0 || height <= 0 || !ReadFileBytes(path, bytes) || bytes.size() < size)
        return {};
    Rgb565Image picture;
    picture.data.assign(bytes.begin(), bytes.begin() + size);
    picture.length = std::uint32_t(size);
    picture.width = std::uint16_t(width);
    picture.height = std::uint16_t(height);
    return picture;
}

Rgb565Image CropRgb565Image(const std::uint8_t* pixels, std::size_t length, int width, int height,
                            int left, int top, int right, int bottom)
{
    if (!pixels || width <= 0 || height <= 0
        || length != std::size_t(width) * std::size_t(height) * kWordSize)
        return {};
    // Clipping example: a width of 100 and a rectangle from -10 to 30 give left 0 and right 30.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (right <= left || bottom <= top)
        return {};

    Rgb565Image image;
    image.width = std::uint16_t(right - left);
    image.height = std::uint16_t(bottom - top);
    const std::size_t rowBytes = std::size_t(right - left) * kWordSize;
    image.data.resize(rowBytes * image.height);
    for (int k = 0; k < image.height; ++k) {
        // Source rows are width pixels apart, and each copy takes right - left words starting at
        // column left.
        const std::uint8_t* from = pixels + (std::size_t(top + k) * width + left) * kWordSize;
        std::memcpy(image.data.data() + k * rowBytes, from, rowBytes);
    }
    return image;
}

std::uint8_t* CopyOverKeyColor(const std::uint8_t* source, std::uint8_t* target,
                               std::uint16_t keyWord, int width, int height)
{
    if (!source || !target)
        return nullptr;
    // Negative sizes count as 0, so nothing is copied.
    const std::size_t count = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    for (std::size_t i = 0; i < count; ++i) {
        // The test reads the target, not the source, so pixels of the key colour are the holes
        // that the source fills.
        if (ReadWord(target + i * kWordSize) == keyWord)
            CopyPixel(source, i, target, i);
    }
    return target;
}

int RotateRgb565Image(std::uint8_t* pixels, std::size_t byteSize, int width, int height,
                      int angle)
{
    if (!pixels || width <= 0 || height <= 0)
        return 0;
    const std::size_t w = std::size_t(width);
    const std::size_t h = std::size_t(height);
    // This check comes before the angle test, so a buffer that is too small fails even for 0
    // degrees.
    if (byteSize < w * h * kWordSize)
        return 0;
    // 0 degrees needs no copy and leaves the pixels untouched.
    if (angle == 0)
        return 1;
    if (angle != 90 && angle != 180 && angle != 270)
        return 0;

    // Only the first w * h * 2 bytes of the buffer are copied back, so any bytes past the picture
    // keep their old values.
    std::vector<std::uint8_t> rotated(byteSize);
    for (std::size_t row = 0; row < h; ++row) {
        for (std::size_t column = 0; column < w; ++column)
            CopyPixel(pixels, row * w + column, rotated.data(),
                      RotatedIndex(angle, row, column, w, h));
    }
    std::memcpy(pixels, rotated.data(), w * h * kWordSize);
    return 1;
}
