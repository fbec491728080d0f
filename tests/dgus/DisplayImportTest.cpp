// The display, icon, graphic, QR and clock conversions inside whole imports: hostile lines, the
// control records of every such kind through the built extraction library, and both sample
// projects.
#include "ImportFixture.h"

#include <QRegularExpression>

#include <map>
#include <set>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "pictures/CornerKeyColor.h"
#include "plugins/CorpusFixture.h"
#include "plugins/DgusFixture.h"

namespace {

using ElementList = std::vector<std::unique_ptr<CPageElement>>;

// Tests how DGUS display controls (icons, progress bars, digit icons, number and text variables,
// clocks, draw pads, QR codes and clock touch keys) become page elements in an imported project.
// Each test fills a work folder, either with CSV lines or through the extraction library run on a
// built DGUS project or a sample project. It then imports, reopens the project with `OpenImported`
// and loads every page into `pages`. `OfKind` and `CountOfKind` then pick elements by kind for the
// checks. `TearDown` deletes the reopened project's work folder before the base fixture cleans up.
class DisplayImportTest : public DwImportTest {
protected:
    // Opens the imported project and loads the pages into `pages` by number.
    void OpenImported()
    {
        // An ASSERT here leaves only this helper, not the test, so callers check `pages`
        // themselves afterwards.
        ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
        for (const auto& entry : opened.pagesTable.Pages().Entries()) {
            auto page = std::make_unique<CWorkArea>();
            ASSERT_NO_THROW(PageFile::Load(opened.GetPagesPath() + entry->fileName, *page, opened.Context()))
                << entry->name.toStdString();
            // Pages are keyed by the table's page id, not by their position in the table.
            pages[int(entry->id)] = std::move(page);
        }
    }
    void TearDown() override
    {
        // The work folder exists only once a project was opened, so tests that never call
        // `OpenImported` skip the deletion.
        if (!opened.GetWorkPath().isEmpty())
            opened.DeleteWorkFolder();
        DwImportTest::TearDown();
    }

    // Returns the elements of `kind` on one page, in the page's own order; a page number with no
    // loaded page gives an empty list rather than failing.
    std::vector<const CPageElement*> OfKind(int pageNumber, int kind) const
    {
        std::vector<const CPageElement*> found;
        const auto page = pages.find(pageNumber);
        if (page == pages.end())
            return found;
        for (const auto& element : page->second->elements.Elements())
            if (element->kind == kind)
                found.push_back(element.get());
        return found;
    }
    // Sums `OfKind` over every loaded page, so an element is counted wherever it sits.
    int CountOfKind(int kind) const
    {
        int count = 0;
        for (const auto& [number, page] : pages)
            count += int(OfKind(number, kind).size());
        return count;
    }

    // Holds the reopened project; its work folder is what `TearDown` removes.
    CProjectManager opened;
    // Filled only by `OpenImported`.
    std::map<int, std::unique_ptr<CWorkArea>> pages;
};

// Accepts only icon names of library 30, such as "DI0002-30_5", and captures the index after
// "30_".
const QRegularExpression kIconOf30(QStringLiteral("^DI\\d{4}-30_(\\d+)$"));

// Gives that index, for example 5 for "DI0002-30_5", and -1 for any other library or form, such as
// "DI0820-44_0".
int IconIndex(const QString& name)
{
    const QRegularExpressionMatch match = kIconOf30.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

// Feeds the same malformed lines to every display, graphic, QR and clock folder and expects only
// warnings, no errors, while the import still succeeds.
TEST_F(DisplayImportTest, HostileLinesGiveElementsOrWarnings)
{
    Write(QStringLiteral("BKG/bkg.csv"), "0,ok.bmp\n");
    Picture(QStringLiteral("BKG/ok.bmp"), 480, 272);
    Write(QStringLiteral("ICON/icon.csv"), "0,30,0,30_0.bmp\n");
    Picture(QStringLiteral("ICON/30_0.bmp"), 8, 8);
    Picture(QStringLiteral("ICON/30_1.bmp"), 8, 8);
    // A 100000-digit field, used twice in one line to test overlong numbers.
    const QByteArray huge(100000, '7');
    // The lines mix negative values, values past 32 and 64 bits, the int maximum, one-field and
    // two-field lines, and fields shaped like paths ("../x", "/..").
    const QByteArray lines = "-5,-2147483648,99999999999999,-1,-99999,65535,70000,-3,-4,-7,-8,-9,-1,-2,-3,-4,-5\n"
                             "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647\n"
                             + huge + ",1,2,3," + huge + "\n" + "7\n" + "30,0\n" + "1,2,3,30,0,1,0,0,0,0,0,0,0\n"
                             + "0,10,20,0,0,30,1,1,0,../x,/..\n";
    // The same file, 0.csv, goes to each folder, so every line targets page 0, the only page that
    // bkg.csv lists.
    for (const char* folder : {"VAR/TEXT", "VAR/DATA", "VAR/WORDART", "VAR/SLIDER", "VAR/ICON", "VAR/BIT",
                               "VAR/GRAPHIC", "VAR/QR", "VAR/ANI_IMAGE", "VAR/DIG_RTC", "VPK/RTC", "TPK/RTC"})
        Write(QLatin1String(folder) + QStringLiteral("/0.csv"), lines);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    // Any problem line that is not a warning fails here.
    for (const QString& line : Problems())
        EXPECT_TRUE(line.startsWith(QStringLiteral("WARNING:"))) << line.toStdString();
    OpenImported();
    // Only page 0 has a background line, so exactly one page is loaded.
    ASSERT_EQ(pages.size(), 1u);
    // Every kind but the page animation made elements of some lines.
    for (int kind : {ElementKind::kStringVariable, ElementKind::kNumberVariable, ElementKind::kProgressBar,
                     ElementKind::kIndexedIcon, ElementKind::kDrawPad, ElementKind::kQrCode,
                     ElementKind::kRealTimeClock, ElementKind::kVirtualKey, ElementKind::kTouchKey})
        EXPECT_FALSE(OfKind(0, kind).empty()) << kind;
    // An element either has no VP ("None") or one whose address text begins with 0x08; no hostile
    // value may land elsewhere.
    for (const auto& element : pages[0]->elements.Elements())
        EXPECT_TRUE(element->vpName == QStringLiteral("None") || element->vpName.startsWith(QStringLiteral("0x08")))
            << element->vpName.toStdString();
}

// Builds a DGUS project with one display record of each kind, a clock touch key and an icon
// library. It runs the extraction library and then the importer, and checks each resulting element
// field by field.
TEST_F(DisplayImportTest, EveryDisplayKindThroughTheExtractionLibrary)
{
    const QString source = root + QStringLiteral("source");
    std::vector<BeBytes> page1;
    // Record fields are written big-endian at the offsets shown; these twelve records all go on
    // page 1.
    page1.push_back(DisplayRecord(0x00, 0x1000).U16(0x08, 10).U16(0x0A, 20).U16(0x0C, 0).U16(0x0E, 5).U16(0x10, 0)
                        .U16(0x12, 5).U8(0x14, 30).U8(0x15, 1));
    page1.push_back(DisplayRecord(0x02, 0x1200).U16(0x08, 0).U16(0x0A, 100).U16(0x0C, 50).U16(0x0E, 250).U16(0x10, 5)
                        .U16(0x12, 60).U8(0x16, 30));
    page1.push_back(DisplayRecord(0x03, 0x1300).U16(0x08, 100).U16(0x0A, 40).U16(0x0C, 2).U8(0x0E, 30).U8(0x10, 3)
                        .U8(0x11, 1).U8(0x13, 0));
    page1.push_back(DisplayRecord(0x03, 0x1310).U16(0x02, 0x5000).U16(0x08, 300).U16(0x0A, 40).U16(0x0C, 2)
                        .U8(0x0E, 30).U8(0x10, 3).U8(0x11, 2).U8(0x13, 1));
    page1.push_back(DisplayRecord(0x04, 0x1400).U16(0x08, 1).U16(0x0A, 2).U16(0x0C, 50));
    page1.push_back(DisplayRecord(0x06, 0x1500).U8(0x0F, 30).U16(0x14, 4).U16(0x18, 11).U16(0x1A, 22));
    page1.push_back(DisplayRecord(0x10, 0x1000).U16(0x08, 399).U16(0x0A, 249).U16(0x0C, 0xF800).U8(0x0F, 8)
                        .U8(0x10, 2).U8(0x11, 2).U8(0x13, 1));
    page1.push_back(DisplayRecord(0x11, 0x3000).U16(0x0E, 129).U16(0x10, 195).U16(0x12, 258).U16(0x14, 229)
                        .U16(0x16, 16).U8(0x1A, 12).U8(0x1B, 24).U8(0x1C, 0x00));
    page1.push_back(DisplayRecord(0x11, 0x3100).U16(0x0E, 10).U16(0x10, 230).U16(0x12, 300).U16(0x14, 260)
                        .U16(0x16, 20).U8(0x1A, 14).U8(0x1B, 28).U8(0x1C, 0x01));
    page1.push_back(DisplayRecord(0x12, 0).U16(0x08, 5).U16(0x0A, 6).U16(0x0C, 0xF800).U8(0x0F, 8)
                        .Put(0x10, "Y-M-D H:Q:S"));
    page1.push_back(DisplayRecord(0x21, 0x1600).U16(0x08, 1).U16(0x0A, 2).U16(0x0C, 3).U16(0x0E, 4));
    page1.push_back(DisplayRecord(0x25, 0x1700).U16(0x08, 30).U16(0x0A, 40).U16(0x0C, 4));
    // The display file keeps 2048 bytes per page, and records are 32 bytes apart: page 1's records
    // start at 2048, page 2's at 4096.
    BeBytes display(3 * 2048);
    for (std::size_t i = 0; i < page1.size(); ++i)
        display.Put(2048 + qsizetype(i) * 32, page1[i]);
    // The only record on page 2.
    display.Put(2 * 2048, DisplayRecord(0x21, 0x1610).U16(0x08, 5).U16(0x0A, 6).U16(0x0C, 7).U16(0x0E, 8));

    // A single touch record whose fields set its area and its popup window and title.
    BeBytes rtc = TouchRecord(1, 0xFE04, 2);
    rtc.U16(2, 10).U16(4, 20).U16(6, 60).U16(8, 40);
    rtc.U16(0x14, 300).U16(0x16, 8).U16(0x18, 0x001F).U8(0x1B, 12).U16(0x1E, 2);
    rtc.U16(0x21, 10).U16(0x23, 20).U16(0x25, 110).U16(0x27, 70).U16(0x29, 100).U16(0x2B, 110);
    // Two 0xFF bytes are appended after the record's bytes.
    const QByteArray touch = rtc.Data() + QByteArray("\xFF\xFF", 2);

    // Library 30 holds six 20×24 icons, which set the sizes of the icon-based rectangles below.
    std::vector<QSize> icons(6, QSize(20, 24));
    MakeDgusProject(source,
                    {{QStringLiteral("13.bin"), touch}, {QStringLiteral("14.bin"), display.Data()},
                     {QStringLiteral("30_icons.ICO"), IcoLibrary(icons)},
                     {QStringLiteral("CONFIG.txt"), QByteArray("R3 5A\r\nRA A5\r\nR7 20\r\n")}},
                    QByteArray("[INIT]\r\nSCREENDSIZE=480X272\r\n"));
    // The import reads the library's output in `work`, so the run must return 100 first.
    ASSERT_EQ(RunLibrary(source, work).code, 100);
    DwImporter importer(project, fonts, source);
    ASSERT_EQ(importer.Import(work, output), DwImporter::Result::Imported);
    OpenImported();
    // Page 2 must exist as well, because page 1's linked page and page 2's own record both depend
    // on it.
    ASSERT_TRUE(pages.count(1) && pages.count(2));

    const auto icons121 = OfKind(1, ElementKind::kIndexedIcon);
    ASSERT_EQ(icons121.size(), 2u);
    // The rectangle is the record's position plus one icon's size: (10, 20) plus 20×24 gives (30,
    // 44).
    EXPECT_EQ(icons121[0]->pageRect, (PixelRect{10, 20, 30, 44}));
    // A VP's address is 0x080000 plus twice the VP: 0x1000 gives 0x082000, and 0x1500 below gives
    // 0x082A00.
    EXPECT_EQ(icons121[0]->vpName, QStringLiteral("0x082000_0x1000"));
    EXPECT_EQ(IconIndex(icons121[0]->iconName), 0);
    EXPECT_EQ(icons121[0]->maxValue, 5);
    EXPECT_EQ(icons121[1]->pageRect, (PixelRect{11, 22, 31, 46}));
    EXPECT_EQ(icons121[1]->vpName, QStringLiteral("0x082A00_0x1500"));
    EXPECT_EQ(IconIndex(icons121[1]->iconName), 4);
    EXPECT_EQ(icons121[1]->minValue, 1);

    const auto bars = OfKind(1, ElementKind::kProgressBar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->pageRect, (PixelRect{50, 60, 250, 84}));
    EXPECT_EQ(IconIndex(bars[0]->iconName), 5);
    EXPECT_EQ(bars[0]->maxValue, 100);

    const auto digits = OfKind(1, ElementKind::kDecimalIcon);
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0]->pageRect, (PixelRect{100, 40, 170, 64})); // left-aligned: left = DGUS x
    EXPECT_EQ(digits[0]->align, QStringLiteral("Left"));
    EXPECT_EQ(digits[0]->mask, QStringLiteral("0xFFFF"));
    EXPECT_EQ(digits[1]->pageRect, (PixelRect{230, 40, 300, 64})); // right-aligned: right = DGUS x
    EXPECT_EQ(digits[1]->align, QStringLiteral("Right"));
    EXPECT_EQ(digits[1]->decimalDigits, QStringLiteral("2"));
    EXPECT_EQ(digits[1]->mask, QStringLiteral("0x08A000_0x5000"));
    for (const CPageElement* d : digits)
        EXPECT_EQ(IconIndex(d->iconName), 2);

    const auto numbers = OfKind(1, ElementKind::kNumberVariable);
    ASSERT_EQ(numbers.size(), 1u);
    // The box is 16 wide and 16 high, from (399, 249) to (415, 265).
    EXPECT_EQ(numbers[0]->pageRect, (PixelRect{399, 249, 415, 265}));
    EXPECT_EQ(numbers[0]->fontName, QStringLiteral("16_ASCII_NewSong (8x16)"));
    EXPECT_EQ(numbers[0]->align, QStringLiteral("Center"));
    EXPECT_EQ(numbers[0]->vpWidth, 32);
    EXPECT_EQ(numbers[0]->foreColor, 0x0000FFu);

    const auto texts = OfKind(1, ElementKind::kStringVariable);
    ASSERT_EQ(texts.size(), 2u);
    // Both text rectangles keep the record's corners (129, 195)–(258, 229) as they are, with no
    // icon size added.
    EXPECT_EQ(texts[0]->pageRect, (PixelRect{129, 195, 258, 229}));
    EXPECT_EQ(texts[0]->vpName, QStringLiteral("0x086000_0x3000"));
    EXPECT_EQ(texts[0]->fontName, QStringLiteral("24_ASCII_NewSong (12x24)"));
    EXPECT_EQ(texts[1]->pageRect, (PixelRect{10, 230, 300, 260}));
    EXPECT_EQ(texts[1]->fontName, QStringLiteral("28_GBK_NewSong (28x28)"));

    const auto clocks = OfKind(1, ElementKind::kRealTimeClock);
    ASSERT_EQ(clocks.size(), 1u);
    // The width 157 − 5 = 152 equals 19 characters of the converted format times the 8 written at
    // offset 0x0F, and the height is 22 − 6 = 16.
    EXPECT_EQ(clocks[0]->pageRect, (PixelRect{5, 6, 157, 22}));
    EXPECT_EQ(clocks[0]->format, QStringLiteral("YYYY-MM-dd HH:mm:ss"));

    const auto pads = OfKind(1, ElementKind::kDrawPad);
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0]->pageRect, (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(pads[0]->vpName, QStringLiteral("0x082C00_0x1600"));

    const auto codes = OfKind(1, ElementKind::kQrCode);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0]->pageRect, (PixelRect{30, 40, 262, 272}));
    EXPECT_EQ(codes[0]->mode, 4);
    EXPECT_EQ(codes[0]->param1, 45);

    const auto keys = OfKind(1, ElementKind::kTouchKey);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->pageRect, (PixelRect{10, 20, 60, 40}));
    EXPECT_EQ(keys[0]->touchFunction, QStringLiteral("PIP RTC"));
    // VP 0x0000 maps to the bottom address 0x080000.
    EXPECT_EQ(keys[0]->vpName, QStringLiteral("0x080000_0x0000"));
    ASSERT_EQ(keys[0]->hasPopup, 1);
    // The popup opens page 2, which is why its target name begins "PG0002".
    EXPECT_EQ(keys[0]->popupWindow->pageRect, (PixelRect{100, 110, 200, 160}));
    EXPECT_EQ(keys[0]->popupWindow->targetPage.left(6), QStringLiteral("PG0002"));
    EXPECT_EQ(keys[0]->popupTitle->pageRect, (PixelRect{72, 8, 300, 32}));

    // The page animation of pages 1 and 2, read on page 1: both link on.
    EXPECT_EQ(pages[1]->autoJumpDelay, 1);
    EXPECT_EQ(pages[1]->linkedPage.left(6), QStringLiteral("PG0002"));
    EXPECT_EQ(pages[2]->autoJumpDelay, 1);
    EXPECT_EQ(pages[2]->linkedPage.left(6), QStringLiteral("PG0001"));
}

namespace {

// Expected totals for one sample project: element counts summed over all pages, and the font slot
// ids whose font the import changes.
struct CorpusCounts {
    QString project;
    int numbers, texts, icons;
    std::set<int> fontSlots; // the slots the import gives a font other than their default
};

// Runs every display test on each sample project given as a parameter.
class DisplayCorpusTest : public DisplayImportTest, public ::testing::WithParamInterface<CorpusCounts> {
protected:
    // The same chain as the built-project test: library run, then importer, then reopen and load
    // the pages.
    void ImportCorpus()
    {
        const QString source = CorpusProject(GetParam().project);
        ASSERT_EQ(RunLibrary(source, work).code, 100);
        DwImporter importer(project, fonts, source);
        ASSERT_EQ(importer.Import(work, output), DwImporter::Result::Imported);
        OpenImported();
    }

    // The problem lines of the per-page files.
    QStringList ConversionProblems() const
    {
        // Keeps only lines naming a /VAR/, /TPK/ or /VPK/ path, dropping those about backgrounds,
        // icons and VP lists.
        QStringList lines = Problems();
        lines.removeIf([](const QString& line) {
            return !line.contains(QStringLiteral("/VAR/")) && !line.contains(QStringLiteral("/TPK/"))
                && !line.contains(QStringLiteral("/VPK/"));
        });
        return lines;
    }

    void CheckMarlin()
    {
        // Checks the first number and text of page 0 and the single icon of page 30, and that no
        // per-page file raised a problem.
        const auto numbers = OfKind(0, ElementKind::kNumberVariable);
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers[0]->vpName, QStringLiteral("0x082000_0x1000"));
        EXPECT_EQ(numbers[0]->pageRect, (PixelRect{399, 249, 415, 265}));
        EXPECT_EQ(numbers[0]->fontName, QStringLiteral("16_ASCII_NewSong (8x16)"));
        EXPECT_EQ(numbers[0]->align, QStringLiteral("Center"));
        EXPECT_EQ(numbers[0]->vpWidth, 32);
        const auto texts = OfKind(0, ElementKind::kStringVariable);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->vpName, QStringLiteral("0x086000_0x3000"));
        EXPECT_EQ(texts[0]->pageRect, (PixelRect{129, 195, 258, 229}));
        EXPECT_EQ(texts[0]->option, 16);
        EXPECT_EQ(texts[0]->fontName, QStringLiteral("24_GBK_NewSong (24x24)"));
        // This icon's rectangle and its VP (0x3104 → 0x086208) come from the sample project's own
        // lines.
        const auto icons = OfKind(30, ElementKind::kIndexedIcon);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0]->pageRect, (PixelRect{183, 181, 317, 205}));
        EXPECT_EQ(icons[0]->vpName, QStringLiteral("0x086208_0x3104"));
        EXPECT_EQ(icons[0]->iconName, QStringLiteral("DI0000-30_0"));
        EXPECT_EQ(icons[0]->minValue, 0);
        EXPECT_EQ(icons[0]->maxValue, 100);
        EXPECT_EQ(icons[0]->transparent, 0);
        EXPECT_TRUE(ConversionProblems().isEmpty()) << ConversionProblems().join(u'\n').toStdString();
    }

    // Checks a number on page 1, the count of 28-pixel GBK texts, page 0's first icon, two icons
    // of page 8 with a key colour, and exactly one per-page problem.
    void CheckKlipper()
    {
        const auto numbers = OfKind(1, ElementKind::kNumberVariable);
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers[0]->vpName, QStringLiteral("0x082808_0x1404"));
        EXPECT_EQ(numbers[0]->pageRect, (PixelRect{385, 229, 412, 247}));
        EXPECT_EQ(numbers[0]->fontName, QStringLiteral("18_ASCII_NewSong (9x18)"));
        EXPECT_EQ(numbers[0]->foreColor, 0xD0C0C0u);
        // Counted across every page, not just one.
        int gbk28 = 0;
        for (const auto& [number, page] : pages)
            for (const CPageElement* text : OfKind(number, ElementKind::kStringVariable))
                gbk28 += text->fontName == QStringLiteral("28_GBK_NewSong (28x28)") ? 1 : 0;
        EXPECT_EQ(gbk28, 4);
        const auto first = OfKind(0, ElementKind::kIndexedIcon);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0]->pageRect, (PixelRect{240, 208, 455, 223}));
        EXPECT_EQ(first[0]->vpName, QStringLiteral("0x082002_0x1001"));
        EXPECT_EQ(first[0]->iconName, QStringLiteral("DI0820-44_0"));
        const auto onPage8 = OfKind(8, ElementKind::kIndexedIcon);
        ASSERT_EQ(onPage8.size(), 5u);
        // The third and fourth icons on page 8 must be transparent, each paired with the picture
        // its colour is read from.
        const std::pair<const CPageElement*, const char*> transparent[] = {{onPage8[2], "30_10.bmp"},
                                                                           {onPage8[3], "30_19.bmp"}};
        for (const auto& [icon, picture] : transparent) {
            const QImage image(work + QStringLiteral("ICON/") + QLatin1String(picture));
            ASSERT_FALSE(image.isNull()) << picture;
            EXPECT_EQ(icon->transparent, -1) << picture;
            EXPECT_EQ(icon->vpWidth, 1) << picture;
            // The key colour is the one `CornerKeyColor` reads at the picture's bottom-right
            // pixel.
            EXPECT_EQ(icon->backColor, CornerKeyColor(image, image.width() - 1, image.height() - 1)) << picture;
        }
        const QStringList problems = ConversionProblems();
        ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
        EXPECT_TRUE(problems[0].contains(QStringLiteral("VAR/ICON/44.csv line 3"))) << problems[0].toStdString();
    }
};

} // namespace

// Skips without the sample projects. Otherwise it checks totals by kind and that no line is an
// error, compares the saved font slots with the defaults, and then runs the project's own checks.
TEST_P(DisplayCorpusTest, EveryDisplayLineBecomesAnElement)
{
    QVL_SKIP_WITHOUT_CORPUS();
    ImportCorpus();
    const CorpusCounts& c = GetParam();
    EXPECT_EQ(CountOfKind(ElementKind::kNumberVariable), c.numbers);
    EXPECT_EQ(CountOfKind(ElementKind::kStringVariable), c.texts);
    EXPECT_EQ(CountOfKind(ElementKind::kIndexedIcon), c.icons);
    for (const QString& line : Problems())
        EXPECT_FALSE(line.startsWith(QStringLiteral("ERROR:"))) << line.toStdString();

    // Both libraries start from default slots, and only `saved` reads the written fconfg.qlf, so
    // any difference comes from the import.
    CFontLibrary defaults;
    defaults.ResetFontSlots();
    CFontLibrary saved;
    saved.ResetFontSlots();
    saved.ReadConfigBytes(ReadFile(Resource(QStringLiteral("Font/fconfg.qlf"))));
    // Equal sizes let the loop index both slot lists with the same i.
    ASSERT_EQ(saved.Slots().size(), defaults.Slots().size());
    std::set<int> changed;
    for (std::size_t i = 0; i < saved.Slots().size(); ++i)
        if (saved.Slots()[i].fontName != defaults.Slots()[i].fontName)
            changed.insert(saved.Slots()[i].id);
    EXPECT_EQ(changed, c.fontSlots);
    // Any project other than Marlin gets the Klipper checks.
    if (c.project == kMarlin)
        CheckMarlin();
    else
        CheckKlipper();
}

// The expected font slots are in no particular order, because std::set sorts them before the
// comparison.
INSTANTIATE_TEST_SUITE_P(Corpus, DisplayCorpusTest,
                         ::testing::Values(CorpusCounts{kMarlin, 32, 23, 1, {31, 51, 53, 35, 25, 29, 54, 27}},
                                           CorpusCounts{kKlipper, 91, 40, 227, {31, 63, 51, 53, 35, 67, 25, 29, 54}}),
                         [](const ::testing::TestParamInfo<CorpusCounts>& info) {
                             // Test names come from the parameter index, so reordering the values
                             // renames the tests.
                             return info.index == 0 ? "Marlin" : "Klipper";
                         });
