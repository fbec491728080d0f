#pragma once
// The background picture file ("DP%04d.bin"): the pixels only, each channel through its gamma
// table and then error-diffused (Jarvis, Judice and Ninke) down to 5, 6 and 5 bits. The later
// frames of a compiled animation are written the same way.
#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "pictures/ErrorDiffusion.h"

struct BgrPicture;

class CGammaConverter {
public:
    using GammaTable = ::GammaTable;

    CGammaConverter() = default;
    CGammaConverter(float red, float green, float blue)
        : gammaRed(red), gammaGreen(green), gammaBlue(blue) {}

    // Converts a 24- or 32-bit uncompressed BMP into a background picture file with this
    // converter's gamma values. The file is a build output: written through a temporary file and
    // a rename, not synced to disk. Returns nonzero when the target was written; 0 when a path is
    // empty, the source cannot be read or is not such a BMP, or the target cannot be written.
    int WriteBackgroundBin(const QString& sourcePath, const QString& targetPath);

    // The picture's module pixel words (little-endian), top row first. Fills the tables first.
    std::vector<std::uint8_t> ConvertPicture(BgrPicture picture);

    // table[i] = truncate(pow((i + 0.5) / 256, 1 / gamma) * 256 - 0.5) in single precision,
    // the power computed in double and rounded to single.
    static GammaTable MakeGammaTable(float gamma);

    float gammaRed = 1.0f;
    float gammaGreen = 1.0f;
    float gammaBlue = 1.0f;
    GammaTable tableRed{};
    GammaTable tableGreen{};
    GammaTable tableBlue{};
    // Which form of the diffusion runs; every form gives the same bytes.
    DiffusionCode code = DiffusionCode::Automatic;

private:
    void BuildTables();
    GammaTables Tables() const;
};
