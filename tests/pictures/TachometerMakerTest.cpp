/*
 * Tests CTachometerMaker, which turns a dial picture and a pointer picture into numbered RGB565
 * frame files. In rotation mode the pointer is turned to each angle of the sweep list and laid
 * over the dial, with its key colour skipped. In angle-open mode, growing sectors of the pointer
 * picture are uncovered instead. The angle and sector lists, the canvas and polar-angle helpers,
 * bilinear rotation and layer blending are each checked on their own. GenerateFrames,
 * GenerateFramesOnBackground and DrawPreview are then run end to end, with frame files read back
 * through ReadFrame.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "BmpFixture.h"
#include "pictures/Rgb565Image.h"
#include "pictures/TachometerMaker.h"
#include "support/Files.h"

namespace {

using Info = TachometerSweepInfo;

constexpr quint32 kMagenta = 0xFF00FF; // the pointer's key colour
constexpr Bgr kKey{255, 0, 255};
constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kRed{0, 0, 255};
// Red packs into the low five bits of a frame word.
constexpr std::uint16_t kRedWord = 0x001F;

Info SweepInfo(int mode, int direction, int start, int end, int steps)
{
    Info info;
    info.mode = mode;
    info.direction = direction;
    info.startAngle = quint16(start);
    info.endAngle = quint16(end);
    info.stepCount = quint16(steps);
    return info;
}

struct FrameFile {
    int width = 0, height = 0;
    std::vector<std::uint16_t> words;

    // The screen positions of the words equal to the word.
    std::vector<QPoint> Find(std::uint16_t word) const
    {
        std::vector<QPoint> at;
        // Words run row by row, so index i is at column i % width and row i / width; width must be
        // set whenever there are words.
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] == word)
                at.emplace_back(int(i % width), int(i / width));
        return at;
    }
};

FrameFile ReadFrame(const QString& path)
{
    const QByteArray bytes = ReadFile(path);
    FrameFile frame;
    if (bytes.size() < 6)
        return frame;
    // Width and height are big-endian in bytes 0–3, while pixel words from byte 6 on are
    // little-endian; a file under 6 bytes gives an empty frame.
    frame.width = (uchar(bytes[0]) << 8) | uchar(bytes[1]);
    frame.height = (uchar(bytes[2]) << 8) | uchar(bytes[3]);
    for (int i = 6; i + 1 < bytes.size(); i += 2)
        frame.words.push_back(std::uint16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    return frame;
}

class TachometerMaker : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString FrameName(int id) const { return Path(QStringLiteral("DI%1.bin").arg(id, 4, 10, QLatin1Char('0'))); }
    // Hands out first, first + 1, …; next is left one past the last id taken, so a test can count
    // how many ids were asked for.
    FrameIdSource Ids(int first)
    {
        next = first;
        return [this] { return next++; };
    }

    // A 21 x 21 black dial and a pointer of key colour with one red pixel 8 above its centre.
    void WriteDialAndPointer()
    {
        Uniform(21, 21, kBlack).Write(Path("dial.bmp"));
        BmpFixture pointer = Uniform(21, 21, kKey);
        // Red at (10, 2) sits 8 above the rotation centre (10, 10) that the tests use.
        pointer.pixel = [](int x, int y) { return x == 10 && y == 2 ? kRed : kKey; };
        pointer.Write(Path("pointer.bmp"));
    }

    QTemporaryDir dir;
    int next = 0;
};

} // namespace

TEST(TachometerAngles, SweepLists)
{
    struct Case {
        int direction, start, end, steps;
        std::vector<double> angles;
    };
    // Each list holds steps + 1 angles from start to end. Clockwise from 300 to 60 crosses 0,
    // covering 120 degrees in 30-degree steps, and anticlockwise from 0 to 270 goes down through
    // 330 and 300. Equal ends give one angle, and zero steps give none.
    const Case cases[] = {
        {Info::kClockwise, 0, 270, 3, {0, 90, 180, 270}},
        {Info::kClockwise, 300, 60, 4, {300, 330, 0, 30, 60}},
        {Info::kAnticlockwise, 90, 90, 7, {90}},
        {Info::kAnticlockwise, 90, 0, 3, {90, 60, 30, 0}},
        {Info::kAnticlockwise, 0, 270, 3, {0, 330, 300, 270}},
        {Info::kClockwise, 10, 20, 0, {}},
    };
    for (const Case& c : cases) {
        Info info = SweepInfo(Info::kRotationMode, c.direction, c.start, c.end, c.steps);
        CTachometerMaker::BuildSweepAngles(info);
        EXPECT_EQ(info.angles, c.angles) << c.direction << " " << c.start << " " << c.end;
    }

    // Steps that do not divide the sweep exactly still end on the end angle, once.
    Info inexact = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 100, 3);
    CTachometerMaker::BuildSweepAngles(inexact);
    // Three steps over 100 degrees give 0, 33.3, 66.7 and exactly 100.
    ASSERT_EQ(inexact.angles.size(), 4u);
    EXPECT_EQ(inexact.angles.back(), 100);
    EXPECT_NEAR(inexact.angles[2], 200.0 / 3, 1e-9);
    Info many = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 359, 1000);
    CTachometerMaker::BuildSweepAngles(many);
    // A 359-degree sweep asked for 1000 steps yields only 360 angles.
    EXPECT_EQ(many.angles.size(), 360u);
}

TEST(TachometerAngles, SectorLists)
{
    Info clockwise = SweepInfo(Info::kAngleOpenMode, Info::kClockwise, 0, 180, 2);
    // Clockwise sectors keep the start angle as their lower bound and raise the upper bound step
    // by step: 0–90, then 0–180.
    CTachometerMaker::BuildSectorAngles(clockwise);
    ASSERT_EQ(clockwise.sectors.size(), 2u);
    EXPECT_EQ(clockwise.sectors[0].upper, 90);
    EXPECT_EQ(clockwise.sectors[0].lower, 0);
    EXPECT_EQ(clockwise.sectors[1].upper, 180);
    EXPECT_EQ(clockwise.sectors[1].lower, 0);

    // Anticlockwise, the upper bound stays at the start of 30 while the lower bound steps back
    // through 0 to 330 and then 300.
    Info back = SweepInfo(Info::kAngleOpenMode, Info::kAnticlockwise, 30, 300, 3); // through 0
    CTachometerMaker::BuildSectorAngles(back);
    ASSERT_EQ(back.sectors.size(), 3u);
    EXPECT_EQ(back.sectors[0].upper, 30);
    EXPECT_DOUBLE_EQ(back.sectors[0].lower, 0);
    EXPECT_DOUBLE_EQ(back.sectors[1].lower, 330);
    EXPECT_EQ(back.sectors[2].lower, 300);
}

TEST(TachometerGeometry, CanvasAndPolarAngles)
{
    const Bgra32Image square = MakeBgra32Image(100, 100);
    // A rotation point already at the centre of the 100 x 100 square leaves both its size and its
    // pixels unchanged; the off-centre points each give a square of the side listed.
    const Bgra32Image centred = CTachometerMaker::CenterOnRotationPoint(square, 50, 50, kMagenta);
    EXPECT_EQ(centred.width, 100);
    EXPECT_EQ(centred.height, 100);
    EXPECT_EQ(centred.data, square.data);

    const std::tuple<int, int, int> offCentre[] = {{20, 50, 159}, {80, 50, 161}, {50, 10, 179}, {-30, 50, 259}};
    for (const auto& [x, y, side] : offCentre) {
        const Bgra32Image canvas = CTachometerMaker::CenterOnRotationPoint(square, x, y, kMagenta);
        EXPECT_EQ(canvas.width, side) << x << "," << y;
        EXPECT_EQ(canvas.height, side);
    }

    // Angles are whole degrees measured from +dy towards +dx: (5, 0) gives 90, (-5, 0) gives 270,
    // and (-1, 100), about 359.4, gives 359.
    const std::tuple<double, double, int> angles[] = {
        {0, 0, 0}, {0, 5, 0}, {5, 0, 90}, {0, -5, 180}, {-5, 0, 270}, {5, 5, 45}, {-1, 100, 359}};
    for (const auto& [dx, dy, angle] : angles)
        EXPECT_EQ(CTachometerMaker::PolarAngle(dx, dy), angle) << dx << "," << dy;
}

TEST_F(TachometerMaker, PositiveAnglesTurnClockwiseOnScreen)
{
    WriteDialAndPointer();
    Info info = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 270, 3);
    info.centreX = 10;
    info.centreY = 10;
    info.pointerKeyColor = kMagenta;
    info.outputFolder = dir.path() + QLatin1Char('/');
    CTachometerMaker maker;
    // The first id used is returned; the four angles take ids 40 to 43.
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), Ids(40)), 40);
    EXPECT_EQ(next, 44);

    // Angles 0, 90, 180 and 270 move the red pixel from above the centre to its right, below it
    // and to its left.
    const QPoint expected[] = {{10, 2}, {18, 10}, {10, 18}, {2, 10}};
    for (int i = 0; i < 4; ++i) {
        const FrameFile frame = ReadFrame(FrameName(40 + i));
        EXPECT_EQ(frame.width, 21);
        EXPECT_EQ(ReadFile(FrameName(40 + i)).size(), 6 + 2 * 21 * 21);
        // Width and height are 21 (0x15), then 0 and a frame count of 1.
        EXPECT_EQ(HexDump(ReadFile(FrameName(40 + i)).left(6)), "00 15 00 15 00 01");
        EXPECT_EQ(frame.Find(kRedWord), std::vector<QPoint>{expected[i]}) << i;
        EXPECT_EQ(frame.Find(0).size(), 21u * 21 - 1) << "the key colour never reaches a frame";
    }
}

TEST_F(TachometerMaker, FractionalAnglesTurnByWholeDegrees)
{
    Bgra32Image source = MakeBgra32Image(31, 31);
    for (std::size_t i = 0; i < source.data.size(); ++i)
        source.data[i] = std::uint8_t(i * 7);
    Bgra32Image a = MakeBgra32Image(31, 31), b = MakeBgra32Image(31, 31);
    CTachometerMaker maker;
    maker.RotateBilinear(a, 0, 0, source, 22.5);
    maker.RotateBilinear(b, 0, 0, source, 22.0);
    // A 22.5-degree turn draws exactly like a 22-degree one, so the angle is cut to whole degrees
    // before rotating.
    EXPECT_EQ(a.data, b.data);
}

TEST_F(TachometerMaker, AngleOpenModeUncoversGrowingSectors)
{
    Uniform(21, 21, kBlack).Write(Path("dial.bmp"));
    Uniform(21, 21, kRed).Write(Path("pointer.bmp"));
    Info info = SweepInfo(Info::kAngleOpenMode, Info::kClockwise, 0, 180, 2);
    info.centreX = 10;
    info.centreY = 10;
    info.pointerKeyColor = kMagenta;
    info.outputFolder = dir.path() + QLatin1Char('/');
    CTachometerMaker maker;
    // Two steps give three frames, ids 1 to 3; the first has an empty sector and shows only the
    // black dial.
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), Ids(1)), 1);
    EXPECT_EQ(next, 4);
    EXPECT_TRUE(ReadFrame(FrameName(1)).Find(kRedWord).empty()); // the dial alone
    const FrameFile quarter = ReadFrame(FrameName(2));
    const FrameFile half = ReadFrame(FrameName(3));
    // Upper right quarter, then the right half.
    for (const QPoint& p : {QPoint(15, 5), QPoint(20, 0)}) {
        EXPECT_EQ(quarter.words[std::size_t(p.y() * 21 + p.x())], kRedWord);
        EXPECT_EQ(half.words[std::size_t(p.y() * 21 + p.x())], kRedWord);
    }
    // Lower right points appear only once the sector reaches 180, and left points never appear.
    for (const QPoint& p : {QPoint(15, 15), QPoint(20, 20)}) {
        EXPECT_EQ(quarter.words[std::size_t(p.y() * 21 + p.x())], 0);
        EXPECT_EQ(half.words[std::size_t(p.y() * 21 + p.x())], kRedWord);
    }
    for (const QPoint& p : {QPoint(5, 5), QPoint(5, 15)})
        EXPECT_EQ(half.words[std::size_t(p.y() * 21 + p.x())], 0);
}

TEST_F(TachometerMaker, PicturesThatDoNotMatchMakeNoFrames)
{
    Uniform(21, 21, kBlack).Write(Path("dial.bmp"));
    Uniform(20, 21, kKey).Write(Path("pointer.bmp"));
    BmpFixture cut = Uniform(21, 21, kKey);
    cut.truncateBy = 10;
    cut.Write(Path("cut.bmp"));
    Info info = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 90, 2);
    info.outputFolder = dir.path() + QLatin1Char('/');
    CTachometerMaker maker;
    // A pointer of another size, a truncated pointer and a missing pointer each return -1 before
    // any id is taken, so next stays 1 and no frame file exists.
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), Ids(1)), -1);
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("cut.bmp"), Ids(1)), -1);
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("none.bmp"), Ids(1)), -1);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(QFile::exists(FrameName(1)));

    // A refused id stops the frames.
    Uniform(21, 21, kKey).Write(Path("pointer.bmp"));
    int calls = 0;
    // The source gives 7, then -1; generation stops at the refusal but keeps the one frame written
    // and returns 7.
    EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), [&] { return calls++ == 0 ? 7 : -1; }), 7);
    EXPECT_TRUE(QFile::exists(FrameName(7)));
    EXPECT_EQ(calls, 2);
}

TEST_F(TachometerMaker, RotationCentresFarOutsideThePictureStayInBounds)
{
    Uniform(5, 4, kBlack).Write(Path("dial.bmp"));
    Uniform(5, 4, kRed).Write(Path("pointer.bmp"));
    for (int x : {-1000, 2, 1000}) {
        for (int y : {-1000, 1, 1000}) {
            Info info = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 90, 1);
            info.centreX = x;
            info.centreY = y;
            info.outputFolder = dir.path() + QLatin1Char('/');
            CTachometerMaker maker;
            // Whatever the centre, each frame keeps the dial's 5 x 4 size of 20 words, and 0 to 90
            // in one step writes ids 1 and 2.
            EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), Ids(1)), 1) << x << "," << y;
            EXPECT_EQ(ReadFrame(FrameName(2)).words.size(), 20u);
            info.mode = Info::kAngleOpenMode;
            EXPECT_EQ(maker.GenerateFrames(info, Path("dial.bmp"), Path("pointer.bmp"), Ids(1)), 1) << x << "," << y;
        }
    }
}

TEST(TachometerBlend, KeySkipDarkenAndLighten)
{
    const quint32 key = 0x00140A; // red 10, green 20, blue 0
    auto pixel = [](std::uint8_t b, std::uint8_t g, std::uint8_t r) { return std::vector<std::uint8_t>{b, g, r, 0}; };
    Bgra32Image layer = MakeBgra32Image(4, 1);
    // Pixel 0 matches the key exactly and pixel 1 is off by one in green and red; pixels 2 and 3
    // also differ in blue.
    const std::vector<std::uint8_t> layerPixels[] = {pixel(0, 20, 10), pixel(0, 19, 9), pixel(1, 19, 9), pixel(50, 5, 200)};
    for (int i = 0; i < 4; ++i)
        std::copy(layerPixels[i].begin(), layerPixels[i].end(), layer.data.begin() + i * 4);
    Bgra32Image base = MakeBgra32Image(4, 1);
    for (int i = 0; i < 4; ++i) {
        base.data[std::size_t(i * 4)] = 100;
        base.data[std::size_t(i * 4 + 1)] = 100;
        base.data[std::size_t(i * 4 + 2)] = 100;
    }

    Bgra32Image normal = base;
    // Normal mode keeps the base under pixels 0 and 1 and copies layer pixels 2 and 3 as they are.
    CTachometerMaker::BlendLayerBgra32(normal, layer, key, Info::kNormal);
    EXPECT_EQ(std::vector<std::uint8_t>(normal.data.begin(), normal.data.begin() + 8),
              (std::vector<std::uint8_t>{100, 100, 100, 0, 100, 100, 100, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(normal.data.begin() + 8, normal.data.end()),
              (std::vector<std::uint8_t>{1, 19, 9, 0, 50, 5, 200, 0}));

    Bgra32Image darken = base;
    // Darken takes each channel's minimum and lighten its maximum, so layer 50, 5, 200 over base
    // 100 gives 50, 5, 100 and 100, 100, 200.
    CTachometerMaker::BlendLayerBgra32(darken, layer, key, Info::kDarken);
    EXPECT_EQ(std::vector<std::uint8_t>(darken.data.begin() + 12, darken.data.end()),
              (std::vector<std::uint8_t>{50, 5, 100, 0}));
    Bgra32Image lighten = base;
    CTachometerMaker::BlendLayerBgra32(lighten, layer, key, Info::kLighten);
    EXPECT_EQ(std::vector<std::uint8_t>(lighten.data.begin() + 12, lighten.data.end()),
              (std::vector<std::uint8_t>{100, 100, 200, 0}));

    // Pictures of other sizes are left alone.
    Bgra32Image other = MakeBgra32Image(3, 1);
    Bgra32Image untouched = base;
    CTachometerMaker::BlendLayerBgra32(untouched, other, key, Info::kLighten);
    EXPECT_EQ(untouched.data, base.data);
}

TEST_F(TachometerMaker, TransparentFramesShowThePageBackgroundUnderTheDialKey)
{
    // A 3 x 2 dial whose left column is its key colour (white), over a 4 x 4 screen.
    BmpFixture dial = Uniform(3, 2, kBlack);
    dial.pixel = [](int x, int) { return x == 0 ? Bgr{255, 255, 255} : kBlack; };
    dial.Write(Path("dial.bmp"));
    Uniform(3, 2, kKey).Write(Path("pointer.bmp"));
    Rgb565Image screen;
    screen.width = 4;
    screen.height = 4;
    for (int i = 0; i < 16; ++i) {
        screen.data.push_back(std::uint8_t(0x40 + i));
        screen.data.push_back(0x01);
    }
    Info info = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 0, 1);
    info.centreX = 1;
    info.centreY = 1;
    info.pointerKeyColor = kMagenta;
    info.outputFolder = dir.path() + QLatin1Char('/');
    CTachometerMaker maker;
    // Left, top, right, bottom: screen columns 1–3 of rows 2–3, matching the dial's 3 x 2 size.
    const PixelRect rect{1, 2, 4, 4};
    // 0xFFFFFF makes white the dial's key; the pointer is all key colour, so only the dial shapes
    // the frame.
    ASSERT_EQ(maker.GenerateFramesOnBackground(info, Path("dial.bmp"), Path("pointer.bmp"), rect, &screen, 0,
                                               0xFFFFFF, Ids(1)),
              1);
    // Screen pixels (1, 2) and (1, 3) are words 0x0149 and 0x014D.
    std::vector<std::uint16_t> expected{0x0149, 0, 0, 0x014D, 0, 0};
    // In the 4-wide screen, word y * 4 + x gives index 9 for (1, 2) and 13 for (1, 3), so the key
    // column shows 0x0149 and 0x014D.
    EXPECT_EQ(ReadFrame(FrameName(1)).words, expected);

    // Without a background the key takes the page colour.
    ASSERT_EQ(maker.GenerateFramesOnBackground(info, Path("dial.bmp"), Path("pointer.bmp"), rect, nullptr,
                                               0x0000FF, 0xFFFFFF, Ids(5)),
              5);
    // 0x0000FF has red in its low byte, so the key pixels become the red word.
    expected = {kRedWord, 0, 0, kRedWord, 0, 0};
    EXPECT_EQ(ReadFrame(FrameName(5)).words, expected);
}

TEST_F(TachometerMaker, PreviewDrawsOneFrame)
{
    WriteDialAndPointer();
    Info info = SweepInfo(Info::kRotationMode, Info::kClockwise, 0, 270, 3);
    info.centreX = 10;
    info.centreY = 10;
    info.pointerKeyColor = kMagenta;
    QImage target(21, 21, QImage::Format_RGB32);
    target.fill(Qt::white);
    CTachometerMaker maker;
    // Frame 1 is the 90-degree angle, so red lies right of the centre and the old top position
    // shows black dial.
    EXPECT_EQ(maker.DrawPreview(&target, info, 1, Path("dial.bmp"), Path("pointer.bmp")), 1);
    EXPECT_EQ(target.pixel(18, 10), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(10, 2), qRgb(0, 0, 0));
    // Past the list the last frame is drawn; past 359 or without a path nothing.
    EXPECT_EQ(maker.DrawPreview(&target, info, 9, Path("dial.bmp"), Path("pointer.bmp")), 3);
    EXPECT_EQ(target.pixel(2, 10), qRgb(255, 0, 0));
    EXPECT_EQ(maker.DrawPreview(&target, info, 360, Path("dial.bmp"), Path("pointer.bmp")), -1);
    EXPECT_EQ(maker.DrawPreview(&target, info, 0, QString(), Path("pointer.bmp")), -1);
}
