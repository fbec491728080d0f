/*
 * Checks the two label forms of VP tree items: the linear address, and the register form shown in
 * the Modbus display with a group prefix before the colon. Each rule converts a label both ways,
 * keeps any suffix, drops a lone ninth character and returns upper-case hex. Labels the register
 * form cannot hold pass through unchanged. RelabelAllVPItems walks a whole default tree in either
 * direction, while RelabelVPItemsModbus starts at one root and converts only that root's kinds.
 */
#include <gtest/gtest.h>

#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFixture.h"
#include "resources/VpLabels.h"

namespace {

using VpLabel::Rule;

// One label in both forms, with the rule that converts it; the round trip must give the linear
// text back exactly.
struct LabelCase {
    const char* linear;
    Rule rule;
    const char* modbus;
};

// Both forms of each label; the linear one comes back from the Modbus one.
const LabelCase kCases[] = {
    {"0x02FFE0-Timer0", Rule::N32, "1:0x7FF0-Timer0"},
    {"0x02FFFC-Timer7", Rule::N32, "1:0x7FFE-Timer7"},
    {"0x020004-Speed", Rule::N32, "1:0x0002-Speed"},
    {"0x000080", Rule::String, "0:0x0040"},
    {"0x000100-Name", Rule::String, "0:0x0080-Name"},
    {"0x030000", Rule::N64, "1:0x8000"},
    {"0x03DFF8-Total", Rule::N64, "1:0xEFFC-Total"},
    {"0x080000", Rule::N16, "4:0x0000"},
    {"0x08FFFE-Last", Rule::N16, "4:0x7FFF-Last"},
    {"0x040000_(80x60)", Rule::Bitmap, "2:0x0000_(80x60)"},
    {"0x060010-(array=16)", Rule::Graph, "3:0x0010-(array=16)"},
    {"0xFFFF00-Timer_Ctrl0", Rule::TimerControl, "#:0xF410-Timer_Ctrl0"},
    {"0xFFFF07-Timer_Ctrl7", Rule::TimerControl, "#:0xF417-Timer_Ctrl7"},
    {"0x000000-BUFF", Rule::Buffer, "0:0x0000_BUFF"},
};

using VpLabels = TreeTest;

} // namespace

// Worked case: under the 32-bit rule 0x020004-Speed becomes 1:0x0002-Speed, half of 0x020004 -
// 0x020000, with the suffix unchanged. The buffer label's dash becomes an underscore in the
// register form and a dash again on the way back.
TEST_F(VpLabels, BothFormsConvertIntoEachOther)
{
    for (const LabelCase& c : kCases) {
        SCOPED_TRACE(c.linear);
        EXPECT_EQ(VpLabel::ToModbus(QString::fromLatin1(c.linear), c.rule), QString::fromLatin1(c.modbus));
        EXPECT_EQ(VpLabel::ToLinear(QString::fromLatin1(c.modbus), c.rule), QString::fromLatin1(c.linear));
    }
}

TEST_F(VpLabels, SuffixRuleAndCase)
{
    // A ninth character alone is dropped; lower-case hex comes back upper case.
    EXPECT_EQ(VpLabel::ToModbus(QStringLiteral("0x080002_"), Rule::N16), QStringLiteral("4:0x0001"));
    EXPECT_EQ(VpLabel::ToLinear(QStringLiteral("4:0x0001_"), Rule::N16), QStringLiteral("0x080002"));
    const QString graph = QStringLiteral("0x06001a-(array=4)");
    // The round trip returns 0x06001A, so the hex digits come back upper case and the suffix as it
    // was.
    EXPECT_EQ(VpLabel::ToLinear(VpLabel::ToModbus(graph, Rule::Graph), Rule::Graph), QStringLiteral("0x06001A-(array=4)"));
}

// A label whose address the register form cannot hold (outside its rule's range, odd where
// addresses are halved, not an address at all) stays in its linear form in the Modbus display and
// is stored as it was read; a label not in the register form is already linear.
TEST_F(VpLabels, LabelsTheRegisterFormCannotHoldStayLinear)
{
    const struct {
        const char* label;
        Rule rule;
    } kept[] = {
        {"0xFFFF?1-Timer_Ctrl1", Rule::TimerControl},
        {"0x000000-low", Rule::N16},
        {"0x0A0000-high", Rule::N16},
        {"0x020001-odd", Rule::N32},
        {"0xFFFFFF-Z", Rule::N32},
        {"0x060000", Rule::Bitmap},
        {"Folder", Rule::String},
    };
    // Each kept label is unchanged in both directions, including one with a non-hex character in
    // its address and a plain folder name.
    for (const auto& c : kept) {
        SCOPED_TRACE(c.label);
        const QString label = QString::fromLatin1(c.label);
        EXPECT_EQ(VpLabel::ToModbus(label, c.rule), label);
        EXPECT_EQ(VpLabel::ToLinear(label, c.rule), label);
    }
    // the ends of a range still convert
    EXPECT_EQ(VpLabel::ToLinear(QStringLiteral("4:0xFFFF"), Rule::N16), QStringLiteral("0x09FFFE"));
    // 4:0xFFFF doubles to 0x1FFFE above 0x080000, giving 0x09FFFE. The 32-bit end is (0x03FFFE -
    // 0x020000) / 2 = 0xFFFF.
    EXPECT_EQ(VpLabel::ToModbus(QStringLiteral("0x09FFFE"), Rule::N16), QStringLiteral("4:0xFFFF"));
    EXPECT_EQ(VpLabel::ToModbus(QStringLiteral("0x03FFFE"), Rule::N32), QStringLiteral("1:0xFFFF"));
}

TEST_F(VpLabels, WalkRewritesVpsAtAnyDepthAndKeepsFolders)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeNode* n32 = tree.RootHandle(CategoryRoot::N32);
    CTreeNode* folder = tree.Append(n32, QStringLiteral("Folder"), NodeKind::kN32Folder, 0);
    CTreeNode* inner = tree.Append(folder, QStringLiteral("Inner"), NodeKind::kN32Folder, 0);
    tree.Append(inner, QStringLiteral("0x020008-Deep"), NodeKind::kN32Vp, 12);
    tree.Append(folder, QStringLiteral("0x02000C"), NodeKind::kN32Vp, 12);
    CTreeNode* stringFolder = tree.Append(tree.RootHandle(CategoryRoot::String), QStringLiteral("Texts"),
                                          NodeKind::kStringFolder, 0);
    tree.Append(stringFolder, QStringLiteral("0x000080-Title"), NodeKind::kStringVp, 16);
    tree.Append(tree.RootHandle(CategoryRoot::N16), QStringLiteral("0x080000-Level"), NodeKind::kN16Vp, 28);
    tree.Append(tree.RootHandle(CategoryRoot::N64), QStringLiteral("0x030008-Big"), NodeKind::kN64Vp, 14);
    tree.Append(tree.RootHandle(CategoryRoot::Bitmap), QStringLiteral("0x040000_(80x60)"), NodeKind::kBitmapVp, 18);
    tree.Append(tree.RootHandle(CategoryRoot::Graph), QStringLiteral("0x060010-(array=8)"), NodeKind::kGraphVp, 20);
    // Taken before any walk, so the reverse walk can be compared with the exact starting tree.
    const QStringList linear = ListTree(tree);

    RelabelAllVPItems(tree, true);
    const QStringList modbus = ListLabels(tree);
    // Indentation grows with depth, so "1:0x0004-Deep", two folders down, proves the recursion;
    // "1:0x0006" is 0x02000C halved above 0x020000. Items of the default tree, such as the buffer
    // and timers, convert too. Folder labels, the root label and the project item stay as they
    // are.
    for (const char* expected : {"      0:0x0000_BUFF", "        0:0x0040-Title", "      4:0x0000-Level",
                                 "      1:0x7FF0-Timer0", "      1:0x7FFE-Timer7", "          1:0x0004-Deep",
                                 "        1:0x0006", "      1:0x8004-Big", "      2:0x0000_(80x60)",
                                 "      3:0x0010-(array=8)", "      #:0xF410-Timer_Ctrl0", "      Folder",
                                 "        Inner", "      Texts", "    32 Bit Number Variables", "  USR.BIN"})
        EXPECT_TRUE(modbus.contains(QString::fromLatin1(expected))) << expected;

    RelabelAllVPItems(tree, false);
    // Converting back restores every label, so the register form loses nothing.
    EXPECT_EQ(ListTree(tree), linear);
}

TEST_F(VpLabels, WalkFromOneRootOnlyTouchesItsOwnKinds)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeNode* n16 = tree.RootHandle(CategoryRoot::N16);
    tree.Append(n16, QStringLiteral("0x080002-A"), NodeKind::kN16Vp, 28);
    tree.Append(n16, QStringLiteral("0x020000-Stray"), NodeKind::kN32Vp, 12); // a kind that does not belong here
    // Only the 16-bit item becomes 4:0x0001-A. The stray 32-bit item in the same root and the
    // 32-bit root's own items stay linear.
    RelabelVPItemsModbus(tree, n16, NodeKind::kN16Root);
    EXPECT_EQ(n16->Child(0)->Label(), QStringLiteral("4:0x0001-A"));
    EXPECT_EQ(n16->Child(1)->Label(), QStringLiteral("0x020000-Stray"));
    EXPECT_EQ(tree.RootHandle(CategoryRoot::N32)->Child(0)->Label(), QStringLiteral("0x02FFE0-Timer0"));
}
