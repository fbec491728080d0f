#include "pictures/ErrorDiffusion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QVL_VECTOR_DIFFUSION 1
#endif

namespace {

constexpr float kErrorDivisor = 48.0f;

// ---------------------------------------------------------------------------------------------
// The plain loop: one row after the other, three error rows of three floats per cell.

struct Channel {
    int byteIndex; // 0 blue, 1 green, 2 red
    int maxLevel;  // 31 or 63
    float scale;   // maxLevel / 255 as the single-precision constant
    int shift;     // position of the level in the word
};

constexpr Channel kChannels[3] = {
    {0, 31, 0.12156863f, 11},
    {1, 63, 0.24705882f, 5},
    {2, 31, 0.12156863f, 0},
};

constexpr int kMargin = 2; // cells left and right of the picture in an error row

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

void UnpackGammaRow(const std::uint8_t* in, int width, int bytesPerPixel, const GammaTables& tables,
                    std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, in += bytesPerPixel) {
        *out++ = tables.blue[in[0]];
        *out++ = tables.green[in[1]];
        *out++ = tables.red[in[2]];
    }
}

void DitherRow(const std::uint8_t* bgr, int width, ErrorRows& rows, std::uint8_t* out)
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

void DiffusePlain(const BmpPixelView& picture, const GammaTables& tables, std::uint8_t* out)
{
    const std::size_t rowBytes = std::size_t(picture.width) * 2;
    std::vector<std::uint8_t> row(std::size_t(picture.width) * 3);
    ErrorRows rows(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        UnpackGammaRow(picture.Row(y), picture.width, picture.bytesPerPixel, tables, row.data());
        DitherRow(row.data(), picture.width, rows, out + std::size_t(y) * rowBytes);
        rows.Advance();
    }
}

#ifdef QVL_VECTOR_DIFFUSION
// ---------------------------------------------------------------------------------------------
// The wavefront. One vector holds a cell: blue, green, red and an unused lane. A band of
// kBandRows rows is diffused together, row k of the band kLag pixels behind row k - 1.
//
// The plain loop adds each error into the cells it reaches at once. Here the additions a cell
// receives are made in the same order, but grouped by cell: pixel x of a row first takes the
// cell value the rows above left (sum[x]), adds its own row's errors of x - 2 (times 5) and
// x - 1 (times 7), and is quantized; once the row's errors up to x are known, cell x - 2 of the
// next row receives its five terms (3 5 7 5 3) in pixel order, and cell x - 2 of the row after
// it is started with its five (1 3 5 3 1). Row k + 1 reads cell x of its sums when row k has
// passed x + 2, so a lag of at least 2 keeps the order; 4 leaves the rows independent for two
// pixels, which lets the processor overlap them. Missing neighbours beyond the picture's sides
// count as zero errors: adding a zero changes no value but the sign of a zero sum, and a signed
// zero gives the same level and error as an unsigned one.

constexpr int kBandRows = 8;
constexpr int kLag = 4;
constexpr int kCellFloats = 4;
constexpr int kSideCells = 2; // zero errors left and right of each error row

struct alignas(16) CellTables {
    float blue[256][kCellFloats];
    float green[256][kCellFloats];
    float red[256][kCellFloats];
    float scale[kCellFloats];
    float maxLevel[kCellFloats];
    float levelValueFactor[kCellFloats];
};

// floor(level * 255 / maxLevel) for every level as one rounded product: the factor is the float
// just above 255 / maxLevel, so exact quotients are never undershot, and no inexact quotient
// comes within the factor's error of the next integer (1 / maxLevel away at least).
float LevelValueFactor(int maxLevel)
{
    return std::nextafter(255.0f / float(maxLevel), 1000.0f);
}

void FillCellTables(const GammaTables& tables, CellTables& cells)
{
    std::memset(&cells, 0, sizeof cells);
    for (int i = 0; i < 256; ++i) {
        cells.blue[i][0] = float(tables.blue[std::size_t(i)]);
        cells.green[i][1] = float(tables.green[std::size_t(i)]);
        cells.red[i][2] = float(tables.red[std::size_t(i)]);
    }
    for (int c = 0; c < 3; ++c) {
        cells.scale[kChannels[c].byteIndex] = kChannels[c].scale;
        cells.maxLevel[kChannels[c].byteIndex] = float(kChannels[c].maxLevel);
        cells.levelValueFactor[kChannels[c].byteIndex] = LevelValueFactor(kChannels[c].maxLevel);
    }
    cells.maxLevel[3] = 1.0f;
}

// Where one row of a band reads and writes.
struct Lane {
    const std::uint8_t* source; // the stored BMP row
    std::uint8_t* out;          // the row's words, little-endian
    const float* sums;          // the row's cells as the rows above left them
    float* next;                // the next row's cells
    float* after;               // the cells of the row after that
    float* errors;              // the row's errors, zero cells at both sides
};

#define QVL_ALWAYS_INLINE inline __attribute__((always_inline))

// `before` and `last` hold the row's errors of x - 2 and x - 1 and move on by one pixel.
QVL_ALWAYS_INLINE void DiffusePixel(const Lane& lane, const CellTables& cells, int bytesPerPixel,
                                    int x, __m128& before, __m128& last)
{
    const std::uint8_t* source = lane.source + std::ptrdiff_t(x) * bytesPerPixel;
    const __m128 pixel = _mm_add_ps(_mm_add_ps(_mm_load_ps(cells.blue[source[0]]),
                                               _mm_load_ps(cells.green[source[1]])),
                                    _mm_load_ps(cells.red[source[2]]));
    float* errors = lane.errors + std::ptrdiff_t(x) * kCellFloats;
    __m128 sum = _mm_load_ps(lane.sums + std::ptrdiff_t(x) * kCellFloats);
    sum = _mm_add_ps(sum, _mm_mul_ps(before, _mm_set1_ps(5.0f)));
    sum = _mm_add_ps(sum, _mm_mul_ps(last, _mm_set1_ps(7.0f)));
    const __m128 value = _mm_add_ps(pixel, _mm_div_ps(sum, _mm_set1_ps(kErrorDivisor)));

    const __m128 product = _mm_min_ps(
        _mm_max_ps(_mm_mul_ps(value, _mm_load_ps(cells.scale)), _mm_setzero_ps()),
        _mm_load_ps(cells.maxLevel));
    const __m128i level = _mm_cvttps_epi32(product);
    const __m128i levelValue = _mm_cvttps_epi32(
        _mm_mul_ps(_mm_cvtepi32_ps(level), _mm_load_ps(cells.levelValueFactor)));
    const __m128 error = _mm_sub_ps(value, _mm_cvtepi32_ps(levelValue));
    _mm_store_ps(errors, error);
    before = last;
    last = error;

    // blue << 11 | green << 5 | red, as three products summed across the lanes
    const __m128i parts = _mm_madd_epi16(level, _mm_setr_epi16(2048, 0, 32, 0, 1, 0, 0, 0));
    const __m128i pairs = _mm_add_epi32(parts, _mm_shuffle_epi32(parts, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128i all = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(2, 3, 0, 1)));
    const auto word = std::uint16_t(_mm_cvtsi128_si32(all));
    const std::uint8_t bytes[2] = {std::uint8_t(word), std::uint8_t(word >> 8)};
    std::memcpy(lane.out + std::ptrdiff_t(x) * 2, bytes, 2);
}

// Cell `cell` of the next row receives its five terms of this row, in pixel order; the same cell
// of the row after is started with its five.
QVL_ALWAYS_INLINE void SpreadErrors(const Lane& lane, int cell)
{
    const __m128 k3 = _mm_set1_ps(3.0f), k5 = _mm_set1_ps(5.0f), k7 = _mm_set1_ps(7.0f);
    const float* e = lane.errors + std::ptrdiff_t(cell) * kCellFloats;
    const __m128 e0 = _mm_load_ps(e - 2 * kCellFloats), e1 = _mm_load_ps(e - kCellFloats),
                 e2 = _mm_load_ps(e), e3 = _mm_load_ps(e + kCellFloats),
                 e4 = _mm_load_ps(e + 2 * kCellFloats);
    float* next = lane.next + std::ptrdiff_t(cell) * kCellFloats;
    __m128 n = _mm_load_ps(next);
    n = _mm_add_ps(n, _mm_mul_ps(e0, k3));
    n = _mm_add_ps(n, _mm_mul_ps(e1, k5));
    n = _mm_add_ps(n, _mm_mul_ps(e2, k7));
    n = _mm_add_ps(n, _mm_mul_ps(e3, k5));
    n = _mm_add_ps(n, _mm_mul_ps(e4, k3));
    _mm_store_ps(next, n);
    // 0 + e0 * 1 is e0 but for the sign of a zero, which no level or error depends on
    __m128 a = _mm_add_ps(_mm_setzero_ps(), e0);
    a = _mm_add_ps(a, _mm_mul_ps(e1, k3));
    a = _mm_add_ps(a, _mm_mul_ps(e2, k5));
    a = _mm_add_ps(a, _mm_mul_ps(e3, k3));
    a = _mm_add_ps(a, e4);
    _mm_store_ps(lane.after + std::ptrdiff_t(cell) * kCellFloats, a);
}

// One step of the wavefront: lane k at pixel step - k * kLag. Without checks when every lane is
// inside its row and has two errors to its left.
template <bool kChecked>
QVL_ALWAYS_INLINE void WavefrontStep(const Lane* lanes, int rows, const CellTables& cells,
                                     int bytesPerPixel, int width, int step, __m128* before,
                                     __m128* last)
{
    for (int k = 0; k < kBandRows; ++k) {
        if (kChecked && k >= rows)
            return;
        const int x = step - k * kLag;
        if (kChecked && (x < 0 || x > width + 1))
            continue;
        if (!kChecked || x < width)
            DiffusePixel(lanes[k], cells, bytesPerPixel, x, before[k], last[k]);
        if (!kChecked || x >= 2)
            SpreadErrors(lanes[k], x - 2);
    }
}

struct BandBuffers {
    int width;
    std::vector<float> sums;   // kBandRows + 2 rows of cells, indexed by row modulo that
    std::vector<float> errors; // kBandRows rows of side + width + side cells

    explicit BandBuffers(int w)
        : width(w),
          sums(std::size_t(kBandRows + 2) * std::size_t(w) * kCellFloats, 0.0f),
          errors(std::size_t(kBandRows) * std::size_t(w + 2 * kSideCells) * kCellFloats, 0.0f)
    {
    }

    float* Sums(int row)
    {
        return sums.data() + std::size_t(row % (kBandRows + 2)) * std::size_t(width) * kCellFloats;
    }
    float* Errors(int lane)
    {
        return errors.data()
            + (std::size_t(lane) * std::size_t(width + 2 * kSideCells) + kSideCells) * kCellFloats;
    }
};

QVL_ALWAYS_INLINE void DiffuseWavefront(const BmpPixelView& picture, const CellTables& cells,
                                        std::uint8_t* out)
{
    const int width = picture.width;
    BandBuffers buffers(width);
    const int lastStep = width + 1 + (kBandRows - 1) * kLag; // each row runs 2 steps past its end
    for (int top = 0; top < picture.height; top += kBandRows) {
        const int rows = std::min(kBandRows, picture.height - top);
        Lane lanes[kBandRows];
        __m128 before[kBandRows], last[kBandRows];
        for (int k = 0; k < kBandRows; ++k)
            before[k] = last[k] = _mm_setzero_ps();
        for (int k = 0; k < rows; ++k) {
            const int row = top + k;
            lanes[k] = {picture.Row(row), out + std::size_t(row) * std::size_t(width) * 2,
                        buffers.Sums(row), buffers.Sums(row + 1), buffers.Sums(row + 2),
                        buffers.Errors(k)};
        }
        // Steps where every lane of a full band is inside its row run without checks.
        const int uncheckedFrom = rows == kBandRows ? (kBandRows - 1) * kLag + 2 : lastStep + 1;
        const int uncheckedTo = rows == kBandRows ? width - 1 : lastStep;
        int step = 0;
        for (; step < std::min(uncheckedFrom, lastStep + 1); ++step)
            WavefrontStep<true>(lanes, rows, cells, picture.bytesPerPixel, width, step, before, last);
        for (; step <= uncheckedTo; ++step)
            WavefrontStep<false>(lanes, rows, cells, picture.bytesPerPixel, width, step, before, last);
        for (; step <= lastStep; ++step)
            WavefrontStep<true>(lanes, rows, cells, picture.bytesPerPixel, width, step, before, last);
    }
}

void DiffuseSse2(const BmpPixelView& picture, const CellTables& cells, std::uint8_t* out)
{
    DiffuseWavefront(picture, cells, out);
}

// ---------------------------------------------------------------------------------------------
// The wavefront with one row per vector lane (ErrorDiffusionRowLanes.inc), for AVX2 and AVX-512.

struct RowChannel {
    const float* gamma; // the channel's gamma table as floats
    float scale;
    float maxLevel;
    float levelValueFactor;
    int shift;
};

struct RowLaneJob {
    BmpPixelView picture;
    RowChannel channels[3];
    float* ring;                 // per channel: S and A of the last steps, one vector each
    float* below;                // per channel: S and A per cell for the band below
    std::ptrdiff_t belowCells;   // floats in each of them
    std::ptrdiff_t belowOrigin;  // the index of cell 0 in them
    std::uint16_t* bandWords;    // the band's words, one vector per step
    std::uint8_t* out;
    bool identityGamma;          // every table maps each value to itself (gamma 1): no lookup
};

// Each instruction set's copy is compiled for that set alone: GCC takes a target region, clang
// a target attribute on every function of the region.
#if defined(__clang__)
#define QVL_BEGIN_TARGET(name) _Pragma(QVL_TARGET_PRAGMA(clang attribute push(__attribute__((target(name))), apply_to = function)))
#define QVL_END_TARGET _Pragma("clang attribute pop")
#else
#define QVL_BEGIN_TARGET(name) _Pragma("GCC push_options") _Pragma(QVL_TARGET_PRAGMA(GCC target(name)))
#define QVL_END_TARGET _Pragma("GCC pop_options")
#endif
#define QVL_TARGET_PRAGMA(text) #text

QVL_BEGIN_TARGET("avx2")
#define QVL_ROW_LANES 8
#define QVL_ROW_LANES_NAMESPACE rows_avx2
#include "pictures/ErrorDiffusionRowLanes.inc"
#undef QVL_ROW_LANES_NAMESPACE
#undef QVL_ROW_LANES
QVL_END_TARGET

QVL_BEGIN_TARGET("avx512f")
#define QVL_ROW_LANES 16
#define QVL_ROW_LANES_NAMESPACE rows_avx512
#include "pictures/ErrorDiffusionRowLanes.inc"
#undef QVL_ROW_LANES_NAMESPACE
#undef QVL_ROW_LANES
QVL_END_TARGET

// The row-lane form reads each pixel as a 32-bit word at a 32-bit offset from the first stored
// row: a 24-bit row needs two pixels so that no read leaves it.
bool RowLanesTake(const BmpPixelView& picture)
{
    if (picture.bytesPerPixel != 3 && picture.bytesPerPixel != 4)
        return false;
    if (picture.bytesPerPixel == 3 && picture.width < 2)
        return false;
    if (picture.stride < std::ptrdiff_t(picture.width) * picture.bytesPerPixel)
        return false;
    const std::ptrdiff_t extent = std::ptrdiff_t(picture.height) * picture.stride;
    return extent < std::ptrdiff_t(1) << 30;
}

void DiffuseRowLanes(const BmpPixelView& picture, const GammaTables& tables, int lanes,
                     std::uint8_t* out)
{
    // the same in both instruction sets
    static_assert(rows_avx2::kRowLag == rows_avx512::kRowLag
                  && rows_avx2::kRingSteps == rows_avx512::kRingSteps);
    constexpr int kRowLag = rows_avx512::kRowLag, kRingSteps = rows_avx512::kRingSteps;
    const int steps = picture.width + 2 + (lanes - 1) * kRowLag;
    float gamma[3][256];
    const GammaTable* sources[3] = {&tables.blue, &tables.green, &tables.red};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            gamma[c][i] = float((*sources[c])[std::size_t(i)]);
    RowLaneJob job{};
    job.picture = picture;
    for (int c = 0; c < 3; ++c)
        job.channels[c] = {gamma[c], kChannels[c].scale, float(kChannels[c].maxLevel),
                           LevelValueFactor(kChannels[c].maxLevel), kChannels[c].shift};
    std::vector<float> ring(std::size_t(6 * kRingSteps * lanes));
    job.belowOrigin = (lanes - 1) * kRowLag + 4 + lanes; // room for a whole vector left of it
    job.belowCells = job.belowOrigin + steps + 4;
    std::vector<float> below(std::size_t(6 * job.belowCells), 0.0f);
    std::vector<std::uint16_t> bandWords(std::size_t(steps) * std::size_t(lanes));
    job.ring = ring.data();
    job.below = below.data();
    job.bandWords = bandWords.data();
    job.out = out;
    job.identityGamma = true;
    for (const GammaTable* table : sources)
        for (int i = 0; i < 256; ++i)
            job.identityGamma = job.identityGamma && (*table)[std::size_t(i)] == i;
    if (lanes == 16)
        rows_avx512::DiffuseBands(job);
    else
        rows_avx2::DiffuseBands(job);
}

void DiffuseVector(const BmpPixelView& picture, const GammaTables& tables, DiffusionCode code,
                   std::uint8_t* out)
{
    static const bool hasAvx512 = __builtin_cpu_supports("avx512f");
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    const bool rowLanes = RowLanesTake(picture);
    if (code == DiffusionCode::VectorAvx2 && hasAvx2 && rowLanes)
        return DiffuseRowLanes(picture, tables, 8, out);
    if (code != DiffusionCode::VectorSse2 && rowLanes && (hasAvx512 || hasAvx2))
        return DiffuseRowLanes(picture, tables, hasAvx512 ? 16 : 8, out);
    auto cells = std::make_unique<CellTables>();
    FillCellTables(tables, *cells);
    DiffuseSse2(picture, *cells, out);
}
#endif

} // namespace

bool HasVectorDiffusion()
{
#ifdef QVL_VECTOR_DIFFUSION
    return true; // every x86-64 processor has the instructions of the base form
#else
    return false;
#endif
}

std::vector<std::uint8_t> DiffuseToRgb565(const BmpPixelView& picture, const GammaTables& tables,
                                          DiffusionCode code)
{
    std::vector<std::uint8_t> words(std::size_t(std::max(picture.width, 0))
                                    * std::size_t(std::max(picture.height, 0)) * 2);
    if (words.empty())
        return words;
#ifdef QVL_VECTOR_DIFFUSION
    if (code != DiffusionCode::Plain) {
        DiffuseVector(picture, tables, code, words.data());
        return words;
    }
#else
    (void)code;
#endif
    DiffusePlain(picture, tables, words.data());
    return words;
}
