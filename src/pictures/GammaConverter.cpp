/*
 * Builds one gamma lookup table per channel from the converter's gamma values and hands them, with
 * a pixel view of the picture, to the error diffusion that yields the module's pixel words. Both
 * entry points rebuild the tables first, so a change to gammaRed, gammaGreen or gammaBlue takes
 * effect on the next call. WriteBackgroundBin reads and parses the BMP itself, while
 * ConvertPicture wraps a packed picture already in memory.
 */
#include "pictures/GammaConverter.h"

#include <algorithm>
#include <cmath>

#include "pictures/BmpFile.h"
#include "pictures/ErrorDiffusion.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"

CGammaConverter::GammaTable CGammaConverter::MakeGammaTable(float gamma)
{
    GammaTable table{};
    const float exponent = 1.0f / gamma;
    for (int i = 0; i < 256; ++i) {
        const float x = (float(i) + 0.5f) * (1.0f / 256.0f);
        const float power = float(std::pow(double(x), double(exponent)));
        const float entry = power * 256.0f - 0.5f;
        // The negated test sends zero, negative and NaN entries to 0. With gamma 1, i = 0 gives x
        // = 1/512 and 1/512 * 256 - 0.5 = 0, so entry 0; i = 255 gives 255.5 - 0.5 = 255.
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

GammaTables CGammaConverter::Tables() const
{
    // The tables are handed over blue first, then green, then red.
    return {tableBlue, tableGreen, tableRed};
}

std::vector<std::uint8_t> CGammaConverter::ConvertPicture(BgrPicture picture)
{
    BuildTables();
    BmpPixelView view;
    view.data = picture.pixels.data();
    // Rows are packed at 3 bytes per pixel with no padding, top row first; for example, a width of
    // 100 gives a stride of 300.
    view.stride = std::ptrdiff_t(picture.width) * 3;
    view.bottomUp = false;
    view.bytesPerPixel = 3;
    view.width = picture.width;
    view.height = picture.height;
    return DiffuseToRgb565(view, Tables(), code);
}

int CGammaConverter::WriteBackgroundBin(const QString& sourcePath, const QString& targetPath)
{
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return 0;
    QByteArray bytes;
    BmpPixelView view;
    if (!ReadFileBytes(sourcePath, bytes) || ParseConvertibleBmp(bytes, view) != BmpReadResult::Ok)
        return 0;
    BuildTables();
    const std::vector<std::uint8_t> words = DiffuseToRgb565(view, Tables(), code);
    return WriteRegenerableFile(targetPath, QByteArrayView(words.data(), qsizetype(words.size()))) ? 1 : 0;
}
