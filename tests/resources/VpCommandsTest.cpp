// The string and number VP commands: "New VP(Auto)" and the new project's automatic VPs, "New
// VP(Manual)" with the rules of its dialog, "New Folder" and "Delete", in the VP table and on the
// tree in both address display forms.
#include "PageCommandsFixture.h"

#include "project/VpMemory.h"
#include "resources/VpCommands.h"

namespace {

// Fixture for the VP commands, built on the page-command fixture. It registers the VP commands
// into that fixture's command table and context, then clears the modified flag so each test's
// checks of project.modified see only what its own commands set.
class VpCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        RegisterVpCommands(commands, context);
        // The tests expect exactly 0 or 1 afterwards. A flag left over from the setup would make a
        // command that never marks the project look as if it did.
        project.modified = 0;
    }

    CTreeNode* Root(CategoryRoot root) const { return tree.RootHandle(root); }

    // The manual dialog as the user answers it: a typed value reserved, or none (cancelled).
    ManualVpDialog TypedDialog(std::optional<quint32> typed)
    {
        // Each run of the returned dialog adds to dialogs, so a test can prove the command never
        // opened it. A missing value means cancelled. Otherwise the typed value goes through
        // ReserveManualVp against the project's own factory, with the display mode read when the
        // dialog runs, not when it was made, so a mode switched in between still applies.
        return [this, typed](int vpKind) -> std::optional<ManualVpChoice> {
            ++dialogs;
            if (!typed)
                return std::nullopt;
            return ReserveManualVp(project.addressTable.Factory(), project.iniFlags.addressDisplayMode, vpKind, *typed)
                .choice;
        };
    }

    // Looks at direct children only and keeps those of one kind. Folders and items of other kinds
    // in the same root drop out, so a test compares the VP items alone.
    static QStringList Labels(const CTreeNode* node, int kind)
    {
        QStringList labels;
        for (const auto& child : node->Children())
            if (child->Kind() == kind)
                labels << child->Label();
        return labels;
    }

    // Number of dialogs shown during the whole test; the fixture never resets it.
    int dialogs = 0;
};

constexpr int kLinear = VpMemory::kLinearDisplay;
constexpr int kModbus = VpMemory::kModbusDisplay;

TEST_F(VpCommandsTest, ANewProjectsVpsAreTheTwoLowestAddressesOfEachKind)
{
    struct Case {
        CategoryRoot root;
        int itemKind;
        QStringList labels;
    };
    // Each root gets two automatic VPs, and they must be the two lowest free addresses of its
    // kind. String items step by 0x80 from 0x000080, 16-bit items by 2 from 0x080000, and 32-bit
    // items by 4 from 0x020000. Strings never start at 0x000000, because the buffer VP holds that
    // address.
    const Case cases[] = {
        {CategoryRoot::String, NodeKind::kStringVp, {QStringLiteral("0x000080"), QStringLiteral("0x000100")}},
        {CategoryRoot::N16, NodeKind::kN16Vp, {QStringLiteral("0x080000"), QStringLiteral("0x080002")}},
        {CategoryRoot::N32, NodeKind::kN32Vp, {QStringLiteral("0x020000"), QStringLiteral("0x020004")}},
    };
    for (const Case& c : cases) {
        CTreeNode* root = Root(c.root);
        ASSERT_NE(root, nullptr);
        // The root may already hold items, so only the growth by two is checked here. The new
        // items are then picked out by kind and label rather than by position.
        const int before = int(root->ChildCount());
        AddAutoVP(tree, root, context);
        AddAutoVP(tree, root, context);
        ASSERT_EQ(int(root->ChildCount()), before + 2);
        QStringList added;
        for (const auto& child : root->Children())
            if (child->Kind() == c.itemKind && c.labels.contains(child->Label()))
                added << child->Label();
        EXPECT_EQ(added, c.labels);
        // The selection follows the last VP added, and the root is left expanded.
        EXPECT_EQ(tree.Selected()->Label(), c.labels.last());
        EXPECT_EQ(tree.Selected()->Kind(), c.itemKind);
        EXPECT_TRUE(root->Expanded());
    }
    EXPECT_NE(project.addressTable.FindStrAddress(QStringLiteral("0x000100")), nullptr);
    EXPECT_NE(project.addressTable.FindN16Address(QStringLiteral("0x080002")), nullptr);
    EXPECT_NE(project.addressTable.FindN32Address(QStringLiteral("0x020004")), nullptr);
    // The flag is set, not counted: six additions still leave it at 1.
    EXPECT_EQ(project.modified, 1);
    // One pane reload per AddAutoVP call: three roots times two calls.
    EXPECT_EQ(reloads, 6);
}

TEST_F(VpCommandsTest, TheCommandTakesTheLowestFreeAddressInTheDisplayForm)
{
    // A 64-bit folder in the Modbus form: 0x030000 is taken, 0x030008 is labelled 1:0x8004.
    CTreeNode* folder = tree.Insert(Root(CategoryRoot::N64), 0, QStringLiteral("Folder"), NodeKind::kN64Folder, 0);
    // Takes 0x030000, the lowest 64-bit address, so the command has to move on to the next free
    // one, eight above at 0x030008.
    project.addressTable.NewN64Address();
    // Only the tree label follows the display mode; the table lookup afterwards still uses the
    // linear address.
    project.iniFlags.addressDisplayMode = VpMemory::kModbusDisplay;
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpAuto, folder));
    // Worked: the register is half the distance from 0x020000, so (0x030008 - 0x020000) / 2 =
    // 0x8004, written after the prefix "1:".
    EXPECT_EQ(ChildLabels(folder), QStringList{QStringLiteral("1:0x8004")});
    EXPECT_NE(project.addressTable.FindN64Address(QStringLiteral("0x030008")), nullptr);
    EXPECT_EQ(project.modified, 1);
}

TEST_F(VpCommandsTest, OtherNodesOnlyRefreshThePane)
{
    const int before = int(PagesRoot()->ChildCount());
    const size_t strings = project.addressTable.StrAddresses().size();
    // Runs on the pages root and then on no node at all. Neither adds a VP or marks the project,
    // but each reloads the pane once, so the count ends at 2.
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpAuto, PagesRoot()));
    AddAutoVP(tree, nullptr, context);
    EXPECT_EQ(int(PagesRoot()->ChildCount()), before);
    EXPECT_EQ(project.addressTable.StrAddresses().size(), strings);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(reloads, 2);
}

TEST(ManualVpRules, RangeFirstThenAlignmentAndZeroAlwaysPasses)
{
    // This test has no fixture, so it loads the English texts itself to compare the messages word
    // for word.
    CMultilingual::FillAll(kLanguageEnglish);
    struct Row {
        int mode;
        int kind;
        quint32 highest;    // the highest value accepted
        quint32 misaligned; // refused with the message, 0 for a kind without alignment
        QString message;
    };
    // Each Modbus limit is half the linear one: 0xFFFE to 0x7FFF, 0xFFBC to 0x7FDE, 0xDFF8 to
    // 0x6FFC, 0x1DF80 to 0xEFC0. The alignments halve too, which leaves the Modbus 16-bit
    // registers with no alignment at all.
    const Row rows[] = {
        {kLinear, VpMemory::kN16, 0xFFFE, 0x0003, QStringLiteral("The VP must be divisible by 2!")},
        {kLinear, VpMemory::kN32, 0xFFBC, 0x0006, QStringLiteral("The VP must be divisible by 4!")},
        {kLinear, VpMemory::kN64, 0xDFF8, 0x0004, QStringLiteral("The VP must be divisible by 8!")},
        {kLinear, VpMemory::kString, 0x1DF80, 0x0100 + 0x40, QStringLiteral("The VP must be divisible by 128!")},
        {kModbus, VpMemory::kN16, 0x7FFF, 0, QString()},
        {kModbus, VpMemory::kN32, 0x7FDE, 0x0003, QStringLiteral("The Address must be divisible by 2!")},
        {kModbus, VpMemory::kN64, 0x6FFC, 0x0006, QStringLiteral("The Address must be divisible by 4!")},
        {kModbus, VpMemory::kString, 0xEFC0, 0x0020, QStringLiteral("The Address must be divisible by 64!")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << "/" << row.kind);
        // Zero passes for every mode and kind. This holds even for linear strings, whose dialog
        // input range starts at 0x00080.
        EXPECT_TRUE(CheckManualVp(row.mode, row.kind, 0).passes);
        EXPECT_TRUE(CheckManualVp(row.mode, row.kind, row.highest).passes);
        // Above the range: refused silently, also when misaligned too.
        for (quint32 above : {row.highest + 1, row.highest + 0x100, 0xFFFFFu}) {
            // Range is checked before alignment. highest + 1 is mostly misaligned as well (0xFFFE
            // + 1 = 0xFFFF is odd), yet the message stays empty. 0xFFFFF lies above every row's
            // highest value.
            const ManualVpCheck check = CheckManualVp(row.mode, row.kind, above);
            EXPECT_FALSE(check.passes) << above;
            EXPECT_TRUE(check.message.isEmpty()) << above;
        }
        // A misaligned value inside the range gets the alignment text. For example, 0x0140 for
        // linear strings is 320, which is 2.5 times 128. In the Modbus 16-bit row, which has no
        // alignment, the odd value 0x0003 passes.
        if (row.misaligned) {
            const ManualVpCheck check = CheckManualVp(row.mode, row.kind, row.misaligned);
            EXPECT_FALSE(check.passes);
            EXPECT_EQ(check.message, row.message);
        } else {
            EXPECT_TRUE(CheckManualVp(row.mode, row.kind, 0x0003).passes);
        }
    }
    // The dialog's prefix, input range and digits.
    EXPECT_EQ(ManualVpLayoutOf(kLinear, VpMemory::kString).prefix, QStringLiteral("0x00"));
    EXPECT_EQ(ManualVpLayoutOf(kLinear, VpMemory::kString).inputRange, QStringLiteral("(Input Range: 0x00080-0x1DF80)"));
    // Five digits after the fixed prefix "0x00" make the six-digit linear string address; 64-bit
    // linear values get the prefix "0x03" instead.
    EXPECT_EQ(ManualVpLayoutOf(kLinear, VpMemory::kString).digits, 5);
    EXPECT_EQ(ManualVpLayoutOf(kLinear, VpMemory::kN64).prefix, QStringLiteral("0x03"));
    EXPECT_EQ(ManualVpLayoutOf(kModbus, VpMemory::kN16).inputRange, QStringLiteral("(Input Range: 0x0000-0x7FFE)"));
    EXPECT_EQ(ManualVpLayoutOf(kModbus, VpMemory::kN64).inputRange, QStringLiteral("(Input Range: 0x0000-0x6FFC)"));
    EXPECT_EQ(ManualVpLayoutOf(kModbus, VpMemory::kString).digits, 5);
    EXPECT_EQ(ManualVpLayoutOf(kModbus, VpMemory::kN32).prefix, QStringLiteral("0x"));
    CMultilingual::FillAll(kLanguageChinese);
    // The input ranges are the same literals in both languages.
    EXPECT_EQ(ManualVpLayoutOf(kLinear, VpMemory::kN32).inputRange, QStringLiteral("(Input Range: 0x0000-0xFFBC)"));
}

TEST(ManualVpRules, ThePreviewReadsTheTypedDigitsUpToTheFirstOtherCharacter)
{
    struct Row {
        int mode;
        int kind;
        const char* typed;
        const char* preview;
    };
    // The preview reads only leading hex digits, stops at the first other character, and reads no
    // digits as zero. It adds that value to the kind's base and prints it in upper case. For
    // example, "1.5" on linear 64-bit gives 0x030000 + 1 = 0x030001. It checks neither range nor
    // alignment: the odd 0x020001 and the Modbus 0xFFFE, above the 32-bit limit, are both
    // previewed.
    const Row rows[] = {
        {kLinear, VpMemory::kN32, "", "VP: 0x020000"},       {kLinear, VpMemory::kN32, ".", "VP: 0x020000"},
        {kLinear, VpMemory::kN32, "1.5", "VP: 0x020001"},    {kLinear, VpMemory::kN32, "fffe", "VP: 0x02FFFE"},
        {kLinear, VpMemory::kN16, "FFFE", "VP: 0x08FFFE"},   {kLinear, VpMemory::kN64, "1.5", "VP: 0x030001"},
        {kLinear, VpMemory::kString, "1df80", "VP: 0x01DF80"}, {kModbus, VpMemory::kN32, "", "Address: 0x0000"},
        {kModbus, VpMemory::kN16, ".", "Address: 0x0000"},   {kModbus, VpMemory::kString, "1.5", "Address: 0x0001"},
        {kModbus, VpMemory::kN32, "fffe", "Address: 0xFFFE"}, {kModbus, VpMemory::kN64, "", "Address: 0x8000"},
        {kModbus, VpMemory::kN64, "1.5", "Address: 0x8001"}, {kModbus, VpMemory::kN64, "0004", "Address: 0x8004"},
    };
    // All rows share one loop, so each failure names the mode, kind and typed text.
    for (const Row& row : rows)
        EXPECT_EQ(ManualVpPreview(row.mode, row.kind, QString::fromLatin1(row.typed)), QString::fromLatin1(row.preview))
            << row.mode << "/" << row.kind << " " << row.typed;
}

TEST_F(VpCommandsTest, AManualAddressIsReservedOnceAndThenAlreadyExists)
{
    struct Row {
        int mode;
        int kind;
        quint32 typed;
        qint32 address;
        const char* exists;
    };
    // Modbus registers map back by doubling and adding the kind's base, so 64-bit register 0x0004
    // becomes 0x030000 + 2 × 4 = 0x030008. The "already exists" text uses the display form, and
    // for 64-bit shows the label 1:0x8004 rather than the typed 0x0004.
    const Row rows[] = {
        {kLinear, VpMemory::kN32, 0x0000, 0x020000, "The VP :0x020000 already exists. Please re-input !"},
        {kLinear, VpMemory::kN16, 0x0010, 0x080010, "The VP :0x080010 already exists. Please re-input !"},
        {kLinear, VpMemory::kN64, 0x0008, 0x030008, "The VP :0x030008 already exists. Please re-input !"},
        {kLinear, VpMemory::kString, 0x00180, 0x000180, "The VP :0x000180 already exists. Please re-input !"},
        {kModbus, VpMemory::kString, 0x0040, 0x000080, "Address 0:0x0040 already exists. Please re-input !"},
        {kModbus, VpMemory::kN16, 0x0004, 0x080008, "Address 4:0x0004 already exists. Please re-input !"},
        {kModbus, VpMemory::kN32, 0x0002, 0x020004, "Address 1:0x0002 already exists. Please re-input !"},
        {kModbus, VpMemory::kN64, 0x0004, 0x030008, "Address 1:0x8004 already exists. Please re-input !"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << "/" << row.kind);
        // A fresh factory per row keeps the rows apart: nothing reserved in an earlier row is
        // taken here, so each row's first call can succeed.
        CAddressFactory factory;
        const ManualVpReservation first = ReserveManualVp(factory, row.mode, row.kind, row.typed);
        ASSERT_TRUE(first.choice);
        EXPECT_EQ(first.choice->address, row.address);
        // The register number is recorded only in the Modbus form; a linear choice carries 0.
        EXPECT_EQ(first.choice->registerNumber, row.mode == kModbus ? row.typed : 0u);
        // The first call took the address out of the factory, so the same value now fails with a
        // message and no choice.
        const ManualVpReservation again = ReserveManualVp(factory, row.mode, row.kind, row.typed);
        EXPECT_FALSE(again.choice);
        EXPECT_EQ(again.message, QString::fromLatin1(row.exists));
    }
    // The buffer VP's address is never free: an empty string edit names it.
    EXPECT_EQ(ReserveManualVp(project.addressTable.Factory(), kLinear, VpMemory::kString, TypedHexValue(QString()))
                  .message,
              QStringLiteral("The VP :0x000000 already exists. Please re-input !"));
}

TEST_F(VpCommandsTest, NewVpManualAddsTheReservedVpInTheDisplayForm)
{
    // Linear: 0x020008 on the 32-bit root, sorted after the VP at 0x020000.
    CTreeNode* n32 = Root(CategoryRoot::N32);
    // Gives 0x020000. The reload count is cleared afterwards so that only the manual command is
    // counted.
    AddAutoVP(tree, n32, context);
    reloads = 0;
    // In the linear form the typed 0x0008 lands at 0x020000 + 8 and is placed after the automatic
    // VP in address order.
    NewVpManualCommand(tree, *n32, TypedDialog(0x0008), context);
    EXPECT_EQ(Labels(n32, NodeKind::kN32Vp), (QStringList{QStringLiteral("0x020000"), QStringLiteral("0x020008")}));
    ASSERT_NE(project.addressTable.FindN32Address(QStringLiteral("0x020008")), nullptr);
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("0x020008"));
    EXPECT_EQ(tree.Selected()->Image(), 12);
    EXPECT_TRUE(n32->Expanded());
    EXPECT_EQ(reloads, 1);
    // The Modbus form: the register 0x0004 of a 64-bit folder is the item 1:0x8004 for 0x030008.
    project.iniFlags.addressDisplayMode = kModbus;
    // A folder under the 64-bit root takes a manual VP too, and the item goes into the folder, not
    // the root.
    CTreeNode* folder = tree.Insert(Root(CategoryRoot::N64), 0, QStringLiteral("Folder"), NodeKind::kN64Folder, 0);
    NewVpManualCommand(tree, *folder, TypedDialog(0x0004), context);
    EXPECT_EQ(ChildLabels(folder), QStringList{QStringLiteral("1:0x8004")});
    EXPECT_EQ(folder->Child(0)->Kind(), NodeKind::kN64Vp);
    EXPECT_EQ(folder->Child(0)->Image(), 14);
    EXPECT_NE(project.addressTable.FindN64Address(QStringLiteral("0x030008")), nullptr);
    // The reserved address leaves the factory's free pool, so no automatic VP can take it again.
    EXPECT_FALSE(project.addressTable.Factory().Pool(VpMemory::kN64).contains(0x030008u));
    EXPECT_EQ(dialogs, 2);
}

TEST_F(VpCommandsTest, CancellingOrAnotherNodeStillMarksTheProjectModified)
{
    const size_t strings = project.addressTable.StrAddresses().size();
    // Cancelling reserves nothing, but the project is still marked and the pane reloaded.
    NewVpManualCommand(tree, *Root(CategoryRoot::String), TypedDialog(std::nullopt), context);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    project.modified = 0;
    // The 16-bit items, the bitmap root and the pages take no manual VP: no dialog.
    for (CTreeNode* node : {Root(CategoryRoot::Bitmap), PagesRoot()}) {
        // For these nodes the dialog never opens, so 0x0100 is never reserved. The flag is still
        // set, and each call adds a reload: 1 + 2 = 3.
        NewVpManualCommand(tree, *node, TypedDialog(0x0100), context);
        EXPECT_EQ(project.modified, 1);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(reloads, 3);
    // Unchanged: neither the cancelled dialog nor the skipped nodes added a string VP.
    EXPECT_EQ(project.addressTable.StrAddresses().size(), strings);
}

TEST_F(VpCommandsTest, DeleteGivesTheAddressBackInBothDisplayForms)
{
    CTreeNode* n32 = Root(CategoryRoot::N32);
    // Two automatic VPs give 0x020000 and 0x020004, with the second left selected.
    AddAutoVP(tree, n32, context);
    AddAutoVP(tree, n32, context);
    CTreeNode* second = tree.Selected();
    ASSERT_EQ(second->Label(), QStringLiteral("0x020004"));
    project.modified = 0;
    reloads = 0;
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteVp, second));
    EXPECT_EQ(Labels(n32, NodeKind::kN32Vp), QStringList{QStringLiteral("0x020000")});
    EXPECT_EQ(project.addressTable.FindN32Address(QStringLiteral("0x020004")), nullptr);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
    // Delete returned 0x020004 to the pool, and the automatic VP takes the lowest free address, so
    // it gets the same one back.
    AddAutoVP(tree, n32, context);
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("0x020004"));

    // Modbus: 1:0x8004 is the 64-bit VP 0x030008; a 16-bit label doubles onto 0x080000.
    project.iniFlags.addressDisplayMode = kModbus;
    CTreeNode* n64 = Root(CategoryRoot::N64);
    // The three records of one VP are built by hand and must agree: the factory reservation, the
    // table entry and a tree item labelled in the Modbus form. Delete has to undo the first two
    // starting from that label alone.
    project.addressTable.Factory().ReserveN64Address(0x030008);
    project.addressTable.AddAddress(VpMemory::kN64, 0x030008);
    CTreeNode* item = tree.Append(n64, QStringLiteral("1:0x8004"), NodeKind::kN64Vp, 14);
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteVp, item));
    EXPECT_EQ(project.addressTable.FindN64Address(QStringLiteral("0x030008")), nullptr);
    // The pool still starts at the never-taken 0x030000, and 0x030008 is back in it.
    EXPECT_EQ(project.addressTable.Factory().Pool(VpMemory::kN64).first(), 0x030000u);
    EXPECT_TRUE(project.addressTable.Factory().Pool(VpMemory::kN64).contains(0x030008u));
    EXPECT_EQ(n64->ChildCount(), 0);
    CTreeNode* n16 = Root(CategoryRoot::N16);
    AddAutoVP(tree, n16, context);
    // In the Modbus form the first 16-bit VP is labelled 4:0x0000. Deleting it turns the label
    // back into 0x080000 and empties the 16-bit table.
    ASSERT_EQ(tree.Selected()->Label(), QStringLiteral("4:0x0000"));
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteVp, tree.Selected()));
    EXPECT_TRUE(project.addressTable.N16Addresses().empty());
    EXPECT_EQ(project.addressTable.Factory().Pool(VpMemory::kN16).first(), 0x080000u);
}

TEST_F(VpCommandsTest, ANamedLabelIsDeletedByItsAddressAndAnUnknownOneIsKept)
{
    CTreeNode* strings = Root(CategoryRoot::String);
    AddAutoVP(tree, strings, context);
    CTreeNode* named = tree.Selected();
    // With a suffix added, the delete goes by the address before the dash.
    tree.SetLabel(named, QStringLiteral("0x000080-speed"));
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteVp, named));
    EXPECT_EQ(project.addressTable.FindStrAddress(QStringLiteral("0x000080")), nullptr);
    EXPECT_TRUE(project.addressTable.Factory().Pool(VpMemory::kString).contains(0x000080u));

    // This item's address is in no table. Deleting it keeps the node, the table and the flag, and
    // only reloads the pane.
    CTreeNode* unknown = tree.Append(strings, QStringLiteral("0x000F00-x"), NodeKind::kStringVp, 16);
    project.modified = 0;
    reloads = 0;
    const size_t count = project.addressTable.StrAddresses().size();
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kDeleteVp, unknown));
    EXPECT_EQ(unknown->Label(), QStringLiteral("0x000F00-x"));
    EXPECT_EQ(project.addressTable.StrAddresses().size(), count);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(reloads, 1);
}

TEST_F(VpCommandsTest, NewFolderIsTheFirstChildOfAVpRootOrFolder)
{
    CTreeNode* n16 = Root(CategoryRoot::N16);
    AddAutoVP(tree, n16, context);
    // Collapsed first, so the check afterwards shows that New Folder expands the root.
    tree.SetExpanded(n16, false);
    project.modified = 0;
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpFolder, n16));
    // The folder goes in front even though the root already holds a VP.
    ASSERT_EQ(n16->Child(0)->Label(), QStringLiteral("Folder"));
    EXPECT_EQ(n16->Child(0)->Kind(), NodeKind::kN16Folder);
    EXPECT_EQ(n16->Child(0)->Image(), 0);
    EXPECT_EQ(tree.Selected(), n16->Child(0));
    EXPECT_TRUE(n16->Expanded());
    EXPECT_EQ(project.modified, 1);
    // In a folder the same; the Chinese UI keeps the English text.
    CMultilingual::FillAll(kLanguageChinese);
    CTreeNode* folder = n16->Child(0);
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpFolder, folder));
    EXPECT_EQ(ChildLabels(folder), QStringList{QStringLiteral("Folder")});
    EXPECT_EQ(folder->Child(0)->Kind(), NodeKind::kN16Folder);
    // Another node: nothing but the modified flag.
    project.modified = 0;
    const int pages = PagesRoot()->ChildCount();
    // On the pages root no folder is made, yet the flag is set.
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewVpFolder, PagesRoot()));
    EXPECT_EQ(PagesRoot()->ChildCount(), pages);
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1); // only the automatic VP
}

} // namespace
