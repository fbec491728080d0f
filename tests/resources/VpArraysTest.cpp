// Arrays of VPs and pages: the proposal of the first address, the edit clamps, Ok's checks, and
// the VPs, pages and items an array makes.
#include "PageCommandsFixture.h"

#include "project/VpMemory.h"
#include "resources/VpArrays.h"
#include "resources/VpCommands.h"

namespace {

// Short names for the two address display forms, which the rows below pass as their mode.
constexpr int kLinear = VpMemory::kLinearDisplay;
constexpr int kModbus = VpMemory::kModbusDisplay;

// Fixture for the array commands, with the VP commands registered and the automatic VPs of a new
// project in place.
class VpArraysTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        RegisterVpCommands(commands, context);
        // A new project's automatic VPs.
        for (CategoryRoot root : {CategoryRoot::String, CategoryRoot::N16, CategoryRoot::N32}) {
            // Called twice for each of the string, N16 and N32 roots, so the N16 root holds
            // 0x080000 and 0x080002, and an array proposal has to go after them.
            AddAutoVP(tree, tree.RootHandle(root), context);
            AddAutoVP(tree, tree.RootHandle(root), context);
        }
        // Reset after the setup VPs so that each test counts only its own changes and reloads.
        project.modified = 0;
        reloads = 0;
    }

    // The dialog as the user answers it: the choice, or none (cancelled).
    ArrayDialog Answer(std::optional<ArrayChoice> choice)
    {
        // The dialog records the kind it was opened for. A nullopt answer stands for Cancel.
        return [this, choice](int kind) {
            kinds << kind;
            return choice;
        };
    }

    // The kind of every array dialog opened, in order; it stays empty when a command never opens
    // the dialog.
    QList<int> kinds;
};

// The proposal is the lowest start where every slot the array needs is free. Slots are spaced by
// the kind's step, and pages use consecutive ids.
TEST_F(VpArraysTest, TheProposalIsTheLowestGapTheWholeArrayFits)
{
    // The buffer VP and the two automatic string VPs go first.
    EXPECT_EQ(ArrayStartText(VpMemory::kString, kLinear,
                             ProposeArrayStart(VpMemory::kString, UsedArrayValues(project, VpMemory::kString), 10)),
              QStringLiteral("000180"));
    // The timers at the region's end, 0x020000 and 0x020004 in front.
    const std::vector<qint64> n32 = UsedArrayValues(project, VpMemory::kN32);
    // With 0x020000 and 0x020004 in use, the next free 32-bit VP is 0x020008.
    EXPECT_EQ(ArrayStartText(VpMemory::kN32, kLinear, ProposeArrayStart(VpMemory::kN32, n32, 10)),
              QStringLiteral("020008"));
    // In the Modbus form, a start is shown as its offset from the region base divided by 2. Here
    // 0x020008 - 0x020000 = 8, and 8 / 2 = 4, shown as 0004.
    EXPECT_EQ(ArrayStartText(VpMemory::kN32, kModbus, ProposeArrayStart(VpMemory::kN32, n32, 10)),
              QStringLiteral("0004"));
    EXPECT_EQ(ArrayStartText(VpMemory::kN16, kLinear,
                             ProposeArrayStart(VpMemory::kN16, UsedArrayValues(project, VpMemory::kN16), 10)),
              QStringLiteral("080004"));

    struct Row {
        int kind;
        std::vector<qint64> used;
        int size;
        qint64 first;
    };
    // Worked gaps for N16 with steps of 2. Between 0x080000 and 0x080006 only 0x080002 and
    // 0x080004 are free, too few for 3, so size 3 lands at 0x080008. In the duplicate row,
    // 0x080000 to 0x080004 are used, so size 2 lands at 0x080006. For pages {0, 1, 2, 5}, ids 3
    // and 4 fit size 2, and size 3 must start at 6.
    const Row rows[] = {
        {VpMemory::kN16, {}, 5, 0x080000},
        {VpMemory::kString, {}, 5, 0},
        {VpArray::kPages, {}, 5, 0},
        {VpMemory::kN32, {}, 5, 0}, // no VP at all, not even the timers
        {VpMemory::kN32, {0x020000, 0x020004, 0x020008, 0x02000C, 0x020010, 0x020014, 0x020018, 0x02001C}, 5, 0x020000},
        // A gap of 2 is too small for 3; the array goes after the gap of 4.
        {VpMemory::kN16, {0x080000, 0x080006, 0x080010}, 3, 0x080008},
        {VpMemory::kN16, {0x080000, 0x080006, 0x080010}, 2, 0x080002},
        // A value listed twice must not stop the walk on a used address.
        {VpMemory::kN16, {0x080000, 0x080002, 0x080002, 0x080004}, 2, 0x080006},
        {VpArray::kPages, {0, 1, 2, 5}, 2, 3},
        {VpArray::kPages, {0, 1, 2, 5}, 3, 6},
    };
    // The kind and size are streamed with each failure, because the rows have no names.
    for (const Row& row : rows)
        EXPECT_EQ(ProposeArrayStart(row.kind, row.used, row.size), row.first) << row.kind << " size " << row.size;
    // A page id shows as four decimal digits in either form.
    EXPECT_EQ(ArrayStartText(VpArray::kPages, kModbus, 7), QStringLiteral("0007"));
    // 0x000180 / 2 = 0xC0. The Modbus text is lower-case hex.
    EXPECT_EQ(ArrayStartText(VpMemory::kString, kModbus, 0x000180), QStringLiteral("00c0"));
    // The N16 offset is 0x10, and 0x10 / 2 = 8.
    EXPECT_EQ(ArrayStartText(VpMemory::kN16, kModbus, 0x080010), QStringLiteral("0008"));
}

TEST(VpArrayEdits, TheCountsStayWithinAHundredAndTheAddressKeepsItsPrefix)
{
    // A first number of 95 with 10 items would pass 99, so the size is kept and the first number
    // drops to 90.
    EXPECT_EQ(CountsForSize(95, 10).firstNumber, 90);
    EXPECT_EQ(CountsForSize(95, 10).size, 10);
    // When the first number is kept instead, the size shrinks to 5, covering 95 to 99.
    EXPECT_EQ(CountsForFirstNumber(95, 10).size, 5);
    EXPECT_EQ(CountsForFirstNumber(95, 10).firstNumber, 95);
    EXPECT_EQ(CountsForSize(0, 0).size, 1);
    EXPECT_EQ(CountsForSize(0, 150).size, 100);
    EXPECT_EQ(CountsForSize(30, 150).firstNumber, 0);
    // Only the digits before any other character count. No leading digit gives 0.
    EXPECT_EQ(LeadingDecimal(QStringLiteral("9.")), 9);
    EXPECT_EQ(LeadingDecimal(QStringLiteral(".5")), 0);
    EXPECT_EQ(LeadingDecimal(QString()), 0);

    struct Row {
        int kind;
        int mode;
        const char* text;
        const char* shown;
    };
    // Linear N16 and N32 texts are forced to start with their region's prefix (08 and 02). Linear
    // texts are cut to six characters, Modbus and page texts to four. An empty Modbus or page text
    // stays empty.
    const Row rows[] = {
        {VpMemory::kN16, kLinear, "", "08"},          {VpMemory::kN16, kLinear, "0", "08"},
        {VpMemory::kN32, kLinear, "", "02"},          {VpMemory::kN32, kLinear, "02", "02"},
        {VpMemory::kString, kLinear, "", "0"},        {VpMemory::kString, kLinear, "1", "1"},
        {VpMemory::kN16, kLinear, "0800100", "080010"}, {VpMemory::kN16, kModbus, "", ""},
        {VpMemory::kN16, kModbus, "00081", "0008"},   {VpArray::kPages, kLinear, "", ""},
        {VpArray::kPages, kLinear, "01234", "0123"},
    };
    // Kind, mode and raw text identify the failing row.
    for (const Row& row : rows)
        EXPECT_EQ(NormalizeArrayStartText(row.kind, row.mode, QString::fromLatin1(row.text)), QString::fromLatin1(row.shown))
            << row.kind << "/" << row.mode << " " << row.text;
}

TEST(VpArrayOk, EachRefusedStartHasItsMessage)
{
    CMultilingual::FillAll(kLanguageEnglish);
    // In linear form, 0x020000 and 0x020004 are used, so a start at 0x020000 collides, while
    // 0x02FFE0 lies past the array rows' reach.
    const std::vector<qint64> n32 = {0x020000, 0x020004, 0x02FFE0};
    const std::vector<qint64> pages = {0, 1};
    struct Row {
        int kind;
        int mode;
        const char* text;
        int size;
        const std::vector<qint64>* used;
        qint64 first; // -1: refused
        const char* message;
    };
    const std::vector<qint64> none;
    // Worked rows. "0200" has too few digits to be read as an address. Page 998 with size 3 would
    // need page 1000, and "0001" with size 3 would reuse page 1. Modbus N16 "0003" is 0x080000 + 3
    // * 2 = 0x080006. Modbus string "0040" is 0x40 * 2 = 0x80. Modbus N32 "0004" gives 0x020008,
    // which is free. The Modbus page text "2.5" reads as page 2, and pages 2 to 4 are free.
    const Row rows[] = {
        {VpMemory::kN32, kLinear, "020008", 10, &n32, 0x020008, ""},
        {VpMemory::kN32, kLinear, "0200", 10, &n32, -1, "Please enter a correct first address!"},
        {VpMemory::kN32, kLinear, "010000", 10, &n32, -1, "WARNING:N32 Address range(0x020000-0x02FFBC)"},
        {VpMemory::kN32, kLinear, "02FFC0", 1, &n32, -1, "WARNING:N32 Address range(0x020000-0x02FFBC)"},
        {VpMemory::kN32, kLinear, "020006", 1, &n32, -1, "The VP must be divisible by 4!"},
        {VpMemory::kN32, kLinear, "02FFA0", 10, &n32, -1, "Please allocate at other address for continuity!"},
        {VpMemory::kN32, kLinear, "020000", 1, &n32, -1, "Please allocate at other address for continuity!"},
        {VpMemory::kN32, kLinear, "01FFFC", 2, &n32, -1, "WARNING:N32 Address range(0x020000-0x02FFBC)"},
        {VpMemory::kN16, kLinear, "08FFFF", 1, &none, -1, "WARNING:N16 Address range(0x080000-0x08FFFE)"},
        {VpMemory::kN16, kLinear, "080003", 1, &none, -1, "The VP must be divisible by 2!"},
        {VpMemory::kString, kLinear, "01E000", 1, &none, -1, "WARNING:STR Address range(0x000000-0x01DF80)"},
        {VpMemory::kString, kLinear, "000140", 1, &none, -1, "The VP must be divisible by 128!"},
        {VpMemory::kN16, kModbus, "008", 1, &none, -1, "Please enter a correct first address!"},
        {VpMemory::kN16, kModbus, "8000", 1, &none, -1, "WARNING:N16 Address range(0x0000-0x7FFF)"},
        {VpMemory::kN16, kModbus, "0003", 1, &none, 0x080006, ""},
        {VpMemory::kN32, kModbus, "7FE0", 1, &none, -1, "WARNING:N32 Address range(0x0000-0x7FDE)"},
        {VpMemory::kN32, kModbus, "0003", 1, &none, -1, "The Address must be divisible by 2!"},
        {VpMemory::kN32, kModbus, "0004", 1, &n32, 0x020008, ""},
        {VpMemory::kString, kModbus, "EFC1", 1, &none, -1, "WARNING:STR Address range(0x0000-0xEFC0)"},
        {VpMemory::kString, kModbus, "0020", 1, &none, -1, "The Address must be divisible by 64!"},
        {VpMemory::kString, kModbus, "0040", 1, &none, 0x000080, ""},
        {VpArray::kPages, kLinear, "", 3, &pages, -1, "Please enter a correct first page!"},
        {VpArray::kPages, kLinear, "1000", 1, &pages, -1, "WARNING:Page ID ( 0 - 999 )"},
        {VpArray::kPages, kLinear, "998", 3, &pages, -1, "Please allocate at other page for continuity!"},
        {VpArray::kPages, kLinear, "0001", 3, &pages, -1, "Please allocate at other page for continuity!"},
        {VpArray::kPages, kLinear, "997", 3, &pages, 997, ""},
        {VpArray::kPages, kModbus, "2.5", 3, &pages, 2, ""},
    };
    for (const Row& row : rows) {
        // The start is read before the trace is set, so a failure inside the read carries no row
        // trace.
        const ArrayStart start = ReadArrayStart(row.kind, row.mode, QString::fromLatin1(row.text), row.size, *row.used);
        SCOPED_TRACE(testing::Message() << row.kind << "/" << row.mode << " " << row.text);
        // A refused start has no value and must carry its message. An accepted one is compared
        // only by value.
        if (row.first < 0) {
            EXPECT_FALSE(start.first);
            EXPECT_EQ(start.message, QString::fromLatin1(row.message));
        } else {
            ASSERT_TRUE(start.first);
            EXPECT_EQ(*start.first, row.first);
        }
    }
    CMultilingual::FillAll(kLanguageChinese);
}

TEST_F(VpArraysTest, AVpArrayMakesNamedItemsInBothDisplayForms)
{
    CTreeNode* n16 = tree.RootHandle(CategoryRoot::N16);
    // Name ARRAY, first number 0, size 3, start 0x080010: three N16 VPs two apart, each labelled
    // with its address, a dash, the name and a two-digit number.
    NewArrayCommand(tree, *n16, Answer(ArrayChoice{QStringLiteral("ARRAY"), 0, 3, 0x080010}), context);
    EXPECT_EQ(kinds, QList<int>{VpMemory::kN16});
    EXPECT_EQ(ChildLabels(n16), (QStringList{QStringLiteral("0x080000"), QStringLiteral("0x080002"),
                                             QStringLiteral("0x080010-ARRAY00"), QStringLiteral("0x080012-ARRAY01"),
                                             QStringLiteral("0x080014-ARRAY02")}));
    // The last item made is left selected.
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("0x080014-ARRAY02"));
    EXPECT_EQ(tree.Selected()->Kind(), NodeKind::kN16Vp);
    EXPECT_EQ(tree.Selected()->Image(), 28);
    // The VP table keeps the plain address texts.
    ASSERT_NE(project.addressTable.FindN16Address(QStringLiteral("0x080012")), nullptr);
    // Only the tree label carries the array name; the table entry keeps the bare address.
    EXPECT_EQ(project.addressTable.FindN16Address(QStringLiteral("0x080012"))->text, QStringLiteral("0x080012"));
    // The made address is taken out of the factory's free pool for N16.
    EXPECT_FALSE(project.addressTable.Factory().Pool(VpMemory::kN16).contains(0x080014u));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);

    // Modbus, first number 98: the registers count on by one; an address no longer free is left
    // out without a message.
    project.iniFlags.addressDisplayMode = kModbus;
    CTreeNode* strings = tree.RootHandle(CategoryRoot::String);
    // Reserved in advance so that the second string VP of the next array, 0x000180 + 0x80 =
    // 0x000200, is no longer free.
    project.addressTable.Factory().ReserveStrAddress(0x000200);
    NewArrayCommand(tree, *strings, Answer(ArrayChoice{QStringLiteral("S"), 98, 2, 0x000180}), context);
    NewArrayCommand(tree, *tree.RootHandle(CategoryRoot::N32), Answer(ArrayChoice{QStringLiteral("T"), 5, 1, 0x020010}),
                    context);
    QStringList labels = ChildLabels(strings);
    // 0x000180 shows as 0:0x00C0. The item numbers start at 98, and 0x000200 would have been
    // 0:0x0100-S99.
    EXPECT_TRUE(labels.contains(QStringLiteral("0:0x00C0-S98")));
    EXPECT_FALSE(labels.contains(QStringLiteral("0:0x0100-S99")));
    // The skipped address gets no table entry.
    EXPECT_EQ(project.addressTable.FindStrAddress(QStringLiteral("0x000200")), nullptr);
    // A first number below 10 is padded to two digits. 0x020010 is 0x10 / 2 = 8 into the N32
    // region, shown as 1:0x0008.
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("1:0x0008-T05"));
}

TEST_F(VpArraysTest, CancelOrAnotherNodeOnlyMarksTheProjectModified)
{
    const QStringList before = ListTree(tree);
    // Even a cancelled dialog marks the project modified, but it adds nothing and causes no
    // reload.
    NewArrayCommand(tree, *tree.RootHandle(CategoryRoot::N32), Answer(std::nullopt), context);
    EXPECT_EQ(project.modified, 1);
    project.modified = 0;
    NewArrayCommand(tree, *tree.RootHandle(CategoryRoot::N64), Answer(ArrayChoice{}), context);
    NewArrayCommand(tree, *tree.RootHandle(CategoryRoot::Bitmap), Answer(ArrayChoice{}), context);
    EXPECT_EQ(kinds, QList<int>{VpMemory::kN32});
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 0);
    // The tree listing is unchanged by all three commands.
    EXPECT_EQ(ListTree(tree), before);
}

TEST_F(VpArraysTest, APageArrayOpensItsPagesAndNewPageStillFindsTheIdsBelowIt)
{
    AddFirstPage(tree, context); // PG0000
    // A page folder at the top of the pages root receives the array.
    CTreeNode* folder = tree.Insert(PagesRoot(), 0, QStringLiteral("Folder"), NodeKind::kPageFolder, 0);
    windows.log.clear();
    // Pages 990 to 992, named ARRAY00 to ARRAY02.
    NewArrayCommand(tree, *folder, Answer(ArrayChoice{QStringLiteral("ARRAY"), 0, 3, 990}), context);
    EXPECT_EQ(kinds, QList<int>{VpArray::kPages});
    EXPECT_EQ(ChildLabels(folder), (QStringList{QStringLiteral("PG0990-ARRAY00"), QStringLiteral("PG0991-ARRAY01"),
                                                QStringLiteral("PG0992-ARRAY02")}));
    // Each new page is opened in a window in the order it was made.
    EXPECT_EQ(windows.log, (QStringList{QStringLiteral("new PG0990-ARRAY00"), QStringLiteral("new PG0991-ARRAY01"),
                                        QStringLiteral("new PG0992-ARRAY02")}));
    EXPECT_EQ(folder->Child(0)->Kind(), NodeKind::kPage);
    EXPECT_EQ(folder->Child(0)->Image(), 3);
    EXPECT_EQ(tree.Selected()->Label(), QStringLiteral("PG0992-ARRAY02"));
    const CUnit* entry = project.pagesTable.Pages().FindById(991);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, QStringLiteral("PG0991-ARRAY01"));
    // The page's file name keeps the bare id, while its name carries the array name.
    EXPECT_EQ(entry->fileName, QStringLiteral("PG0991"));
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0992-ARRAY02"));

    // New Page hands out the ids below the array, then the one after it.
    ASSERT_NO_FATAL_FAILURE(Run(TreeCommand::kNewPage, PagesRoot()));
    // New Page takes the lowest free id, 1, not an id after the array.
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0001"));
    // These fill ids 2 to 989.
    for (int i = 0; i < 988; ++i)
        project.pagesTable.NewPage();
    // Ids 990 to 992 belong to the array, so the next page is 993.
    EXPECT_EQ(project.pagesTable.NewPage(), 993);
}

} // namespace
