// The extraction library end to end: loaded from the build's library folder, started and
// polled through its C call on both sample projects; the import's readers then read the work
// folders back.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "CorpusFixture.h"
#include "common/WorkFolderLayout.h"
#include "dgus/CsvReading.h"
#include "dgus/DgusSettings.h"
#include "dgus/ProjectLists.h"
#include "pictures/BmpFile.h"
#include "support/Files.h"

namespace {

// The columns each reader of the work folder takes.
const std::map<QString, int> kColumns = {
    {"BKG/bkg.csv", 2}, {"ICON/icon.csv", 4}, {"vp16.csv", 3}, {"vpSTR.csv", 4},
    {"TPK/STANDARD", 7}, {"TPK/RETURN", 9}, {"TPK/INC", 13}, {"TPK/VAR", 28}, {"TPK/TEXT", 28}, {"TPK/PIP", 15},
    {"TPK/RTC", 20}, {"VAR/ICON", 9}, {"VAR/ANI_ICON", 10}, {"VAR/SLIDER", 12}, {"VAR/WORDART", 11},
    {"VAR/ANI_IMAGE", 4}, {"VAR/BIT", 13}, {"VAR/DATA", 10}, {"VAR/TEXT", 16}, {"VAR/DIG_RTC", 6},
    {"VAR/GRAPHIC", 5}, {"VAR/QR", 4}};

// Every file below the folder, by relative path.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    // Keys are paths relative to the folder, so two runs into the same folder compare equal, and
    // the map keeps them sorted, so == compares file by file in a fixed order. Each file is read
    // whole into memory.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFile(path);
    }
    return files;
}

// Holds the number of files directly in one folder and the total number of CSV lines read from
// them.
struct FolderCount {
    int files = 0;
    int lines = 0;
};

FolderCount CountFolder(const QString& folder)
{
    FolderCount count;
    // entryList with QDir::Files lists only this folder's own files and skips subfolders. A
    // missing folder lists nothing, so its count stays at zero files and zero lines.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        ++count.files;
        // Every file is read as CSV, whatever its extension.
        count.lines += int(ReadCsvLines(folder + u'/' + name).lines.size());
    }
    return count;
}

QString FirstLine(const QString& path)
{
    const CsvLines lines = ReadCsvLines(path);
    // An empty string stands for a read that yields no lines, so comparing it against an expected
    // line fails without a crash.
    return lines.lines.empty() ? QString() : lines.lines.front().text;
}

// Every CSV decodes strictly with its reader's column count; every picture it names exists and
// is a 24-bit BMP of its stated size.
void CheckWorkFolder(const QString& work, QSize pageSize)
{
    // Pictures, extract.log and any other file that is not CSV are skipped here. The bitmaps are
    // checked through the CSV lines that name them.
    for (const auto& [relative, bytes] : Snapshot(work)) {
        SCOPED_TRACE(relative.toStdString());
        if (!relative.endsWith(QLatin1String(".csv")))
            continue;
        const qsizetype slash = relative.lastIndexOf(u'/');
        // A file listed by its own path, such as "vp16.csv", uses that path as its key. Any other
        // file uses its folder: "TPK/RETURN/1.csv" has its last slash at index 10, and left(10)
        // gives "TPK/RETURN".
        const QString key = kColumns.count(relative) ? relative : relative.left(slash);
        // A CSV that is neither listed itself nor inside a listed folder fails here. The assertion
        // returns from this helper only.
        ASSERT_TRUE(kColumns.count(key));
        const CsvLines lines = ReadCsvLines(work + relative);
        ASSERT_TRUE(lines.IsRead());
        for (const CsvLine& line : lines.lines)
            EXPECT_EQ(line.text.split(u',').size(), kColumns.at(key)) << line.text.toStdString();
        // Only the background and icon lists name pictures, each in its last field.
        const bool pictures = key == QLatin1String("BKG/bkg.csv") || key == QLatin1String("ICON/icon.csv");
        for (const CsvLine& line : lines.lines) {
            if (!pictures)
                break;
            const QString name = line.text.split(u',').last();
            // The picture is resolved next to its CSV. left(slash + 1) keeps the trailing slash,
            // so "BKG/bkg.csv" gives "BKG/" plus the named file.
            const QString path = work + relative.left(slash + 1) + name;
            BgrPicture picture;
            ASSERT_EQ(ReadConvertibleBmp(path, picture), BmpReadResult::Ok) << name.toStdString();
            // Byte 28 is the low byte of the BMP info header's bits-per-pixel field: 14 bytes of
            // file header, then offset 14 into the info header.
            EXPECT_EQ(ReadFile(path).at(28), 24);
            if (key == QLatin1String("BKG/bkg.csv")) {
                // Only backgrounds must match the page size; icons may be any size.
                EXPECT_EQ(QSize(picture.width, picture.height), pageSize);
            }
        }
    }
}

class ExtractionLibrary : public ::testing::Test {
protected:
    // Each test here needs the sample projects and is skipped when they are absent.
    void SetUp() override { QVL_SKIP_WITHOUT_CORPUS(); }

    QString ExtractInto(const QString& project)
    {
        // The trailing slash is needed because file names are appended to this path directly.
        // Calling this twice in one test reuses the same folder.
        const QString work = dir.path() + QStringLiteral("/out/TMP/");
        QElapsedTimer timer;
        timer.start();
        const LibraryRun run = RunLibrary(CorpusProject(project), work);
        // The time is only printed; no test asserts a limit on it.
        std::printf("extracting %s took %lld ms\n", qPrintable(project), timer.elapsed());
        EXPECT_EQ(run.code, 100) << ReadFile(work + QStringLiteral("extract.log")).toStdString();
        // Every reported progress value lies from 1 to 99 and never falls. For example, {5, 5, 40}
        // passes and {40, 30} fails. A run that reports no progress passes this loop.
        for (std::size_t i = 0; i < run.progress.size(); ++i) {
            EXPECT_GE(run.progress[i], 1);
            EXPECT_LE(run.progress[i], 99);
            if (i > 0) {
                EXPECT_GE(run.progress[i], run.progress[i - 1]);
            }
        }
        return work;
    }
    // A fresh temporary folder for each test, removed when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ExtractionLibrary, Marlin)
{
    const QString work = ExtractInto(kMarlin);
    const CsvLines bkg = ReadCsvLines(work + QStringLiteral("BKG/bkg.csv"));
    // This is an assertion rather than an expectation because front() and later indexing need the
    // lines to be there.
    ASSERT_EQ(bkg.lines.size(), 26u);
    EXPECT_EQ(bkg.lines.front().text, QStringLiteral("0,0.BootScreen.bmp"));
    QStringList pages;
    for (const CsvLine& line : bkg.lines)
        pages << line.text.section(u',', 0, 0);
    // The page ids have gaps: 10 follows 0, and 251 is absent while 241 and 253 are present.
    EXPECT_EQ(pages.mid(0, 3), (QStringList{"0", "10", "11"}));
    EXPECT_EQ(pages.last(), QStringLiteral("253"));
    EXPECT_TRUE(pages.contains(QStringLiteral("241")));
    EXPECT_FALSE(pages.contains(QStringLiteral("251")));
    // Reading the raw bytes pins the exact line together with its '\n' terminator, which the
    // parsed lines do not show.
    EXPECT_TRUE(ReadFile(work + QStringLiteral("BKG/bkg.csv")).contains("241,241.Confirm_selected.bmp\n"));

    const CsvLines icons = ReadCsvLines(work + QStringLiteral("ICON/icon.csv"));
    ASSERT_EQ(icons.lines.size(), 11u);
    EXPECT_TRUE(icons.lines.front().text.endsWith(QLatin1String(",30_0.bmp")));
    EXPECT_TRUE(icons.lines.back().text.endsWith(QLatin1String(",30_10.bmp")));

    // Each pair holds the number of files in the folder and their total line count.
    const std::pair<const char*, std::pair<int, int>> folders[] = {{"TPK/STANDARD", {1, 1}}, {"TPK/RETURN", {12, 90}},
        {"TPK/INC", {3, 25}}, {"VAR/DATA", {9, 32}}, {"VAR/TEXT", {9, 23}}, {"VAR/ICON", {1, 1}}};
    for (const auto& [folder, count] : folders) {
        const FolderCount found = CountFolder(work + QLatin1String(folder));
        EXPECT_EQ(std::make_pair(found.files, found.lines), count) << folder;
    }
    EXPECT_EQ(FirstLine(work + QStringLiteral("TPK/STANDARD/0.csv")), QStringLiteral("48,2,442,270,10,65280,4660"));
    EXPECT_EQ(FirstLine(work + QStringLiteral("VAR/ICON/30.csv")), QStringLiteral("12548,183,181,0,100,30,0,10,1"));
    EXPECT_EQ(ReadCsvLines(work + QStringLiteral("vp16.csv")).lines.size(), 33u);
    EXPECT_EQ(ReadCsvLines(work + QStringLiteral("vpSTR.csv")).lines.size(), 12u);
    CheckWorkFolder(work, QSize(480, 272));
}

TEST_F(ExtractionLibrary, Klipper)
{
    const QString work = ExtractInto(kKlipper);
    const CsvLines bkg = ReadCsvLines(work + QStringLiteral("BKG/bkg.csv"));
    ASSERT_EQ(bkg.lines.size(), 52u);
    EXPECT_EQ(bkg.lines.front().text, QStringLiteral("0,00_starting.bmp"));
    EXPECT_EQ(bkg.lines[48].text.section(u',', 0, 0), QStringLiteral("48"));
    EXPECT_EQ(bkg.lines[49].text, QStringLiteral("88,88_P_Thermal_Runaway.bmp"));
    EXPECT_EQ(bkg.lines[51].text.section(u',', 0, 0), QStringLiteral("90"));

    const CsvLines icons = ReadCsvLines(work + QStringLiteral("ICON/icon.csv"));
    ASSERT_EQ(icons.lines.size(), 1163u);
    EXPECT_TRUE(icons.lines.front().text.endsWith(QLatin1String(",27_1.bmp")));
    EXPECT_TRUE(icons.lines.back().text.endsWith(QLatin1String(",59_27.bmp")));

    const std::pair<const char*, std::pair<int, int>> folders[] = {{"TPK/RETURN", {36, 160}}, {"TPK/VAR", {3, 6}},
        {"TPK/STANDARD", {1, 15}}, {"VAR/ICON", {43, 228}}, {"VAR/DATA", {17, 91}}, {"VAR/TEXT", {11, 40}}};
    for (const auto& [folder, count] : folders) {
        const FolderCount found = CountFolder(work + QLatin1String(folder));
        EXPECT_EQ(std::make_pair(found.files, found.lines), count) << folder;
    }
    EXPECT_EQ(FirstLine(work + QStringLiteral("TPK/RETURN/1.csv")), QStringLiteral("180,79,303,201,65280,65280,8193,0,2"));
    EXPECT_EQ(FirstLine(work + QStringLiteral("VAR/ICON/0.csv")), QStringLiteral("4097,240,208,0,100,44,0,100,1"));
    EXPECT_EQ(ReadCsvLines(work + QStringLiteral("vp16.csv")).lines.size(), 213u);
    EXPECT_EQ(ReadCsvLines(work + QStringLiteral("vpSTR.csv")).lines.size(), 28u);
    const QString log = QString::fromUtf8(ReadFile(work + QStringLiteral("extract.log")));
    // The warning is matched word for word, and ExtractInto has already required code 100, so a
    // warning does not fail the run.
    EXPECT_TRUE(log.contains(QStringLiteral("WARNING:14ShowFile.bin at 0x6AA0: page 44 names the icon library 61")));
    // This project produces no such controls, and no folder is created for the kind.
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("VAR/ANI_ICON")));
    CheckWorkFolder(work, QSize(480, 272));
}

TEST_F(ExtractionLibrary, TheImportReadsTheWorkFolders)
{
    struct Case {
        QString project;
        std::size_t pages, icons, vps;
        QString lastIcon;
    };
    // The vps count is the sum of both list files: Marlin's 33 vp16 lines plus 12 vpSTR lines give
    // 45, and Klipper's 213 plus 28 give 241.
    for (const Case& c : {Case{kMarlin, 26, 11, 45, "30_10.bmp"}, Case{kKlipper, 52, 1163, 241, "59_27.bmp"}}) {
        SCOPED_TRACE(c.project.toStdString());
        const QString work = ExtractInto(c.project);
        std::vector<DwIdName> pages;
        DwProblems problems;
        ASSERT_TRUE(ReadBkgCsv(work + QStringLiteral("BKG/bkg.csv"), pages, &problems));
        EXPECT_EQ(pages.size(), c.pages);
        for (const DwIdName& page : pages)
            EXPECT_TRUE(QFileInfo(page.path).isFile()) << page.path.toStdString();

        std::vector<DwIcon> icons;
        ASSERT_TRUE(ReadIconCsv(work + QStringLiteral("ICON/icon.csv"), icons, &problems));
        ASSERT_EQ(icons.size(), c.icons);
        for (std::size_t i = 0; i < icons.size(); ++i)
            EXPECT_EQ(icons[i].id, int(i));
        EXPECT_EQ(icons.back().fileName, c.lastIcon);
        if (c.project == kKlipper) {
            EXPECT_EQ(icons.front().fileName, QStringLiteral("27_1.bmp"));
        }

        std::vector<DwVpList> vps;
        // Both readers append into the same vector, so the order of these two calls sets the order
        // of its entries.
        ASSERT_TRUE(ReadVp16Csv(vps, work + QStringLiteral("vp16.csv"), &problems));
        ASSERT_TRUE(ReadVpStrCsv(vps, work + QStringLiteral("vpSTR.csv"), &problems));
        EXPECT_EQ(vps.size(), c.vps);
        for (const DwVpList& vp : vps)
            EXPECT_EQ(vp.address, 0x080000 + 2 * vp.vp);
        EXPECT_TRUE(problems.empty());

        // The settings are parsed from the project itself, not from the work folder.
        const DgusSettings settings = ParseDgusSettings(CorpusProject(c.project));
        EXPECT_EQ(settings.config.width, 480);
        EXPECT_EQ(settings.config.height, 272);
        EXPECT_EQ(settings.config.baud, 115200);
        EXPECT_EQ(settings.config.r3, 0x5A);
        EXPECT_EQ(settings.config.ra, 0xA5);
        EXPECT_EQ(settings.config.r7, 0x40);
        EXPECT_EQ(settings.config.r8, 0xF0);
        EXPECT_TRUE(settings.problems.empty());
    }
}

TEST_F(ExtractionLibrary, ASecondRunGivesTheSameBytesAndRemovesOnlyItsOwnFiles)
{
    const QString work = ExtractInto(kMarlin);
    const auto first = Snapshot(work);
    // Three files are planted before the second run: a CSV in TPK/TEXT, which is one of the
    // extraction's folders; a file in VPK/PIP; and keep.txt at the top.
    QDir(work).mkpath(QStringLiteral("TPK/TEXT"));
    WriteFile(work + QStringLiteral("TPK/TEXT/7.csv"), "1,2,3\n");
    WriteFile(work + QStringLiteral("keep.txt"), "mine");
    QDir(work).mkpath(QStringLiteral("VPK/PIP"));
    WriteFile(work + QStringLiteral("VPK/PIP/3.csv"), "1\n");
    ExtractInto(kMarlin);
    auto second = Snapshot(work);
    // erase returning 1 proves that keep.txt survived. Once it is removed, the rest must equal the
    // first run byte for byte.
    EXPECT_EQ(second.erase(QStringLiteral("keep.txt")), 1u);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // The planted TPK/TEXT folder and the whole VPK tree are gone after the second run.
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("TPK/TEXT")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("VPK")));
}
