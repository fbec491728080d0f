// "New VP(Auto)" and the new project's automatic VPs: the lowest free address of the parent's
// kind, in the VP table and as a sorted item under the parent, in both address display forms.
#include "PageCommandsFixture.h"

#include "project/VpMemory.h"
#include "resources/VpCommands.h"

namespace {

class VpCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        RegisterVpCommands(commands, context);
        project.modified = 0;
    }

    CTreeNode* Root(CategoryRoot root) const { return tree.RootHandle(root); }
};

TEST_F(VpCommandsTest, ANewProjectsVpsAreTheTwoLowestAddressesOfEachKind)
{
    struct Case {
        CategoryRoot root;
        int itemKind;
        QStringList labels;
    };
    const Case cases[] = {
        {CategoryRoot::String, NodeKind::kStringVp, {QStringLiteral("0x000080"), QStringLiteral("0x000100")}},
        {CategoryRoot::N16, NodeKind::kN16Vp, {QStringLiteral("0x080000"), QStringLiteral("0x080002")}},
        {CategoryRoot::N32, NodeKind::kN32Vp, {QStringLiteral("0x020000"), QStringLiteral("0x020004")}},
    };
    for (const Case& c : cases) {
        CTreeNode* root = Root(c.root);
        ASSERT_NE(root, nullptr);
        const int before = int(root->ChildCount());
        AddAutoVP(tree, root, context);
        AddAutoVP(tree, root, context);
        ASSERT_EQ(int(root->ChildCount()), before + 2);
        QStringList added;
        for (const auto& child : root->Children())
            if (child->Kind() == c.itemKind && c.labels.contains(child->Label()))
                added << child->Label();
        EXPECT_EQ(added, c.labels);
        EXPECT_EQ(tree.Selected()->Label(), c.labels.last());
        EXPECT_EQ(tree.Selected()->Kind(), c.itemKind);
        EXPECT_TRUE(root->Expanded());
    }
    EXPECT_NE(project.addressTable.FindStrAddress(QStringLiteral("0x000100")), nullptr);
    EXPECT_NE(project.addressTable.FindN16Address(QStringLiteral("0x080002")), nullptr);
    EXPECT_NE(project.addressTable.FindN32Address(QStringLiteral("0x020004")), nullptr);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 6);
}

TEST_F(VpCommandsTest, TheCommandTakesTheLowestFreeAddressInTheDisplayForm)
{
    // A 64-bit folder in the Modbus form: 0x030000 is taken, 0x030008 is labelled 1:0x8004.
    CTreeNode* folder = tree.Insert(Root(CategoryRoot::N64), 0, QStringLiteral("Folder"), NodeKind::kN64Folder, 0);
    project.addressTable.NewN64Address();
    project.iniFlags.addressDisplayMode = VpMemory::kModbusDisplay;
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpAuto, folder));
    EXPECT_EQ(ChildLabels(folder), QStringList{QStringLiteral("1:0x8004")});
    EXPECT_NE(project.addressTable.FindN64Address(QStringLiteral("0x030008")), nullptr);
    EXPECT_EQ(project.modified, 1);
}

TEST_F(VpCommandsTest, OtherNodesOnlyRefreshThePane)
{
    const int before = int(PagesRoot()->ChildCount());
    const size_t strings = project.addressTable.StrAddresses().size();
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpAuto, PagesRoot()));
    AddAutoVP(tree, nullptr, context);
    EXPECT_EQ(int(PagesRoot()->ChildCount()), before);
    EXPECT_EQ(project.addressTable.StrAddresses().size(), strings);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(reloads, 2);
}

} // namespace
