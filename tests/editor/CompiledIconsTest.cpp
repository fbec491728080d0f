/*
 * Checks how a page element makes generated icon files and sizes itself to its icons: pressed-key
 * icons cut from a background picture, static and indexed icons baked over the page colour or a
 * background, rectangles fitted to icon sizes, and a pop-up window taking another page's look. The
 * fixture binds a fake build project to a temporary folder holding one 8 x 4 background, DP0001.
 * Each test calls element methods on that project, then compares the returned ids, the files
 * written there and the project's counters and tables. Pressed icons get consecutive ids from
 * iconCounter, so the order of the calls inside a test decides which id each element receives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "common/OutputLog.h"
#include "compiler/CompilerFixture.h"
#include "editor/CompiledIcons.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "pictures/Rgb565Image.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

using namespace ElementKind;

// Magenta key colour: an element whose backColor is this colour treats icon pixels holding its
// pixel word as holes to fill.
constexpr quint32 kKeyColor = Rgb(255, 0, 255);

// Packs each value as a 16-bit little-endian word, low byte first, so 0x109 becomes the bytes 09
// 01; the second char() keeps only the low byte of w >> 8, so bits above 16 are dropped.
QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (int w : words)
        bytes.append(char(w & 0xFF)).append(char(w >> 8));
    return bytes;
}

// Expected icon file: width and height as big-endian 16-bit values, then the bytes 0 and 1, then
// the pixel words; a 3 x 2 icon starts 00 03 00 02 00 01.
QByteArray IconFile(int width, int height, const QByteArray& pixels)
{
    return Bytes({width >> 8, width & 0xFF, height >> 8, height & 0xFF, 0, 1}) + pixels;
}

// A screen of 8 x 4 pixels whose background words are 0x100 + the pixel's index.
class CompiledIcons : public ::testing::Test {
protected:
    CompiledIcons()
    {
        project.screenWidth = 8;
        project.screenHeight = 4;
        project.moduleFolder = dir.path() + QLatin1Char('/');
        // The first pressed icon takes id 100 and is written as DI0100.bin; later ones count up
        // from there.
        project.iconCounter = 100;
        project.backgrounds.insert(QStringLiteral("DP0001"));
        QByteArray screen;
        // 32 words, one per pixel, row by row, so pixel (x, y) holds 0x100 + y * 8 + x; pixel (1,
        // 1) holds 0x109.
        for (int i = 0; i < 32; ++i)
            screen += Words({0x100 + i});
        WriteFile(File("DP0001.bin"), screen);
    }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Makes an element of the given kind and page rectangle; the caller owns it and must keep it
    // alive while the reference taken from it is in use.
    static std::unique_ptr<CPageElement> Element(int kind, PixelRect rect)
    {
        auto element = std::make_unique<CPageElement>();
        element->kind = kind;
        element->pageRect = rect;
        return element;
    }

    // Declared before project, so it is built first and destroyed last; the constructor body reads
    // its path.
    QTemporaryDir dir;
    FakeBuildProject project;
};

} // namespace

TEST_F(CompiledIcons, KeysWithTheSamePictureAndRectangleSharePressedIcons)
{
    const auto aOwner = Element(kTouchKey, {1, 1, 4, 3});
    CPageElement& a = *aOwner;
    const auto bOwner = Element(kTouchKey, {1, 1, 4, 3});
    CPageElement& b = *bOwner;
    const auto cOwner = Element(kTouchKey, {2, 0, 5, 2});
    CPageElement& c = *cOwner;
    // PixelRect is left, top, right, bottom with right and bottom exclusive, so {1, 1, 4, 3} is
    // the 3 x 2 QRect(1, 1, 3, 2) checked below.
    EXPECT_EQ(a.MakePressIcon(QStringLiteral("DP0001-sky"), project, QStringLiteral("PG0000")), 100);
    // "DP0001-other" shares the key DP0001 with "DP0001-sky" and the rectangle matches, so the
    // icon made for a is reused: same id, no new file.
    EXPECT_EQ(b.MakePressIcon(QStringLiteral("DP0001-other"), project, QStringLiteral("PG0000")), 100);
    // A different rectangle on the same picture needs a new icon, id 101, which makes two
    // generated in all.
    EXPECT_EQ(c.MakePressIcon(QStringLiteral("DP0001-sky"), project, QStringLiteral("PG0000")), 101);
    EXPECT_EQ(project.generatedCount, 2);
    ASSERT_EQ(project.pressedIcons.size(), 2u);
    EXPECT_EQ(project.pressedIcons[0].pictureKey, QStringLiteral("DP0001"));
    EXPECT_EQ(project.pressedIcons[0].rect, QRect(1, 1, 3, 2));
    // Rows 1 and 2, columns 1 to 3 of the background: 0x109 to 0x10B, then 0x111 to 0x113.
    EXPECT_EQ(HexDump(ReadFile(File("DI0100.bin"))),
              HexDump(IconFile(3, 2, Words({0x109, 0x10A, 0x10B, 0x111, 0x112, 0x113}))));
}

TEST_F(CompiledIcons, PressedIconsAreClippedAndNeedTheWholeBackground)
{
    // A key reaching past the screen takes the part on the screen.
    const auto keyOwner = Element(kTouchKey, {6, 2, 10, 6});
    CPageElement& key = *keyOwner;
    // {6, 2, 10, 6} is clipped to the 8 x 4 screen, leaving columns 6 and 7 of rows 2 and 3: words
    // 0x116, 0x117, 0x11E and 0x11F.
    EXPECT_EQ(key.MakePressIcon(QStringLiteral("DP0001"), project, QStringLiteral("PG0000")), 100);
    EXPECT_EQ(HexDump(ReadFile(File("DI0100.bin"))),
              HexDump(IconFile(2, 2, Words({0x116, 0x117, 0x11E, 0x11F}))));

    // A background file cut short, a missing one, and an icon name.
    WriteFile(File("DP0002.bin"), QByteArray(63, '\0'));
    project.iconIds.insert(QStringLiteral("DI0007"), 7);
    WriteFile(File("DI0007.bin"), IconFile(1, 1, Words({0})));
    const auto otherOwner = Element(kTouchKey, {0, 0, 2, 2});
    CPageElement& other = *otherOwner;
    // The whole 8 x 4 background needs 64 bytes; a 63-byte file is refused even though the 2 x 2
    // corner lies within it.
    EXPECT_EQ(other.MakePressIcon(QStringLiteral("DP0002"), project, QStringLiteral("PG0000")), -1);
    EXPECT_EQ(other.MakePressIcon(QStringLiteral("DP0009"), project, QStringLiteral("PG0000")), -1);
    // A name whose key is in iconIds returns that id directly, and nothing is generated or
    // counted.
    EXPECT_EQ(other.MakePressIcon(QStringLiteral("DI0007-btn"), project, QStringLiteral("PG0000")), 7);
    EXPECT_EQ(other.MakePressIcon(QStringLiteral("../../x"), project, QStringLiteral("PG0000")), -1);
    // Only the clipped key above produced a file; every refusal and the icon-name lookup left the
    // count alone.
    EXPECT_EQ(project.generatedCount, 1);
}

TEST_F(CompiledIcons, GeneratedIdsAboveTheLastIconIdAreRefused)
{
    EnglishUiTexts english;
    OutputCapture output;
    // The next id is iconCounter + generatedCount = 9999 + 1 = 10000, which would need a
    // five-digit name.
    project.iconCounter = 9999;
    project.generatedCount = 1;
    const auto keyOwner = Element(kTouchKey, {0, 0, 2, 2});
    CPageElement& key = *keyOwner;
    key.id = 4;
    EXPECT_EQ(key.MakePressIcon(QStringLiteral("DP0001"), project, QStringLiteral("PG0003-main")), -1);
    EXPECT_FALSE(QFile::exists(File("DI10000.bin")));
    EXPECT_TRUE(project.pressedIcons.empty());
    // The refusal writes exactly one line, an error that names the page and the element by kind
    // and id.
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("ERROR:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("PG0003-main")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("Touch Key 4")));
}

TEST_F(CompiledIcons, StaticIconsAreBakedOnlyWhenTransparent)
{
    const quint16 key = ColorToPixelWord(kKeyColor);
    WriteFile(File("DI0005.bin"), IconFile(3, 2, Words({key, 1, key, 2, 3, key})));
    project.iconIds.insert(QStringLiteral("DI0005"), 5);
    const auto iconOwner = Element(kStaticIcon, {2, 1, 5, 3});
    CPageElement& icon = *iconOwner;
    icon.backColor = kKeyColor;

    // transparent is still at its default here, and an opaque icon is not baked: -1 with nothing
    // counted.
    EXPECT_EQ(icon.BakeIconOnBackground(QStringLiteral("DI0005-a"), QString(), Rgb(0, 0, 255), project,
                                        QStringLiteral("PG0000")),
              -1);
    EXPECT_EQ(project.generatedCount, 0);

    // Without a background picture: the key colour becomes the page colour.
    icon.transparent = -1;
    EXPECT_EQ(icon.BakeIconOnBackground(QStringLiteral("DI0005-a"), QString(), Rgb(0, 0, 255), project,
                                        QStringLiteral("PG0000")),
              5100);
    const int blue = ColorToPixelWord(Rgb(0, 0, 255));
    // Every key pixel takes the page colour; the others keep their words.
    EXPECT_EQ(HexDump(ReadFile(File("DI5100.bin"))), HexDump(IconFile(3, 2, Words({blue, 1, blue, 2, 3, blue}))));

    // With one: the key colour takes the background under the element.
    EXPECT_EQ(icon.BakeIconOnBackground(QStringLiteral("DI0005-a"), File("DP0001.bin"), 0, project,
                                        QStringLiteral("PG0000")),
              5101);
    EXPECT_EQ(HexDump(ReadFile(File("DI5101.bin"))),
              HexDump(IconFile(3, 2, Words({0x10A, 1, 0x10C, 2, 3, 0x114}))));

    // A missing icon: without a background the icon's own id, with one -1; both counted.
    project.iconIds.insert(QStringLiteral("DI0006"), 6);
    // DI0006 is in iconIds but has no file.
    EXPECT_EQ(icon.BakeIconOnBackground(QStringLiteral("DI0006-b"), QString(), 0, project, QStringLiteral("PG0000")), 6);
    EXPECT_EQ(icon.BakeIconOnBackground(QStringLiteral("DI0006-b"), File("DP0001.bin"), 0, project,
                                        QStringLiteral("PG0000")),
              -1);
    // Four bake attempts were counted, the two missing-icon ones included.
    EXPECT_EQ(project.generatedCount, 4);
}

TEST_F(CompiledIcons, ARangeKeepsTheSpacingOfItsIcons)
{
    const quint16 key = ColorToPixelWord(kKeyColor);
    for (const char* name : {"DI0010.bin", "DI0011.bin", "DI0013.bin"})
        WriteFile(File(name), IconFile(1, 1, Words({key})));
    project.iconIds.insert(QStringLiteral("DI0010"), 10);
    const auto iconOwner = Element(kIndexedIcon, {0, 0, 1, 1});
    CPageElement& icon = *iconOwner;
    icon.iconName = QStringLiteral("DI0010-digits");
    icon.backColor = kKeyColor;
    icon.transparent = -1;
    icon.minValue = 0;
    // Values 0 to 3 cover DI0010 to DI0013; DI0012 has no file.
    icon.maxValue = 3;
    PixelRect out;
    EXPECT_EQ(icon.BakeIconRangeOnBackground(QString(), Rgb(255, 255, 255), &out, project, QStringLiteral("PG0000")),
              5100);
    EXPECT_EQ(out, icon.pageRect);
    EXPECT_EQ(project.generatedCount, 4);
    EXPECT_TRUE(QFile::exists(File("DI5100.bin")));
    EXPECT_TRUE(QFile::exists(File("DI5101.bin")));
    EXPECT_FALSE(QFile::exists(File("DI5102.bin")));
    // With no background picture the key pixel takes the white page colour, word 0xFFFF.
    EXPECT_EQ(ReadFile(File("DI5103.bin")), IconFile(1, 1, Words({0xFFFF})));

    // Opaque, or an icon the table does not hold: nothing baked.
    icon.transparent = 0;
    // An opaque range bakes nothing and returns 0xFFFF, as does a base name missing from iconIds.
    EXPECT_EQ(icon.BakeIconRangeOnBackground(QString(), 0, &out, project, QStringLiteral("PG0000")), 0xFFFF);
    icon.transparent = -1;
    icon.iconName = QStringLiteral("DI0044");
    EXPECT_EQ(icon.BakeIconRangeOnBackground(QString(), 0, &out, project, QStringLiteral("PG0000")), 0xFFFF);
    EXPECT_EQ(project.generatedCount, 4);
}

TEST_F(CompiledIcons, FitToIconKeepsTheElementOnTheScreen)
{
    project.screenWidth = 800;
    project.screenHeight = 480;
    project.iconsFolder = dir.path() + QLatin1Char('/');
    project.iconFiles.insert(QStringLiteral("DI0001"), QStringLiteral("DI0001-arrow"));
    QImage picture(30, 20, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(File("DI0001-arrow.bmp")));

    const auto iconOwner = Element(kStaticIcon, {790, 470, 800, 480});

    CPageElement& icon = *iconOwner;
    icon.iconName = QStringLiteral("DI0001-arrow");
    // At zoom 2 the 30 x 20 picture would reach (820, 490) from (790, 470), so the rectangle is
    // moved left and up to end at the screen edge; screenRect is pageRect doubled.
    icon.FitToIcon(project, 2.0f);
    EXPECT_EQ(icon.pageRect, (PixelRect{770, 460, 800, 480}));
    EXPECT_EQ(icon.screenRect, (PixelRect{1540, 920, 1600, 960}));
    EXPECT_EQ(icon.stateFlag, 1);
    EXPECT_EQ(icon.picturePath, File("DI0001-arrow.bmp"));

    // RefitToIcon takes the size without moving back; a missing picture clears the name.
    icon.pageRect = {790, 0, 791, 1};
    // Refitting takes the picture's size from the current top-left and is not moved back, so it
    // may reach past the 800-pixel screen.
    EXPECT_EQ(icon.RefitToIcon(project), 1);
    EXPECT_EQ(icon.pageRect, (PixelRect{790, 0, 820, 20}));
    EXPECT_EQ(icon.FitToIconHeight(project), 1);
    icon.iconName = QStringLiteral("DI0002");
    // DI0002 is not in iconFiles: the fit fails, the name becomes "None" and stateFlag drops to 0.
    EXPECT_EQ(icon.RefitToIcon(project), 0);
    EXPECT_EQ(icon.iconName, QStringLiteral("None"));
    EXPECT_EQ(icon.stateFlag, 0);
    // With the name "None" there is nothing to fit, and the call reports 1.
    EXPECT_EQ(icon.RefitToIcon(project), 1);

    // Other kinds are left alone.
    const auto keyOwner = Element(kTouchKey, {0, 0, 5, 5});
    CPageElement& key = *keyOwner;
    key.iconName = QStringLiteral("DI0001-arrow");
    key.FitToIcon(project);
    EXPECT_EQ(key.pageRect, (PixelRect{0, 0, 5, 5}));
}

TEST_F(CompiledIcons, RangesAndBitIconsTakeTheLargestSize)
{
    project.screenWidth = 800;
    project.screenHeight = 480;
    project.iconSizes.insert(QStringLiteral("DI0001"), QSize(10, 5));
    project.iconSizes.insert(QStringLiteral("DI0003"), QSize(4, 9));
    project.iconSizes.insert(QStringLiteral("DI0004"), QSize(50, 50)); // outside the range
    const auto indexedOwner = Element(kIndexedIcon, {0, 0, 1, 1});
    CPageElement& indexed = *indexedOwner;
    indexed.iconName = QStringLiteral("DI0001-n");
    indexed.minValue = 5;
    indexed.maxValue = 7;
    // Values 5 to 7 are three icons counted from DI0001, so DI0001 to DI0003 are measured and
    // DI0004 is not: widest 10, tallest 9.
    indexed.FitToIconRange(project);
    EXPECT_EQ(indexed.pageRect, (PixelRect{0, 0, 10, 9}));

    const auto bitsOwner = Element(kBitIcon, {795, 0, 796, 1});

    CPageElement& bits = *bitsOwner;
    bits.iconName = QStringLiteral("DI0003");
    bits.iconName2 = QStringLiteral("DI0004");
    bits.FitToBitIcons(project);
    // The larger icon of the two, 50 x 50, would reach x = 845 from 795, so the rectangle moves
    // left to end at 800.
    EXPECT_EQ(bits.pageRect, (PixelRect{750, 0, 800, 50}));
    bits.iconName = bits.iconName2 = QStringLiteral("None");
    bits.FitToBitIcons(project);
    // With both names "None" the rectangle is left as it was.
    EXPECT_EQ(bits.pageRect, (PixelRect{750, 0, 800, 50}));
}

TEST_F(CompiledIcons, PressedLookPageTakesAnOpenPagesBackground)
{
    project.backgroundsFolder = dir.path() + QLatin1Char('/');
    project.backgroundFiles.insert(QStringLiteral("DP0001"), QStringLiteral("DP0001-sky"));
    WriteFile(File("DP0001-sky.bmp"));
    CWorkArea page;
    page.backgroundColor = Rgb(1, 2, 3);
    page.backgroundName = QStringLiteral("DP0001-sky");
    project.openPages.insert(QStringLiteral("PG0004"), &page);

    const auto windowOwner = Element(kPopupWindow, {0, 0, 10, 10});

    CPageElement& window = *windowOwner;
    // The key PG0004 of "PG0004-menu" is found among the open pages, and its background name is
    // mapped through backgroundFiles to a .bmp in the backgrounds folder.
    window.SetPressedLookPage(QStringLiteral("PG0004-menu"), project);
    EXPECT_EQ(window.backColor, Rgb(1, 2, 3));
    EXPECT_EQ(window.picturePath, File("DP0001-sky.bmp"));

    // A page that is not open is read from its page file.
    project.pagesFolder = dir.path() + QLatin1Char('/');
    CWorkArea stored;
    stored.backgroundColor = Rgb(7, 8, 9);
    PageFile::Store(File("PG0005"), stored, ArchiveContext{});
    // PG0005 is not open, so its page file is loaded; the stored page has no background picture,
    // so the path comes back empty.
    window.SetPressedLookPage(QStringLiteral("PG0005-list"), project);
    EXPECT_EQ(window.backColor, Rgb(7, 8, 9));
    EXPECT_TRUE(window.picturePath.isEmpty());

    // Neither open nor with a readable page file: no picture, the colour kept.
    window.picturePath = QStringLiteral("x");
    // No open page and no file: the picture is cleared and backColor keeps the value the previous
    // call set.
    window.SetPressedLookPage(QStringLiteral("PG0009"), project);
    EXPECT_TRUE(window.picturePath.isEmpty());
    WriteFile(File("PG0006"), "damaged");
    window.picturePath = QStringLiteral("x");
    // A page file that cannot be read is handled the same way.
    window.SetPressedLookPage(QStringLiteral("PG0006"), project);
    EXPECT_TRUE(window.picturePath.isEmpty());
    EXPECT_EQ(window.backColor, Rgb(7, 8, 9));
}

// An element at the far edges of the int range bakes its key pixels onto the page colour or
// leaves them: no pixel of the background lies under it.
TEST_F(CompiledIcons, IconBakedAtTheIntLimitsTakesNoBackgroundPixel)
{
    const quint16 key = ColorToPixelWord(kKeyColor);
    const QByteArray pixels = Words({key, 1, key, 2, 3, key});
    WriteFile(File("DI0005.bin"), IconFile(3, 2, pixels));
    project.iconIds.insert(QStringLiteral("DI0005"), 5);
    // The first two rectangles lie past the 8 x 4 screen and the third ends at (0, 0), exclusive,
    // so none covers a background pixel; the icon is still written at its own 3 x 2 size.
    const PixelRect rects[] = {{INT_MAX - 1, 0, INT_MAX, 2}, {0, INT_MAX - 1, 3, INT_MAX}, {INT_MIN, INT_MIN, 0, 0}};
    int id = 5100;
    for (const PixelRect& rect : rects) {
        const auto iconOwner = Element(kStaticIcon, rect);
        iconOwner->backColor = kKeyColor;
        iconOwner->transparent = -1;
        EXPECT_EQ(iconOwner->BakeIconOnBackground(QStringLiteral("DI0005-a"), File("DP0001.bin"), 0, project,
                                                  QStringLiteral("PG0000")),
                  id);
        // The expected file name follows the returned id, which rises by one per element.
        EXPECT_EQ(HexDump(ReadFile(File(qPrintable(QStringLiteral("DI%1.bin").arg(id++))))),
                  HexDump(IconFile(3, 2, pixels)))
            << rect.left << " " << rect.top;
    }
}
