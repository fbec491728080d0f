/*
 * Tests the default project tree and its category-root handles. BuildDefaultTree fills a fresh
 * CResourceTree, ListTree renders it as indented lines of label with kind and image in brackets,
 * and RelabelCategoryRoots retranslates the roots it can still reach through their handles. The
 * tests also cover the placeholder roots shown before a project exists or after one is cleared,
 * the dropping of handles and selection when a subtree is removed, renaming the project root, and
 * where InsertSorted places a new sibling. The language is set through CMultilingual::FillAll, so
 * labels depend on which language was filled last.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"
#include "resources/TreeFixture.h"

namespace {

// Expected listing: two spaces of indent per level, then the label and [kind/image], with '*' on
// the bold project root. The Timer items have distinct kinds 1361 to 1368 while every Timer_Ctrl
// shares 1369, and the VP roots keep this fixed order rather than sorting.
const QStringList kDefaultTree = {
    "Demo [0/0]*+",
    "  Pages [256/2]+",
    "  Background Images [768/6]+",
    "  Icons [512/4]+",
    "  Animations [1024/8]+",
    "  Variables(VP) [1280/10]+",
    "    String Variables [1287/15]",
    "      0x000000-BUFF [20560/16]",
    "    16 Bit Number Variables [1297/27]",
    "    32 Bit Number Variables [1281/11]",
    "      0x02FFE0-Timer0 [1361/32]",
    "      0x02FFE4-Timer1 [1362/32]",
    "      0x02FFE8-Timer2 [1363/32]",
    "      0x02FFEC-Timer3 [1364/32]",
    "      0x02FFF0-Timer4 [1365/32]",
    "      0x02FFF4-Timer5 [1366/32]",
    "      0x02FFF8-Timer6 [1367/32]",
    "      0x02FFFC-Timer7 [1368/32]",
    "    64 Bit Number Variables [1284/13]",
    "    Graph Variables [1792/19]",
    "    Bitmap Variables [1537/17]",
    "    System Registers [1360/31]",
    "      0xFFFF00-Timer_Ctrl0 [1369/40]",
    "      0xFFFF01-Timer_Ctrl1 [1369/40]",
    "      0xFFFF02-Timer_Ctrl2 [1369/40]",
    "      0xFFFF03-Timer_Ctrl3 [1369/40]",
    "      0xFFFF04-Timer_Ctrl4 [1369/40]",
    "      0xFFFF05-Timer_Ctrl5 [1369/40]",
    "      0xFFFF06-Timer_Ctrl6 [1369/40]",
    "      0xFFFF07-Timer_Ctrl7 [1369/40]",
    "  USR.BIN [1540/29]",
    "  USB Access Lock [1539/21]",
};

using DefaultTree = TreeTest;

} // namespace

// Every root from CategoryRoots must be reachable through its handle, with the matching kind and
// its English label.
TEST_F(DefaultTree, NewProjectHasEveryNodeWithKindImageAndOrder)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    EXPECT_EQ(ListTree(tree), kDefaultTree);

    // Every category root is recorded under its own handle; USR.BIN is not a category root.
    for (const CategoryRootInfo& info : CategoryRoots()) {
        SCOPED_TRACE(info.kind);
        const CTreeNode* handle = tree.RootHandle(info.root);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->Kind(), info.kind);
        EXPECT_EQ(handle->Label(), QString::fromUtf16(info.english));
    }
    // USR.BIN has its own kind but no category-root entry, so relabeling leaves it as "USR.BIN" in
    // every language.
    EXPECT_FALSE(CategoryRootOfKind(NodeKind::kUsrBinRoot));
}

// The creation placeholder is always "Empty Project", while the cleared placeholder follows the
// language active when ClearProjectTree runs; neither leaves any category handle behind.
TEST_F(DefaultTree, CreationAndNoProjectStatesHaveOneBoldRoot)
{
    CResourceTree tree;
    ShowCreationState(tree);
    EXPECT_EQ(ListTree(tree), QStringList{"Empty Project [0/0]*"});

    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CMultilingual::FillAll(kLanguageChinese);
    ClearProjectTree(tree);
    EXPECT_EQ(ListTree(tree), QStringList{QStringLiteral("无工程 [0/0]*")});
    CMultilingual::FillAll(kLanguageEnglish);
    ClearProjectTree(tree);
    EXPECT_EQ(ListTree(tree), QStringList{"No Project [0/0]*"});
    ShowCreationState(tree); // not translated
    EXPECT_EQ(ListTree(tree), QStringList{"Empty Project [0/0]*"});
    for (const CategoryRootInfo& info : CategoryRoots())
        EXPECT_EQ(tree.RootHandle(info.root), nullptr);
}

// Indices follow kDefaultTree: 1 Pages, 5 Variables, 8 the 16-bit root, 21 System Registers, 30
// USR.BIN, 31 the USB lock; the project root at 0 keeps its given name.
TEST_F(DefaultTree, LanguageSwitchRelabelsTheRecordedRoots)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CMultilingual::FillAll(kLanguageChinese);
    RelabelCategoryRoots(tree);
    const QStringList labels = ListLabels(tree);
    EXPECT_EQ(labels[1], QStringLiteral("  页面"));
    EXPECT_EQ(labels[5], QStringLiteral("  变量(VP)"));
    EXPECT_EQ(labels[8], QStringLiteral("    16位数字变量"));
    EXPECT_EQ(labels[21], QStringLiteral("    系统寄存器"));
    EXPECT_EQ(labels[30], QStringLiteral("  USR.BIN"));
    EXPECT_EQ(labels[31], QStringLiteral("  USB访问锁"));
    EXPECT_EQ(labels[0], QStringLiteral("Demo"));

    // Relabeling back to English must give the exact default listing, with kinds, images and flags
    // unchanged.
    CMultilingual::FillAll(kLanguageEnglish);
    RelabelCategoryRoots(tree);
    EXPECT_EQ(ListTree(tree), kDefaultTree);
}

TEST_F(DefaultTree, LanguageSwitchKeepsReaderAddedRootsEnglish)
{
    // An older project's tree: no 16-bit root, no system registers.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.xml"));
    ASSERT_TRUE(WriteTreeFile({N("Old", 0, {N("Variables(VP)", 1280, {N("String Variables", 1287, {N("0x000000-BUFF", 20560)}),
                                                                       N("Bitmap Variables", 1537)}),
                                            N("USR.BIN", 1540)})},
                              path));
    // The loaded tree gains the 16-bit root and the system registers with their timer controls,
    // which the file itself does not hold.
    CResourceTree tree;
    TreeLoadContext context;
    context.preUpgradeVersion = 316;
    ASSERT_TRUE(LoadTreeFromXml(tree, path, context));
    CMultilingual::FillAll(kLanguageChinese);
    RelabelCategoryRoots(tree);
    // Roots read from the file are translated; the roots the load added keep English labels, and
    // no 32-bit, 64-bit or graph root appears.
    EXPECT_EQ(ListLabels(tree), (QStringList{
                                    QStringLiteral("Old"),
                                    QStringLiteral("  变量(VP)"),
                                    QStringLiteral("    字符串变量"),
                                    QStringLiteral("      0x000000-BUFF"),
                                    QStringLiteral("    16 Bit Number Variables"),
                                    QStringLiteral("    位图变量"),
                                    QStringLiteral("    System Registers"),
                                    QStringLiteral("      0xFFFF00-Timer_Ctrl0"),
                                    QStringLiteral("      0xFFFF01-Timer_Ctrl1"),
                                    QStringLiteral("      0xFFFF02-Timer_Ctrl2"),
                                    QStringLiteral("      0xFFFF03-Timer_Ctrl3"),
                                    QStringLiteral("      0xFFFF04-Timer_Ctrl4"),
                                    QStringLiteral("      0xFFFF05-Timer_Ctrl5"),
                                    QStringLiteral("      0xFFFF06-Timer_Ctrl6"),
                                    QStringLiteral("      0xFFFF07-Timer_Ctrl7"),
                                    QStringLiteral("  USR.BIN"),
                                }));
}

TEST_F(DefaultTree, LanguageSwitchAfterClearingTouchesNothing)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    ClearProjectTree(tree);
    CMultilingual::FillAll(kLanguageChinese);
    RelabelCategoryRoots(tree); // the handles of the deleted roots are forgotten
    EXPECT_EQ(ListTree(tree), QStringList{"No Project [0/0]*"});
}

// Removing the Variables root takes the selected string VP with it, so the selection is cleared,
// and every handle inside that subtree reads null while Pages keeps its handle.
TEST_F(DefaultTree, DeletingANodeForgetsHandlesAndSelectionWithin)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeNode* strings = tree.RootHandle(CategoryRoot::String);
    tree.Select(strings->Child(0));
    tree.Remove(tree.RootHandle(CategoryRoot::Variables));
    EXPECT_EQ(tree.Selected(), nullptr);
    for (CategoryRoot root : {CategoryRoot::Variables, CategoryRoot::String, CategoryRoot::N16, CategoryRoot::N32,
                              CategoryRoot::N64, CategoryRoot::Graph, CategoryRoot::Bitmap, CategoryRoot::SystemRegisters})
        EXPECT_EQ(tree.RootHandle(root), nullptr);
    EXPECT_NE(tree.RootHandle(CategoryRoot::Pages), nullptr);
    // Relabeling afterward must pass over the null handles without touching the removed nodes.
    RelabelCategoryRoots(tree);
}

TEST_F(DefaultTree, ProjectRootTakesTheNewName)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    SetProjectRootLabel(tree, QStringLiteral("Renamed"));
    EXPECT_EQ(tree.FirstRoot()->Label(), QStringLiteral("Renamed"));
}

// InsertSorted walks the siblings in their current order and inserts before the first whose label
// compares greater ignoring case, without assuming the siblings are already sorted.
TEST_F(DefaultTree, SortedInsertGoesBeforeTheFirstSiblingThatSortsAfter)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeNode* n32 = tree.RootHandle(CategoryRoot::N32);
    tree.Append(n32, QStringLiteral("Folder"), NodeKind::kN32Folder, 0);
    // Goes to row 0, before Timer0, since "0x020000" sorts before "0x02FFE0".
    tree.InsertSorted(n32, QStringLiteral("0x020000-A"), NodeKind::kN32Vp, 12);
    // Equal to "0x02FFF0-Timer4" up to the dash when case is ignored, then 'b' < 't', so it lands
    // just before Timer4.
    tree.InsertSorted(n32, QStringLiteral("0x02fff0-b"), NodeKind::kN32Vp, 12); // case does not count
    // Every existing label, Folder included, sorts before "zz", so it goes last.
    tree.InsertSorted(n32, QStringLiteral("zz"), NodeKind::kN32Vp, 12);
    tree.SetLabel(n32->Child(0), QStringLiteral("~renamed")); // sorts after every other label
    // The scan stops at row 0 without looking further, so every other child moves down one row.
    tree.InsertSorted(n32, QStringLiteral("0x02FFFF"), NodeKind::kN32Vp, 12);
    QStringList labels;
    for (const auto& child : n32->Children())
        labels << child->Label() + u'@' + QString::number(child->Row());
    // The renamed first child sorts after "0x02FFFF", so the new label goes before it.
    EXPECT_EQ(labels, (QStringList{"0x02FFFF@0", "~renamed@1", "0x02FFE0-Timer0@2", "0x02FFE4-Timer1@3",
                                   "0x02FFE8-Timer2@4", "0x02FFEC-Timer3@5", "0x02fff0-b@6", "0x02FFF0-Timer4@7",
                                   "0x02FFF4-Timer5@8", "0x02FFF8-Timer6@9", "0x02FFFC-Timer7@10", "Folder@11", "zz@12"}));
}
