#pragma once
// The module's 16-bit pictures in memory and the small routines the build and the page editor
// share on them. A pixel word holds blue in bits 15-11, green in bits 10-5 and red in bits 4-0,
// stored little-endian; rows top first, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

// The pixel word of an editor colour (0x00BBGGRR): blue in the high five bits, as the module's
// picture files hold it. Not the page database's colour word, which has red high.
constexpr std::uint16_t ColorToPixelWord(std::uint32_t color)
{
    const std::uint32_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return std::uint16_t(((blue >> 3) << 11) | ((green >> 2) << 5) | (red >> 3));
}

// Pixel words only, width * height * 2 bytes: a cropped region or a background's module file.
struct Rgb565Image {
    std::vector<std::uint8_t> data;
    std::uint32_t length = 0; // the length of the file a screen picture was read from
    std::uint16_t width = 0;
    std::uint16_t height = 0;

    bool IsNull() const { return data.empty(); }
};

// A whole icon picture file ("DI%04d.bin"), its 6-byte header included.
struct Rgb565File {
    static constexpr std::size_t kHeaderSize = 6;

    std::vector<std::uint8_t> data;
    std::uint32_t length = 0; // the file's length in bytes
    std::uint16_t width = 0;  // from the header
    std::uint16_t height = 0;

    bool IsNull() const { return data.empty(); }
};

// Reads a whole icon picture file; width and height come from its first two big-endian words.
// A missing or unreadable file, or one too short for those words, gives a null file of 0 x 0.
Rgb565File LoadRgb565Bin(const QString& path);

// Reads a headerless screen-sized picture (a background's module file) of the screen's size.
// Null when the file is missing or shorter than the screen.
Rgb565Image LoadRgb565Screen(const QString& path, int width, int height);

// Copies the rectangle [left, right) x [top, bottom) of a headerless pixel array, clipped to the
// picture, into a new image (length left 0). A null array, a length other than width * height * 2
// or a rectangle that is empty after clipping gives a null image of 0 x 0.
Rgb565Image CropRgb565Image(const std::uint8_t* pixels, std::size_t length, int width, int height,
                            int left, int top, int right, int bottom);

// Every target pixel equal to the key word takes the source pixel at the same position.
// Returns the target, or null when either array is null.
std::uint8_t* CopyOverKeyColor(const std::uint8_t* source, std::uint8_t* target,
                               std::uint16_t keyWord, int width, int height);

// Rotates a width x height pixel array in place by 0, 90 (counter-clockwise), 180 or 270
// (clockwise) degrees; for 90 and 270 the result is height pixels wide. Returns 1 when done,
// 0 for null pixels, a zero size, a byte size too small for the picture or another angle.
int RotateRgb565Image(std::uint8_t* pixels, std::size_t byteSize, int width, int height,
                      int angle);
