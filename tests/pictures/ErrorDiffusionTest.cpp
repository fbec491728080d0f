/*
 * Checks DiffuseToRgb565 against ReferenceDiffusion, a scalar form of the diffusion written in the
 * test. It runs every DiffusionCode over many sizes, both pixel sizes, both row orders, three
 * kinds of content and two sets of gamma tables. MakePicture fills the row padding with 0xEE, so
 * any read of padding would change the words. Further tests check that screen-sized noise reaches
 * every 565 level and that an empty view gives no words.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "pictures/ErrorDiffusion.h"
#include "pictures/GammaConverter.h"

namespace {

// The diffusion as it is defined: every error added into its twelve neighbours as soon as it is
// known, row after row. Both forms of the build must give its bytes.
std::vector<std::uint8_t> ReferenceDiffusion(const BmpPixelView& picture, const GammaTables& tables)
{
    // Each row buffer holds width + 4 cells of three floats. The two margin cells on each side let
    // the ±2 neighbours be written without bounds checks. rows[0] collects errors for the current
    // row, and rows[1] and rows[2] for the next two.
    const int width = picture.width, height = picture.height;
    const int cells = width + 4;
    std::vector<float> rows[3];
    for (auto& row : rows)
        row.assign(std::size_t(cells) * 3, 0.0f);
    // These are 5, 6 and 5 bits of level. Each scale is maxLevel / 255 as a float: 31 / 255 ≈
    // 0.12156863 and 63 / 255 ≈ 0.24705882.
    const int maxLevel[3] = {31, 63, 31};
    const float scale[3] = {0.12156863f, 0.24705882f, 0.12156863f};
    // Channel 0, the first pixel byte, goes to the top five bits and channel 2 to the low five.
    // The tables are taken blue, green, red to match that order.
    const int shift[3] = {11, 5, 0};
    const GammaTable* table[3] = {&tables.blue, &tables.green, &tables.red};
    std::vector<std::uint8_t> out(std::size_t(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = picture.Row(y);
        for (int x = 0; x < width; ++x, in += picture.bytesPerPixel) {
            unsigned word = 0;
            for (int c = 0; c < 3; ++c) {
                float* cur = rows[0].data() + (x + 2) * 3 + c;
                float* next = rows[1].data() + (x + 2) * 3 + c;
                float* after = rows[2].data() + (x + 2) * 3 + c;
                // Gathered error is divided by 48, the sum of the twelve weights: 7 + 5, plus 3 +
                // 5 + 7 + 5 + 3, plus 1 + 3 + 5 + 3 + 1.
                const float value = float((*table[c])[in[c]]) + *cur / 48.0f;
                const float product = value * scale[c];
                // The level is truncated, not rounded, and clamped to 0..maxLevel. For example,
                // red 128 gives 128 × 0.12156863 ≈ 15.56, so level 15. That level maps back to 15
                // × 255 / 31 = 123 in integer division, which leaves an error of 5.
                const int level = product <= 0.0f ? 0
                    : product >= float(maxLevel[c]) ? maxLevel[c]
                                                    : int(product);
                const float error = value - float(level * 255 / maxLevel[c]);
                // cur[3] and cur[6] are the pixels one and two to the right in the same row, since
                // each cell holds three floats.
                cur[3] += error * 7.0f;
                cur[6] += error * 5.0f;
                const float nextWeights[5] = {3, 5, 7, 5, 3}, afterWeights[5] = {1, 3, 5, 3, 1};
                // next[d * 3] is the pixel at x + d in the following row, with weights 3, 5, 7, 5,
                // 3.
                for (int d = -2; d <= 2; ++d)
                    next[d * 3] += error * nextWeights[d + 2];
                for (int d = -2; d <= 2; ++d)
                    after[d * 3] += error * afterWeights[d + 2];
                word |= unsigned(level) << shift[c];
            }
            // Each word is stored low byte first.
            out[(std::size_t(y) * width + x) * 2] = std::uint8_t(word);
            out[(std::size_t(y) * width + x) * 2 + 1] = std::uint8_t(word >> 8);
        }
        // Rotates the buffers so the next row's errors become current, then clears the freed
        // buffer for the row two below.
        std::swap(rows[0], rows[1]);
        std::swap(rows[1], rows[2]);
        std::fill(rows[2].begin(), rows[2].end(), 0.0f);
    }
    return out;
}

// view points into bytes, so the two stay together.
struct StoredPicture {
    std::vector<std::uint8_t> bytes;
    BmpPixelView view;
};

enum class Content { Noise, Flat, Ramp };

StoredPicture MakePicture(int width, int height, int bytesPerPixel, bool bottomUp, Content content,
                          unsigned seed)
{
    StoredPicture picture;
    // Rows are padded to a multiple of 4 bytes; for example, width 5 at 3 bytes per pixel is 15
    // bytes, giving a stride of 16.
    const std::ptrdiff_t stride = (std::ptrdiff_t(width) * bytesPerPixel + 3) / 4 * 4;
    picture.bytes.assign(std::size_t(stride) * height, 0xEE); // padding that must not be read
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bytes are written in storage order whatever bottomUp is; the flag only changes how
            // the view maps rows.
            std::uint8_t* p = picture.bytes.data() + y * stride + x * bytesPerPixel;
            for (int c = 0; c < bytesPerPixel; ++c) {
                switch (content) {
                case Content::Noise: p[c] = std::uint8_t(random()); break;
                case Content::Flat: p[c] = std::uint8_t(100 + 50 * c); break;
                case Content::Ramp: p[c] = std::uint8_t((x * 7 + y * 3 + c * 85) & 0xFF); break;
                }
            }
        }
    }
    picture.view = {picture.bytes.data(), stride, bottomUp, bytesPerPixel, width, height};
    return picture;
}

GammaTables Tables(float red, float green, float blue)
{
    // GammaTables is filled blue, green, red, so the red argument comes first here but is stored
    // last.
    return {CGammaConverter::MakeGammaTable(blue), CGammaConverter::MakeGammaTable(green),
            CGammaConverter::MakeGammaTable(red)};
}

} // namespace

TEST(ErrorDiffusion, EveryFormGivesTheBytesOfTheDefinition)
{
    const struct {
        int width, height, bytesPerPixel;
        bool bottomUp;
        Content content;
    } cases[] = {
        {1, 1, 3, true, Content::Noise},     {1, 9, 3, true, Content::Noise},
        {9, 1, 4, false, Content::Noise},    {2, 3, 3, true, Content::Ramp},
        {5, 4, 3, true, Content::Noise},     {7, 5, 4, true, Content::Noise},
        {13, 11, 3, false, Content::Noise},  {64, 33, 3, true, Content::Ramp},
        {31, 17, 4, true, Content::Flat},    {97, 61, 3, true, Content::Noise},
        {480, 12, 3, true, Content::Noise},  {3, 200, 4, false, Content::Noise},
        // bands of 8 and 16 rows, full, split and short; rows shorter than the lag between them
        {2, 40, 3, false, Content::Noise},   {4, 33, 3, true, Content::Noise},
        {17, 16, 4, true, Content::Noise},   {8, 8, 4, false, Content::Noise},
        {6, 17, 3, true, Content::Ramp},     {1000, 37, 3, true, Content::Noise},
        {800, 24, 4, false, Content::Noise},
    };
    // Identity tables, plus a different gamma for each channel.
    const GammaTables gammas[] = {Tables(1.0f, 1.0f, 1.0f), Tables(1.2f, 0.8f, 2.2f)};
    // Each case gets its own seed, so the noise differs between cases but repeats from run to run.
    unsigned seed = 1;
    for (const auto& c : cases) {
        const StoredPicture picture =
            MakePicture(c.width, c.height, c.bytesPerPixel, c.bottomUp, c.content, seed++);
        for (const GammaTables& tables : gammas) {
            const auto expected = ReferenceDiffusion(picture.view, tables);
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at "
                                            << c.bytesPerPixel << " bytes per pixel");
            // The plain form is checked first; then Automatic and every vector form must give the
            // same bytes.
            EXPECT_EQ(DiffuseToRgb565(picture.view, tables, DiffusionCode::Plain), expected);
            for (DiffusionCode code : {DiffusionCode::Automatic, DiffusionCode::Vector, DiffusionCode::VectorSse2,
                                       DiffusionCode::VectorAvx2, DiffusionCode::VectorAvx512})
                EXPECT_EQ(DiffuseToRgb565(picture.view, tables, code), expected) << int(code);
        }
    }
}

TEST(ErrorDiffusion, ScreenSizedNoiseReachesEveryLevelWithTheSameBytes)
{
    const StoredPicture picture = MakePicture(800, 480, 3, true, Content::Noise, 99);
    const GammaTables tables = Tables(1.0f, 1.0f, 1.0f);
    const auto expected = ReferenceDiffusion(picture.view, tables);
    std::set<int> blue, green, red;
    // Splits each word by the reference's shifts: channel 0 in the top five bits, green in the
    // middle six.
    for (std::size_t i = 0; i < expected.size(); i += 2) {
        const int word = expected[i] | (expected[i + 1] << 8);
        blue.insert(word >> 11);
        green.insert((word >> 5) & 63);
        red.insert(word & 31);
    }
    // These counts are all the levels of 5, 6 and 5 bits.
    EXPECT_EQ(blue.size(), 32u);
    EXPECT_EQ(green.size(), 64u);
    EXPECT_EQ(red.size(), 32u);
    EXPECT_EQ(DiffuseToRgb565(picture.view, tables, DiffusionCode::Vector), expected);
}

TEST(ErrorDiffusion, EmptyPictureGivesNoWords)
{
    // A value-initialised view with zero width and height.
    const BmpPixelView empty{};
    EXPECT_TRUE(DiffuseToRgb565(empty, Tables(1.0f, 1.0f, 1.0f)).empty());
}
