/*
 * Tests CGammaConverter's gamma tables and its conversion of a BMP into a headerless file of
 * little-endian 565 words. The fixture's Convert writes a BmpFixture to a source path, removes any
 * earlier output and returns the written bytes, or nothing when WriteBackgroundBin fails. LevelsOf
 * splits the words back into levels. The cases cover table values, exact black and white, the
 * passing on of small errors, uniform grey, golden words with gamma, and refusals.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/GammaConverter.h"

namespace {

struct Levels {
    int red, green, blue;
    bool operator<(const Levels& o) const
    {
        return std::tie(red, green, blue) < std::tie(o.red, o.green, o.blue);
    }
};

class GammaConverterTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QByteArray Convert(const BmpFixture& bmp, CGammaConverter converter = {})
    {
        bmp.Write(Path("DP0001-src.bmp"));
        // Without this removal, a failed call could return the output of an earlier case.
        QFile::remove(Path("DP0001.bin"));
        if (!converter.WriteBackgroundBin(Path("DP0001-src.bmp"), Path("DP0001.bin")))
            return {};
        return ReadFile(Path("DP0001.bin"));
    }

    // Reads two bytes per word, low byte first. Red is the low five bits and blue the top five,
    // and an odd trailing byte is dropped.
    static std::vector<Levels> LevelsOf(const QByteArray& words)
    {
        std::vector<Levels> levels;
        for (int i = 0; i + 1 < words.size(); i += 2) {
            const unsigned word = quint8(words[i]) | (quint8(words[i + 1]) << 8);
            levels.push_back({int(word & 31), int((word >> 5) & 63), int(word >> 11)});
        }
        return levels;
    }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
};

BmpFixture Gradient()
{
    BmpFixture bmp;
    bmp.width = 5;
    bmp.height = 4;
    bmp.pixel = [](int x, int y) {
        return Bgr{std::uint8_t((x * 53 + y * 17) % 256), std::uint8_t((x * 29 + y * 71 + 5) % 256),
                   std::uint8_t((x * 97 + y * 13 + 200) % 256)};
    };
    return bmp;
}

} // namespace

TEST(GammaTable, Values)
{
    const int probes[] = {0, 1, 8, 64, 128, 200, 255};
    const struct {
        float gamma;
        int expected[7];
    } cases[] = {
        {1.0f, {0, 1, 8, 64, 128, 200, 255}},
        {0.5f, {0, 0, 0, 15, 64, 156, 254}},
        {1.5f, {3, 7, 25, 101, 161, 217, 255}},
    };
    for (const auto& c : cases) {
        const auto table = CGammaConverter::MakeGammaTable(c.gamma);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(table[probes[k]], c.expected[k]) << "gamma " << c.gamma << " i " << probes[k];
    }
    // Besides the probes, gamma 1.0 must map all 256 values to themselves.
    const auto identity = CGammaConverter::MakeGammaTable(1.0f);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(identity[i], i);
}

TEST_F(GammaConverterTest, BlackAndWhiteStayExact)
{
    BmpFixture chequer = Uniform(6, 5, {});
    chequer.pixel = [](int x, int y) {
        const std::uint8_t v = (x + y) % 2 ? 255 : 0;
        return Bgr{v, v, v};
    };
    const QByteArray words = Convert(chequer);
    // Exactly two bytes per pixel, 60 in all, so nothing comes before the words.
    ASSERT_EQ(words.size(), 6 * 5 * 2); // no header
    for (int i = 0; i < 6 * 5; ++i) {
        const int x = i % 6, y = i / 6;
        // 0 and 255 land exactly on the lowest and highest levels, so no error spreads and each
        // word is 0000 or ffff.
        EXPECT_EQ(words.mid(2 * i, 2), HexBytes((x + y) % 2 ? "ffff" : "0000")) << x << "," << y;
    }
}

TEST_F(GammaConverterTest, SmallValuesPassTheirErrorOn)
{
    // 8 is level 0 in red and blue, level 1 in green.
    EXPECT_EQ(Convert(Uniform(1, 1, {8, 8, 8})), HexBytes("2000"));

    // Red 8 is level 0 with error 8. Seven forty-eighths of that lifts the next pixel to 8 + 56 /
    // 48 ≈ 9.17, and 9.17 × 0.1216 ≈ 1.11 gives level 1.
    std::vector<int> reds;
    for (const Levels& l : LevelsOf(Convert(Uniform(4, 1, {0, 0, 8}))))
        reds.push_back(l.red);
    EXPECT_EQ(reds, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(GammaConverterTest, UniformGreySpreadsOverTwoNeighbouringLevels)
{
    // Red 128 is level 15 with error 5, and green is level 31 with error 3. Along the first row of
    // eight, that error never lifts a pixel.
    const std::vector<Levels> small = LevelsOf(Convert(Uniform(8, 2, {128, 128, 128})));
    ASSERT_EQ(small.size(), 16u);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(small[x].red, 15);
        EXPECT_EQ(small[x].blue, 15);
        EXPECT_EQ(small[x].green, 31);
    }

    std::set<int> reds, greens, blues;
    for (const Levels& l : LevelsOf(Convert(Uniform(16, 16, {128, 128, 128})))) {
        reds.insert(l.red);
        greens.insert(l.green);
        blues.insert(l.blue);
    }
    // Over 16 × 16 pixels the error builds up enough to raise some pixels exactly one level, and
    // never further.
    EXPECT_EQ(reds, (std::set<int>{15, 16}));
    EXPECT_EQ(blues, (std::set<int>{15, 16}));
    EXPECT_EQ(greens, (std::set<int>{31, 32}));
}

// Golden words recomputed outside the editor by following the table and diffusion rules in
// single precision step by step.
TEST_F(GammaConverterTest, GradientWithGammaMatchesGoldenWords)
{
    // Twenty words, one per pixel of the 5 × 4 gradient.
    const QByteArray expected = HexBytes("39000719f341dd7accbb5b02492b355c1e95edd5"
                                         "9c0c8b35766e41af4fe8dd1ead4fb78084b97102");
    EXPECT_EQ(Convert(Gradient(), CGammaConverter(1.3f, 1.0f, 0.7f)), expected);

    BmpFixture bgra = Gradient();
    // The 32-bit form must give the same words, so the fourth byte of each pixel never reaches the
    // output.
    bgra.bitsPerPixel = 32;
    EXPECT_EQ(Convert(bgra, CGammaConverter(1.3f, 1.0f, 0.7f)), expected);
}

TEST_F(GammaConverterTest, RefusesWhatItCannotConvert)
{
    // At 8 bits the fixture writes a header but no pixels, and the converter must refuse and leave
    // no output file.
    BmpFixture eightBit = Gradient();
    eightBit.bitsPerPixel = 8;
    EXPECT_TRUE(Convert(eightBit).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("DP0001.bin")));

    // A background has no restoring from a JPEG, even when one of the same id exists.
    QImage jpeg(5, 4, QImage::Format_RGB32);
    jpeg.fill(Qt::white);
    ASSERT_TRUE(jpeg.save(Path("DP0001.jpg"), "JPG"));
    // A JPEG with the same id beside the source does not change the refusal.
    EXPECT_TRUE(Convert(eightBit).isEmpty());

    CGammaConverter converter;
    // An empty source path, a missing source and an empty target path each return 0 and create no
    // file.
    EXPECT_EQ(converter.WriteBackgroundBin(QString(), Path("x.bin")), 0);
    EXPECT_EQ(converter.WriteBackgroundBin(Path("missing.bmp"), Path("x.bin")), 0);
    EXPECT_EQ(converter.WriteBackgroundBin(Path("DP0001-src.bmp"), QString()), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("x.bin")));
}
