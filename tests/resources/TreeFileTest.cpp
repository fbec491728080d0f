/*
 * Tests the project tree file: a CResourceTree is turned into XML bytes by TreeFileSnapshot and
 * TreeFileBytes or WriteTreeFile, and read back by LoadTreeFromXml. The load also checks the
 * result against the pages table and the page folder. The TreeFile fixture gives each test a
 * temporary folder with a Pages subfolder, a Demo.xml path and a load context that points at both.
 * Trees come from BuildSample, or from TreeFileNode lists that Load writes before reading. Results
 * are checked as ListTree or ListLabels listings, as stored bytes, and as the messages that
 * OutputCapture collects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/OutputLog.h"
#include "project/PagesTable.h"
#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"
#include "resources/TreeFixture.h"
#include "resources/VpLabels.h"
#include "support/Files.h"

namespace {

// Address display values for TreeFileSnapshot. A tree relabelled by RelabelAllVPItems(tree, true)
// is saved with kModbus, and the tests expect the same bytes as the linear display gives.
constexpr int kModbus = 1;
constexpr int kLinear = 2;

// Each test gets a fresh temporary folder, pages table, context and tree, so page files and table
// entries never carry over between tests.
class TreeFile : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The Pages folder must exist before any load, because the load drops a page item whose
        // file is not in this folder.
        pagesFolder = dir.filePath(QStringLiteral("Pages"));
        ASSERT_TRUE(QDir().mkpath(pagesFolder));
        path = dir.filePath(QStringLiteral("Demo.xml"));
        // The load reads page files from context.pagesFolder and removes entries from the table
        // context.pages points to, so the tests can see removals in the fixture's own pages
        // member.
        context.pagesFolder = pagesFolder;
        context.pages = &pages;
        context.preUpgradeVersion = 432;
    }

    // A page in the pages table, with its page file unless told otherwise.
    void AddPage(bool withFile = true)
    {
        // The page file is named by CPagesTable::PageKey of the new id. In these tests the first
        // page added matches the tree label PG0000.
        const int id = pages.NewPage();
        if (withFile)
            WriteFile(QDir(pagesFolder).filePath(CPagesTable::PageKey(quint32(id))));
    }

    // EXPECT rather than ASSERT on the write, so the helper can still return the load's result
    // even when the write fails.
    bool Load(const std::vector<TreeFileNode>& roots)
    {
        EXPECT_TRUE(WriteTreeFile(roots, path));
        return LoadTreeFromXml(tree, path, context);
    }

    // The default tree with one page and a VP of each kind, VPs of sorted kinds in label order.
    static void BuildSample(CResourceTree& t)
    {
        // BuildDefaultTree already puts a 0x000000-BUFF item under String Variables, so the stored
        // String folder lists the buffer before 0x000080-C.
        BuildDefaultTree(t, QStringLiteral("Demo"));
        t.Append(t.RootHandle(CategoryRoot::Pages), QStringLiteral("PG0000"), NodeKind::kPage, 3);
        // Only the 32-bit VP goes in through InsertSorted. Each folder holds a single VP, so
        // Append keeps label order for the rest.
        t.InsertSorted(t.RootHandle(CategoryRoot::N32), QStringLiteral("0x020000-A"), NodeKind::kN32Vp, 12);
        t.Append(t.RootHandle(CategoryRoot::N16), QStringLiteral("0x080000-B"), NodeKind::kN16Vp, 28);
        t.Append(t.RootHandle(CategoryRoot::String), QStringLiteral("0x000080-C"), NodeKind::kStringVp, 16);
        t.Append(t.RootHandle(CategoryRoot::N64), QStringLiteral("0x030000-D"), NodeKind::kN64Vp, 14);
        t.Append(t.RootHandle(CategoryRoot::Bitmap), QStringLiteral("0x040000_(8x8)"), NodeKind::kBitmapVp, 18);
        t.Append(t.RootHandle(CategoryRoot::Graph), QStringLiteral("0x060000-(array=4)"), NodeKind::kGraphVp, 20);
    }

    // Only the new project's tree has a bold root and expanded categories.
    static QStringList WithoutStates(QStringList lines)
    {
        // The inner loop strips both marks in either order, because ListNode writes "*" and then
        // "+", which can give a line such as "Demo [0/0]*+".
        for (QString& line : lines) {
            while (line.endsWith(u'+') || line.endsWith(u'*'))
                line.chop(1);
        }
        return lines;
    }

    // QTemporaryDir deletes the folder and all the files the test wrote when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString pagesFolder;
    QString path;
    CPagesTable pages;
    TreeLoadContext context;
    CResourceTree tree;
    // Collects the WARNING and ERROR texts the load writes, so tests can count them and compare
    // them.
    OutputCapture output;
};

// Demo / Variables(VP) with String (buffer), 32-bit (a folder), Bitmap; then USR.BIN.
std::vector<TreeFileNode> OldProjectTree(bool withN16, bool withUsrBin)
{
    // The project has no Icons, Background Images, Animations, 64-bit or Graph roots. withN16 and
    // withUsrBin also leave out 16 Bit Number Variables and USR.BIN, so a test can see where the
    // load puts them back.
    std::vector<TreeFileNode> variables = {N("String Variables", 1287, {N("0x000000-BUFF", 20560)})};
    if (withN16)
        variables.push_back(N("16 Bit Number Variables", 1297));
    variables.push_back(N("32 Bit Number Variables", 1281, {N("Folder", 1282)}));
    variables.push_back(N("Bitmap Variables", 1537));
    std::vector<TreeFileNode> project = {N("Pages", 256), N("Variables(VP)", 1280, variables)};
    if (withUsrBin)
        project.push_back(N("USR.BIN", 1540));
    project.push_back(N("USB Access Lock", 1539));
    return {N("Demo", 0, project)};
}

// The eight timer labels that a load of a version-316 file places first in the 32 Bit Number
// Variables folder.
QStringList TimerLines(const QString& indent)
{
    QStringList lines;
    for (int timer = 0; timer < 8; ++timer)
        lines << indent + TimerLabel(timer);
    return lines;
}

// The eight timer control labels that a version-316 load places under the System Registers item it
// adds.
QStringList TimerControlLines(const QString& indent)
{
    QStringList lines;
    for (int timer = 0; timer < 8; ++timer)
        lines << indent + TimerControlLabel(timer);
    return lines;
}

} // namespace

// The golden prefix shows the stored layout: Pages, Background Images, Icons, Animations, then
// Variables(VP). The page's kind is written as 258 and the string VP's kind as 1289. The file ends
// with CRLF after </Project>.
TEST_F(TreeFile, NewProjectFileStartsWithTheGoldenBytes)
{
    BuildSample(tree);
    const QByteArray bytes = TreeFileBytes(TreeFileSnapshot(tree, kLanguageEnglish, kLinear));
    EXPECT_TRUE(bytes.startsWith(
        "<Project><TNode name=\"Demo\" type=\"0\"><TNode name=\"Pages\" type=\"256\"><TNode name=\"PG0000\" "
        "type=\"258\"/></TNode><TNode name=\"Background Images\" type=\"768\"/><TNode name=\"Icons\" type=\"512\"/>"
        "<TNode name=\"Animations\" type=\"1024\"/><TNode name=\"Variables(VP)\" type=\"1280\"><TNode "
        "name=\"String Variables\" type=\"1287\"><TNode name=\"0x000000-BUFF\" type=\"20560\"/><TNode "
        "name=\"0x000080-C\" type=\"1289\"/></TNode><TNode name=\"16 Bit Number Variables\" type=\"1297\">"))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("<TNode name=\"USR.BIN\" type=\"1540\"/><TNode name=\"USB Access Lock\" "
                               "type=\"1539\"/></TNode></Project>\r\n"))
        << bytes.constData();
    // WriteTreeFile must give exactly the bytes TreeFileBytes returns for the same snapshot.
    ASSERT_TRUE(WriteTreeFile(TreeFileSnapshot(tree, kLanguageEnglish, kLinear), path));
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(TreeFile, ChineseModbusTreeIsStoredEnglishAndLinearAndReadBack)
{
    AddPage();
    CResourceTree english;
    BuildSample(english);
    const QByteArray englishLinear = TreeFileBytes(TreeFileSnapshot(english, kLanguageEnglish, kLinear));

    // The Chinese texts are filled in before BuildSample, so the category labels are Chinese.
    // chineseLinear is taken before the Modbus relabelling.
    CMultilingual::FillAll(kLanguageChinese);
    BuildSample(tree);
    const QStringList chineseLinear = ListTree(tree);
    RelabelAllVPItems(tree, true);
    // Worked example of the Modbus display: the linear label 0x080000-B is shown as 4:0x0000-B.
    ASSERT_EQ(tree.RootHandle(CategoryRoot::N16)->Child(0)->Label(), QStringLiteral("4:0x0000-B"));
    ASSERT_TRUE(WriteTreeFile(TreeFileSnapshot(tree, kLanguageChinese, kModbus), path));
    // The Chinese, Modbus-display tree is stored byte for byte like the English linear tree, so
    // the save converts labels back to English and addresses back to linear.
    EXPECT_EQ(ReadFile(path), englishLinear);

    context.uiLanguage = kLanguageChinese;
    CResourceTree loaded;
    ASSERT_TRUE(LoadTreeFromXml(loaded, path, context));
    // States are stripped because only a freshly built tree has a bold root and expanded
    // categories. The load's own root expansion is checked on the next line.
    EXPECT_EQ(WithoutStates(ListTree(loaded)), WithoutStates(chineseLinear));
    EXPECT_TRUE(loaded.FirstRoot()->Expanded());

    context.uiLanguage = kLanguageEnglish;
    CMultilingual::FillAll(kLanguageEnglish);
    // Loading again into the same tree replaces its contents, and with English texts the result
    // matches the English-built sample.
    ASSERT_TRUE(LoadTreeFromXml(loaded, path, context));
    EXPECT_EQ(WithoutStates(ListTree(loaded)), WithoutStates(ListTree(english)));
    // After a load every category root handle is recorded again, which the later code that looks
    // up roots by CategoryRoot depends on.
    for (const CategoryRootInfo& info : CategoryRoots())
        EXPECT_NE(loaded.RootHandle(info.root), nullptr) << info.kind;
}

// The context's pre-upgrade version decides the completion. At 316 the load adds the eight timers
// ahead of the existing Folder and a System Registers item with the timer controls. At 317 it adds
// neither.
TEST_F(TreeFile, OldFormatsGetTimersAndSystemRegisters)
{
    struct Case {
        int version;
        QStringList n32Children;
        bool systemRegisters;
    };
    const Case cases[] = {
        {316, TimerLines(QStringLiteral("      ")) << QStringLiteral("      Folder"), true},
        {317, {QStringLiteral("      Folder")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // This overrides the fixture's version for this case only. The tree is loaded from the
        // same old file each time.
        context.preUpgradeVersion = c.version;
        ASSERT_TRUE(Load(OldProjectTree(true, true)));
        QStringList expected = {"Demo", "  Pages", "  Variables(VP)", "    String Variables", "      0x000000-BUFF",
                                "    16 Bit Number Variables", "    32 Bit Number Variables"};
        expected << c.n32Children << QStringLiteral("    Bitmap Variables");
        if (c.systemRegisters)
            expected << QStringLiteral("    System Registers") << TimerControlLines(QStringLiteral("      "));
        expected << QStringLiteral("  USR.BIN") << QStringLiteral("  USB Access Lock");
        EXPECT_EQ(ListLabels(tree), expected);
        EXPECT_EQ(tree.RootHandle(CategoryRoot::SystemRegisters), nullptr); // the reader's root is not recorded
    }
}

TEST_F(TreeFile, MissingRootsAreAddedWhereTheyBelong)
{
    // The load is done with Chinese UI texts, so recognised categories get Chinese labels and
    // images come from their kinds.
    context.uiLanguage = kLanguageChinese;
    CMultilingual::FillAll(kLanguageChinese);
    ASSERT_TRUE(Load(OldProjectTree(false, false)));
    // The 16-bit folder and USR.BIN are put back at their places between the existing items. The
    // added 16-bit folder keeps its English label, and Folder gets image 0.
    EXPECT_EQ(ListTree(tree), (QStringList{
                                  QStringLiteral("Demo [0/0]+"),
                                  QStringLiteral("  页面 [256/2]"),
                                  QStringLiteral("  变量(VP) [1280/10]"),
                                  QStringLiteral("    字符串变量 [1287/15]"),
                                  QStringLiteral("      0x000000-BUFF [20560/16]"),
                                  QStringLiteral("    16 Bit Number Variables [1297/27]"),
                                  QStringLiteral("    32位数字变量 [1281/11]"),
                                  QStringLiteral("      Folder [1282/0]"),
                                  QStringLiteral("    位图变量 [1537/17]"),
                                  QStringLiteral("  USR.BIN [1540/29]"),
                                  QStringLiteral("  USB访问锁 [1539/21]"),
                              }));
    // The 16-bit folder added by the load is not recorded as the N16 category root.
    EXPECT_EQ(tree.RootHandle(CategoryRoot::N16), nullptr);
}

TEST_F(TreeFile, PagesWithoutTheirFileAreDropped)
{
    // Page 0 has its file, page 1 has none.
    AddPage();
    AddPage(false);
    // The file names the second page PG0001-Menu, so the page item is found through the label's PG
    // prefix and the text after the dash is ignored.
    ASSERT_TRUE(Load({N("Demo", 0, {N("Pages", 256, {N("PG0000", 258), N("PG0001-Menu", 258)})})}));
    EXPECT_EQ(ListLabels(tree), (QStringList{"Demo", "  Pages", "    PG0000"}));
    ASSERT_EQ(pages.Pages().Entries().size(), 1u);
    EXPECT_EQ(pages.Pages().Entries()[0]->name, QStringLiteral("PG0000"));
    // A dropped page is removed from both the tree and the pages table, with one warning that
    // names the label.
    EXPECT_EQ(output.Texts(), QStringList{"WARNING:The page file of PG0001-Menu is missing, the page is removed from the project"});
}

TEST_F(TreeFile, PageLabelsNeverProbeOutsideAndAnUnlistableFolderDropsNothing)
{
    AddPage(false);
    const std::vector<TreeFileNode> file = {N("Demo", 0, {N("Pages", 256, {N("../../x", 258), N("PG0000", 258)})})};

    // Listing the pages folder fails here, so no page counts as missing: PG0000 stays even though
    // it has no file, and the table keeps its entry.
    context.pagesFolder = dir.filePath(QStringLiteral("Missing"));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(ListLabels(tree), (QStringList{"Demo", "  Pages", "    ../../x", "    PG0000"}));
    EXPECT_EQ(pages.Pages().Entries().size(), 1u);

    context.pagesFolder = pagesFolder;
    // A directory called PG0000 does not count as the page file, so this second load drops PG0000.
    QDir(pagesFolder).mkdir(QStringLiteral("PG0000")); // a folder is not a page file
    ASSERT_TRUE(Load(file));
    // The ../../x label is kept in both loads, and only PG0000 produces a warning.
    EXPECT_EQ(ListLabels(tree), (QStringList{"Demo", "  Pages", "    ../../x"}));
    EXPECT_TRUE(pages.Pages().Entries().empty());
    EXPECT_EQ(output.Texts().size(), 1);
}

// The 16, 32 and 64-bit folders come back in ascending address order. String, Graph and Bitmap VPs
// keep the order they have in the file.
TEST_F(TreeFile, SortedKindsComeBackSortedOthersInFileOrder)
{
    ASSERT_TRUE(Load({N("Demo", 0,
                        {N("Variables(VP)", 1280,
                           {N("String Variables", 1287, {N("0x000100-S2", 1289), N("0x000080-S1", 1289)}),
                            N("16 Bit Number Variables", 1297, {N("0x080004", 1299), N("0x080000", 1299), N("0x080002", 1299)}),
                            N("32 Bit Number Variables", 1281, {N("0x020008", 1283), N("0x020004", 1283)}),
                            N("64 Bit Number Variables", 1284, {N("0x030008", 1286), N("0x030000", 1286)}),
                            N("Graph Variables", 1792, {N("0x060010-(array=4)", 1793), N("0x060000-(array=8)", 1793)}),
                            N("Bitmap Variables", 1537, {N("0x040100_(8x8)", 1538), N("0x040000_(8x8)", 1538)})}),
                         N("USR.BIN", 1540)})}));
    EXPECT_EQ(ListLabels(tree),
              (QStringList{"Demo", "  Variables(VP)", "    String Variables", "      0x000100-S2", "      0x000080-S1",
                           "    16 Bit Number Variables", "      0x080000", "      0x080002", "      0x080004",
                           "    32 Bit Number Variables", "      0x020004", "      0x020008", "    64 Bit Number Variables",
                           "      0x030000", "      0x030008", "    Graph Variables", "      0x060010-(array=4)",
                           "      0x060000-(array=8)", "    Bitmap Variables", "      0x040100_(8x8)",
                           "      0x040000_(8x8)", "  USR.BIN"}));
}

TEST_F(TreeFile, Utf16FileWithByteOrderMarkReadsLikeUtf8)
{
    BuildSample(tree);
    const QByteArray utf8 = TreeFileBytes(TreeFileSnapshot(tree, kLanguageEnglish, kLinear));
    const QString text = QString::fromUtf8(utf8);
    // Writes FF FE, the UTF-16 little-endian byte order mark, followed by the code units of the
    // same XML text.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteFile(path, utf16);
    // The page is registered only for these loads, so PG0000 survives both of them.
    AddPage();
    CResourceTree loaded;
    ASSERT_TRUE(LoadTreeFromXml(loaded, path, context));
    WriteFile(path, utf8);
    CResourceTree fromUtf8;
    ASSERT_TRUE(LoadTreeFromXml(fromUtf8, path, context));
    EXPECT_EQ(ListTree(loaded), ListTree(fromUtf8));
    // Seven children: the five categories of the default layout plus USR.BIN and USB Access Lock.
    EXPECT_EQ(loaded.FirstRoot()->ChildCount(), 7);
}

TEST_F(TreeFile, MissingOrUnparsableFileLeavesTheTree)
{
    // ClearProjectTree leaves the single "No Project" root. Each failed load must leave exactly
    // that listing.
    ClearProjectTree(tree);
    const QStringList before = ListTree(tree);
    // The bad inputs are: an empty file, an unclosed node, a Project with no nodes, text that is
    // not XML, and a node whose type is not a number. Each one makes the whole load fail.
    const QByteArray bad[] = {QByteArray(), QByteArray("<Project><TNode name=\"x\" type=\"0\">"), QByteArray("<Project/>"),
                              QByteArray("not xml"), QByteArray("<Project><TNode name=\"x\" type=\"abc\"/></Project>")};
    EXPECT_FALSE(LoadTreeFromXml(tree, dir.filePath(QStringLiteral("None.xml")), context));
    for (const QByteArray& bytes : bad) {
        SCOPED_TRACE(bytes.constData());
        WriteFile(path, bytes);
        EXPECT_FALSE(LoadTreeFromXml(tree, path, context));
        EXPECT_EQ(ListTree(tree), before);
    }
    // One error for the missing file plus one for each bad input, so every failed read reports
    // exactly once. The message names the file without its folder.
    ASSERT_EQ(output.Texts().size(), 1 + int(std::size(bad)));
    EXPECT_EQ(output.Texts()[0], QStringLiteral("ERROR:Can not read the project tree file None.xml"));
    EXPECT_EQ(output.Texts()[1], QStringLiteral("ERROR:Can not read the project tree file Demo.xml"));
}

TEST_F(TreeFile, NestingDeeperThanAnyEditorTreeIsRefused)
{
    ClearProjectTree(tree);
    QByteArray bytes("<Project>");
    // 100000 nested nodes. The load refuses the file as a whole and reports one error, rather than
    // reading part of it.
    for (int level = 0; level < 100000; ++level)
        bytes += "<TNode name=\"x\" type=\"257\">";
    for (int level = 0; level < 100000; ++level)
        bytes += "</TNode>";
    bytes += "</Project>";
    WriteFile(path, bytes);
    EXPECT_FALSE(LoadTreeFromXml(tree, path, context));
    EXPECT_EQ(ListTree(tree), QStringList{"No Project [0/0]*"});
    EXPECT_EQ(output.Texts().size(), 1);
}

// In the result, Pages has no type and is skipped along with PG0000, Icons with type abc is
// skipped along with its icon, and type -512 is skipped. The XML declaration, comments and stray
// text are ignored, and the extra attribute on Animations does no harm.
TEST_F(TreeFile, BadNodesAreSkippedWithTheirSubtrees)
{
    WriteFile(path, "<?xml version=\"1.0\"?>\n<!-- tree -->\n<Project>\n  <TNode name=\"Demo\" type=\"0\">text"
                    "<TNode name=\"Pages\"><TNode name=\"PG0000\" type=\"258\"/></TNode>"
                    "<TNode name=\"Icons\" type=\"abc\"><TNode name=\"DI0000-a\" type=\"514\"/></TNode>"
                    "<TNode name=\"Icons\" type=\"-512\"/>"
                    "<!-- a comment --><TNode name=\"Animations\" type=\"1024\" extra=\"1\"/>\n"
                    "<TNode type=\"Background Images\" name=\"768\"/><TNode type=\"768\" name=\"Icons\"/></TNode>\n</Project>\n");
    ASSERT_TRUE(LoadTreeFromXml(tree, path, context));
    // The reader goes by attribute position: a node written type first swaps label and kind, and
    // is skipped when its label is not a number.
    EXPECT_EQ(ListTree(tree), (QStringList{"Demo [0/0]+", "  Animations [1024/8]", "  Background Images [768/6]"}));
}

TEST_F(TreeFile, EveryCutOfAValidFileIsReadWholeOrRefused)
{
    AddPage();
    CResourceTree full;
    BuildSample(full);
    const QByteArray bytes = TreeFileBytes(TreeFileSnapshot(full, kLanguageEnglish, kLinear));
    ASSERT_TRUE(WriteTreeFile(TreeFileSnapshot(full, kLanguageEnglish, kLinear), path));
    ASSERT_TRUE(LoadTreeFromXml(tree, path, context));
    const QStringList whole = ListTree(tree);
    // Every prefix from the empty file up to one byte short is tried. A cut that still parses must
    // give the full tree, and any other cut must leave the cleared tree.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        // The tree is cleared before each cut, so a failed load can be told apart from leftovers
        // of an earlier one.
        ClearProjectTree(tree);
        WriteFile(path, bytes.left(cut));
        if (LoadTreeFromXml(tree, path, context))
            EXPECT_EQ(ListTree(tree), whole) << cut;
        else
            EXPECT_EQ(ListTree(tree), QStringList{"No Project [0/0]*"}) << cut;
    }
}

TEST_F(TreeFile, NoProjectTreeWritesNothingAndFailedWritesSayFalse)
{
    WriteFile(path, "old bytes");
    // A cleared tree has no project, so its snapshot writes nothing and WriteTreeFile still
    // returns true.
    ClearProjectTree(tree);
    EXPECT_TRUE(WriteTreeFile(TreeFileSnapshot(tree, kLanguageEnglish, kLinear), path));
    EXPECT_EQ(ReadFile(path), QByteArray("old bytes"));

    BuildSample(tree);
    const auto snapshot = TreeFileSnapshot(tree, kLanguageEnglish, kLinear);
    // The write fails both into a missing folder and under a path that is a regular file, and
    // either failure leaves the existing Demo.xml untouched.
    EXPECT_FALSE(WriteTreeFile(snapshot, dir.filePath(QStringLiteral("Missing/Demo.xml"))));
    EXPECT_FALSE(WriteTreeFile(snapshot, path + QStringLiteral("/Demo.xml"))); // below a file
    EXPECT_EQ(ReadFile(path), QByteArray("old bytes"));
}

// The save converts back exactly the items the Modbus display converted: a VP item outside the
// Variables(VP) item keeps its label, and a stored tree read and stored again keeps its bytes.
TEST_F(TreeFile, ItemOutsideItsFolderIsStoredAsShownInBothDisplays)
{
    BuildSample(tree);
    // A timer item placed directly under the project root, outside Variables(VP). It is stored
    // with kind 1361 and its label unchanged.
    tree.Append(tree.FirstRoot(), QStringLiteral("0x02FFE0-Timer0"), NodeKind::kFirstTimer, 12);
    const QByteArray linear = TreeFileBytes(TreeFileSnapshot(tree, kLanguageEnglish, kLinear));
    ASSERT_TRUE(linear.contains("name=\"0x02FFE0-Timer0\" type=\"1361\""));
    RelabelAllVPItems(tree, true);
    // The Modbus save gives the linear bytes, so the timer label outside Variables(VP) was neither
    // converted for display nor converted back.
    EXPECT_EQ(TreeFileBytes(TreeFileSnapshot(tree, kLanguageEnglish, kModbus)), linear);

    // read (the load completes the tree) and stored as it was read, then in the Modbus display
    WriteFile(path, linear);
    ASSERT_TRUE(LoadTreeFromXml(tree, path, context));
    // These bytes include whatever the load added to the tree, and they become the reference for
    // the Modbus round trips.
    const QByteArray stored = TreeFileBytes(TreeFileSnapshot(tree, kLanguageEnglish, kLinear));
    ASSERT_TRUE(stored.contains("name=\"0x02FFE0-Timer0\" type=\"1361\""));
    WriteFile(path, stored);
    // Two rounds, so the second one reads the file the first round wrote in the Modbus display.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CResourceTree loaded;
        ASSERT_TRUE(LoadTreeFromXml(loaded, path, context));
        RelabelAllVPItems(loaded, true);
        ASSERT_TRUE(WriteTreeFile(TreeFileSnapshot(loaded, kLanguageEnglish, kModbus), path));
        // Compared as QString so that a failure prints readable XML text.
        EXPECT_EQ(QString::fromUtf8(ReadFile(path)), QString::fromUtf8(stored));
    }
}

// A folder of a sorted kind may also hold items of other kinds (a timer control dropped into it):
// the load sorts the VPs among themselves and keeps the others where the file has them, so a tree
// read and stored comes back in the same order, in either address display.
TEST_F(TreeFile, SortedFolderMixedWithOtherKindsStoresTheSameOrderAgain)
{
    // The VPs are mixed with timers and timer controls in unsorted orders, including addresses
    // that sort before or after the other kinds.
    const std::vector<std::vector<TreeFileNode>> folders = {
        {N("0xFFFF00-Timer_Ctrl0", 1369), N("0xF00000-Z", 1283), N("0x020000-A", 1283)},
        {N("0x02FFE0-Timer0", 1361), N("0xFFFFFF-Z", 1283), N("0x020000-A", 1283), N("0xFFFF00-Timer_Ctrl0", 1369),
         N("0x000000-Y", 1283)},
        {N("0x020008-C", 1283), N("0x020000-Timer_Ctrl0", 1369), N("0x020004-B", 1283)},
    };
    for (size_t i = 0; i < folders.size(); ++i) {
        for (const int display : {kLinear, kModbus}) {
            SCOPED_TRACE(testing::Message() << "folder " << i << ", display " << display);
            const std::vector<TreeFileNode> file = {
                N("Demo", 0, {N("Variables(VP)", 1280, {N("32 Bit Number Variables", 1281, folders[i])}), N("USR.BIN", 1540)})};
            ASSERT_TRUE(WriteTreeFile(file, path));
            QByteArray previous;
            // Round 0 may reorder the folder because the load sorts the VPs. Rounds 1 and 2 must
            // store exactly what the round before them stored.
            for (int round = 0; round < 3; ++round) {
                CResourceTree loaded;
                ASSERT_TRUE(LoadTreeFromXml(loaded, path, context));
                if (display == kModbus)
                    RelabelAllVPItems(loaded, true);
                const QByteArray stored = TreeFileBytes(TreeFileSnapshot(loaded, kLanguageEnglish, display));
                if (round > 0) {
                    EXPECT_EQ(QString::fromUtf8(stored), QString::fromUtf8(previous)) << "round " << round;
                }
                previous = stored;
                WriteFile(path, stored);
            }
        }
    }
}
