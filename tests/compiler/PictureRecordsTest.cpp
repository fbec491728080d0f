/*
 * Checks the bytes that compiling one picture-type element writes into its list record or into the
 * Pages2 file. Each case fills a FakeBuildProject whose module and icons folders both point at a
 * temporary folder. It builds page 0 holding one element through Compile, then reads back a record
 * by list number with ListRecord, or reads the whole Pages2 bytes. HexDump comparisons show a
 * differing byte at its place. Warnings and errors printed while compiling are caught by an
 * OutputCapture made just before the compile, so its line count covers that compile alone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "CompilerFixture.h"
#include "common/OutputLog.h"
#include "compiler/PictureRecords.h"
#include "editor/ElementKind.h"
#include "pictures/BmpFile.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

using namespace ElementKind;

// List numbers passed to ListRecord; the decimal-icon case reads the record count of list n with
// Count(2 + n).
constexpr int kAnimationList = 6;
constexpr int kDrawPadList = 9;
constexpr int kStaticIconList = 11;
constexpr int kBitmapList = 12;
constexpr int kGraphList = 13;
constexpr int kProgressBarList = 16;
constexpr int kIndexedIconList = 17;
constexpr int kDecimal16List = 18;
constexpr int kDecimal32List = 19;

class PictureRecords : public ::testing::Test {
protected:
    PictureRecords()
    {
        // Both folders are the temporary folder with a trailing slash, so module and icon files
        // the compiler reads or writes by name land in dir and vanish with it.
        project.moduleFolder = dir.path() + QLatin1Char('/');
        project.iconsFolder = dir.path() + QLatin1Char('/');
    }

    // The bin after compiling page 0 with one element of the kind, set up by `setUp`.
    template <class SetUp>
    std::unique_ptr<CFWBin> Compile(int kind, SetUp setUp)
    {
        // The element is added with number 1. Records built without an id start with 01, and
        // warnings name the element as "Progress Bar 1", "Decimal Icon 1" and so on.
        auto page = MakePage(0);
        setUp(*AddElement(*page, kind, 1));
        // A new CFWBin per call keeps the records of one case out of the next.
        auto bin = std::make_unique<CFWBin>(project);
        bin->CompilePage(page.get(), 0);
        return bin;
    }

    EnglishUiTexts english;
    QTemporaryDir dir;
    FakeBuildProject project;
};

} // namespace

TEST_F(PictureRecords, ProgressBarNarrowsItsIconModesAndWritesRgb888)
{
    // The size is keyed by the six-character prefix of the icon name, the part before "-bar",
    // which is also the stem of the written file name DI0020.bin.
    project.iconSizes.insert(QStringLiteral("DI0020"), QSize(20, 16));
    auto bin = Compile(kProgressBar, [](CPageElement& e) {
        e.id = 5;
        e.mode = 4;
        e.iconName = QStringLiteral("DI0020-bar");
        e.pageRect = {100, 20, 300, 44};
        e.param1 = 8;
        e.param2 = 2;
        e.barColor1 = 0x000000FF; // red
        e.barColor2 = Rgb(0, 0, 255);
        e.gapColor = Rgb(1, 2, 3);
        e.maxValue = 100;
        e.minValue = 0;
        e.vpName = QStringLiteral("0x000010");
    });
    // From offset 18 the geometry is 16-bit little-endian: x 110, y 20, length 180, height 24,
    // then param1 8 and param2 2. Mode 4 moves each end of the 200-wide bar in by half the 20-wide
    // icon: 100 + 10 = 110 and 300 - 10 = 290, so 290 - 110 = 180.
    ExpectedRecord expected(68);
    // From offset 32 the colours are three bytes each, blue first. barColor1 0x000000FF gives 00
    // 00 FF, Rgb(0, 0, 255) gives FF 00 00 and Rgb(1, 2, 3) gives 03 02 01. Max 100, min 0 and VP
    // 0x10 follow as 32-bit values.
    expected.At(0, Bytes({5, 4}))
        .At(3, QByteArray("DI0020.bin"))
        .At(18, HexBytes("6E 00 14 00 B4 00 18 00 08 00 02 00"))
        .At(32, HexBytes("00 00 FF 00 FF 00 00 00 03 02 01 00 FF FF FF 00 64 00 00 00 00 00 00 00 10 00 00 00"));
    EXPECT_EQ(HexDump(ListRecord(*bin, kProgressBarList, 0)), HexDump(expected.Bytes()));

    // Vertical icon modes narrow the height; colour modes keep the rectangle.
    const std::tuple<int, QSize, const char*> cases[] = {
        {6, QSize(20, 16), "0A 00 1C 00 64 00 08 00"},
        {7, QSize(20, 15), "0A 00 1B 00 64 00 0A 00"},
        {0, QSize(20, 16), "0A 00 14 00 64 00 18 00"},
    };
    // The loop uses the default rectangle, which reads x 10, y 20, length 100, height 24. Mode 6
    // with a 16-high icon moves each vertical end in by 8, giving y 28 and height 8. Mode 7 with a
    // 15-high icon moves each end in by 15 / 2 = 7: y 27, bottom 37, height 10. Colour mode 0
    // keeps the rectangle.
    for (const auto& [mode, size, geometry] : cases) {
        // QHash::insert replaces the size already stored under the key, so each case sees only its
        // own icon size.
        project.iconSizes.insert(QStringLiteral("DI0020"), size);
        auto b = Compile(kProgressBar, [&, mode = mode](CPageElement& e) {
            e.mode = mode;
            e.iconName = QStringLiteral("DI0020-bar");
        });
        EXPECT_EQ(HexDump(ListRecord(*b, kProgressBarList, 0).mid(18, 8)), geometry) << mode;
    }
}

TEST_F(PictureRecords, ProgressBarIconLargerThanTheBarIsWrittenWithLengthZero)
{
    OutputCapture output;
    project.icons.insert(QStringLiteral("DI0020"));
    project.iconSizes.insert(QStringLiteral("DI0020"), QSize(250, 16));
    auto bin = Compile(kProgressBar, [](CPageElement& e) {
        e.mode = 5;
        e.iconName = QStringLiteral("DI0020-bar");
        e.pageRect = {100, 20, 300, 44};
    });
    // A 250-wide icon on a 200-wide bar still moves the start in by 125, to 225 (E1). The length,
    // 200 - 250 below zero, is written as 0, and one WARNING line names the element.
    EXPECT_EQ(HexDump(ListRecord(*bin, kProgressBarList, 0).mid(18, 8)), "E1 00 14 00 00 00 18 00");
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("Progress Bar 1")));
}

// A bar at the far edges of the int range cannot be narrowed: it is written with length 0 and
// a WARNING line, like a bar shorter than its icon.
TEST_F(PictureRecords, ProgressBarAtTheIntLimitsIsWrittenWithLengthZero)
{
    project.icons.insert(QStringLiteral("DI0020"));
    project.iconSizes.insert(QStringLiteral("DI0020"), QSize(40, 40));
    struct Case {
        int mode;
        PixelRect rect;
        const char* geometry;
    };
    const Case cases[] = {
        {4, {INT_MAX - 5, 20, INT_MAX, 44}, "FF FF 14 00 00 00 18 00"},
        {5, {INT_MIN, 20, INT_MIN + 5, 44}, "14 00 14 00 00 00 18 00"},
        {6, {10, INT_MAX - 5, 30, INT_MAX}, "0A 00 FF FF 14 00 00 00"},
        {7, {10, INT_MIN, 30, INT_MIN + 5}, "0A 00 14 00 14 00 00 00"},
    };
    // Each case pushes the bar's moving axis to INT_MAX or INT_MIN. The expected start bytes hold
    // only 16 bits, and the length (the height for modes 6 and 7) is 0.
    for (const Case& c : cases) {
        // A capture per case, so the single expected line belongs to that case.
        OutputCapture output;
        auto bin = Compile(kProgressBar, [&c](CPageElement& e) {
            e.mode = c.mode;
            e.iconName = QStringLiteral("DI0020-bar");
            e.pageRect = c.rect;
        });
        EXPECT_EQ(HexDump(ListRecord(*bin, kProgressBarList, 0).mid(18, 8)), c.geometry) << c.mode;
        ASSERT_EQ(output.Texts().size(), 1) << c.mode;
        EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
    }
}

// The channel byte of a graph is the low byte of channel x 16 + parameter for any stored value.
TEST_F(PictureRecords, GraphChannelByteWrapsForAnyValue)
{
    // Worked values: 2 × 16 + 3 = 0x23. INT_MAX × 16 ends in F0, plus 1 gives F1. INT_MIN × 16
    // ends in 00, plus INT_MAX's low byte gives FF. -1 × 16 = -16 ends in F0, plus 0 stays F0.
    const std::tuple<int, int, int> cases[] = {{2, 3, 0x23}, {INT_MAX, 1, 0xF1}, {INT_MIN, INT_MAX, 0xFF}, {-1, 0, 0xF0}};
    for (const auto& c : cases) {
        auto bin = Compile(kGraph, [&c](CPageElement& e) {
            e.param1 = std::get<0>(c);
            e.param2 = std::get<1>(c);
        });
        // The channel byte follows the one-byte id.
        EXPECT_EQ(quint8(ListRecord(*bin, kGraphList, 0)[1]), std::get<2>(c)) << std::get<0>(c);
    }
}

TEST_F(PictureRecords, DecimalIconWidthChoosesTheListOrLeavesTheElementOut)
{
    struct Case {
        quint16 compileAs;
        const char* vp;
        int list; // -1: no record
    };
    // With vpWidth 0 the VP address decides: 0x080010 goes to the 16-bit list and 0x000010 to the
    // 32-bit one. A width of 16 or 32 overrides the VP either way. Widths 64 and 8 leave the
    // element out and print one WARNING.
    const Case cases[] = {
        {0, "0x080010", kDecimal16List}, {0, "0x000010", kDecimal32List}, {16, "0x000010", kDecimal16List},
        {32, "0x080010", kDecimal32List}, {64, "0x000010", -1},           {8, "0x000010", -1},
    };
    for (const Case& c : cases) {
        OutputCapture output;
        auto bin = Compile(kDecimalIcon, [&](CPageElement& e) {
            e.vpWidth = c.compileAs;
            e.vpName = QString::fromLatin1(c.vp);
        });
        // The two lists are counted together so an element left out shows as zero in both.
        const int count16 = bin->Count(2 + kDecimal16List), count32 = bin->Count(2 + kDecimal32List);
        if (c.list < 0) {
            EXPECT_EQ(count16 + count32, 0) << c.compileAs;
            ASSERT_EQ(output.Texts().size(), 1) << c.compileAs;
            EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
            EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("Decimal Icon 1")));
            continue;
        }
        EXPECT_EQ(c.list == kDecimal16List ? count16 : count32, 1) << c.compileAs << c.vp;
        // Byte 25 repeats the chosen width, 16 or 32.
        EXPECT_EQ(uchar(ListRecord(*bin, c.list, 0)[25]), c.list == kDecimal16List ? 16 : 32);
        EXPECT_TRUE(output.Texts().isEmpty());
    }
}

TEST_F(PictureRecords, DecimalIconLayout)
{
    auto bin = Compile(kDecimalIcon, [](CPageElement& e) {
        e.id = 2;
        e.backColor = Rgb(0, 0, 255); // RGB565 0x001F
        e.transparent = -1;
        e.iconName = QStringLiteral("DI0030-digit");
        e.align = QStringLiteral("Right");
        e.vpWidth = 16;
        e.vpName = QStringLiteral("0x000040");
        e.mask = QStringLiteral("0x000050");
    });
    // vpWidth 16 puts this record in the 16-bit list.
    const QByteArray record = ListRecord(*bin, kDecimal16List, 0);
    EXPECT_EQ(HexDump(record.left(3)), "02 1F 01");
    // Unlike the static and indexed icons, this file name is written with a capital B.
    EXPECT_EQ(record.mid(3, 10), QByteArray("DI0030.Bin"));
    // Byte 15 holds 2 for the "Right" alignment.
    EXPECT_EQ(record[15], 2);
    // The 10 at offset 28 matches the x of the default rectangle; the VP sits at 36 and the mask
    // address at 48, both as 32-bit values.
    EXPECT_EQ(U16At(record, 28), 10);
    EXPECT_EQ(U32At(record, 36), 0x40u);
    EXPECT_EQ(U32At(record, 48), 0x50u);
}

TEST_F(PictureRecords, StaticIconNamesItsProjectIcon)
{
    project.icons.insert(QStringLiteral("DI0012"));
    auto bin = Compile(kStaticIcon, [](CPageElement& e) {
        e.id = 4;
        e.iconName = QStringLiteral("DI0012-x");
        e.backColor = Rgb(255, 0, 0);
    });
    // The 28-byte record holds id 4, the name at 1, then x 10 and y 20 at 16. The red back colour
    // follows as RGB565 0xF800, written low byte first as 00 F8.
    ExpectedRecord expected(28);
    expected.At(0, Bytes({4}))
        .At(1, QByteArray("DI0012.bin"))
        .At(16, HexBytes("0A 00 14 00 00 F8 00 00"));
    EXPECT_EQ(HexDump(ListRecord(*bin, kStaticIconList, 0)), HexDump(expected.Bytes()));
}

TEST_F(PictureRecords, GraphicLayouts)
{
    auto animation = Compile(kAnimation, [](CPageElement& e) {
        e.id = 3;
        e.loopPlay = 1;
        e.iconName = QStringLiteral("ANI002-walk");
        e.mode = 150;
    });
    ExpectedRecord anim(36);
    // The animation record holds id 3 and loopPlay 1, the name ANI002.Bin at 2, x and y at 18, and
    // mode 150 (0x96) as 32 bits at 28.
    anim.At(0, Bytes({3, 1})).At(2, QByteArray("ANI002.Bin")).At(18, HexBytes("0A 00 14 00")).At(28, HexBytes("96 00 00 00"));
    EXPECT_EQ(HexDump(ListRecord(*animation, kAnimationList, 0)), HexDump(anim.Bytes()));

    auto bitmap = Compile(kBitmap, [](CPageElement& e) {
        e.orientation = QStringLiteral("Vertical");
        e.backColor = Rgb(0, 0, 0);
        e.foreColor = Rgb(255, 255, 255);
        e.option = 2;
        e.vpName = QStringLiteral("0x001000");
    });
    // The bitmap geometry starts at 6. Black and white are RGB565 00 00 and FF FF at 14 and 16,
    // option 2 is at 18 and VP 0x1000 is at 20.
    EXPECT_EQ(HexDump(ListRecord(*bitmap, kBitmapList, 0)),
              HexDump(HexBytes("01 01 00 00 00 00 0A 00 14 00 64 00 18 00 00 00 FF FF 02 00 00 10 00 00 00 00 00 00")));

    auto graph = Compile(kGraph, [](CPageElement& e) {
        e.param1 = 2;
        e.param2 = 3;
        e.foreColor = Rgb(0, 255, 0);
        e.maxValue = 0x12345;
        e.minValue = -2;
        e.vpName = QStringLiteral("0x000020");
    });
    // Green is RGB565 0x07E0 (E0 07). maxValue 0x12345 keeps only its low 16 bits (45 23), and -2
    // is FE FF, before the 32-bit VP 0x20.
    EXPECT_EQ(HexDump(ListRecord(*graph, kGraphList, 0)),
              HexDump(HexBytes("01 23 00 00 00 00 0A 00 14 00 64 00 18 00 E0 07 45 23 FE FF 20 00 00 00 00 00 00 00")));

    auto pad = Compile(kDrawPad, [](CPageElement& e) { e.vpName = QStringLiteral("0x000030"); });
    ExpectedRecord padRecord(36);
    // The 36-byte draw-pad record holds the element number at 0, then the rectangle from 4 and VP
    // 0x30 at 12.
    padRecord.At(0, Bytes({1})).At(4, HexBytes("0A 00 14 00 64 00 18 00 30 00 00 00"));
    EXPECT_EQ(HexDump(ListRecord(*pad, kDrawPadList, 0)), HexDump(padRecord.Bytes()));
}

TEST_F(PictureRecords, IndexedIconNamesItsFirstIcon)
{
    auto bin = Compile(kIndexedIcon, [](CPageElement& e) {
        e.iconName = QStringLiteral("DI0040-a");
        e.maxValue = 9;
        e.minValue = 1;
        e.vpName = QStringLiteral("0x000044");
    });
    ExpectedRecord expected(48);
    // From 18 the record holds the rectangle, two zero bytes, then the VP 0x44, max 9 and min 1 as
    // 32-bit values at 28, 32 and 36.
    expected.At(0, Bytes({1}))
        .At(3, QByteArray("DI0040.bin"))
        .At(18, HexBytes("0A 00 14 00 64 00 18 00 00 00 44 00 00 00 09 00 00 00 01 00 00 00"));
    EXPECT_EQ(HexDump(ListRecord(*bin, kIndexedIconList, 0)), HexDump(expected.Bytes()));

    // A transparent range is baked over the page and named by its first baked icon.
    project.iconCounter = 100;
    // With the counter at 100 and DI0040 as icon 40, the range 0 to 1 covers module files
    // DI0040.bin and DI0041.bin. Both are written here so the bake has pictures to read.
    project.iconIds.insert(QStringLiteral("DI0040"), 40);
    for (const char* name : {"DI0040.bin", "DI0041.bin"})
        WriteFile(dir.filePath(QString::fromLatin1(name)), Bytes({0, 1, 0, 1, 0, 1, 0x12, 0x34}));
    auto baked = Compile(kIndexedIcon, [](CPageElement& e) {
        e.iconName = QStringLiteral("DI0040-a");
        e.transparent = -1;
        e.maxValue = 1;
        e.minValue = 0;
    });
    const QByteArray record = ListRecord(*baked, kIndexedIconList, 0);
    // Byte 2 reads 1 for the baked range.
    EXPECT_EQ(record[2], 1);
    // The record names DI5100.bin followed by a zero byte, and a second baked file DI5101.bin is
    // expected beside it.
    EXPECT_EQ(record.mid(3, 11), QByteArray("DI5100.bin") + '\0');
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("DI5101.bin"))));
}

TEST_F(PictureRecords, BitIconMasksAndIconNumbers)
{
    // The mask is 1 shifted by the position for 0 to 31, and 0 from position 32 up.
    const std::pair<int, quint32> masks[] = {{0, 1u}, {15, 0x8000u}, {31, 0x80000000u}, {32, 0u}, {40, 0u}};
    for (const auto& [position, mask] : masks)
        EXPECT_EQ(BitMask(position), mask) << position;

    auto bin = Compile(kBitIcon, [](CPageElement& e) {
        e.id = 0x102;
        e.vpWidth = 15;
        e.iconName2 = QStringLiteral("DI0012-off"); // bit value 0
        e.iconName = QStringLiteral("DI0034-on");
        e.vpName = QStringLiteral("0x000060");
    });
    // The 40-byte Pages2 record holds magic 01, EE 28, page 0 at 4, id 0x102 at 6 and VP 0x60 at
    // 12. The rectangle follows at 16, then BitMask(15) = 0x8000 at 24. At 28 come the icon
    // numbers 12 (0C) and 34 (22) of DI0012 and DI0034, the bit-0 icon first.
    EXPECT_EQ(HexDump(bin->Pages2FileBytes()),
              HexDump(HexBytes("01 EE 28 00 00 00 02 01 00 00 00 00 60 00 00 00 0A 00 14 00 64 00 18 00"
                               "00 80 00 00 0C 00 22 00 00 00 00 00 00 00 00 00")));

    // A transparent Bit Icon whose bake fails writes 0xFFFF; a short name leaves 0.
    auto transparent = Compile(kBitIcon, [](CPageElement& e) {
        e.transparent = -1;
        e.iconName2 = QStringLiteral("DI0012-off"); // no module file to bake
        e.iconName = QStringLiteral("DI");
    });
    // At 28 the failed bake of the bit-0 icon gives FF FF, and the name "DI", too short to hold a
    // number, gives 00 00.
    EXPECT_EQ(HexDump(transparent->Pages2FileBytes().mid(28, 4)), "FF FF 00 00");
}

TEST_F(PictureRecords, QrCodeVersionsAndRefusedSizes)
{
    // Each accepted module count is 17 + 4 × version, for example 73 = 17 + 4 × 14. The count 25
    // and the off-step 30 both give -1.
    const std::pair<int, int> versions[] = {{29, 3}, {37, 5}, {45, 7}, {73, 14}, {109, 23}, {25, -1}, {30, -1}};
    for (const auto& [modules, version] : versions)
        EXPECT_EQ(QrVersion(modules), version) << modules;

    auto bin = Compile(kQrCode, [](CPageElement& e) {
        e.param1 = 73;
        e.mode = 4;
    });
    // Mode 4 and version 14 are written at offset 24.
    EXPECT_EQ(HexDump(bin->Pages2FileBytes().mid(24, 4)), "04 00 0E 00");

    OutputCapture output;
    // One module is refused: no Pages2 record, and one ERROR line naming the element.
    auto refused = Compile(kQrCode, [](CPageElement& e) { e.param1 = 1; });
    EXPECT_TRUE(refused->Pages2FileBytes().isEmpty());
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("ERROR:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("QR Code 1")));
}

TEST_F(PictureRecords, Pages2HoldsBitIconsThenQrCodes)
{
    CFWBin bin(project);
    auto first = MakePage(1);
    AddElement(*first, kQrCode, 1)->param1 = 29;
    bin.CompilePage(first.get(), 1);
    auto third = MakePage(3);
    AddElement(*third, kBitIcon, 1);
    AddElement(*third, kBitIcon, 2);
    bin.CompilePage(third.get(), 3);

    const QByteArray bytes = bin.Pages2FileBytes();
    // Three 40-byte records. Page 3's two Bit Icons come first although page 1's QR Code was
    // compiled earlier, and the page number sits at offset 4.
    ASSERT_EQ(bytes.size(), 120);
    EXPECT_EQ(HexDump(bytes.mid(0, 6)), "01 EE 28 00 03 00");
    EXPECT_EQ(HexDump(bytes.mid(40, 6)), "01 EE 28 00 03 00");
    EXPECT_EQ(HexDump(bytes.mid(80, 6)), "02 EE 28 00 01 00");
}

// A rotation centre far outside the pointer is held at the maker's range with a WARNING line;
// the frames are still made (the canvas stays bounded).
TEST_F(PictureRecords, TachometerRotationCentreFarOutsideIsHeld)
{
    // Plain 8 × 8 BMPs for the dial DI0001 and the pointer DI0002, listed both in iconFiles and in
    // icons.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const char* key : {"DI0001", "DI0002"}) {
        const QString name = QLatin1String(key);
        project.iconFiles.insert(name, name);
        project.icons.insert(name);
        ASSERT_TRUE(SaveBmpFile(picture, dir.filePath(name + QStringLiteral(".bmp"))));
    }
    OutputCapture output;
    auto bin = Compile(kTachometer, [](CPageElement& e) {
        e.iconName = QStringLiteral("DI0001-d");
        e.iconName2 = QStringLiteral("DI0002-p");
        e.minValue64 = 0;
        e.maxValue64 = 2;
        // param1 INT_MAX puts the rotation centre far outside the pointer. The single WARNING line
        // carries the limit 2048.
        e.param1 = INT_MAX;
        e.param2 = 3;
    });
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("WARNING:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("2048"))) << output.Texts()[0].toStdString();
    // A non-zero name at offset 3 shows frames were made despite the warning.
    EXPECT_NE(ListRecord(*bin, kIndexedIconList, 0).mid(3, 10), QByteArray(10, '\0'));
}

TEST_F(PictureRecords, TachometerWithoutPicturesOrRangeMakesNoFrames)
{
    project.iconFiles.insert(QStringLiteral("DI0001"), QStringLiteral("DI0001"));
    project.iconFiles.insert(QStringLiteral("DI0002"), QStringLiteral("DI0002"));
    project.icons = {QStringLiteral("DI0001"), QStringLiteral("DI0002")};
    struct Case {
        const char* dial;
        const char* pointer;
        qint64 min, max;
        bool warns;
    };
    // Each case lacks a picture or a usable value range, so no frames come out. Only the range 0
    // to 65536 warns.
    const Case cases[] = {
        {"None", "DI0002-p", 0, 10, false},
        {"DI0001-d", "None", 0, 10, false},
        {"DI0001-d", "DI0002-p", 5, 5, false},
        {"DI0001-d", "DI0002-p", 0, 65536, true}, // a range with no whole step
        {"DI0001-d", "DI0002-p", -1, INT64_MAX, false}, // the range passes 64 bits: no whole step either
    };
    for (const Case& c : cases) {
        OutputCapture output;
        auto bin = Compile(kTachometer, [&](CPageElement& e) {
            e.iconName = QString::fromLatin1(c.dial);
            e.iconName2 = QString::fromLatin1(c.pointer);
            e.minValue64 = c.min;
            e.maxValue64 = c.max;
        });
        const QByteArray record = ListRecord(*bin, kIndexedIconList, 0);
        // No frame file is named: eleven zero bytes from offset 3.
        EXPECT_EQ(record.mid(3, 11), QByteArray(11, '\0')) << c.dial << c.max;
        // The max is still written at 32, cut to 32 bits, so INT64_MAX reads 0xFFFFFFFF.
        EXPECT_EQ(U32At(record, 32), quint32(c.max));
        EXPECT_EQ(output.Texts().size(), c.warns ? 1 : 0) << c.max;
        // Nothing was generated for any case.
        EXPECT_EQ(project.generatedCount, 0);
    }
}
