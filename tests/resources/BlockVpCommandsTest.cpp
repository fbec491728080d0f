// Bitmap and graph VPs: the size checks of their dialogs, the VPs and items they make in both
// display forms, their deletes, and a region without room.
#include "PageCommandsFixture.h"

#include "project/VpMemory.h"
#include "resources/BlockVpCommands.h"
#include "resources/VpCommands.h"

namespace {

// Short name for the Modbus address display mode, in which labels show a numbered prefix and an
// offset instead of the linear address.
constexpr int kModbus = VpMemory::kModbusDisplay;

// Page-command fixture with the VP commands registered on top, so Run can reach the delete
// commands; tree, project, context and the reload counter come from the base fixture.
class BlockVpCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        RegisterVpCommands(commands, context);
        // Cleared after registration so that a test's first check of modified sees only what its
        // own commands did.
        project.modified = 0;
    }

    CTreeNode* BitmapRoot() const { return tree.RootHandle(CategoryRoot::Bitmap); }
    CTreeNode* GraphRoot() const { return tree.RootHandle(CategoryRoot::Graph); }

    // Collects the lines the commands print; the full-region test compares its error texts against
    // it.
    OutputCapture output;
};

// Both checkers accept sizes from 8 up to the page size with both bounds included, so 8x8 and
// 800x480 pass while 7 or 801 fail. BitmapSizeProblems lists the height message before the width
// one, and a width of 2^40 is reported as too large rather than wrapping.
TEST(BlockVpSizes, HeightIsCheckedBeforeWidth)
{
    CMultilingual::FillAll(kLanguageEnglish);
    const QString lowH = QStringLiteral("Height can not be less then 8");
    const QString highH = QStringLiteral("Height can not exceed the page height");
    const QString lowW = QStringLiteral("Width can not be less then 8");
    const QString highW = QStringLiteral("Width can not exceed the page width");
    struct Row {
        quint64 width;
        quint64 height;
        QStringList problems;
    };
    const Row rows[] = {
        {5, 5, {lowH, lowW}},
        {7, 10, {lowW}},
        {10, 7, {lowH}},
        {8, 8, {}},
        {800, 480, {}},
        {801, 481, {highH, highW}},
        {0, 0, {lowH, lowW}},
        {quint64(1) << 40, 10, {highW}},
    };
    // The size pair is streamed into the failure message so that a failing row can be told apart
    // from the others.
    for (const Row& row : rows)
        EXPECT_EQ(BitmapSizeProblems(row.width, row.height, 800, 480), row.problems) << row.width << "x" << row.height;
    // A graph VP has only a width, so a single optional message comes back; zero counts as too
    // small, as in the bitmap rows.
    EXPECT_EQ(GraphWidthProblem(7, 800), lowW);
    EXPECT_EQ(GraphWidthProblem(0, 800), lowW);
    EXPECT_EQ(GraphWidthProblem(801, 800), highW);
    EXPECT_EQ(GraphWidthProblem(800, 800), std::nullopt);
    EXPECT_EQ(GraphWidthProblem(8, 800), std::nullopt);
    CMultilingual::FillAll(kLanguageChinese);
}

// The first bitmap sits at 0x040000, and a 10x10 block takes 20 bytes, so the next one starts at
// 0x040014.
TEST_F(BlockVpCommandsTest, BitmapVpsFollowEachOtherAndTheFirstIsSelected)
{
    // The dialog callback receives the 10x10 preset and accepts it unchanged.
    NewBitmapVpCommand(tree, *BitmapRoot(), [](BitmapSize preset) -> std::optional<BitmapSize> {
        EXPECT_EQ(preset.width, 10);
        EXPECT_EQ(preset.height, 10);
        return preset;
    }, context);
    ASSERT_EQ(ChildLabels(BitmapRoot()), QStringList{QStringLiteral("0x040000_(10x10)")});
    EXPECT_EQ(tree.Selected(), BitmapRoot()->Child(0));
    EXPECT_EQ(tree.Selected()->Kind(), NodeKind::kBitmapVp);
    EXPECT_EQ(tree.Selected()->Image(), 18);
    // modified is a flag set to 1 and reloads counts pane reloads; one add gives one of each.
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    // 20 bytes later; the Modbus form halves the offset.
    project.iniFlags.addressDisplayMode = kModbus;
    AddBitmapVp(tree, *BitmapRoot(), 16, 4, context);
    // In Modbus form the label shows 0x14 / 2 = 0x000A behind the "2:" prefix, while the table
    // entry keeps the linear text 0x040014.
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("2:0x000A_(16x4)"));
    ASSERT_NE(project.addressTable.FindBitmapAddress(QStringLiteral("0x040014")), nullptr);
    EXPECT_EQ(project.addressTable.FindBitmapAddress(QStringLiteral("0x040014"))->text, QStringLiteral("0x040014_(16x4)"));
    // Cancel: the pane reloads all the same.
    project.modified = 0;
    NewBitmapVpCommand(tree, *BitmapRoot(), [](BitmapSize) { return std::optional<BitmapSize>(); }, context);
    // Three reloads: one for each earlier add and one for the cancelled dialog, which adds nothing
    // and leaves modified at 0.
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(BitmapRoot()->ChildCount(), 2);
}

// Tree labels join address and size with '-', table texts with '_', both in lower-case hex;
// 0x060000 plus 30 bytes gives 0x06001e.
TEST_F(BlockVpCommandsTest, GraphVpsKeepLowerCaseTextsAndAreNotSelected)
{
    AddGraphVp(tree, *GraphRoot(), 30, context);
    AddGraphVp(tree, *GraphRoot(), 20, context);
    EXPECT_EQ(ChildLabels(GraphRoot()), (QStringList{QStringLiteral("0x060000-(array=30)"),
                                                     QStringLiteral("0x06001e-(array=20)")}));
    ASSERT_EQ(project.addressTable.GraphAddresses().size(), 2u);
    const CAddress& second = *project.addressTable.GraphAddresses()[1];
    EXPECT_EQ(second.text, QStringLiteral("0x06001e_(array=20)"));
    EXPECT_EQ(second.address, 0x06001e);
    // extra1 holds the array length of the graph VP.
    EXPECT_EQ(second.extra1, 20);
    EXPECT_EQ(GraphRoot()->Child(1)->Kind(), NodeKind::kGraphVp);
    EXPECT_EQ(GraphRoot()->Child(1)->Image(), 20);
    // The root is expanded, but the new item is not selected, unlike a new bitmap VP.
    EXPECT_TRUE(GraphRoot()->Expanded());
    EXPECT_NE(tree.Selected(), GraphRoot()->Child(1));
    EXPECT_EQ(reloads, 2);
    // Two adds still leave modified at 1, so it is set, not counted.
    EXPECT_EQ(project.modified, 1);
    // Modbus: the offset is not halved. The dialog's preset is 20.
    project.iniFlags.addressDisplayMode = kModbus;
    // The third graph starts at 0x06001e + 20 = 0x060032, shown in Modbus form as offset 0x0032
    // behind the "3:" prefix.
    NewGraphVpCommand(tree, *GraphRoot(), [](int preset) -> std::optional<int> { return preset; }, context);
    EXPECT_EQ(GraphRoot()->Child(2)->Label(), QStringLiteral("3:0x0032-(array=20)"));
    NewGraphVpCommand(tree, *GraphRoot(), [](int) { return std::optional<int>(); }, context);
    EXPECT_EQ(GraphRoot()->ChildCount(), 3);
    // The cancelled graph dialog adds nothing and, unlike the bitmap one, does not reload: reloads
    // stays at 3.
    EXPECT_EQ(reloads, 3);
}

TEST_F(BlockVpCommandsTest, DeletesFreeTheBlockInBothDisplayForms)
{
    // Each pass adds one VP of each kind and deletes it, so the deletes are checked against labels
    // in that pass's display form.
    for (int display : {int(VpMemory::kLinearDisplay), kModbus}) {
        SCOPED_TRACE(display);
        project.iniFlags.addressDisplayMode = display;
        AddBitmapVp(tree, *BitmapRoot(), 10, 10, context);
        AddGraphVp(tree, *GraphRoot(), 20, context);
        project.modified = 0;
        reloads = 0;
        ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteBitmapVp, BitmapRoot()->Child(0)));
        ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteGraphVp, GraphRoot()->Child(0)));
        EXPECT_EQ(BitmapRoot()->ChildCount(), 0);
        EXPECT_EQ(GraphRoot()->ChildCount(), 0);
        EXPECT_TRUE(project.addressTable.BitmapAddresses().empty());
        EXPECT_TRUE(project.addressTable.GraphAddresses().empty());
        // Deleting also hands the block back to the factory, leaving no block recorded in either
        // region.
        EXPECT_TRUE(project.addressTable.Factory().BitmapBlocks().empty());
        EXPECT_TRUE(project.addressTable.Factory().GraphBlocks().empty());
        EXPECT_EQ(project.modified, 1);
        // One reload for each of the two deletes.
        EXPECT_EQ(reloads, 2);
    }
    // An item the table does not know stays, and nothing reloads.
    CTreeNode* stray = tree.Append(GraphRoot(), QStringLiteral("3:0x0100-(array=8)"), NodeKind::kGraphVp, 20);
    CTreeNode* strayBitmap = tree.Append(BitmapRoot(), QStringLiteral("2:0x0100_(8x8)"), NodeKind::kBitmapVp, 18);
    project.modified = 0;
    reloads = 0;
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteGraphVp, stray));
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteBitmapVp, strayBitmap));
    EXPECT_EQ(GraphRoot()->ChildCount(), 1);
    EXPECT_EQ(BitmapRoot()->ChildCount(), 1);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(reloads, 0);
}

TEST_F(BlockVpCommandsTest, AFullRegionWritesItsLineAndChangesNothing)
{
    // 0x20000 bytes of bitmaps: 0x1E000 of them fill the region to 0x05E000.
    AddBitmapVp(tree, *BitmapRoot(), 800, 480, context); // 48000 bytes
    // Two 48000-byte bitmaps use 96000 of the 131072 bytes in the 0x20000 region, leaving 35072,
    // too few for a third.
    AddBitmapVp(tree, *BitmapRoot(), 800, 480, context);
    AddGraphVp(tree, *GraphRoot(), 800, context);
    const QStringList before = ListTree(tree);
    const size_t bitmaps = project.addressTable.BitmapAddresses().size();
    const size_t graphs = project.addressTable.GraphAddresses().size();
    project.modified = 0;
    reloads = 0;
    // This third bitmap does not fit and must leave the tree and table as they were.
    AddBitmapVp(tree, *BitmapRoot(), 800, 480, context);
    // The graph region: blocks of 800 bytes up to 0x06EFFF, then no more.
    int added = 0;
    // Allocates straight from the factory, so the graph region fills without adding tree items or
    // table entries; the loop stops at the first kNoAddress.
    while (project.addressTable.Factory().AllocGraphBlock(800) != VpMemory::kNoAddress)
        ++added;
    AddGraphVp(tree, *GraphRoot(), 800, context);
    EXPECT_GT(added, 0);
    // Each failed add writes exactly one ERROR line, in the order the adds ran.
    EXPECT_EQ(output.Texts(), (QStringList{QStringLiteral("ERROR:Can not allocate bitmap memory address"),
                                           QStringLiteral("ERROR:Can not allocate graph memory address")}));
    EXPECT_EQ(ListTree(tree), before);
    EXPECT_EQ(project.addressTable.BitmapAddresses().size(), bitmaps);
    EXPECT_EQ(project.addressTable.GraphAddresses().size(), graphs);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(reloads, 1); // the bitmap command reloads in every case
}

} // namespace
