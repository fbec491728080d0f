#pragma once
// The error diffusion of the background pictures: every channel through its gamma table, then
// diffused (Jarvis, Judice and Ninke, weights 7 5 / 3 5 7 5 3 / 1 3 5 3 1 over 48) down to 5, 6
// and 5 bits. Two forms give the same bytes: a plain loop, one row after the other, and a vector
// form chosen at run time that diffuses several rows at once as a wavefront (each row a fixed
// number of pixels behind the row above, so every pixel receives its errors in the same order
// and with the same single-precision operations as in the plain loop). With AVX2 or AVX-512 the
// wavefront holds one row per vector lane (8 or 16 rows); with SSE2 alone, one pixel's three
// channels per vector.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of a 24- or 32-bit BMP where they lie, read in place: blue, green, red first in
// every pixel.
struct BmpPixelView {
    const std::uint8_t* data = nullptr; // the first stored row
    std::ptrdiff_t stride = 0;          // bytes from one stored row to the next
    bool bottomUp = true;               // the first stored row is the bottom row
    int bytesPerPixel = 3;
    int width = 0;
    int height = 0;

    // Row y, counted from the top.
    const std::uint8_t* Row(int y) const
    {
        return data + (bottomUp ? std::ptrdiff_t(height - 1 - y) : std::ptrdiff_t(y)) * stride;
    }
};

using GammaTable = std::array<std::uint8_t, 256>;

struct GammaTables {
    GammaTable blue{};
    GammaTable green{};
    GammaTable red{};
};

enum class DiffusionCode {
    Automatic, // the vector form where the processor has it, else the plain loop
    Plain,
    Vector,    // falls back to the plain loop where there is no vector form
    // One instruction set of the vector form, where the processor has it (tests); else Vector.
    VectorSse2,
    VectorAvx2,
    VectorAvx512,
};

// Whether this processor runs the vector form.
bool HasVectorDiffusion();

// The module pixel words (little-endian), top row first.
std::vector<std::uint8_t> DiffuseToRgb565(const BmpPixelView& picture, const GammaTables& tables,
                                          DiffusionCode code = DiffusionCode::Automatic);
