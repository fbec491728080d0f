// Disk images through the loader and the real library, checked with fsck.fat and mtools.
#include "ByteOrder.h"
#include "FatImage.h"
#include "HalvexTestSupport.h"
#include "common/Multilingual.h"
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibrary.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <map>

using namespace halvex_test;
using namespace ImageLibraryContract;

namespace {

// Fills the array from a generator seeded with seed, keeping the low byte of each 32-bit draw. A
// seeded QRandomGenerator repeats its sequence, so the same seed and size always give the same
// bytes. The determinism and golden-byte checks rely on that.
QByteArray Content(quint32 seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : bytes)
        c = static_cast<char>(random.generate() & 0xFF);
    return bytes;
}

// An output folder: relative path -> size ("QPNL/", "Font/" alone make empty folders).
using Fixture = std::map<QString, qsizetype>;

// The name becomes part of each generated test name in INSTANTIATE_TEST_SUITE_P, so it must stay a
// valid gtest name: letters, digits and underscores.
struct FixtureCase {
    const char* name;
    Fixture files;
};

// Builds 150 flat files, QPNL/PG0000.QVL to QPNL/PG0149.QVL, each sized 100 plus its index
// (PG0007.QVL holds 107 bytes). One 5000-byte font file is added.
Fixture ManyFiles()
{
    Fixture files;
    for (int i = 0; i < 150; ++i)
        files[QStringLiteral("QPNL/PG%1.QVL").arg(i, 4, 10, QLatin1Char('0'))] = 100 + i;
    files[QStringLiteral("Font/f0001.bin")] = 5000;
    return files;
}

// Built once as a function-local static. Other tests pick cases by index (1 is EdgeSizes, 3 is
// Names), so inserting or reordering entries changes what those tests use. Entries outside QPNL
// and Font, or nested below them, must stay out of the image.
const std::vector<FixtureCase>& FixtureCases()
{
    // EdgeSizes puts zero- and one-byte files next to sizes just below, at and just above 2048. In
    // SpansBlocks, (5 << 20) + 3 = 5242883 and (3 << 20) + 1001 = 3146729 bytes. With the
    // 70000-byte font they total 8459612 bytes, just past 8388608 (8 MiB).
    static const std::vector<FixtureCase> cases{
        {"EmptyQpnlNoFont", {{"QPNL/", 0}}},
        {"EdgeSizes", {{"QPNL/Z0.BIN", 0}, {"QPNL/Z1.BIN", 1}, {"QPNL/Z2047.BIN", 2047}, {"QPNL/Z2048.BIN", 2048},
                          {"QPNL/Z2049.BIN", 2049}, {"Font/", 0}}},
        {"ManyFiles", ManyFiles()},
        {"Names", {{"QPNL/Config.QVL", 300}, {"QPNL/Pages.bin", 4100}, {"QPNL/Pages2.bin", 10}, {"QPNL/PagesLong1.bin", 11},
                      {"QPNL/PagesLong2.bin", 12}, {"QPNL/ABC.BIN", 13}, {"QPNL/Über Seite.bin", 14},
                      {"Font/f0001.bin", 2500}, {"Font/f0002.bin", 7}}},
        {"WithImgFolder", {{"QPNL/DATA.BIN", 5000}, {"Font/f0000.bin", 10}, {"IMG/Project_Image.img", 4096},
                              {"IMG/project.chk", 20}, {"Other/x.bin", 3}}},
        // More than one 8 MiB write block, files across the block's parts and its end.
        {"SpansBlocks", {{"QPNL/BG0.BIN", (5 << 20) + 3}, {"QPNL/BG1.BIN", (3 << 20) + 1001}, {"Font/f0000.bin", 70000}}},
        {"WithSubfolders", {{"QPNL/DATA.BIN", 700}, {"QPNL/sub/x.bin", 30}, {"QPNL/sub/deeper/", 0}, {"Font/old/y.bin", 40}}},
    };
    // The reference stays valid for the whole run; the instantiation lambda calls this again to
    // name each test.
    return cases;
}

// A file directly in "QPNL" or "Font", which the image holds; the module's folders are flat.
bool InModuleFolder(const QString& relative)
{
    // "QPNL/A.BIN" passes. "QPNL/sub/x.bin" fails on its second slash, "QPNL/" fails as a folder
    // entry, and "IMG/project.chk" fails on its prefix.
    return (relative.startsWith(QLatin1String("QPNL/")) || relative.startsWith(QLatin1String("Font/"))) && relative.count(u'/') == 1
        && !relative.endsWith(u'/');
}

// A fixed base time gives every file and folder the same modification time on each run, so
// directory entries match byte for byte.
constexpr qint64 kFixedTime = 1700000000; // 2023-11-14 22:13:20 UTC

// Files are made in the map's sorted key order, and seed rises only for files. The first file gets
// Content(1, size) and time kFixedTime + 4, since seed is already 2 when SetMtime runs. The second
// gets Content(2, size) and kFixedTime + 6. Two fixtures with the same sorted files therefore give
// identical outputs.
void MakeOutput(const QString& output, const Fixture& files)
{
    QDir().mkpath(output);
    quint32 seed = 1;
    for (const auto& [relative, size] : files) {
        const QString path = output + u'/' + relative;
        if (relative.endsWith(u'/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        WriteFile(path, Content(seed++, size));
        SetMtime(path, kFixedTime + seed * 2);
    }
    // Folder times are set only after all files are written, because making a file inside a folder
    // changes that folder's modification time.
    for (const QString& folder : {QStringLiteral("QPNL"), QStringLiteral("Font"), QStringLiteral("IMG"), QStringLiteral("Other")})
        if (QFileInfo(output + u'/' + folder).isDir())
            SetMtime(output + u'/' + folder, kFixedTime);
}

// The final progress code of one run, together with the failure detail the library reported for
// it.
struct ImageRun {
    quint32 code = 0;
    ImageLibraryFailure detail;
};

// Runs one image creation into output/IMG with a fresh ImageLibrary, polling Progress until a
// final code. The failure detail is read before unloading. A refusal or a failed Unload is
// recorded as a test failure, but the run is still returned.
ImageRun MakeImage(const QString& output, int sizeCode)
{
    ImageLibrary library;
    const QString img = output + QStringLiteral("/IMG/");
    QDir().mkpath(img);
    const QString refusal = library.StartImageFile(output, img + QStringLiteral("Project_Image.img"), img + QStringLiteral("project.chk"), sizeCode);
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    ImageRun run;
    run.code = WaitForFinalCode([&] { return library.Progress(); });
    run.detail = library.FailureDetail();
    EXPECT_TRUE(library.Unload());
    return run;
}

// Parses key=value lines into a map. The text must end in a newline, so splitting leaves an empty
// last piece, which is skipped like any blank line. The value is everything after the first '=',
// and a repeated key keeps its last value.
std::map<QString, QString> ReadCheckFile(const QString& path)
{
    std::map<QString, QString> keys;
    const QByteArray text = ReadFile(path);
    EXPECT_TRUE(text.endsWith('\n'));
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        keys[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
    }
    return keys;
}

// An independent CRC-32 (bitwise, zlib's reflected polynomial).
quint32 BitwiseCrc32(const QByteArray& bytes)
{
    // Starts from all ones and inverts at the end, the usual CRC-32 convention; "123456789" must
    // give cbf43926.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        // For each bit, 0u - (crc & 1) is all ones when the low bit is set and zero otherwise. The
        // polynomial is therefore XORed in exactly when a one bit is shifted out, with no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Each test gets its own temporary folder. SetUp forces TZ=UTC so timestamps written into the
// image don't depend on the machine's zone, and switches texts to English so message checks match.
// TearDown undoes both.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // qgetenv returns a null array when TZ is unset, which lets TearDown tell unset from empty
        // and restore either exactly.
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        // tzset makes the C library reread TZ; setting the variable alone need not change later
        // local-time conversions.
        tzset();
        m_output = m_tmp.filePath(QStringLiteral("work/Output"));
        m_oldLanguage = CMultilingual::CurrentLanguage();
        CMultilingual::FillAll(kLanguageEnglish);
    }
    void TearDown() override
    {
        // Clears any library folder a test installed, so the next test starts without one.
        Folders::SetLibraryFolder({});
        CMultilingual::FillAll(m_oldLanguage);
        if (m_oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_oldTz);
        tzset();
    }
    QString Image() const { return m_output + QStringLiteral("/IMG/Project_Image.img"); }
    QString Check() const { return m_output + QStringLiteral("/IMG/project.chk"); }

    // Everything a finished image must satisfy against its fixture.
    void ExpectImageHolds(const Fixture& files)
    {
        // fsck.fat must accept the image with exit code 0; its output is printed on failure.
        const ToolRun fsck = CheckImage(Image());
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output.toStdString();

        // Both module folders are expected even when the fixture has no Font entry, as in
        // EmptyQpnlNoFont. Only flat files of those folders are added. The comparison needs
        // ListImage to return the same sorted order.
        QStringList expected{QStringLiteral("Font"), QStringLiteral("QPNL")};
        for (const auto& [relative, size] : files)
            if (InModuleFolder(relative))
                expected << relative;
        expected.sort();
        EXPECT_EQ(ListImage(Image()), expected);

        const QString out = m_tmp.filePath(QStringLiteral("copied-out"));
        // Removing an earlier copy keeps files left by a previous call out of the comparison.
        QDir(out).removeRecursively();
        ASSERT_TRUE(CopyOutOfImage(Image(), out));
        // Entries without a slash are the two folders and have no content to compare. Each file
        // must come out byte-identical to its source in the output folder.
        for (const QString& relative : expected) {
            if (relative.contains(u'/')) {
                EXPECT_EQ(ReadFile(out + u'/' + relative), ReadFile(m_output + u'/' + relative)) << relative.toStdString();
            }
        }

        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(Image()).constData(), &info), 0);
        // st_blocks counts 512-byte units actually allocated. An image made mostly of unused
        // clusters must take less space than its apparent size, as a 128 MiB image holding a few
        // KiB of files would.
        EXPECT_LT(static_cast<qint64>(info.st_blocks) * 512, static_cast<qint64>(info.st_size)) << "the image is not sparse";
    }

    QTemporaryDir m_tmp;
    QByteArray m_oldTz;
    int m_oldLanguage = kLanguageChinese;
    QString m_output;
};

// The parameter pairs a FAT type, 16 or 32, with an index into FixtureCases.
class ImageFixtureTest : public ImageFileTest, public ::testing::WithParamInterface<std::tuple<int, size_t>> {};

TEST_P(ImageFixtureTest, MakesACleanDeterministicImageOfQpnlAndFontOnly)
{
    // Every fixture is built for both FAT types, so 7 cases times 2 types give 14 tests. Size code
    // 1 goes with the small FAT16 geometry and 2 with the FAT32 one.
    const auto [fatType, caseIndex] = GetParam();
    const FixtureCase& fixture = FixtureCases()[caseIndex];
    SCOPED_TRACE(fixture.name);
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {fatType == 16 ? SmallFat16() : SmallFat32()});
    MakeOutput(m_output, fixture.files);
    const int sizeCode = fatType == 16 ? 1 : 2;

    ASSERT_EQ(MakeImage(m_output, sizeCode).code, 100u);
    ExpectImageHolds(fixture.files);
    const QByteArray first = ReadFile(Image());
    const std::map<QString, QString> check = ReadCheckFile(Check());

    // The second run writes over the first image from unchanged output. Byte equality shows the
    // result depends on neither the run's time nor leftover state.
    ASSERT_EQ(MakeImage(m_output, sizeCode).code, 100u);
    EXPECT_TRUE(ReadFile(Image()) == first) << "two runs differ";

    // Only files InModuleFolder accepts count. For WithImgFolder, QPNL/DATA.BIN (5000) and
    // Font/f0000.bin (10) give files 2 and file_bytes 5010; the IMG and Other entries are left
    // out.
    int fileCount = 0;
    qint64 fileBytes = 0;
    for (const auto& [relative, size] : fixture.files)
        if (InModuleFolder(relative)) {
            ++fileCount;
            fileBytes += size;
        }
    EXPECT_EQ(check.at(QStringLiteral("format_version")), QStringLiteral("1"));
    EXPECT_EQ(check.at(QStringLiteral("image_file")), QStringLiteral("Project_Image.img"));
    EXPECT_EQ(check.at(QStringLiteral("image_size")), QString::number(first.size()));
    EXPECT_EQ(check.at(QStringLiteral("size_code")), QString::number(sizeCode));
    EXPECT_EQ(check.at(QStringLiteral("fat_type")), QStringLiteral("FAT%1").arg(fatType));
    EXPECT_EQ(check.at(QStringLiteral("files")), QString::number(fileCount));
    EXPECT_EQ(check.at(QStringLiteral("file_bytes")), QString::number(fileBytes));
    // The checksum covers the whole image, written as eight lowercase zero-padded hex digits:
    // 0x00ab12cd becomes "00ab12cd".
    EXPECT_EQ(check.at(QStringLiteral("crc32")), QStringLiteral("%1").arg(BitwiseCrc32(first), 8, 16, QLatin1Char('0')));
}

// Range is half-open, so indices 0 to size() - 1 are used. The lambda names each test from the
// type and case, as in "Fat16_EdgeSizes".
INSTANTIATE_TEST_SUITE_P(Fixtures, ImageFixtureTest,
    ::testing::Combine(::testing::Values(16, 32), ::testing::Range<size_t>(0, FixtureCases().size())),
    [](const auto& info) {
        return std::string("Fat") + std::to_string(std::get<0>(info.param)) + "_" + FixtureCases()[std::get<1>(info.param)].name;
    });

// An older image is written over in place: the new image has the bytes of one made where no
// image was, whatever the older one held after its end. A name that is a link or has a second
// name is replaced, never written through.
TEST_F(ImageFileTest, AnOlderImageGivesTheSameBytesAndWhatItLinksToIsLeftAlone)
{
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {SmallFat32()});
    const Fixture small{{"QPNL/A.BIN", 3000}, {"Font/f0001.bin", 100}};
    MakeOutput(m_output, small);
    ASSERT_EQ(MakeImage(m_output, 2).code, 100u);
    // The reference bytes: the image made from this small output where no image existed yet.
    const QByteArray fresh = ReadFile(Image());

    // Removing QPNL first keeps the small fixture's A.BIN from mixing with the ManyFiles files.
    QDir(m_output + QStringLiteral("/QPNL")).removeRecursively();
    MakeOutput(m_output, ManyFiles());
    ASSERT_EQ(MakeImage(m_output, 2).code, 100u);
    // A different, larger image must now sit at the path, or the later comparison would prove
    // nothing.
    ASSERT_FALSE(ReadFile(Image()) == fresh);
    // A leftover file named after the image plus ".part" must not change the result.
    WriteFile(Image() + QStringLiteral(".part"), Content(7, 5000)); // a stale partial image
    QDir(m_output + QStringLiteral("/QPNL")).removeRecursively();
    // In both fixtures Font/f0001.bin sorts first and gets seed 1. The rebuilt small output
    // therefore has the first run's contents and times, and must give exactly the fresh bytes.
    QFile::remove(m_output + QStringLiteral("/Font/f0001.bin"));
    MakeOutput(m_output, small);
    ASSERT_EQ(MakeImage(m_output, 2).code, 100u);
    EXPECT_TRUE(ReadFile(Image()) == fresh) << "written over a larger image";
    ExpectImageHolds(small);

    const QString elsewhere = m_tmp.filePath(QStringLiteral("elsewhere.img"));
    const QByteArray kept = Content(9, 4096);
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "second name");
        WriteFile(elsewhere, kept);
        // The image name is removed first because symlink and link fail when the new name already
        // exists.
        QFile::remove(Image());
        const QByteArray image = QFile::encodeName(Image()), target = QFile::encodeName(elsewhere);
        // The image path becomes a symbolic link to, or a second hard link of, the 4096-byte file
        // elsewhere.
        ASSERT_EQ(symbolic ? ::symlink(target.constData(), image.constData()) : ::link(target.constData(), image.constData()), 0);
        ASSERT_EQ(MakeImage(m_output, 2).code, 100u);
        // The linked-to file keeps its bytes, so the run replaced the name rather than writing
        // through it.
        EXPECT_TRUE(ReadFile(elsewhere) == kept);
        EXPECT_TRUE(ReadFile(Image()) == fresh);
        QFile::remove(elsewhere);
    }
}

// The boot region, the first FAT sector and the directories of two small images, byte for byte.
TEST_F(ImageFileTest, SmallImagesMatchTheirGoldenBytes)
{
    for (const halvex::Geometry& geometry : {SmallFat16(), SmallFat32()}) {
        SCOPED_TRACE(int(geometry.fatType));
        // Each geometry gets its own library folder, lib16 or lib32.
        InstallLibrary(m_tmp.filePath(QStringLiteral("lib%1").arg(geometry.fatType)), {geometry});
        QDir(m_output).removeRecursively();
        MakeOutput(m_output, FixtureCases()[3].files);
        ASSERT_EQ(MakeImage(m_output, geometry.sizeCode).code, 100u);
        EXPECT_EQ(CheckImage(Image()).exitCode, 0);

        const auto layout = halvex::ComputeLayout(geometry);
        ASSERT_TRUE(layout);
        const QByteArray image = ReadFile(Image());
        const qsizetype sector = geometry.bytesPerSector;
        const qsizetype dataStart = qsizetype(layout->firstDataSector) * sector;
        const qsizetype rootStart = dataStart - qsizetype(layout->rootDirSectors) * sector;
        // The slice joins the reserved sectors, the one sector after them where the first FAT
        // starts, and everything from the root directory region to 4096 bytes into the data
        // region. When rootDirSectors is 0, rootStart equals dataStart and only those 4096 data
        // bytes follow.
        const QByteArray golden = image.left(geometry.reservedSectors * sector)
            + image.mid(geometry.reservedSectors * sector, sector)
            + image.mid(rootStart, dataStart - rootStart + 4096);
        const QString goldenPath = QStringLiteral(QVL_TEST_DATA_DIR "/plugins/golden_fat%1.bin").arg(geometry.fatType);
        // With QVL_WRITE_GOLDEN set, the golden files are rewritten from this run, and the
        // comparison then passes by construction.
        if (qEnvironmentVariableIsSet("QVL_WRITE_GOLDEN"))
            WriteFile(goldenPath, golden);
        EXPECT_TRUE(golden == ReadFile(goldenPath)) << goldenPath.toStdString();
    }
}

// The shipped size codes: a 128 MiB FAT16 and a 256 MiB FAT32 image.
TEST_F(ImageFileTest, ShippedSizeCodesGiveTheirImages)
{
    // No geometry list is passed here, unlike in the other tests.
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")));
    MakeOutput(m_output, FixtureCases()[3].files);
    const struct {
        int code;
        qint64 bytes;
        const char* clusters;
        const char* fatType;
    } cases[] = {{1, 134217728, "65399", "FAT16"}, {2, 268435456, "130554", "FAT32"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(MakeImage(m_output, c.code).code, 100u);
        EXPECT_EQ(QFileInfo(Image()).size(), c.bytes);
        ExpectImageHolds(FixtureCases()[3].files);
        const ToolRun fsck = CheckImage(Image());
        EXPECT_TRUE(fsck.output.contains(QStringLiteral("%1 data clusters").arg(QLatin1String(c.clusters)))) << fsck.output.toStdString();
        // mtools' minfo reads the image apart from fsck.fat. Its output must name the FAT type,
        // and the check file must agree.
        const ToolRun info = RunTool(QStringLiteral("minfo"), {QStringLiteral("-i"), Image(), QStringLiteral("::")});
        EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
        EXPECT_TRUE(info.output.contains(QLatin1String(c.fatType))) << info.output.toStdString();
        EXPECT_EQ(ReadCheckFile(Check()).at(QStringLiteral("fat_type")), QLatin1String(c.fatType));
    }
}

TEST_F(ImageFileTest, AnOutputFillingTheDataRegionFitsAndOneClusterMoreDoesNot)
{
    const halvex::Geometry geometry = SmallFat16();
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {geometry});
    const auto layout = halvex::ComputeLayout(geometry);
    ASSERT_TRUE(layout);
    // The two folders take a cluster each; one file takes the rest.
    const qint64 fill = qint64(layout->clusterCount - 2) * geometry.ClusterBytes();
    QDir().mkpath(m_output + QStringLiteral("/QPNL"));
    // The file is made by resizing, so it is sparse and costs little disk space however large the
    // data region is.
    QFile big(m_output + QStringLiteral("/QPNL/BIG.BIN"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(fill));
    big.close();
    ASSERT_EQ(MakeImage(m_output, 1).code, 100u);
    EXPECT_EQ(CheckImage(Image()).exitCode, 0);

    // One byte more needs one more cluster, which the image doesn't have.
    ASSERT_TRUE(big.resize(fill + 1));
    const ImageRun run = MakeImage(m_output, 1);
    EXPECT_EQ(run.code, 666u);
    EXPECT_EQ(run.detail.reason, kTooLarge);
    EXPECT_EQ(run.detail.file, QStringLiteral("QPNL/BIG.BIN"));
    EXPECT_TRUE(FailureDetailLine(run.detail).contains(QLatin1String("too large for the image")));
    // A refused run leaves no image, no check file, and nothing else in the IMG folder MakeImage
    // created.
    EXPECT_FALSE(QFileInfo::exists(Image()));
    EXPECT_FALSE(QFileInfo::exists(Check()));
    EXPECT_TRUE(QDir(m_output + QStringLiteral("/IMG")).isEmpty());
}

TEST_F(ImageFileTest, NamesFatCannotHoldAreRefusedNamingTheFile)
{
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {SmallFat16()});
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"Pages.bin", "PAGES.BIN"}, {"a.bin", "what?.bin"}, {"a.bin", "trailing."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // The output is rebuilt for each case, so names from an earlier case don't remain.
        QDir(m_output).removeRecursively();
        MakeOutput(m_output, {{QStringLiteral("QPNL/") + QLatin1String(c.first), 5}, {QStringLiteral("QPNL/") + QLatin1String(c.second), 6}});
        const ImageRun run = MakeImage(m_output, 1);
        EXPECT_EQ(run.code, 666u);
        EXPECT_EQ(run.detail.reason, kBadName);
        EXPECT_TRUE(run.detail.file.startsWith(QLatin1String("QPNL/")));
        EXPECT_FALSE(QFileInfo::exists(Image()));
    }
}

// Every damage to format.bin: missing is 333; shorter, flipped, other magic, other version 444.
TEST_F(ImageFileTest, FormatFileFaultsStopBeforeAnythingIsWritten)
{
    const QString lib = m_tmp.filePath(QStringLiteral("lib"));
    InstallLibrary(lib, {SmallFat16()});
    MakeOutput(m_output, FixtureCases()[1].files);
    const QString formatPath = lib + QStringLiteral("/format.bin");
    // Each damaged variant must stop the run with 444 before anything appears in IMG.
    for (const auto& [what, bytes] : DamagedFormatFiles({SmallFat16()})) {
        SCOPED_TRACE(what);
        WriteFile(formatPath, bytes);
        EXPECT_EQ(MakeImage(m_output, 1).code, 444u);
        EXPECT_TRUE(QDir(m_output + QStringLiteral("/IMG")).isEmpty());
    }
    // With format.bin gone altogether, the code is 333 instead.
    QFile::remove(formatPath);
    EXPECT_EQ(MakeImage(m_output, 1).code, 333u);
    EXPECT_TRUE(QDir(m_output + QStringLiteral("/IMG")).isEmpty());
}

TEST_F(ImageFileTest, FlippingAnyByteOfFormatBinIsNoticed)
{
    // Every single-bit flip of every byte of the serialized shipped format must parse as Damaged,
    // not Valid: good.size() times 8 cases.
    const std::vector<std::uint8_t> good = halvex::SerializeFormat(halvex::ShippedGeometries());
    EXPECT_EQ(halvex::ParseFormat(good).check, halvex::FormatCheck::Valid);
    for (size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> bytes = good;
            bytes[i] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_EQ(halvex::ParseFormat(bytes).check, halvex::FormatCheck::Damaged) << i << ":" << bit;
        }
}

TEST_F(ImageFileTest, RemainingFinalCodes)
{
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {SmallFat16()});
    QDir().mkpath(m_output);
    // The output folder exists but has no QPNL folder.
    EXPECT_EQ(MakeImage(m_output, 1).code, 222u); // no "QPNL"
    MakeOutput(m_output, FixtureCases()[1].files);
    EXPECT_EQ(MakeImage(m_output, 3).code, 666u); // an unknown size code

    // A separate object shows that an accepted start can still end with 777 when the destination
    // folder doesn't exist. The same object is then started again after its final code.
    ImageLibrary library;
    const QString missing = m_tmp.filePath(QStringLiteral("nowhere/"));
    ASSERT_TRUE(library.StartImageFile(m_output, missing + QStringLiteral("Project_Image.img"), missing + QStringLiteral("project.chk"), 1).isEmpty());
    EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), 777u);

    // Root ignores permission bits, so the write-protected folder is tried only for other users.
    if (::geteuid() != 0) {
        const QString locked = m_tmp.filePath(QStringLiteral("locked"));
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        ASSERT_TRUE(library.StartImageFile(m_output, locked + QStringLiteral("/Project_Image.img"), locked + QStringLiteral("/project.chk"), 1).isEmpty());
        EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), 777u);
        // Write permission is restored so the temporary folder can be removed.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Four files of 50 << 20 = 52428800 bytes, 209715200 in all, go into the size code 2 image used by
// Start. IMG is made up front so its emptiness can be checked afterwards.
class LargeImageTest : public ImageFileTest {
protected:
    void SetUp() override
    {
        ImageFileTest::SetUp();
        InstallLibrary(m_tmp.filePath(QStringLiteral("lib")));
        QDir().mkpath(m_output + QStringLiteral("/QPNL"));
        QDir().mkpath(m_output + QStringLiteral("/IMG"));
        // 200 MB of data makes a creation long enough to meet mid-way.
        for (int i = 0; i < 4; ++i)
            WriteFile(m_output + QStringLiteral("/QPNL/BG%1.BIN").arg(i), Content(i, 50 << 20));
    }
    // Returns the refusal text, which is empty when the run was accepted.
    QString Start(ImageLibrary& library)
    {
        return library.StartImageFile(m_output, Image(), Check(), 2);
    }
};

TEST_F(LargeImageTest, ACancelMidWriteGives555AndLeavesNoImage)
{
    ImageLibrary library;
    ASSERT_TRUE(Start(library).isEmpty());
    // Polls until the worker reports any progress, so Cancel reaches a run already under way.
    while (library.Progress() < 1)
        QThread::msleep(1);
    library.Cancel();
    EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), 555u);
    EXPECT_TRUE(QDir(m_output + QStringLiteral("/IMG")).isEmpty());
}

TEST_F(LargeImageTest, ASecondStartWhileOneRunsGives555AndLeavesTheFirstAlone)
{
    // Both objects target the same image and check paths. The second start is accepted but ends
    // with 555, while the first still finishes with 100 and an image fsck.fat accepts.
    ImageLibrary first, second;
    ASSERT_TRUE(Start(first).isEmpty());
    ASSERT_TRUE(Start(second).isEmpty());
    EXPECT_EQ(WaitForFinalCode([&] { return second.Progress(); }), 555u);
    EXPECT_EQ(WaitForFinalCode([&] { return first.Progress(); }), 100u);
    EXPECT_EQ(CheckImage(Image()).exitCode, 0);
}

TEST_F(ImageFileTest, AFullDiskGives666AndNoFiles)
{
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")), {SmallFat16()});
    MakeOutput(m_output, FixtureCases()[1].files);
    QDir().mkpath(m_output + QStringLiteral("/IMG"));
    ImageRun run;
    {
        // The limit object lives only within the block, so it covers this one run and is gone
        // before the checks. The 1 MiB cap makes the run end with kNoRoom and an empty IMG.
        FileSizeLimit limit(1 << 20);
        run = MakeImage(m_output, 1);
    }
    EXPECT_EQ(run.code, 666u);
    EXPECT_EQ(run.detail.reason, kNoRoom);
    EXPECT_TRUE(QDir(m_output + QStringLiteral("/IMG")).isEmpty());
}

} // namespace
