// The extraction library's readers on the real sample projects, read directly.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CorpusFixture.h"
#include "plugins/vorcast/BigEndian.h"
#include "plugins/vorcast/ControlFiles.h"
#include "plugins/vorcast/DgusFolder.h"
#include "plugins/vorcast/PictureLibraries.h"

using namespace vorcast;

namespace {

// Keys of a std::map come out sorted, so the tally compares equal to a literal map whatever order
// the controls were read in.
std::map<int, int> CountByKind(const ControlFile& file)
{
    std::map<int, int> counts;
    for (const Control& c : file.controls)
        ++counts[c.kind];
    return counts;
}

// Distinct pages that hold at least one control.
std::set<int> Pages(const ControlFile& file)
{
    std::set<int> pages;
    for (const Control& c : file.controls)
        pages.insert(c.page);
    return pages;
}

} // namespace

TEST(DgusCorpus, EveryDwinSetFileGetsItsKind)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ExtractLog log;
    const DgusFiles klipper = ScanDgusFolder(CorpusProject(kKlipper), log);
    // Classification goes by name alone. "T5LCFG.CFG.bak" is unknown even though it starts with
    // the configuration name, and a space before ".bmp" still counts as a page picture.
    const std::pair<const char*, DgusFileKind> kinds[] = {
        {"13_P_StopPause.bmp", DgusFileKind::PagePicture}, {"14_P_Ajustment.bmp", DgusFileKind::PagePicture},
        {"22_P_BedLeveling.bmp", DgusFileKind::PagePicture}, {"T5LCFG.CFG.bak", DgusFileKind::Unknown},
        {"T5LCFG.CFG", DgusFileKind::T5lConfig}, {"0_DWIN_ASC.HZK", DgusFileKind::Font},
        {"22_Config.bin", DgusFileKind::Skipped}, {"13TouchFile.bin", DgusFileKind::Touch},
        {"14ShowFile.bin", DgusFileKind::Display}, {"40_FAN_LED.icl", DgusFileKind::PictureLibrary},
        {"30_ProgressBar.ICO", DgusFileKind::PictureLibrary}, {"CONFIG.TXT", DgusFileKind::Skipped},
        {"readme.txt", DgusFileKind::Unknown}, {"18_P_PLAorABS .bmp", DgusFileKind::PagePicture}};
    // KindOfDgusFile is called on bare names, apart from the folder scan, so none of these files
    // has to exist.
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(KindOfDgusFile(QString::fromLatin1(name)), kind) << name;

    EXPECT_TRUE(klipper.touchFile.endsWith(QLatin1String("13TouchFile.bin")));
    EXPECT_TRUE(klipper.displayFile.endsWith(QLatin1String("14ShowFile.bin")));
    EXPECT_TRUE(klipper.t5lConfig.endsWith(QLatin1String("T5LCFG.CFG")));
    EXPECT_EQ(klipper.libraries.size(), 32u);
    EXPECT_EQ(klipper.screen, QSize(480, 272));
    EXPECT_EQ(klipper.hmiImages.at(0), QStringLiteral("00_starting.bmp"));
    // hmiImages is indexed by the leading number, and the name keeps its space.
    EXPECT_EQ(klipper.hmiImages.at(18), QStringLiteral("18_P_PLAorABS .bmp"));
    // every DWIN_SET file has its log line
    const QStringList entries = QDir(klipper.dwinSet).entryList(QDir::Files);
    // Each plain file in DWIN_SET must show up in at least one log line as "name: ", skipped and
    // unknown files included.
    for (const QString& entry : entries)
        EXPECT_TRUE(log.Lines().filter(entry + QStringLiteral(": ")).size() >= 1) << entry.toStdString();
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("T5LCFG.CFG.bak: unknown, skipped")));
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("0_DWIN_ASC.HZK: font file, not used")));
}

TEST(DgusCorpus, MarlinTouchAndDisplayFiles)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ExtractLog log;
    // The page label "13" is passed separately from the bytes.
    const ControlFile touch = ReadTouchFile(CorpusBytes(kMarlin, QStringLiteral("13Touch_Control_Config.bin")), QStringLiteral("13"), log);
    ASSERT_FALSE(touch.damaged);
    EXPECT_EQ(touch.controls.size(), 116u);
    // 1 + 25 + 90 = 116, the control count above. Touch keys are counted under kTouchKey, and the
    // rest under their raw kind bytes.
    EXPECT_EQ(CountByKind(touch), (std::map<int, int>{{kTouchKey, 1}, {0x02, 25}, {0x05, 90}}));
    const Control& key = touch.controls.front();
    EXPECT_EQ(key.kind, kTouchKey);
    EXPECT_EQ(key.page, 0);
    // U16 reads big-endian at offsets within the control's own bytes. Offset 0x0E is where the
    // fixture's TouchRecord puts its code.
    EXPECT_EQ(U16(key.bytes, 0x02), 48);
    EXPECT_EQ(U16(key.bytes, 0x04), 2);
    EXPECT_EQ(U16(key.bytes, 0x06), 442);
    EXPECT_EQ(U16(key.bytes, 0x08), 270);
    EXPECT_EQ(U16(key.bytes, 0x0A), 10);
    EXPECT_EQ(U16(key.bytes, 0x0E), 0x1234);

    const ControlFile display = ReadDisplayFile(CorpusBytes(kMarlin, QStringLiteral("14Variable_Config.bin")), QStringLiteral("14"), log);
    ASSERT_FALSE(display.damaged);
    EXPECT_FALSE(display.indexed);
    // 253 blocks of 2048 bytes, read without an index.
    EXPECT_EQ(CorpusBytes(kMarlin, QStringLiteral("14Variable_Config.bin")).size(), 253 * 2048);
    EXPECT_EQ(display.controls.size(), 56u);
    EXPECT_EQ(Pages(display).size(), 14u);
    // 1 + 32 + 23 = 56.
    EXPECT_EQ(CountByKind(display), (std::map<int, int>{{0x00, 1}, {0x10, 32}, {0x11, 23}}));
    // Only the single kind-0 control is checked field by field.
    for (const Control& c : display.controls) {
        if (c.kind != 0x00)
            continue;
        EXPECT_EQ(c.page, 30);
        EXPECT_EQ(U16(c.bytes, 0x06), 0x3104);
        EXPECT_EQ(U16(c.bytes, 0x08), 183);
        EXPECT_EQ(U16(c.bytes, 0x0A), 181);
        EXPECT_EQ(U16(c.bytes, 0x0C), 0);
        EXPECT_EQ(U16(c.bytes, 0x0E), 100);
        EXPECT_EQ(U16(c.bytes, 0x10), 0);
        EXPECT_EQ(U16(c.bytes, 0x12), 10);
        EXPECT_EQ(U8(c.bytes, 0x14), 30);
        EXPECT_EQ(U8(c.bytes, 0x15), 1);
    }
}

TEST(DgusCorpus, MarlinIconLibraryAndPagePictures)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ExtractLog log;
    PictureLibrary library;
    const QByteArray bytes = CorpusBytes(kMarlin, QStringLiteral("30_ProgressBar.ICO"));
    ASSERT_TRUE(library.Load(CorpusFile(kMarlin, QStringLiteral("30_ProgressBar.ICO")), log));
    // Eleven entries, each with the same 134 by 24 size.
    ASSERT_EQ(library.Sizes().size(), 11u);
    for (const auto& [id, size] : library.Sizes()) {
        EXPECT_EQ(size, QSize(134, 24));
        // Index entries are 8 bytes per id, so id 3's 16-bit field lies at 3 * 8 + 6 = 30.
        EXPECT_EQ(U16(bytes, id * 8 + 6), 0xA806); // key colour
        EXPECT_EQ(library.Picture(id, log).size(), QSize(134, 24));
    }
    // The low 28 bits at offset 2 count 16-bit words, so doubling gives the byte offset where the
    // first icon's pixels start. The fixture's IcoLibrary puts the upper size bits in the top bits
    // of the same field.
    EXPECT_EQ((U32(bytes, 2) & 0x0FFFFFFF) * 2, 0x40000u);
    qint64 end = 0;
    // Each icon ends at its start plus 134 * 24 * 2 = 6432 bytes, two bytes per pixel. The
    // furthest end must equal the file size, so no bytes trail the last icon.
    for (int id = 0; id < 11; ++id)
        end = std::max<qint64>(end, qint64(U32(bytes, id * 8 + 2) & 0x0FFFFFFF) * 2 + 134 * 24 * 2);
    EXPECT_EQ(end, bytes.size()); // the pixels run to the file's end

    const DgusFiles files = ScanDgusFolder(CorpusProject(kMarlin), log);
    // Page pictures are keyed by page number, and each must open as a 480 by 272 image.
    ASSERT_EQ(files.pictures.size(), 26u);
    for (const auto& [page, path] : files.pictures)
        EXPECT_EQ(QImage(path).size(), QSize(480, 272)) << path.toStdString();
    EXPECT_TRUE(files.pictures.at(253).endsWith(QLatin1String("253.Popup_selected.bmp")));
    // U32 reads big-endian, so the BMP's little-endian field shows up byte-reversed.
    EXPECT_EQ(U32(CorpusBytes(kMarlin, QStringLiteral("253.Popup_selected.bmp")), 10), 0x7A000000u); // 122, little-endian
    // The Marlin project has no T5LCFG.CFG, so the path is left empty.
    EXPECT_TRUE(files.t5lConfig.isEmpty());
}

TEST(DgusCorpus, KlipperTouchAndDisplayFiles)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ExtractLog log;
    const QByteArray touchBytes = CorpusBytes(kKlipper, QStringLiteral("13TouchFile.bin"));
    const ControlFile touch = ReadTouchFile(touchBytes, QStringLiteral("13"), log);
    ASSERT_FALSE(touch.damaged);
    EXPECT_EQ(touch.controls.size(), 181u);
    // 15 + 6 + 160 = 181.
    EXPECT_EQ(CountByKind(touch), (std::map<int, int>{{kTouchKey, 15}, {0x00, 6}, {0x05, 160}}));
    EXPECT_EQ(U16(touchBytes, 0), 0x0C01);
    EXPECT_EQ(touch.controls.front().page, 1);
    std::set<int> keyCodes;
    for (const Control& c : touch.controls) {
        if (c.kind == 0x00) {
            // 64 bytes is a 16-byte header plus three 16-byte extension lines, the layout the
            // fixture's TouchRecord builds.
            EXPECT_EQ(c.bytes.size(), 64);
        }
        if (c.kind == kTouchKey) {
            EXPECT_EQ(c.page, 40);
            keyCodes.insert(U16(c.bytes, 0x0E));
        }
    }
    EXPECT_TRUE(keyCodes.count(0x2131));

    const ControlFile display = ReadDisplayFile(CorpusBytes(kKlipper, QStringLiteral("14ShowFile.bin")), QStringLiteral("14"), log);
    ASSERT_FALSE(display.damaged);
    // An indexed display file reports highestPage 90, while controls sit on only 43 distinct
    // pages.
    EXPECT_TRUE(display.indexed);
    EXPECT_EQ(display.highestPage, 90);
    EXPECT_EQ(display.controls.size(), 359u);
    EXPECT_EQ(Pages(display).size(), 43u);
    // 228 + 91 + 40 = 359.
    EXPECT_EQ(CountByKind(display), (std::map<int, int>{{0x00, 228}, {0x10, 91}, {0x11, 40}}));
    const Control& first = display.controls.front();
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(U16(first.bytes, 0x06), 0x1001);
    EXPECT_EQ(U16(first.bytes, 0x08), 240);
    EXPECT_EQ(U16(first.bytes, 0x0A), 208);
    EXPECT_EQ(U16(first.bytes, 0x0E), 100);
    EXPECT_EQ(U16(first.bytes, 0x12), 100);
    EXPECT_EQ(U8(first.bytes, 0x14), 44);
    EXPECT_EQ(U8(first.bytes, 0x15), 1);
}

TEST(DgusCorpus, KlipperPictureLibraries)
{
    QVL_SKIP_WITHOUT_CORPUS();
    const QByteArray settings = CorpusBytes(kKlipper, QStringLiteral("T5LCFG.CFG"));
    ASSERT_GT(settings.size(), 8);
    // Byte 8 of T5LCFG.CFG holds 23, the number of the library that the loop below treats apart
    // from the icon libraries.
    EXPECT_EQ(U8(settings, 8), 23);
    ExtractLog log;
    const DgusFiles files = ScanDgusFolder(CorpusProject(kKlipper), log);
    int icons = 0;
    int libraries = 0;
    for (const auto& [number, path] : files.libraries) {
        SCOPED_TRACE(path.toStdString());
        PictureLibrary library;
        ASSERT_TRUE(library.Load(path, log));
        for (const auto& [id, size] : library.Sizes())
            EXPECT_EQ(library.Picture(id, log).size(), size) << id; // every one decodes after the repair
        if (number == 23) {
            // The field at 0x0D, where the fixture's IclLibrary writes the highest id, reads 52
            // here, yet 49 pictures with ids 0 to 48 load.
            EXPECT_EQ(U16(CorpusBytes(kKlipper, QFileInfo(path).fileName()), 0x0D), 52);
            ASSERT_EQ(library.Sizes().size(), 49u);
            EXPECT_EQ(library.Sizes().begin()->first, 0);
            EXPECT_EQ(library.Sizes().rbegin()->first, 48);
            for (const auto& [id, size] : library.Sizes())
                EXPECT_EQ(size, QSize(480, 272));
            // Library 23 holds full-screen pictures, so it is left out of the icon and library
            // counts.
            continue;
        }
        ++libraries;
        icons += int(library.Sizes().size());
        if (number == 27) {
            EXPECT_EQ(library.Sizes().size(), 27u);
            EXPECT_EQ(library.Sizes().begin()->first, 1);
            EXPECT_EQ(library.Sizes().rbegin()->first, 27);
            EXPECT_EQ(library.Sizes().begin()->second, QSize(120, 120));
        } else if (number == 40) {
            // The field at 0x0D reads 4 while ids 0 to 3 load.
            EXPECT_EQ(U16(CorpusBytes(kKlipper, QFileInfo(path).fileName()), 0x0D), 4);
            EXPECT_EQ(library.Sizes(), (std::map<int, QSize>{{0, {48, 48}}, {1, {48, 48}}, {2, {48, 48}}, {3, {48, 48}}}));
        } else if (number == 44) {
            EXPECT_EQ(library.Sizes().size(), 101u);
            EXPECT_EQ(library.Sizes().rbegin()->first, 100);
            EXPECT_EQ(library.Sizes().begin()->second, QSize(215, 15));
        }
    }
    // 32 libraries were found by the scan, and leaving out number 23 gives 31.
    EXPECT_EQ(libraries, 31);
    EXPECT_EQ(icons, 1163);
    // Damaged libraries may log warnings but no errors.
    for (const QString& line : log.Lines())
        EXPECT_FALSE(line.startsWith(QLatin1String("ERROR:"))) << line.toStdString();
}

// Numbered ".bin" files other than the touch, display and configuration files are fonts: the log
// names them so, and only other names as unknown.
TEST(DgusFolder, NumberedBinFilesAreFontsNotUnknown)
{
    // Empty files are enough here, since only the names decide each file's kind. No DWprj.hmi is
    // written.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DWIN_SET")));
    for (const char* name : {"0_DWIN_ASC.bin", "32_GBK.BIN", "setup.bin", "22_Config.bin"}) {
        QFile file(dir.filePath(QStringLiteral("DWIN_SET/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ExtractLog log;
    // The result is ignored, and only the log lines are checked.
    ScanDgusFolder(dir.path(), log);
    for (const char* line : {"0_DWIN_ASC.bin: font file, not used", "32_GBK.BIN: font file, not used",
                             "setup.bin: unknown, skipped", "22_Config.bin: skipped"})
        EXPECT_TRUE(log.Lines().contains(QLatin1String(line))) << line;
}
