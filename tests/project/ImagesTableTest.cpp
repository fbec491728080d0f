/*
 * Checks CImagesTable, which imports source pictures as icons (DI prefix) or backgrounds (DP
 * prefix), stores each as a BMP named from a four-digit id and the source name, and compiles them
 * into .bin files in the output folder. Icons and backgrounds draw ids from one allocator,
 * pictureIds. A failed import gives its id back for the next picture of either kind, as the
 * full-disk test shows. Each test reads its result lines through TakeLines. The ResourceTest
 * fixture supplies the context, SetScreen and the path helpers Source, Icon, Background and
 * Output.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QImage>

#include "ResourceFixture.h"
#include "pictures/BmpFile.h"
#include "pictures/GammaConverter.h"
#include "project/Archive.h"
#include "project/ImagesTable.h"
#include "support/ArchiveBytes.h"
#include "support/Bytes.h"
#include "support/FileSizeLimit.h"

namespace {

class ImagesTableTest : public ResourceTest {
protected:
    // Bits per pixel of a stored BMP.
    static int StoredDepth(const QString& path)
    {
        const QByteArray bytes = ReadFile(path);
        // A BMP with its 14-byte file header and 40-byte info header is at least 54 bytes, and the
        // 16-bit little-endian bit count sits at offset 28 of that layout. Shorter files read as
        // 0, so a missing or damaged file fails the depth check instead of being read past its
        // end.
        return bytes.size() >= 54 ? qFromLittleEndian<quint16>(bytes.constData() + 28) : 0;
    }

    // Shared by tests that need one table; tests that need ids from zero under other conditions
    // build their own CImagesTable.
    CImagesTable table;
};

} // namespace

TEST_F(ImagesTableTest, IconSizeRule)
{
    // A side longer than the screen is refused, and so is an area above the limit. The last check
    // pins that limit at 131072 pixels for 800 x 480. On 800 x 600, 512 x 256 reaches it exactly
    // and one more column is refused.
    const struct {
        int screenWidth, screenHeight, width, height;
        bool accepted;
    } cases[] = {
        {320, 240, 320, 240, true},  // 76800 pixels, the whole screen
        {320, 240, 321, 1, false},   // wider than the screen
        {320, 240, 1, 241, false},   // taller than the screen
        {480, 272, 480, 272, true},  // 130560
        {800, 480, 400, 328, false}, // 131200 > 131072
        {800, 480, 400, 327, true},  // 130800
        {800, 600, 512, 256, true},  // 131072 exactly
        {800, 600, 513, 256, false},
    };
    for (const auto& c : cases) {
        // A new table per case, so an accepted icon always gets id 0 and the file name
        // DI0000-pic.bmp.
        CImagesTable icons;
        SetScreen(c.screenWidth, c.screenHeight);
        const QString source = Source(QStringLiteral("pic.png"), c.width, c.height);
        const int id = icons.ImportIcon(source, context);
        EXPECT_EQ(id, c.accepted ? 0 : -1) << c.width << "x" << c.height << " on " << c.screenWidth;
        EXPECT_EQ(Exists(Icon("DI0000-pic.bmp")), c.accepted);
        // A refusal draws no id.
        EXPECT_EQ(icons.pictureIds.Counter(), c.accepted ? 1u : 0u);
        // Removing the file keeps the Exists check of the next case from seeing this case's icon.
        QFile::remove(Icon("DI0000-pic.bmp"));
    }
    // Neither an accepted icon nor a size refusal writes a result line.
    EXPECT_TRUE(TakeLines().isEmpty());
    EXPECT_EQ(GetIconPixelLimit(800 * 480), 131072u);
}

TEST_F(ImagesTableTest, ImportedIconNamesAndStoredFormat)
{
    // The names checked below show the rule: DI, the id in four digits, a dash and the source name
    // without its last extension. So my.logo.v2.png keeps its inner dots, and noext leaves nothing
    // after the dash.
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("logo.png"), 4, 3), context), 0);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("noext"), 2, 2), context), 1);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("my.logo.v2.png"), 2, 2), context), 2);
    // Palette, greyscale and alpha sources are stored as plain 24- or 32-bit BMPs.
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("pal.png"), 2, 1, QColor(Qt::red), QImage::Format_Indexed8), context), 3);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("grey.png"), 2, 1, QColor(Qt::gray), QImage::Format_Grayscale8), context), 4);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("alpha.png"), 2, 1, QColor(0, 0, 255, 128), QImage::Format_ARGB32), context), 5);

    QStringList names;
    for (const auto& entry : table.pictures.Entries()) {
        names << entry->name;
        // An imported icon's file base name equals its entry name.
        EXPECT_EQ(entry->fileName, entry->name);
    }
    EXPECT_EQ(names, (QStringList{"DI0000-logo", "DI0001-", "DI0002-my.logo.v2", "DI0003-pal", "DI0004-grey",
                                  "DI0005-alpha"}));
    // Sources without alpha are stored at 24 bits; only the alpha source is stored at 32.
    EXPECT_EQ(StoredDepth(Icon("DI0000-logo.bmp")), 24);
    EXPECT_EQ(StoredDepth(Icon("DI0003-pal.bmp")), 24);
    EXPECT_EQ(StoredDepth(Icon("DI0004-grey.bmp")), 24);
    EXPECT_EQ(StoredDepth(Icon("DI0005-alpha.bmp")), 32);

    // Lookup goes by the id key before the dash, so DI0000-renamed finds DI0000-logo. A key no
    // entry has, or an empty one, gives an empty string.
    EXPECT_EQ(table.GetFileName(QStringLiteral("DI0000")), QStringLiteral("DI0000-logo"));
    EXPECT_EQ(table.GetFileName(QStringLiteral("DI0000-renamed")), QStringLiteral("DI0000-logo"));
    EXPECT_EQ(table.GetFileName(QStringLiteral("None")), QString());
    EXPECT_EQ(table.GetFileName(QString()), QString());
    EXPECT_EQ(table.GetFileNameById(2), QStringLiteral("DI0002-my.logo.v2"));
    EXPECT_EQ(table.GetFileNameById(9), QString());

    // Every stored picture compiles; the palette one to red words.
    table.CompileIcons(context);
    // Each .bin is a six-byte header followed by one 16-bit word per pixel, so these 2 x 1
    // pictures compile to ten bytes.
    EXPECT_EQ(ReadFile(Output("DI0003.bin")), HexBytes("000200010001 1f00 1f00"));
    EXPECT_EQ(ReadFile(Output("DI0005.bin")), HexBytes("000200010001 00f8 00f8"));
    const QStringList lines = TakeLines();
    // One line per stored picture, six in all, starting with id 0.
    EXPECT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), QStringLiteral("DI0000-logo.bmp   OK"));
}

TEST_F(ImagesTableTest, ImportRefusalsDrawOrGiveBackNoId)
{
    const QString source = Source(QStringLiteral("a.png"), 10, 10);
    // An empty path and a missing source are refused and leave id 0 free, as the DI0000 name in
    // the first error line below shows.
    EXPECT_EQ(table.ImportIcon(QString(), context), -1);
    EXPECT_EQ(table.ImportIcon(source + ".missing", context), -1);
    EXPECT_EQ(table.ImportBackground(source + ".missing", context), -1);

    // A save that fails gives its id back and names the picture.
    ResourceContext broken = context;
    // Folders that do not exist make the BMP save fail after the id is drawn and the name formed.
    broken.iconsFolder = context.iconsFolder + "missing/";
    broken.backgroundsFolder = context.backgroundsFolder + "missing/";
    EXPECT_EQ(table.ImportIcon(source, broken), -1);
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("b.png"), 800, 480), broken), -1);
    const QStringList lines = TakeLines();
    ASSERT_EQ(lines.size(), 2);
    // Both names use id 0: the icon's failure gave 0 back before the background drew it.
    EXPECT_TRUE(lines[0].startsWith("ERROR:DI0000-a is not imported, its file can not be written: ")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith("ERROR:DP0000-b is not imported, its file can not be written: ")) << qPrintable(lines[1]);
    EXPECT_EQ(table.pictureIds.NextId(), 0u);
    EXPECT_TRUE(table.pictures.Entries().empty());

    // No id left: refused, nothing stored.
    CImagesTable full;
    // Taking the last counter id leaves the allocator nothing to hand out.
    full.pictureIds.UseGivenId(CSequenceFactory::kLastCounterId);
    EXPECT_EQ(full.ImportIcon(source, context), -1);
    EXPECT_EQ(full.ImportBackground(Source(QStringLiteral("c.png"), 800, 480), context), -1);
    EXPECT_TRUE(full.pictures.Entries().empty());
    EXPECT_TRUE(QDir(context.iconsFolder).isEmpty());
    EXPECT_TRUE(QDir(context.backgroundsFolder).isEmpty());
    // An import refused for want of an id writes no line and no file.
    EXPECT_TRUE(TakeLines().isEmpty());
}

TEST_F(ImagesTableTest, BackgroundImports)
{
    // Too small in one direction: refused and the id comes back.
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 400, 480), context), -1);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("ERROR:DP0000-sky too small")});
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 800, 240), context), -1);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("ERROR:DP0000-sky too small")});

    // Any other size is drawn over the whole screen.
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 401, 241), context), 0);
    // A resized import writes a WARNING line and still returns the id; the stored picture is the
    // full 800 x 480 at 24 bits.
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("WARNING:Import DP0000-sky resized")});
    const QImage scaled(Background("DP0000-sky.bmp"));
    EXPECT_EQ(scaled.size(), QSize(800, 480));
    EXPECT_EQ(StoredDepth(Background("DP0000-sky.bmp")), 24);

    // The screen size is stored as read.
    const QString exact = Source(QStringLiteral("sea.png"), 800, 480);
    EXPECT_EQ(table.ImportBackground(exact, context), 1);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("SUCCESS:Import DP0001-sea OK")});
    // Both sides are converted to RGB32, so only the pixels are compared, not the stored format.
    EXPECT_EQ(QImage(Background("DP0001-sea.bmp")).convertToFormat(QImage::Format_RGB32),
              QImage(exact).convertToFormat(QImage::Format_RGB32));

    // Compiled through the gamma converter of the context.
    context.gammaRed = 1.2f;
    // One OK line per background, in id order.
    table.CompileBackgrounds(context);
    EXPECT_EQ(TakeLines(), (QStringList{"DP0000-sky.bmp   OK", "DP0001-sea.bmp   OK"}));
    BgrPicture picture;
    // The expected words are built from the stored BMP, not the source, with the same red gamma of
    // 1.2 set in the context.
    ASSERT_EQ(ReadConvertibleBmp(Background("DP0001-sea.bmp"), picture), BmpReadResult::Ok);
    EXPECT_EQ(ReadFile(Output("DP0001.bin")),
              [&] {
                  const auto words = CGammaConverter(1.2f, 1.0f, 1.0f).ConvertPicture(picture);
                  return QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(words.size()));
              }());
}

TEST_F(ImagesTableTest, APictureTheFullDiskCannotTakeIsNamedAndLeavesNoFile)
{
    // A 24-bit BMP is a 54-byte header plus rows of width x 3 bytes padded to 4. So 40 x 30 gives
    // 54 + 120 x 30 = 3654 bytes and 200 x 100 gives 54 + 600 x 100 = 60054; under the 10000-byte
    // limit below only the first fits.
    const QString small = Source(QStringLiteral("small.png"), 40, 30);   // 3654 bytes stored
    const QString large = Source(QStringLiteral("large.png"), 200, 100); // 60054 bytes stored
    // 20 x 20 needs 54 + 60 x 20 = 1254 bytes and fits; the 800 x 480 sky needs 54 + 2400 x 480 =
    // 1152054 and does not.
    const QString last = Source(QStringLiteral("last.png"), 20, 20);
    const QString sky = Source(QStringLiteral("sky.png"), 800, 480);
    const QString logo = Icon("DI0000-small.bmp");
    const auto takeWriteFailure = [this](const char* name) {
        const QStringList lines = TakeLines();
        ASSERT_EQ(lines.size(), 1) << name;
        const QString start = QStringLiteral("ERROR:%1 is not imported, its file can not be written: ").arg(name);
        // The reason is the system's: the file grew past what the disk takes.
        EXPECT_EQ(lines[0], start + QString::fromLocal8Bit(std::strerror(EFBIG)));
    };
    {
        FileSizeLimit fullDisk(10000);
        EXPECT_EQ(table.ImportIcon(small, context), 0);
        EXPECT_EQ(table.ImportIcon(large, context), -1);
        takeWriteFailure("DI0001-large");
        // The id 1 given back by the failed large icon goes to the next icon.
        EXPECT_EQ(table.ImportIcon(last, context), 1);
        EXPECT_EQ(table.ImportBackground(sky, context), -1);
        // The background draws from the same allocator, so id 2 follows the icons' 0 and 1.
        takeWriteFailure("DP0002-sky");

        // A replacement the disk cannot take keeps the old picture.
        const QByteArray before = ReadFile(logo);
        // The replacement returns 0 and writes the failure line. The old BMP's bytes are compared
        // to show it was neither overwritten nor cut short.
        EXPECT_EQ(table.ReplaceIcon(QStringLiteral("DI0000-small"), large, context), 0);
        EXPECT_EQ(TakeLines(), QStringList{"ERROR:Replace Icon Failed!"});
        EXPECT_EQ(ReadFile(logo), before);
    }
    // The pictures written stay; the others leave neither an entry nor a file.
    QStringList names;
    for (const auto& entry : table.pictures.Entries())
        names << entry->name;
    EXPECT_EQ(names, (QStringList{"DI0000-small", "DI0001-last"}));
    // Hidden files are listed too, so a left-over partial file from a failed write would not
    // escape the check.
    EXPECT_EQ(QDir(context.iconsFolder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"DI0000-small.bmp", "DI0001-last.bmp"}));
    EXPECT_TRUE(QDir(context.backgroundsFolder).isEmpty());
    // Ids 0 and 1 are held, and the failed background's 2 came back.
    EXPECT_EQ(table.pictureIds.NextId(), 2u);
}

TEST_F(ImagesTableTest, ImportsWithGivenIds)
{
    // Releasing 0 before any id is drawn puts it in the released list.
    table.pictureIds.ReleaseId(0);
    // A given id above the counter moves the counter to id + 1, here 8.
    EXPECT_EQ(table.ImportIconWithId(7, Source(QStringLiteral("big.png"), 900, 500), context), 7);
    EXPECT_EQ(table.pictureIds.Counter(), 8u);
    EXPECT_EQ(table.pictureIds.ReleasedIds(), (QList<quint32>{0})); // skipped ids stay unreleased
    EXPECT_TRUE(Exists(Icon("DI0007-big.bmp")));
    // A released id given to a picture is no longer handed out.
    EXPECT_EQ(table.ImportIconWithId(0, Source(QStringLiteral("zero.png"), 2, 2), context), 0);
    EXPECT_TRUE(table.pictureIds.ReleasedIds().isEmpty());

    // A given id below the counter leaves the counter at 8.
    EXPECT_EQ(table.ImportBackgroundWithId(3, Source(QStringLiteral("bg.png"), 800, 480), context), 3);
    EXPECT_EQ(table.pictureIds.Counter(), 8u);
    // The too-small background still moves the counter past 12.
    EXPECT_EQ(table.ImportBackgroundWithId(12, Source(QStringLiteral("tiny.png"), 8, 8), context), -1);
    EXPECT_EQ(table.pictureIds.Counter(), 13u); // a failure gives nothing back
    EXPECT_EQ(TakeLines(), (QStringList{"SUCCESS:Import DP0003-bg OK", "ERROR:DP0012-tiny too small"}));
    // kNoId is refused outright.
    EXPECT_EQ(table.ImportIconWithId(CSequenceFactory::kNoId, Source(QStringLiteral("x.png"), 2, 2), context), -1);
}

TEST_F(ImagesTableTest, DeleteRemovesEntryPictureAndCompiledFile)
{
    // Ids 0, 1 and 2 go to a, b and sea, each at 800 x 480.
    CImagesTable backgrounds;
    for (const char* name : {"a.png", "b.png", "sea.png"})
        backgrounds.ImportBackground(Source(QString::fromLatin1(name), 800, 480), context);
    // Compiled files for id 2 under both prefixes, so the delete can be seen to take only the DP
    // one.
    WriteFile(Output("DP0002.bin"), "x");
    WriteFile(Output("DI0002.bin"), "x");

    // The delete returns 1 and removes the entry, its BMP and DP0002.bin; DI0002.bin shares the id
    // but not the prefix, so it stays.
    EXPECT_EQ(backgrounds.DeleteBackground(QStringLiteral("DP0002-sea"), context), 1);
    EXPECT_FALSE(Exists(Background("DP0002-sea.bmp")));
    EXPECT_FALSE(Exists(Output("DP0002.bin")));
    EXPECT_TRUE(Exists(Output("DI0002.bin")));
    // Once the entry is gone, neither its key nor an empty name matches, and 0 is returned.
    EXPECT_EQ(backgrounds.DeleteBackground(QStringLiteral("DP0002"), context), 0);
    EXPECT_EQ(backgrounds.DeleteBackground(QString(), context), 0);

    // Files already gone: the entry goes all the same.
    QFile::remove(Background("DP0000-a.bmp"));
    EXPECT_EQ(backgrounds.DeleteBackgroundById(0, context), 1);
    EXPECT_EQ(backgrounds.DeleteBackgroundById(0, context), 0);
    EXPECT_EQ(backgrounds.pictures.Entries().size(), 1u);
    // Both freed ids are released; the list reads 0 then 2, though 2 was freed first.
    EXPECT_EQ(backgrounds.pictureIds.ReleasedIds(), (QList<quint32>{0, 2}));

    table.ImportIcon(Source(QStringLiteral("logo.png"), 4, 4), context);
    // An icon is found by its key alone as well.
    EXPECT_EQ(table.DeleteIcon(QStringLiteral("DI0000"), context), 1);
    EXPECT_FALSE(Exists(Icon("DI0000-logo.bmp")));
    EXPECT_EQ(table.DeleteIconById(0, context), 0);
}

TEST_F(ImagesTableTest, ReplaceIcon)
{
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("logo.png"), 4, 4), context), 0);
    WriteFile(Output("DI0000.bin"), "old");

    // Replacements are held to a quarter of the 800 x 480 screen, 96000 pixels. 400 x 241 = 96400
    // is refused with -1 and 400 x 240 = 96000 is accepted. 801 x 1, well inside the area, is
    // refused with 0 instead.
    const struct {
        int width, height, result;
        const char* line;
    } cases[] = {
        {400, 241, -1, "ERROR:Replace Icon Failed!"}, // more than a quarter of 800 x 480
        {801, 1, 0, "ERROR:Replace Icon Failed!"},
        {400, 240, 1, "SUCCESS:Replace succeed!"},
    };
    for (const auto& c : cases) {
        // Drops lines left by earlier calls, so each case sees only its own.
        TakeLines();
        EXPECT_EQ(table.ReplaceIcon(QStringLiteral("DI0000-logo"), Source(QStringLiteral("new.png"), c.width, c.height), context),
                  c.result);
        EXPECT_EQ(TakeLines(), QStringList{QString::fromLatin1(c.line)});
    }
    // Only the accepted case changed the BMP. Its old compiled .bin is removed, and the entry
    // keeps its name.
    EXPECT_EQ(QImage(Icon("DI0000-logo.bmp")).size(), QSize(400, 240));
    EXPECT_FALSE(Exists(Output("DI0000.bin")));
    EXPECT_EQ(table.GetFileName(QStringLiteral("DI0000")), QStringLiteral("DI0000-logo"));

    TakeLines();
    const QString small = Source(QStringLiteral("s.png"), 2, 2);
    // An unknown key, a missing BMP and an empty key each return 0 and write no line.
    EXPECT_EQ(table.ReplaceIcon(QStringLiteral("DI0009"), small, context), 0);
    QFile::remove(Icon("DI0000-logo.bmp"));
    EXPECT_EQ(table.ReplaceIcon(QStringLiteral("DI0000"), small, context), 0);
    EXPECT_EQ(table.ReplaceIcon(QString(), small, context), 0);
    EXPECT_TRUE(TakeLines().isEmpty());
}

TEST_F(ImagesTableTest, ReplaceBackground)
{
    ASSERT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 800, 480), context), 0);
    WriteFile(Output("DP0000.bin"), "old");
    TakeLines();

    // 400 x 300 is refused as too small, in one line that joins the size error and the replace
    // failure. The old .bin is kept.
    EXPECT_EQ(table.ReplaceBackground(QStringLiteral("DP0000"), Source(QStringLiteral("t.png"), 400, 300), context), 0);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("ERROR:DP0000-sky too small,Replace failed!")});
    EXPECT_TRUE(Exists(Output("DP0000.bin")));

    // Stretched with a plain pixel copy: a 401 x 241 two-colour picture keeps sharp halves.
    QImage halves(401, 241, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 241; ++y)
        for (int x = 0; x < 200; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = QDir(tmp.path()).filePath("sources/halves.png");
    ASSERT_TRUE(halves.save(path));
    EXPECT_EQ(table.ReplaceBackground(QStringLiteral("DP0000"), path, context), 1);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("SUCCESS:Replace succeed!")});
    // A successful replace removes the old .bin, so the next build compiles the new picture.
    EXPECT_FALSE(Exists(Output("DP0000.bin")));
    const QImage stored(Background("DP0000-sky.bmp"));
    ASSERT_EQ(stored.size(), QSize(800, 480));
    // Columns 398 and 400 both sit next to the colour edge near column 399. A smoothing scale
    // would mix the colours there, while a pixel copy keeps each pure.
    EXPECT_EQ(stored.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(stored.pixel(398, 100), qRgb(255, 0, 0));
    EXPECT_EQ(stored.pixel(400, 100), qRgb(0, 0, 255));
    EXPECT_EQ(StoredDepth(Background("DP0000-sky.bmp")), 24);

    // A missing source fails with a line; an unknown key, DP0005, fails without one.
    EXPECT_EQ(table.ReplaceBackground(QStringLiteral("DP0000"), path + ".missing", context), 0);
    EXPECT_EQ(TakeLines(), QStringList{QStringLiteral("ERROR:Replace failed!")});
    EXPECT_EQ(table.ReplaceBackground(QStringLiteral("DP0005"), path, context), 0);
    EXPECT_TRUE(TakeLines().isEmpty());
}

TEST_F(ImagesTableTest, SetIdRenumbersAndReleases)
{
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("logo.png"), 4, 4), context), 0);
    WriteFile(Output("DI0000.bin"), "old");
    ASSERT_EQ(table.pictureIds.ReserveId(5), 0);
    // Moving id 0 to 5 renames the entry and its BMP, deletes the old DI0000.bin and releases 0.
    EXPECT_EQ(table.SetIconId(0, 5, context), 1);
    EXPECT_EQ(table.GetFileNameById(5), QStringLiteral("DI0005-logo"));
    EXPECT_TRUE(Exists(Icon("DI0005-logo.bmp")));
    EXPECT_FALSE(Exists(Output("DI0000.bin")));
    EXPECT_TRUE(table.pictureIds.IsReleased(0));
    // No picture has id 0 any more, so the move is refused.
    EXPECT_EQ(table.SetIconId(0, 6, context), 0);

    CImagesTable backgrounds;
    ASSERT_EQ(backgrounds.ImportBackground(Source(QStringLiteral("sea.png"), 800, 480), context), 0);
    // Backgrounds move the same way, here with no ReserveId call first.
    EXPECT_EQ(backgrounds.SetBackgroundId(0, 3, context), 1);
    EXPECT_TRUE(Exists(Background("DP0003-sea.bmp")));
}

TEST_F(ImagesTableTest, CompileReportsEachPicture)
{
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("a.png"), 3, 2), context), 0);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("b.png"), 3, 2), context), 1);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("c.png"), 3, 2), context), 2);
    // b keeps a file that is not a picture and c loses its file. The two appended entries have a
    // file name that climbs out of the folder and a key without the DI prefix.
    WriteFile(Icon("DI0001-b.bmp"), "not a picture");
    QFile::remove(Icon("DI0002-c.bmp"));
    table.pictures.Append(std::make_unique<CUnit>(3, QStringLiteral("DI0003-x"), QStringLiteral("DI0003-../../x")));
    table.pictures.Append(std::make_unique<CUnit>(4, QStringLiteral("XX0004"), QStringLiteral("XX0004")));
    // Set to a nonzero value to show that compiling resets it.
    table.generatedIconCount = 7;

    // The missing picture is named, before the build and by it.
    EXPECT_EQ(table.MissingIconFiles(context), QStringList{"DI0002-c.bmp"});
    EXPECT_EQ(table.MissingBackgroundFiles(context), QStringList{});
    // Returns 3, the number of ERROR lines. XX0004 writes no line at all, and neither it nor the
    // escaping name is listed as missing above.
    EXPECT_EQ(table.CompileIcons(context), 3);
    EXPECT_EQ(TakeLines(), (QStringList{"DI0000-a.bmp   OK", "ERROR:DI0001-b.bmp conversion failed",
                                  "ERROR:The picture file DI0002-c.bmp is missing and is not compiled",
                                  "ERROR:Invalid file name:DI0003-../../x"}));
    // Six header bytes plus two bytes for each of the 3 x 2 pixels gives 18.
    EXPECT_EQ(ReadFile(Output("DI0000.bin")).size(), 6 + 3 * 2 * 2);
    // A failed conversion leaves no .bin behind.
    EXPECT_FALSE(Exists(Output("DI0001.bin")));
    EXPECT_EQ(table.generatedIconCount, 0);
}

TEST_F(ImagesTableTest, ArchiveStoresAllocatorThenEntries)
{
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("a.png"), 2, 2), context), 0);
    ASSERT_EQ(table.ImportIcon(Source(QStringLiteral("b.png"), 2, 2), context), 1);
    // Deleting id 0 puts it in the released list stored below.
    table.DeleteIconById(0, context);
    // generatedIconCount is not stored, so it reads 0 after loading.
    table.generatedIconCount = 3;

    // Layout: a four-byte counter, a two-byte released count, four bytes per released id, then a
    // two-byte entry count, all little-endian.
    const QByteArray bytes = StoreObject(table);
    // Counter 2, one released id (0), then the entry list with its count of 1.
    EXPECT_EQ(bytes.left(12), HexBytes("02000000 0100 00000000 0100"));

    CImagesTable loaded;
    LoadWholeObject(bytes, loaded);
    EXPECT_EQ(loaded.pictureIds.Counter(), 2u);
    EXPECT_EQ(loaded.pictureIds.ReleasedIds(), (QList<quint32>{0}));
    ASSERT_EQ(loaded.pictures.Entries().size(), 1u);
    EXPECT_EQ(loaded.pictures.Entries()[0]->name, QStringLiteral("DI0001-b"));
    EXPECT_EQ(loaded.generatedIconCount, 0);
}

TEST_F(ImagesTableTest, LinesFollowTheUiLanguage)
{
    CMultilingual::FillAll(kLanguageChinese);
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 400, 480), context), -1);
    EXPECT_EQ(table.ImportBackground(Source(QStringLiteral("sky.png"), 401, 241), context), 0);
    // Overwriting the BMP makes the compile fail, giving the third line.
    WriteFile(Background("DP0000-sky.bmp"), "damaged");
    table.CompileBackgrounds(context);
    // The language is switched back before the check, so a failing expectation cannot leave
    // Chinese lines for later tests.
    CMultilingual::FillAll(kLanguageEnglish);
    EXPECT_EQ(TakeLines(), (QStringList{QStringLiteral("错误:DP0000-sky 太小"), QStringLiteral("警告:导入DP0000-sky已调整大小"),
                                        QStringLiteral("错误:DP0000-sky.bmp 转换失败")}));
}
