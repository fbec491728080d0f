// Damaged and hostile DGUS files: each gives a log line and a final code or a left-out item,
// never a crash or a read past the end.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CorpusFixture.h"
#include "DgusFixture.h"
#include "platform/ExtractionLibraryContract.h"
#include "plugins/vorcast/ControlFiles.h"
#include "plugins/vorcast/Extraction.h"
#include "plugins/vorcast/PictureLibraries.h"
#include "support/FileSizeLimit.h"

using namespace vorcast;

namespace {

// A problem line is any log line that starts with "ERROR:" or "WARNING:".
bool HasProblemLine(const ExtractLog& log)
{
    for (const QString& line : log.Lines())
        if (line.startsWith(QLatin1String("ERROR:")) || line.startsWith(QLatin1String("WARNING:")))
            return true;
    return false;
}

QByteArray ValidTouchFile()
{
    // One touch record followed by two 0xFF bytes, which form the end mark that the "no end mark"
    // case chops off.
    return TouchRecord(0, 0x1234, 0).Data() + QByteArray("\xFF\xFF", 2);
}

QByteArray ValidDisplayFile()
{
    BeBytes file(2048);
    // A 2048-byte buffer with one display record at offset 0.
    file.Put(0, DisplayRecord(0x10, 0x1000));
    return file.Data();
}

} // namespace

TEST(HostileFiles, IclLibraries)
{
    const QByteArray jpeg = Jpeg(8, 8);
    const QByteArray good = IclRecord(8, 8, jpeg);
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // header is the offset just past the JPEG SOS segment: the marker index, plus 2, plus the
    // big-endian segment length stored in the next two bytes. A marker at 600 with length 12 gives
    // 614.
    const int header = int(sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3])));

    struct Case {
        const char* what;
        QByteArray file;
        bool loads;
        // entries counts what survives the index checks, and pictures counts what also decodes. A
        // case can therefore keep an entry that yields no picture, as shortSos does.
        int entries;  // in the index after checking
        int pictures; // that decode
    };
    QByteArray pastEnd = IclLibrary({good, good});
    pastEnd.replace(0x14, 4, QByteArray("\x00\x10\x00\x00", 4)); // id 1 points past the end
    QByteArray dataPastEnd = IclLibrary({good, good});
    dataPastEnd.chop(10); // the last record's header and data run past the end
    QByteArray widthZero = IclLibrary({good, good});
    widthZero[0x18] = 0;
    widthZero[0x19] = 0;
    QByteArray shortSos = IclLibrary({good});
    // The IclLibrary record begins at 0x14, and its JPEG begins after 10 header bytes, as
    // sosBeyondHeader's layout shows. The SOS length byte is set one below 6 + 2 × Ns, where Ns is
    // the component count at sos + 4.
    shortSos[0x14 + 10 + sos + 3] = char(6 + 2 * uchar(jpeg[sos + 4]) - 1);
    BeBytes sosBeyondHeader;
    // A hand-built record: 8 and 8 at offsets 0 and 2, header - 4 at 4, the remaining length at 6,
    // and the JPEG from offset 10.
    sosBeyondHeader.U16(0, 8).U16(2, 8).U16(4, header - 4).U32(6, std::uint32_t(jpeg.size() - header + 4)).Put(10, jpeg);
    const QByteArray otherSize = IclLibrary({IclRecord(9, 8, jpeg)});
    BeBytes tooHigh(100);
    // A 100-byte file with the DGUS_3 signature and 65535 at 0x0D. It loads but keeps no entries.
    tooHigh.Put(0, "DGUS_3").U16(0x0D, 65535);

    const Case cases[] = {
        {"valid", IclLibrary({good, good}), true, 2, 2},
        {"an offset past the end", pastEnd, true, 1, 1},
        {"header and data past the end", dataPastEnd, true, 1, 1},
        {"a width of 0", widthZero, true, 1, 1},
        {"an SOS length below 6 + 2 Ns", shortSos, true, 1, 0},
        {"an SOS segment beyond the header", IclLibrary({sosBeyondHeader.Data()}), true, 1, 0},
        {"a decoded size that differs", otherSize, true, 1, 0},
        {"a 12-byte file", QByteArray("DGUS_3\0\0\0\0\0\0", 12), false, 0, 0},
        {"a highest id of 65535 in 100 bytes", tooHigh.Data(), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtractLog log;
        PictureLibrary library;
        EXPECT_EQ(library.LoadBytes(c.file, QStringLiteral("1_x.icl"), true, log), c.loads);
        EXPECT_EQ(int(library.Sizes().size()), c.entries);
        int pictures = 0;
        for (const auto& [id, size] : library.Sizes())
            pictures += library.Picture(id, log).isNull() ? 0 : 1;
        EXPECT_EQ(pictures, c.pictures);
        // A problem line is expected exactly when fewer than two pictures decode, which is every
        // case except "valid".
        EXPECT_EQ(HasProblemLine(log), c.pictures < 2);
    }
}

TEST(HostileFiles, SosPaddingIsRemoved)
{
    QByteArray jpeg = Jpeg(8, 8);
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    QByteArray padded = jpeg;
    padded.insert(sos + 2 + length, QByteArray(3, char(0xFF)));
    // Only the low length byte is raised by 3, to cover the inserted padding; repair must restore
    // the original bytes exactly.
    padded[sos + 3] = char(length + 3);
    EXPECT_TRUE(RepairSosSegment(padded, padded.size()));
    EXPECT_EQ(padded, jpeg);
}

TEST(HostileFiles, IcoLibraries)
{
    // Chopping 2 bytes damages the second picture, so one of the two entries is kept.
    QByteArray pastEnd = IcoLibrary({{4, 4}, {4, 4}});
    pastEnd.chop(2);
    // One byte short of the index, so the whole load is refused.
    const QByteArray shortIndex = IcoLibrary({{4, 4}}).left(0x3FFFF);
    QByteArray wide = IcoLibrary({{300, 2}});
    ExtractLog log;
    PictureLibrary library;
    EXPECT_TRUE(library.LoadBytes(pastEnd, QStringLiteral("1.ico"), false, log));
    EXPECT_EQ(library.Sizes().size(), 1u);
    EXPECT_TRUE(HasProblemLine(log));
    // The same library object is reused; after this refused load, the next load still succeeds.
    EXPECT_FALSE(library.LoadBytes(shortIndex, QStringLiteral("1.ico"), false, log));
    ASSERT_TRUE(library.LoadBytes(wide, QStringLiteral("1.ico"), false, log));
    // A width of 300 does not fit in 8 bits, so this checks that the high bits are taken from the
    // packed word.
    EXPECT_EQ(library.Sizes().at(0), QSize(300, 2)); // width bits 9-8 from the packed word
    EXPECT_EQ(library.Picture(0, log).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(HostileFiles, TouchAndDisplayFiles)
{
    struct Case {
        const char* what;
        QByteArray touch;
        QByteArray display;
        bool damaged;
    };
    BeBytes indexed(0x4000);
    // A 0x4000-byte indexed display file with the value 1 at offset 8. The two damaged variants
    // below change only the page entry at 0x10.
    indexed.Put(0, QByteArray("\x14" "DGUS_2\x10", 8)).U16(8, 1);
    BeBytes pastEnd = indexed;
    pastEnd.U32(0x10, 0x02004000).Put(0x4000, DisplayRecord(0x10, 1)); // two records, one there
    BeBytes inHeader = indexed;
    inHeader.U32(0x10, 0x01003FF0);
    const QByteArray fourLines = TouchRecord(1, 0xFE00, 4).Data() + QByteArray("\xFF\xFF", 2);
    const Case cases[] = {
        {"no end mark", ValidTouchFile().chopped(2), {}, true},
        {"a record cut short", ValidTouchFile().left(10), {}, true},
        {"4 extension lines", fourLines, {}, true},
        {"a page entry past the end", {}, pastEnd.Data(), true},
        {"a page entry inside the header", {}, inHeader.Data(), true},
        {"a scrambled first byte", {}, QByteArray(64, char(0x37)), true},
        {"an index cut short", {}, indexed.Data().left(0x3000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtractLog log;
        // The reader is chosen by which buffer the case fills; the display cases leave touch
        // empty.
        const ControlFile file = c.touch.isEmpty() ? ReadDisplayFile(c.display, QStringLiteral("14.bin"), log)
                                                   : ReadTouchFile(c.touch, QStringLiteral("13.bin"), log);
        EXPECT_EQ(file.damaged, c.damaged);
        EXPECT_TRUE(HasProblemLine(log));
    }
    // A trailing partial slot of the fixed layout is logged; the rest is read.
    ExtractLog log;
    // Twenty 0x5A bytes after the 2048-byte file form a partial slot. The file is not marked
    // damaged, and its one control is still read.
    const ControlFile partial = ReadDisplayFile(ValidDisplayFile() + QByteArray(20, '\x5A'), QStringLiteral("14.bin"), log);
    EXPECT_FALSE(partial.damaged);
    EXPECT_EQ(partial.controls.size(), 1u);
    EXPECT_TRUE(HasProblemLine(log));
}

TEST(HostileFiles, FinalCodesOfWholeProjects)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> files;
        bool dwinSet;
        int code;
    };
    const Case cases[] = {
        {"no DWIN_SET", {}, false, kExtractionNotDgus},
        {"no display file", {{"13.bin", ValidTouchFile()}}, true, kExtractionNotDgus},
        {"no touch file", {{"14.bin", ValidDisplayFile()}}, true, kExtractionNotDgus},
        {"two touch files", {{"13a.bin", ValidTouchFile()}, {"13b.bin", ValidTouchFile()}, {"14.bin", ValidDisplayFile()}}, true,
         kExtractionDamaged},
        {"a scrambled display file", {{"13.bin", ValidTouchFile()}, {"14.bin", QByteArray(64, char(0x37))}}, true, kExtractionDamaged},
        {"a damaged touch file", {{"13.bin", ValidTouchFile().chopped(2)}, {"14.bin", ValidDisplayFile()}}, true, kExtractionDamaged},
        {"a good project", {{"13.bin", ValidTouchFile()}, {"14.bin", ValidDisplayFile()}}, true, kExtractionSucceeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString project = dir.path() + QStringLiteral("/dgus");
        // Without DWIN_SET, only an empty project folder is made.
        if (c.dwinSet)
            MakeDgusProject(project, c.files);
        else
            QDir().mkpath(project);
        const QString work = dir.path() + QStringLiteral("/TMP/");
        EXPECT_EQ(ExtractDgusProject(project, work, {}), c.code);
        const QByteArray log = ReadFile(work + QStringLiteral("extract.log"));
        // "ERROR:" appears in the log exactly when the code is anything but success.
        EXPECT_EQ(log.contains("ERROR:"), c.code != kExtractionSucceeded) << log.toStdString();
    }
}

TEST(HostileFiles, AFullDiskEndsTheRunWith777)
{
    QVL_SKIP_WITHOUT_CORPUS();
    QTemporaryDir dir;
    const QString work = dir.path() + QStringLiteral("/TMP/");
    int code = 0;
    {
        // The file size limit lasts only for this block and is lifted before the log is read
        // below.
        FileSizeLimit limit(16 * 1024);
        code = RunLibrary(CorpusProject(kMarlin), work).code;
    }
    EXPECT_EQ(code, kExtractionStopped);
    const QByteArray log = ReadFile(work + QStringLiteral("extract.log"));
    // The first background picture is already the write that fails.
    EXPECT_TRUE(log.contains("ERROR:BKG/0.BootScreen.bmp: can not be written")) << log.toStdString();
}

TEST(HostileFiles, AStoppedRunEndsWith777)
{
    QVL_SKIP_WITHOUT_CORPUS();
    QTemporaryDir dir;
    int calls = 0;
    // The callback returns true for calls 1 and 2 and false on call 3, which stops the run. Its
    // int argument is ignored.
    const int code = ExtractDgusProject(CorpusProject(kMarlin), dir.path() + QStringLiteral("/TMP/"), [&calls](int) { return ++calls < 3; });
    EXPECT_EQ(code, kExtractionStopped);
    EXPECT_TRUE(ReadFile(dir.path() + QStringLiteral("/TMP/extract.log")).contains("ERROR:the extraction was stopped"));
}

TEST(HostileFiles, TruncationSweepsOfRealFiles)
{
    QVL_SKIP_WITHOUT_CORPUS();
    // Every prefix of the marlin touch file: damaged with a log line, or whole.
    const QByteArray touch = CorpusBytes(kMarlin, QStringLiteral("13Touch_Control_Config.bin"));
    // n stays below the full size, so every proper prefix, including the empty one, must be marked
    // damaged and logged.
    for (qsizetype n = 0; n < touch.size(); ++n) {
        ExtractLog log;
        const ControlFile file = ReadTouchFile(touch.left(n), QStringLiteral("13"), log);
        ASSERT_TRUE(file.damaged) << n;
        ASSERT_TRUE(HasProblemLine(log)) << n;
    }
    // Every prefix of "40_FAN_LED.icl": what is cut off is left out with a log line.
    const QByteArray icl = CorpusBytes(kKlipper, QStringLiteral("40_FAN_LED.icl"));
    for (qsizetype n = 0; n < icl.size(); ++n) {
        ExtractLog log;
        PictureLibrary library;
        // The load result is ignored; what counts is how many pictures still decode and that a
        // problem is logged.
        library.LoadBytes(icl.left(n), QStringLiteral("40_FAN_LED.icl"), true, log);
        int pictures = 0;
        for (const auto& [id, size] : library.Sizes())
            pictures += library.Picture(id, log).isNull() ? 0 : 1;
        // No cut prefix may decode 4 pictures; the n == size term never holds inside this loop.
        ASSERT_TRUE(pictures < 4 || n == icl.size()) << n;
        ASSERT_TRUE(HasProblemLine(log)) << n;
    }
    // Every prefix of the "DGUS_2" display file past its index.
    const QByteArray display = CorpusBytes(kKlipper, QStringLiteral("14ShowFile.bin"));
    // Sweeping starts at 0x4000, so the index is always whole. A prefix is either damaged with a
    // log line, or intact with all 359 controls.
    for (qsizetype n = 0x4000; n < display.size(); ++n) {
        ExtractLog log;
        const ControlFile file = ReadDisplayFile(display.left(n), QStringLiteral("14"), log);
        if (!file.damaged) {
            ASSERT_EQ(file.controls.size(), 359u) << n; // only the 0xFF padding was cut
        } else {
            ASSERT_TRUE(HasProblemLine(log)) << n;
        }
    }
}
