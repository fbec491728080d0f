#pragma once
// The stored pictures of a project are Windows BMP files. The converters read the plain kinds
// (24 or 32 bits per pixel, uncompressed); the picture tables write them with a 54-byte header.
#include <cstdint>
#include <vector>

#include <QString>

class QImage;
struct BmpPixelView;

// A picture as the converters work on it: rows top first, each pixel blue, green, red, no
// padding between rows.
struct BgrPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes

    const std::uint8_t* Row(int y) const { return pixels.data() + std::size_t(y) * width * 3; }
};

enum class BmpReadResult {
    Ok,
    CannotOpen,  // missing or unreadable file
    NotAccepted, // not a 24/32-bit uncompressed BMP, or its pixel data is incomplete
};

// Reads a 24- or 32-bit uncompressed BMP ("BM", compression 0). The pixel data starts at the
// header's data offset when that is at least 54 and inside the file, else at 54. Rows are stored
// bottom-up for a positive height and top-down for a negative one; a file whose data is shorter
// than its rows need is not accepted. The fourth byte of a 32-bit pixel is dropped.
BmpReadResult ReadConvertibleBmp(const QString& path, BgrPicture& picture);
// The same rules over a file's bytes, without copying its pixels: the view points into `bytes`.
BmpReadResult ParseConvertibleBmp(const QByteArray& bytes, BmpPixelView& view);

// Writes the image as an uncompressed BMP with the 54-byte header: 32 bits per pixel (blue,
// green, red, alpha) when the image has an alpha channel, else 24 bits; rows bottom-up.
// Palette and greyscale images are converted first. The file is replaced atomically; when it
// cannot be written, `error` says why.
bool SaveBmpFile(const QImage& image, const QString& path, QString* error = nullptr);
