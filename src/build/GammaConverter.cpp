#include "build/GammaConverter.h"

#include <algorithm>
#include <cmath>

#include "build/BmpFile.h"
#include "platform/AtomicFile.h"

namespace {

// One colour channel of the diffusion: where it sits in a BGR pixel and in the pixel word.
struct Channel {
    int byteIndex;   // 0 blue, 1 green, 2 red
    int maxLevel;    // 31 or 63
    float scale;     // maxLevel / 255 as the single-precision constant
    int shift;       // position of the level in the word
};

constexpr Channel kChannels[3] = {
    {0, 31, 0.12156863f, 11},
    {1, 63, 0.24705882f, 5},
    {2, 31, 0.12156863f, 0},
};

constexpr int kMargin = 2;          // cells left and right of the picture in an error row
constexpr float kErrorDivisor = 48.0f;

// Weighted errors a pixel has received, three floats per cell (blue, green, red), for the
// current row and the two below it. Rotated after every row.
class ErrorRows {
public:
    explicit ErrorRows(int width)
    {
        for (auto& row : rows_)
            row.assign(std::size_t(width + 2 * kMargin) * 3, 0.0f);
    }

    float* Current() { return rows_[0].data(); }
    float* Next() { return rows_[1].data(); }
    float* AfterNext() { return rows_[2].data(); }

    void Advance()
    {
        std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
        std::fill(rows_[2].begin(), rows_[2].end(), 0.0f);
    }

private:
    std::array<std::vector<float>, 3> rows_;
};

int QuantizedLevel(float value, const Channel& channel)
{
    const float product = value * channel.scale;
    if (product <= 0.0f)
        return 0;
    if (product >= float(channel.maxLevel))
        return channel.maxLevel;
    return int(product);
}

// Spreads one channel's error over the Jarvis, Judice and Ninke neighbours. The pointers are
// at the pixel's own cell and channel in the three error rows.
void SpreadError(float error, float* current, float* next, float* afterNext)
{
    constexpr std::ptrdiff_t kCell = 3;
    current[kCell] += error * 7.0f;
    current[2 * kCell] += error * 5.0f;
    next[-2 * kCell] += error * 3.0f;
    next[-kCell] += error * 5.0f;
    next[0] += error * 7.0f;
    next[kCell] += error * 5.0f;
    next[2 * kCell] += error * 3.0f;
    afterNext[-2 * kCell] += error * 1.0f;
    afterNext[-kCell] += error * 3.0f;
    afterNext[0] += error * 5.0f;
    afterNext[kCell] += error * 3.0f;
    afterNext[2 * kCell] += error * 1.0f;
}

// Diffuses one row of gamma-corrected pixels into module words (DitherRowRgb565).
void DitherRowRgb565(const std::uint8_t* bgr, int width, ErrorRows& rows, std::uint8_t* out)
{
    float* current = rows.Current() + kMargin * 3;
    float* next = rows.Next() + kMargin * 3;
    float* afterNext = rows.AfterNext() + kMargin * 3;
    for (int x = 0; x < width; ++x, bgr += 3, current += 3, next += 3, afterNext += 3) {
        unsigned word = 0;
        for (int c = 0; c < 3; ++c) {
            const Channel& channel = kChannels[c];
            const float value = float(bgr[channel.byteIndex]) + current[c] / kErrorDivisor;
            const int level = QuantizedLevel(value, channel);
            const float error = value - float(level * 255 / channel.maxLevel);
            SpreadError(error, current + c, next + c, afterNext + c);
            word |= unsigned(level) << channel.shift;
        }
        *out++ = std::uint8_t(word);
        *out++ = std::uint8_t(word >> 8);
    }
}

void ApplyGammaTables(BgrPicture& picture, const CGammaConverter& converter)
{
    for (std::size_t i = 0; i < picture.pixels.size(); i += 3) {
        picture.pixels[i] = converter.tableBlue[picture.pixels[i]];
        picture.pixels[i + 1] = converter.tableGreen[picture.pixels[i + 1]];
        picture.pixels[i + 2] = converter.tableRed[picture.pixels[i + 2]];
    }
}

} // namespace

CGammaConverter::GammaTable CGammaConverter::MakeGammaTable(float gamma)
{
    GammaTable table{};
    const float exponent = 1.0f / gamma;
    for (int i = 0; i < 256; ++i) {
        const float x = (float(i) + 0.5f) * (1.0f / 256.0f);
        const float power = float(std::pow(double(x), double(exponent)));
        const float entry = power * 256.0f - 0.5f;
        table[std::size_t(i)] = !(entry > 0.0f) ? 0 : entry >= 255.0f ? 255 : std::uint8_t(entry);
    }
    return table;
}

void CGammaConverter::BuildTables()
{
    tableRed = MakeGammaTable(gammaRed);
    tableGreen = MakeGammaTable(gammaGreen);
    tableBlue = MakeGammaTable(gammaBlue);
}

std::vector<std::uint8_t> CGammaConverter::ConvertPicture(BgrPicture picture)
{
    BuildTables();
    ApplyGammaTables(picture, *this);
    const std::size_t rowBytes = std::size_t(picture.width) * 2;
    std::vector<std::uint8_t> words(rowBytes * std::size_t(picture.height));
    ErrorRows rows(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        DitherRowRgb565(picture.Row(y), picture.width, rows, words.data() + y * rowBytes);
        rows.Advance();
    }
    return words;
}

int CGammaConverter::WriteBackgroundBin(const QString& sourcePath, const QString& targetPath)
{
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return 0;
    BgrPicture picture;
    if (ReadConvertibleBmp(sourcePath, picture) != BmpReadResult::Ok)
        return 0;
    const std::vector<std::uint8_t> words = ConvertPicture(std::move(picture));
    return WriteFileAtomically(targetPath, QByteArrayView(words.data(), qsizetype(words.size()))) ? 1 : 0;
}
