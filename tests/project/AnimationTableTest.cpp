/*
 * Exercises CAnimationTable from id allocation and name lookup through compiling packages of BMP
 * frames into .bin files and archiving the table. The fixture makes packages with NewPackage,
 * writes gradient frames into each package's folder under the context's animations folder, and
 * records their names and size. Tests then call CompileAll and compare the lines collected by the
 * ResourceTest base and the bytes written to the output folder. DitheredFrame builds the expected
 * words for gamma-corrected frames by running the same BMP reader and CGammaConverter, so those
 * checks compare against the converter rather than against fixed bytes.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pictures/BmpFile.h"
#include "pictures/GammaConverter.h"
#include "project/AnimationTable.h"
#include "project/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/Bytes.h"

namespace {

// A fresh fixture, and so a fresh table, is built for each test, so every test starts its package
// ids at 0.
class AnimationTableTest : public ResourceTest {
protected:
    // A package with frames of 40 x 30 in its folder, each a different gradient.
    CAniPackage& PackageWithFrames(int frameCount)
    {
        // NewPackage appends to table.packages, so back() is the package just made; EXPECT_GE does
        // not stop the test, so the lines below rely on the call having succeeded.
        const int id = table.NewPackage(context);
        EXPECT_GE(id, 0);
        CAniPackage& package = *table.packages.back();
        for (int i = 0; i < frameCount; ++i) {
            QImage frame(40, 30, QImage::Format_RGB32);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    frame.setPixel(x, y, qRgb((x * 6 + i * 40) % 256, y * 8, 128 + i));
            const QString name = QStringLiteral("f%1.bmp").arg(i);
            // The package folder already exists because NewPackage made it.
            EXPECT_TRUE(SaveBmpFile(frame, FramePath(package, name)));
            package.frames << name;
        }
        package.width = 40;
        package.height = 30;
        // The package lives behind a unique_ptr, so the returned reference stays valid when later
        // calls grow the vector; the tests that build several packages rely on this.
        return package;
    }

    QString FramePath(const CAniPackage& package, const QString& frame) const
    {
        return QDir(context.animationsFolder + package.Key()).filePath(frame);
    }

    // The frame as the background writer turns it into words with the context's gammas.
    QByteArray DitheredFrame(const CAniPackage& package, const QString& frame) const
    {
        BgrPicture picture;
        // The same reader the compiler uses, so the expected words start from identical pixels.
        EXPECT_EQ(ReadConvertibleBmp(FramePath(package, frame), picture), BmpReadResult::Ok);
        const auto words = CGammaConverter(context.gammaRed, context.gammaGreen, context.gammaBlue)
                               .ConvertPicture(picture);
        // The converter's output is viewed as raw bytes so it can be compared directly with a
        // slice of the .bin file.
        return QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(words.size()));
    }

    // Compiling stages frames in this folder; every test expects it empty afterwards, on success
    // and on failure alike.
    bool TempFolderIsEmpty() const { return QDir(context.animationTempFolder).isEmpty(); }

    CAnimationTable table;
};

} // namespace

// Ids count up from 0 and names are ANI plus the id in three digits; the thousandth call leaves no
// id and returns -1 without adding a package.
TEST_F(AnimationTableTest, NewPackagesTakeIdsUpTo999)
{
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(table.NewPackage(context), i);
    EXPECT_EQ(table.packages.front()->name, QStringLiteral("ANI000"));
    EXPECT_EQ(table.packages.back()->name, QStringLiteral("ANI999"));
    EXPECT_TRUE(QFileInfo(context.animationsFolder + "ANI999").isDir());
    EXPECT_EQ(table.NewPackage(context), -1);
    EXPECT_EQ(table.packages.size(), 1000u);

    // After Clear, ids restart at 0 even though the ANI000 folder is still on disk.
    table.Clear();
    EXPECT_TRUE(table.packages.empty());
    EXPECT_EQ(table.NewPackage(context), 0); // the folder exists already: fine

    CAnimationTable noFolder;
    ResourceContext broken = context;
    // The folder path lies under a regular file, so it cannot be created; NewPackage then returns
    // -1 and adds nothing.
    broken.animationsFolder = Output("DI0000.bin/"); // under a file: cannot be made
    WriteFile(Output("DI0000.bin"), "x");
    EXPECT_EQ(noFolder.NewPackage(broken), -1);
    EXPECT_TRUE(noFolder.packages.empty());
}

// FindPackage matches only the whole name with the same case: a prefix, other case or an empty
// name finds nothing.
TEST_F(AnimationTableTest, FindPackageMatchesTheWholeName)
{
    table.NewPackage(context);
    table.NewPackage(context);
    table.NewPackage(context);
    table.NewPackage(context);
    table.packages[3]->name = QStringLiteral("ANI003-walk");
    EXPECT_EQ(table.FindPackage(QStringLiteral("ANI003")), nullptr);
    EXPECT_EQ(table.FindPackage(QStringLiteral("ANI003-walk")), table.packages[3].get());
    EXPECT_EQ(table.FindPackage(QStringLiteral("ANI001")), table.packages[1].get());
    EXPECT_EQ(table.FindPackage(QStringLiteral("ani001")), nullptr);
    EXPECT_EQ(table.FindPackage(QString()), nullptr);
}

TEST_F(AnimationTableTest, OneFrameIsAnIconFile)
{
    PackageWithFrames(1);
    table.CompileAll(context);
    EXPECT_EQ(TakeLines(), QStringList{"ANI000   OK"});
    const QByteArray bytes = ReadFile(Output("ANI000.bin"));
    // A 6-byte header plus 40 x 30 pixels of 2 bytes each: 6 + 2400 = 2406.
    ASSERT_EQ(bytes.size(), 2406);
    // Width 0x0028 = 40, height 0x001E = 30 and frame count 1, each as a big-endian 16-bit value.
    EXPECT_EQ(bytes.left(6), HexBytes("0028001E0001"));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(AnimationTableTest, LaterFramesAreGammaCorrectedAndDiffused)
{
    context.gammaRed = 0.8f;
    context.gammaGreen = 1.3f;
    const CAniPackage& package = PackageWithFrames(3);
    table.CompileAll(context);
    EXPECT_EQ(TakeLines(), QStringList{"ANI000   OK"});
    const QByteArray bytes = ReadFile(Output("ANI000.bin"));
    // 6 + 3 x 2400 = 7206.
    ASSERT_EQ(bytes.size(), 7206);
    EXPECT_EQ(bytes.left(6), HexBytes("0028001E0003"));

    // Frame 0: the pixels truncated, no gamma.
    const QImage first(FramePath(package, QStringLiteral("f0.bmp")));
    const QRgb p = first.pixel(5, 2);
    // The first frame is packed by truncation into 5-6-5 bits with blue on top and red at the
    // bottom. Pixel (5, 2) of frame 0 is red 30, green 16, blue 128, giving 0x8000 | 0x80 | 3 =
    // 0x8083.
    const quint16 word = quint16(((qBlue(p) & 0xF8) << 8) | ((qGreen(p) & 0xFC) << 3) | (qRed(p) >> 3));
    // Offset past the header to row 2, column 5: 6 + (2 x 40 + 5) x 2 = 176, read as
    // little-endian.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 6 + (2 * 40 + 5) * 2), word);
    // Frames 1 and 2: exactly what the background writer makes of them.
    EXPECT_EQ(bytes.mid(6 + 2400, 2400), DitheredFrame(package, QStringLiteral("f1.bmp")));
    EXPECT_EQ(bytes.mid(6 + 4800, 2400), DitheredFrame(package, QStringLiteral("f2.bmp")));
    EXPECT_TRUE(TempFolderIsEmpty());
}

// Each broken package is reported on its own line and writes no .bin, while the compile goes on to
// the next package.
TEST_F(AnimationTableTest, PackagesThatCannotCompileAreReported)
{
    PackageWithFrames(0);                                      // ANI000: no frames
    CAniPackage& missing = PackageWithFrames(3);               // ANI001: second frame missing
    QFile::remove(FramePath(missing, QStringLiteral("f1.bmp")));
    CAniPackage& tooMany = PackageWithFrames(1);               // ANI002: 256 frames
    // One frame plus 255 copies gives 256, one more than the limit.
    for (int i = 1; i < 256; ++i)
        tooMany.frames << QStringLiteral("f0.bmp");
    CAniPackage& crafted = PackageWithFrames(1);               // ANI003: a frame outside its folder
    // The name leaves the package folder through "..", even though the file it names exists.
    crafted.frames << QStringLiteral("../ANI000/f0.bmp");
    CAniPackage& badKey = PackageWithFrames(1);                // ANI004 renamed to leave its folder
    badKey.name = QStringLiteral("../x");
    PackageWithFrames(2);                                      // ANI005: fine

    // Only ANI001's removed frame is listed, as package name and frame name.
    EXPECT_EQ(table.MissingFrameFiles(context), QStringList{"ANI001/f1.bmp"});
    table.CompileAll(context);
    EXPECT_EQ(TakeLines(), (QStringList{"WARNING:ANI000 has no frames", "ERROR:ANI001 conversion failed",
                                  "ERROR:ANI002 has more than 255 frames",
                                  "ERROR:Invalid file name:../ANI000/f0.bmp", "ERROR:Invalid file name:../x",
                                  "ANI005   OK"}));
    for (const char* name : {"ANI000.bin", "ANI001.bin", "ANI002.bin", "ANI003.bin", "ANI004.bin"})
        EXPECT_FALSE(Exists(Output(QString::fromLatin1(name)))) << name;
    // Two frames: 6 + 2 x 2400 = 4806.
    EXPECT_EQ(ReadFile(Output("ANI005.bin")).size(), 4806);
    // ANI001's first frame was staged before its second frame failed, and it has still been
    // removed.
    EXPECT_TRUE(TempFolderIsEmpty()); // the first frame of ANI001 did not stay behind
}

TEST_F(AnimationTableTest, ArchiveStoresPackagesBeforeTheAllocator)
{
    PackageWithFrames(2);
    table.NewPackage(context);
    table.NewPackage(context);
    table.packages[2]->name = QStringLiteral("ANI002-walk");
    // Releasing id 1 and erasing its package leaves packages 0 and 2, with the counter still at 3.
    table.packageIds.ReleaseId(1);
    table.packages.erase(table.packages.begin() + 1);

    const QByteArray bytes = StoreObject(table);
    // The allocator closes the stream: counter 3, released ids {1}.
    EXPECT_EQ(bytes.right(10), HexBytes("03000000 0100 01000000"));

    CAnimationTable loaded;
    LoadWholeObject(bytes, loaded);
    ASSERT_EQ(loaded.packages.size(), 2u);
    const CAniPackage& first = *loaded.packages[0];
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(first.name, QStringLiteral("ANI000"));
    EXPECT_EQ(first.width, 40);
    EXPECT_EQ(first.height, 30);
    EXPECT_EQ(first.frames, (QStringList{"f0.bmp", "f1.bmp"}));
    EXPECT_EQ(loaded.packages[1]->id, 2);
    EXPECT_EQ(loaded.packages[1]->name, QStringLiteral("ANI002-walk"));
    EXPECT_EQ(loaded.packageIds.Counter(), 3u);
    EXPECT_EQ(loaded.packageIds.ReleasedIds(), (QList<quint32>{1}));
}

// The members go in the order id, width, height as little-endian 32-bit values, then the name and
// the frame list in the same encoding that a standalone archive writes for them.
TEST(AniPackageArchive, MemberOrder)
{
    CAniPackage package;
    package.id = 7;
    package.width = 0x28;
    package.height = 0x1E;
    package.name = QStringLiteral("AN");
    package.frames = QStringList{QStringLiteral("a")};
    const QByteArray bytes = StoreObject(package);
    EXPECT_EQ(bytes.left(12), HexBytes("07000000 28000000 1E000000"));
    QByteArray name, frames;
    {
        // The block ends both archives before the buffers are compared.
        CArchive nameAr(&name, CArchive::Mode::Store);
        nameAr.WriteString(package.name);
        CArchive framesAr(&frames, CArchive::Mode::Store);
        framesAr.IoStringArray(package.frames);
    }
    EXPECT_EQ(bytes.mid(12), name + frames);
}
