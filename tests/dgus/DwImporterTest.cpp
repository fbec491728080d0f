// The import of small work folders built in the tests: what the new project holds on disk, how
// it opens, the problems of bad input, and that a failed import leaves nothing behind.
#include "ImportFixture.h"

#include <QFile>

#include <unistd.h>

#include <functional>
#include <map>

#include "dgus/ConversionContext.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/VpMemory.h"
#include "resources/DefaultTree.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"
#include "support/FileSizeLimit.h"

namespace {

// Tests the import of small work folders built in each test. The fixture writes CSV lists and
// pictures and runs `Import`, optionally with page steps that replace or extend
// `StandardPageSteps`. Each test then reopens the project from disk and checks its tables, pages,
// tree file and problem lines. `StepRecorder` and `StandardStepsAnd` observe what the page driver
// passes to each step. The cases that loop call `NewFolders` first so each starts with empty
// folders. Failure tests check that a refused import writes no project folder and leaves an
// existing one untouched.
const QString kNone = QStringLiteral("None");

// A step for every place of the page driver that records what it was called with.
struct StepRecorder {
    std::vector<std::pair<int, int>> calls; // (place, page)
    // Starts from the standard steps so the count and order of places stay the same, then swaps
    // each step's `run` for one that records (place, page). The recorder must outlive any use of
    // the returned steps because each lambda captures `this`.
    DwPageSteps Steps()
    {
        DwPageSteps steps = StandardPageSteps();
        for (size_t place = 0; place < steps.size(); ++place)
            steps[place].run = [this, place](DwConversionContext&, CWorkArea&, int page) {
                calls.emplace_back(int(place), page);
            };
        return steps;
    }
};

// The page driver's standard steps with one more at the end.
DwPageSteps StandardStepsAnd(std::function<void(DwConversionContext&, CWorkArea&, int)> extra)
{
    // The added step has an empty folder and runs after every standard step, once per page, so it
    // sees that page's finished context.
    DwPageSteps steps = StandardPageSteps();
    steps.push_back({QString(), std::move(extra)});
    return steps;
}

// Searches depth-first and returns the children of the first node of `type`; nullptr when no node
// at any depth has it.
std::vector<TreeFileNode>* ChildrenOfType(std::vector<TreeFileNode>& nodes, int type)
{
    for (TreeFileNode& node : nodes) {
        if (node.type == type)
            return &node.children;
        if (auto* found = ChildrenOfType(node.children, type))
            return found;
    }
    return nullptr;
}

// Compares names and types level by level and passes the path in `where` for messages. A size
// mismatch stops only the current level's comparison.
void ExpectSameTree(const std::vector<TreeFileNode>& a, const std::vector<TreeFileNode>& b, const QString& where = {})
{
    ASSERT_EQ(a.size(), b.size()) << where.toStdString();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name) << where.toStdString();
        EXPECT_EQ(a[i].type, b[i].type) << a[i].name.toStdString();
        ExpectSameTree(a[i].children, b[i].children, where + u'/' + a[i].name);
    }
}

} // namespace

class DwImportFilesTest : public DwImportTest {
protected:
    // Two screen-size pages, three icons, both VP lists and two animation lines with one frame
    // range.
    void SmallWorkFolder()
    {
        // Pages 0 and 1, both screen size, in distinct colours.
        Write(QStringLiteral("BKG/bkg.csv"), "0,0.Start.bmp\r\n1,1.Main.bmp\r\n");
        Picture(QStringLiteral("BKG/0.Start.bmp"), 480, 272, qRgb(200, 0, 0));
        Picture(QStringLiteral("BKG/1.Main.bmp"), 480, 272, qRgb(0, 200, 0));
        // icon.csv lists only the three library-30 icons; the two 31_x pictures are used as
        // animation frames.
        Write(QStringLiteral("ICON/icon.csv"), "a,30,0,30_0.bmp\nb,30,1,30_1.bmp\nc,30,2,30_2.bmp\n");
        for (int i = 0; i < 3; ++i)
            Picture(QStringLiteral("ICON/30_%1.bmp").arg(i), 16, 16);
        Picture(QStringLiteral("ICON/31_0.bmp"), 20, 10);
        Picture(QStringLiteral("ICON/31_1.bmp"), 20, 10);
        // 4096 and 4097 are VPs 0x1000 and 0x1001; the 12288 in vpSTR.csv is 0x3000.
        Write(QStringLiteral("vp16.csv"), "4096,x,0\n4097,x,0\n");
        Write(QStringLiteral("vpSTR.csv"), "12288,x,0,20\n");
        // 1.csv puts both lines on page 1, at (10, 20) and (50, 60), each with library 31 and
        // frames 0 to 1.
        Write(QStringLiteral("VAR/ANI_ICON/1.csv"), "a,10,20,b,c,31,d,0,1,0\na,50,60,b,c,31,d,0,1,0\n");
    }
};

TEST_F(DwImportFilesTest, SmallWorkFolderBecomesAProjectThatOpensWithItsTree)
{
    SmallWorkFolder();
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    EXPECT_EQ(Problems(), QStringList());

    for (const QString& file : {QStringLiteral("Project_CSV.qpj"), QStringLiteral("Project_CSV.xml"),
                                QStringLiteral("Resource/Config.ini"), QStringLiteral("Resource/Pages/PG0000"),
                                QStringLiteral("Resource/Pages/PG0001"),
                                QStringLiteral("Resource/Background Images/DP0000-0.Start.bmp"),
                                QStringLiteral("Resource/Background Images/DP0001-1.Main.bmp"),
                                QStringLiteral("Resource/Icons/DI0000-30_0.bmp"),
                                QStringLiteral("Resource/Icons/DI0002-30_2.bmp"),
                                QStringLiteral("Resource/Font/fconfg.qlf")})
        EXPECT_TRUE(QFileInfo(ProjectFolder() + file).isFile()) << file.toStdString();
    // One package for both lines, its frames copied once.
    EXPECT_EQ(QDir(Resource(QStringLiteral("Animations/ANI000"))).entryList(QDir::Files),
              QStringList({QStringLiteral("31_0.bmp"), QStringLiteral("31_1.bmp")}));
    EXPECT_FALSE(QFileInfo::exists(Resource(QStringLiteral("Animations/ANI001"))));

    CProjectManager opened;
    ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
    EXPECT_EQ(opened.screenWidth, 480);
    EXPECT_EQ(opened.screenHeight, 272);
    EXPECT_EQ(opened.config.headerWord, 0x5AA5u);
    EXPECT_EQ(opened.config.screenSaverLevel, 0x20);
    EXPECT_EQ(opened.config.formatVersion, CProjectManager::kCurrentFormatVersion);
    ASSERT_EQ(opened.pagesTable.Pages().Entries().size(), 2u);
    EXPECT_EQ(opened.pagesTable.Pages().Entries()[0]->name, QStringLiteral("PG0000-0.Start"));
    EXPECT_EQ(opened.pagesTable.Pages().Entries()[1]->fileName, QStringLiteral("PG0001"));
    EXPECT_EQ(opened.backgroundTable.pictures.Entries()[1]->name, QStringLiteral("DP0001-1.Main"));
    EXPECT_EQ(opened.iconTable.pictures.Entries().size(), 3u);
    QStringList vps;
    for (const auto& vp : opened.addressTable.N16Addresses())
        vps << vp->text;
    // Addresses are 0x080000 plus twice the VP: 0x1000 → 0x082000, 0x1001 → 0x082002, 0x3000 →
    // 0x086000. The string-list VP is also counted among the 16-bit addresses.
    EXPECT_EQ(vps, QStringList({QStringLiteral("0x082000-0x1000"), QStringLiteral("0x082002-0x1001"),
                                QStringLiteral("0x086000-0x3000")}));
    ASSERT_EQ(opened.animationTable.packages.size(), 1u);
    EXPECT_EQ(opened.animationTable.packages[0]->frames.size(), 2);
    EXPECT_EQ(opened.animationTable.packages[0]->width, 20);

    // The pages: backgrounds by name, the animations of page 1 as elements.
    CWorkArea first;
    PageFile::Load(opened.GetPagesPath() + QStringLiteral("PG0000"), first, opened.Context());
    EXPECT_EQ(first.pageName, QStringLiteral("PG0000-0.Start"));
    EXPECT_EQ(first.backgroundName, QStringLiteral("DP0000-0.Start"));
    EXPECT_EQ(first.backgroundIsPicture, 1);
    CWorkArea second;
    PageFile::Load(opened.GetPagesPath() + QStringLiteral("PG0001"), second, opened.Context());
    ASSERT_EQ(second.elements.Elements().size(), 2u);
    // Element 1 is the second animation line.
    const CPageElement& animation = *second.elements.Elements()[1];
    EXPECT_EQ(animation.kind, ElementKind::kAnimation);
    EXPECT_EQ(animation.id, 1);
    // The size is that of the 20×10 frames: (50, 60) plus 20×10 gives (70, 70).
    EXPECT_EQ(animation.pageRect, (PixelRect{50, 60, 70, 70}));
    EXPECT_EQ(animation.iconName, QStringLiteral("ANI000"));
    EXPECT_EQ(animation.mode, 200);
    EXPECT_EQ(animation.transparent, -1);
    EXPECT_EQ(animation.loopPlay, -1);
    EXPECT_EQ(animation.noTitle, 0);

    // The tree: a new project's tree with the imported items.
    CResourceTree loaded;
    TreeLoadContext treeContext;
    treeContext.preUpgradeVersion = opened.preUpgradeVersion;
    treeContext.pagesFolder = opened.GetPagesPath();
    treeContext.pages = &opened.pagesTable;
    // Loading the tree must add no problem lines.
    const int errorsBefore = int(Problems().size());
    ASSERT_TRUE(LoadTreeFromXml(loaded, opened.GetWorkPath() + QStringLiteral("Project_CSV.xml"), treeContext));
    EXPECT_EQ(int(Problems().size()), errorsBefore);
    CResourceTree fresh;
    BuildDefaultTree(fresh, QStringLiteral("Project_CSV"));
    // The expected tree is a fresh project's default tree, with the imported items appended by
    // `add` under the first node of each root type.
    std::vector<TreeFileNode> expected = TreeFileSnapshot(fresh, kLanguageEnglish, 2);
    const auto add = [&](int rootType, std::initializer_list<const char*> names, int type) {
        std::vector<TreeFileNode>* children = ChildrenOfType(expected, rootType);
        ASSERT_NE(children, nullptr);
        for (const char* name : names)
            children->push_back({QString::fromUtf8(name), type, {}});
    };
    add(256, {"PG0000-0.Start", "PG0001-1.Main"}, 258);
    add(768, {"DP0000-0.Start", "DP0001-1.Main"}, 770);
    add(512, {"DI0000-30_0", "DI0001-30_1", "DI0002-30_2"}, 514);
    add(1024, {"ANI000"}, 1026);
    add(1297, {"0x082000-0x1000", "0x082002-0x1001", "0x086000-0x3000"}, 1299);
    ExpectSameTree(TreeFileSnapshot(loaded, kLanguageEnglish, 2), expected);
    opened.DeleteWorkFolder();
}

// Even with the UI language set to Chinese, the written tree keeps the English root names.
TEST_F(DwImportFilesTest, TheTreeFileStoresEnglishRootsInAChineseUi)
{
    SmallWorkFolder();
    CMultilingual::FillAll(kLanguageChinese);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    const QByteArray tree = ReadFile(ProjectFolder() + QStringLiteral("Project_CSV.xml"));
    EXPECT_TRUE(tree.contains("name=\"Background Images\" type=\"768\"")) << tree.constData();
    EXPECT_TRUE(tree.contains("name=\"Variables(VP)\"")) << tree.constData();
}

TEST_F(DwImportFilesTest, PageStepsRunInTheirOrderPerPage)
{
    // Lists the standard steps' folders in order; the entry at place 7 has no folder.
    const QStringList folders = [] {
        QStringList list;
        for (const DwPageStep& step : StandardPageSteps())
            list << step.kindFolder;
        return list;
    }();
    EXPECT_EQ(folders, QStringList({"TPK/STANDARD", "TPK/RETURN", "TPK/TEXT", "TPK/VAR", "TPK/PIP", "TPK/RTC",
                                    "TPK/INC", "", "VAR/ICON", "VAR/DIG_RTC", "VAR/TEXT", "VAR/DATA",
                                    "VAR/WORDART", "VAR/SLIDER", "VPK/PIP", "VPK/STANDARD", "VPK/TEXT", "VAR/BIT",
                                    "VAR/ANI_IMAGE", "VPK/RTC", "VAR/GRAPHIC", "VAR/QR"}));

    // Pages are listed 7 then 3, out of numeric order.
    Write(QStringLiteral("BKG/bkg.csv"), "7,a.bmp\n3,b.bmp\n");
    Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
    Picture(QStringLiteral("BKG/b.bmp"), 480, 272);
    StepRecorder recorder;
    const DwPageSteps steps = recorder.Steps();
    ASSERT_EQ(Import(&steps), DwImporter::Result::Imported);
    std::vector<std::pair<int, int>> expected;
    for (int page : {7, 3})
        for (int place = 0; place < 22; ++place)
            expected.emplace_back(place, page);
    // The driver runs all 22 places for one page before the next, and takes pages in bkg.csv
    // order, not by number.
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(DwImportFilesTest, EdgeCasesOfTheProjectLists)
{
    struct Case {
        const char* name;
        std::function<void(DwImportTest&)> prepare;
        // Checks the project as opened again, the problem lines and what the extra step saw.
        std::function<void(CProjectManager&, const QStringList&, const QStringList&)> check;
    };
    // 5.csv places its animations on page 5.
    const QString aniFile = QStringLiteral("VAR/ANI_ICON/5.csv");
    const Case cases[] = {
        {"no bkg.csv: icons, VPs and animations come all the same",
         [&](DwImportTest& t) {
             t.Write(QStringLiteral("ICON/icon.csv"), "a,30,0,30_0.bmp\n");
             t.Picture(QStringLiteral("ICON/30_0.bmp"), 8, 8);
             t.Write(QStringLiteral("vp16.csv"), "16,x,0\n");
             t.Write(QStringLiteral("vpSTR.csv"), "32,x,0,0\n");
             t.Write(aniFile, "a,1,2,b,c,30,d,0,0,0\n");
         },
         [](CProjectManager& p, const QStringList& problems, const QStringList&) {
             EXPECT_TRUE(p.pagesTable.Pages().Entries().empty());
             EXPECT_EQ(p.iconTable.pictures.Entries().size(), 1u);
             EXPECT_EQ(p.addressTable.N16Addresses().size(), 2u);
             EXPECT_EQ(p.animationTable.packages.size(), 1u);
             // The animation's page does not exist: the package stays, with a line.
             ASSERT_EQ(problems.size(), 1);
             EXPECT_TRUE(problems[0].startsWith(QStringLiteral("WARNING:"))) << problems[0].toStdString();
             EXPECT_TRUE(problems[0].contains(QStringLiteral("ANI_ICON/5.csv line 1")));
         }},
        {"a repeated page number: one page and a warning",
         [](DwImportTest& t) {
             t.Write(QStringLiteral("BKG/bkg.csv"), "3,a.bmp\n3,b.bmp\n");
             t.Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
             t.Picture(QStringLiteral("BKG/b.bmp"), 480, 272);
         },
         [](CProjectManager& p, const QStringList& problems, const QStringList&) {
             ASSERT_EQ(p.pagesTable.Pages().Entries().size(), 1u);
             EXPECT_EQ(p.pagesTable.Pages().Entries()[0]->name, QStringLiteral("PG0003-a"));
             EXPECT_EQ(p.backgroundTable.pictures.Entries().size(), 1u);
             ASSERT_EQ(problems.size(), 1);
             EXPECT_TRUE(problems[0].contains(QStringLiteral("bkg.csv line 2"))) << problems[0].toStdString();
         }},
        {"nine animations on one page: eight elements and a warning",
         [&](DwImportTest& t) {
             t.Write(QStringLiteral("BKG/bkg.csv"), "5,a.bmp\n");
             t.Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
             QByteArray lines;
             for (int i = 0; i < 9; ++i)
                 lines += "a," + QByteArray::number(i * 10) + ",0,b,c,31,d," + QByteArray::number(i) + ","
                          + QByteArray::number(i) + ",0\n";
             t.Write(aniFile, lines);
         },
         [](CProjectManager& p, const QStringList& problems, const QStringList&) {
             CWorkArea page;
             PageFile::Load(p.GetPagesPath() + QStringLiteral("PG0005"), page, p.Context());
             EXPECT_EQ(page.elements.Elements().size(), 8u);
             EXPECT_EQ(p.animationTable.packages.size(), 9u);
             ASSERT_EQ(problems.size(), 1);
             EXPECT_TRUE(problems[0].contains(QStringLiteral("ANI_ICON/5.csv line 9"))) << problems[0].toStdString();
         }},
        {"a page whose picture was refused keeps the links that name it",
         [](DwImportTest& t) {
             t.Write(QStringLiteral("BKG/bkg.csv"), "4,bad.bmp\n");
             t.Write(QStringLiteral("BKG/bad.bmp"), "not a picture");
         },
         [](CProjectManager& p, const QStringList& problems, const QStringList& seen) {
             EXPECT_EQ(p.pagesTable.Pages().Entries().size(), 1u);
             EXPECT_TRUE(p.backgroundTable.pictures.Entries().empty());
             EXPECT_EQ(seen, QStringList({QStringLiteral("PG0004-bad"), QStringLiteral("None")}));
             ASSERT_EQ(problems.size(), 1);
             EXPECT_TRUE(problems[0].startsWith(QStringLiteral("WARNING:"))) << problems[0].toStdString();
             EXPECT_TRUE(problems[0].contains(QStringLiteral("bad.bmp")));
         }},
        {"an unsorted VP list sets the next 16-bit address from its last line",
         [](DwImportTest& t) {
             t.Write(QStringLiteral("vp16.csv"), "4100,x,0\n4096,x,0\n4096,,0\n");
             t.Write(QStringLiteral("vpSTR.csv"), "");
         },
         [](CProjectManager& p, const QStringList& problems, const QStringList&) {
             CAddressFactory& factory = p.addressTable.Factory();
             EXPECT_EQ(factory.N16Counter(), quint32(0x080000 + 2 * 4096 + 2));
             // The repeated address is registered once.
             EXPECT_EQ(p.addressTable.N16Addresses().size(), 2u);
             ASSERT_EQ(problems.size(), 1);
             EXPECT_TRUE(problems[0].contains(QStringLiteral("vp16.csv line 3"))) << problems[0].toStdString();
             // Imported addresses are taken, and new VPs start at the bottom of each kind.
             EXPECT_EQ(factory.TakeNextAddress(VpMemory::kN16), 0x080000);
             // The address taken from the list (0x082000) is no longer in the pool.
             EXPECT_EQ(factory.Pool(VpMemory::kN16).contains(quint32(0x080000 + 2 * 4096)), false);
             EXPECT_EQ(factory.TakeNextAddress(VpMemory::kN32), 0x020000);
             EXPECT_EQ(factory.TakeNextAddress(VpMemory::kString), 0x000080);
         }},
    };
    // Each case gets fresh folders and its own extra step, which records every page's name and
    // background name as the context reports them.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolders(QStringLiteral("case%1").arg(n++));
        c.prepare(*this);
        QStringList seen;
        const DwPageSteps steps = StandardStepsAnd([&](DwConversionContext& context, CWorkArea&, int page) {
            seen << context.PageName(page) << context.BackgroundName(page);
        });
        ASSERT_EQ(Import(&steps), DwImporter::Result::Imported);
        CProjectManager opened;
        ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
        c.check(opened, Problems(), seen);
        opened.DeleteWorkFolder();
    }
}

// Puts a folder with a file, a plain file, or a link to an empty folder where the project folder
// would go. The import must fail with one error naming that path and change nothing there, nor
// write through the link.
TEST_F(DwImportFilesTest, AnExistingProjectCsvStaysAsItIs)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
    };
    const Case cases[] = {
        {"folder", [](const QString& path) {
             QDir().mkpath(path);
             WriteFile(path + QStringLiteral("/old.qpj"), "old");
         }},
        {"file", [](const QString& path) { WriteFile(path, "a file"); }},
        {"link", [this](const QString& path) {
             QDir().mkpath(root + QStringLiteral("elsewhere"));
             ASSERT_TRUE(QFile::link(root + QStringLiteral("elsewhere"), path));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolders(QStringLiteral("case%1").arg(n++));
        SmallWorkFolder();
        const QString path = output + QStringLiteral("Project_CSV");
        c.make(path);
        const QFileInfo before(path);
        const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(Import(), DwImporter::Result::Failed);
        ASSERT_EQ(Problems().size(), 1);
        EXPECT_TRUE(Problems()[0].startsWith(QStringLiteral("ERROR:"))) << Problems()[0].toStdString();
        EXPECT_TRUE(Problems()[0].contains(path)) << Problems()[0].toStdString();
        const QFileInfo after(path);
        // The path's type, size and entries are compared before and after the import.
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
        EXPECT_TRUE(QDir(root + QStringLiteral("elsewhere")).isEmpty());
    }
}

// A width of 0 in the screen size is refused before any project folder exists.
TEST_F(DwImportFilesTest, AScreenSizeProblemStopsBeforeAnyFolder)
{
    Write(dgus + QStringLiteral("DWprj.hmi"), "SCREENDSIZE=0X272          \n");
    SmallWorkFolder();
    EXPECT_EQ(Import(), DwImporter::Result::Failed);
    ASSERT_EQ(Problems().size(), 1);
    EXPECT_TRUE(Problems()[0].startsWith(QStringLiteral("ERROR:"))) << Problems()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(ProjectFolder()));
}

TEST_F(DwImportFilesTest, HostileLinesGiveTheirLinesAndNothingElse)
{
    Write(QStringLiteral("BKG/bkg.csv"), "0,ok.bmp\n1,../x.bmp\n1000,ok.bmp\n");
    Picture(QStringLiteral("BKG/ok.bmp"), 480, 272);
    Write(root + QStringLiteral("x.bmp"), "outside");
    // Frames 0 to 65535 of library 7, with no such files present.
    Write(QStringLiteral("VAR/ANI_ICON/0.csv"), "a,10,20,b,c,7,d,0,65535,0\n");
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    const QStringList problems = Problems();
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("ERROR:")) && problems[0].contains(QStringLiteral("line 2")));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("WARNING:")) && problems[1].contains(QStringLiteral("line 3")));

    CProjectManager opened;
    ASSERT_EQ(opened.OpenProject(ProjectFolder() + QStringLiteral("Project_CSV.qpj")), 1);
    EXPECT_EQ(opened.pagesTable.Pages().Entries().size(), 1u);
    // A frame range without files: a package without frames, an element without size.
    ASSERT_EQ(opened.animationTable.packages.size(), 1u);
    EXPECT_TRUE(opened.animationTable.packages[0]->frames.isEmpty());
    CWorkArea page;
    PageFile::Load(opened.GetPagesPath() + QStringLiteral("PG0000"), page, opened.Context());
    ASSERT_EQ(page.elements.Elements().size(), 1u);
    // With no frame to take a size from, the rectangle is zero-sized at the line's position.
    EXPECT_EQ(page.elements.Elements()[0]->pageRect, (PixelRect{10, 20, 10, 20}));
    opened.DeleteWorkFolder();
}

// Imports under a per-file size limit and expects failure with the offending file named last, no
// success line, and no project folder left.
TEST_F(DwImportFilesTest, AFullDiskStopsTheImportAndLeavesNothing)
{
    // Pages with eight animations each, so that a page file is larger than the tree file.
    const auto prepare = [this](bool largePicture) {
        Write(QStringLiteral("BKG/bkg.csv"), "0,a.bmp\n");
        if (largePicture)
            Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
        else
            Write(QStringLiteral("BKG/a.bmp"), "not a picture");
        QByteArray animations;
        for (int i = 0; i < 8; ++i)
            animations += "a,0,0,b,c,9,d," + QByteArray::number(i) + ",0,0\n";
        Write(QStringLiteral("VAR/ANI_ICON/0.csv"), animations);
    };
    NewFolders(QStringLiteral("sizes"));
    prepare(false);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    const qint64 treeSize = QFileInfo(ProjectFolder() + QStringLiteral("Project_CSV.xml")).size();
    const qint64 pageSize = QFileInfo(Resource(QStringLiteral("Pages/PG0000"))).size();
    // The page file must be over 100 bytes larger than the tree file, so a limit of pageSize − 50
    // lets the tree through and stops only the page.
    ASSERT_LT(treeSize + 100, pageSize);

    struct Case {
        const char* name;
        bool largePicture;
        rlim_t limit;
        QString named;
    };
    // 64 KiB stops the copy of the 480×272 background; pageSize − 50 stops the page file.
    const Case cases[] = {
        {"a picture", true, rlim_t(64 * 1024), QStringLiteral("BKG/a.bmp")},
        {"a page", false, rlim_t(pageSize - 50), QStringLiteral("PG0000")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolders(QStringLiteral("case%1").arg(n++));
        prepare(c.largePicture);
        DwImporter::Result result;
        {
            // The limit applies only inside this block and is lifted before the checks.
            FileSizeLimit full(c.limit);
            result = Import();
        }
        EXPECT_EQ(result, DwImporter::Result::Failed);
        const QStringList problems = Problems();
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_TRUE(problems.last().startsWith(QStringLiteral("ERROR:"))) << problems.last().toStdString();
        EXPECT_TRUE(problems.last().contains(c.named)) << problems.last().toStdString();
        // Only lines added by this import count.
        EXPECT_FALSE(lines.Texts().mid(firstLine).contains(QStringLiteral("SUCCESS:Conversion Finish!")));
        EXPECT_FALSE(QFileInfo::exists(ProjectFolder()));
    }
}

// A step in the first import marks font slot 12 as used. A second import without that step must
// write neither the 24-pixel GBK nor the 24-pixel ASCII font name, so font use does not carry over
// between imports.
TEST_F(DwImportFilesTest, FontsOfOneImportDoNotReachTheNext)
{
    const auto fontConfig = [this] { return ReadFile(Resource(QStringLiteral("Font/fconfg.qlf"))); };
    // Looks for the name both as Latin-1 bytes and as raw UTF-16, so either encoding in the file
    // counts.
    const auto names = [](const QByteArray& bytes, const QString& name) {
        const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
        return bytes.contains(name.toLatin1()) || bytes.contains(utf16);
    };
    const QString gbk24 = QStringLiteral("24_GBK_NewSong (24x24)");

    Write(QStringLiteral("BKG/bkg.csv"), "0,a.bmp\n");
    Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
    const DwPageSteps marking = StandardStepsAnd(
        [](DwConversionContext& context, CWorkArea&, int) { context.standardFonts.MarkUsed(12); });
    ASSERT_EQ(Import(&marking), DwImporter::Result::Imported);
    EXPECT_TRUE(names(fontConfig(), gbk24));

    // Fresh folders for the second import.
    NewFolders(QStringLiteral("second"));
    Write(QStringLiteral("BKG/bkg.csv"), "0,a.bmp\n");
    Picture(QStringLiteral("BKG/a.bmp"), 480, 272);
    ASSERT_EQ(Import(), DwImporter::Result::Imported);
    const QByteArray second = fontConfig();
    EXPECT_FALSE(second.isEmpty());
    EXPECT_FALSE(names(second, gbk24));
    EXPECT_FALSE(names(second, QStringLiteral("24_ASCII_NewSong (12x24)")));
}
