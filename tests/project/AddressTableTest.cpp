/*
 * Checks CAddressTable, which keeps one list of CAddress entries for each kind of VP on top of a
 * CAddressFactory reached through Factory(). New* methods take an address from the factory and
 * append an entry whose text is that address in linear form. Add* methods append at a given
 * address without touching the pools. Find*, Rename* and DeleteBitmapAddress choose entries by the
 * first eight characters of a text. Populate builds a table holding every kind, which lookups,
 * renames and stores are tried against; stores are checked by loading and storing again to the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "project/AddressTable.h"
#include "project/AddressText.h"
#include "project/Archive.h"
#include "support/Bytes.h"
#include "support/ArchiveBytes.h"

namespace {

using namespace VpMemory;

// A table as a new project has it: the buffer VP and the eight timers.
void MakeNewProject(CAddressTable& t)
{
    // Reset comes first, so the buffer entry and the timers are the only entries whatever the
    // table held before.
    t.Reset();
    // The buffer VP is pushed directly because the factory's string pool never holds address 0.
    t.StrAddresses().push_back(std::make_unique<CAddress>(qint32(kBufferAddress), QString::fromLatin1(kBufferText)));
    // Adds the eight timer entries from 0x02FFE0 to 0x02FFFC, 4 apart.
    t.AddTimerAddresses();
}

QStringList Texts(const CAddressTable::AddressList& list)
{
    QStringList out;
    for (const auto& e : list)
        out << e->text;
    return out;
}

QString T(const char* text) { return QString::fromLatin1(text); }

TEST(AddressTable, ANewProjectsFirstVps)
{
    CAddressTable t;
    MakeNewProject(t);
    EXPECT_EQ(t.N32Addresses().size(), 8u);
    EXPECT_EQ(t.N32Addresses()[0]->text, T("0x02FFE0_Timer0"));
    EXPECT_EQ(t.N32Addresses()[7]->text, T("0x02FFFC_Timer7"));
    EXPECT_EQ(t.N32Addresses()[7]->address, 0x02FFFC);

    // A new entry's text is "0x" and six upper-case hex digits, and it goes after the buffer
    // entry.
    EXPECT_EQ(t.NewStrAddress(), 0x000080);
    EXPECT_EQ(Texts(t.StrAddresses()), (QStringList{T("0x000000-BUFF"), T("0x000080")}));
    EXPECT_EQ(t.NewN32Address(), 0x020000);
    EXPECT_EQ(t.N32Addresses().size(), 9u);
    EXPECT_EQ(t.N32Addresses()[8]->text, T("0x020000"));
    EXPECT_EQ(t.NewN64Address(), 0x030000);
    EXPECT_EQ(t.NewN16Address(), 0x080000);
    EXPECT_EQ(t.NewN16Address(), 0x080002);
    EXPECT_EQ(Texts(t.N16Addresses()), (QStringList{T("0x080000"), T("0x080002")}));
    EXPECT_EQ(t.N16Addresses()[1]->address, 0x080002);
}

TEST(AddressTable, NoEntryWhenNoAddressIsLeft)
{
    CAddressTable t;
    MakeNewProject(t);
    for (int i = 0; i < 959; ++i)
        ASSERT_NE(t.NewStrAddress(), -1);
    // With the pool empty, NewStrAddress gives -1 and appends nothing: the buffer entry plus 959
    // makes 960.
    EXPECT_EQ(t.NewStrAddress(), -1);
    EXPECT_EQ(t.StrAddresses().size(), 960u);
}

TEST(AddressTable, BitmapVpsTakeBlocksOfWholeBytesPerRow)
{
    struct Step {
        qint32 width, height, expected;
        const char* text;
    };
    // Each row takes its width rounded up to whole bytes: 20x10 gives 3 * 10 = 30 bytes, 10x2
    // gives 2 * 2 = 4 and 9x1 gives 2, and each block follows the last with no alignment. A zero
    // or negative side, or 0x7FFFFFFF by 0x7FFFFFFF, gives -1 and appends no entry.
    const Step steps[] = {
        {20, 10, 0x040000, "0x040000_(20x10)"}, // 3 bytes a row: 30 bytes
        {8, 1, 0x04001E, "0x04001E_(8x1)"},     // 1 byte
        {10, 2, 0x04001F, "0x04001F_(10x2)"},   // 4 bytes, at an odd address
        {9, 1, 0x040023, "0x040023_(9x1)"},
        {0, 10, -1, nullptr},
        {10, 0, -1, nullptr},
        {-8, 10, -1, nullptr},
        {0x7FFFFFFF, 0x7FFFFFFF, -1, nullptr},
    };
    CAddressTable t;
    QStringList texts;
    for (const Step& s : steps) {
        EXPECT_EQ(t.NewBitmapAddress(s.width, s.height), s.expected) << s.width << "x" << s.height;
        if (s.text)
            texts << T(s.text);
    }
    EXPECT_EQ(Texts(t.BitmapAddresses()), texts);
    // Width and height are kept in extra1 and extra2.
    EXPECT_EQ(t.BitmapAddresses()[0]->extra1, 20);
    EXPECT_EQ(t.BitmapAddresses()[0]->extra2, 10);
    EXPECT_EQ(t.Factory().BitmapBlocks().size(), 4u);
    // The third block holds the 4 bytes of the 10x2 bitmap.
    EXPECT_EQ(t.Factory().BitmapBlocks()[2]->size, 4);
}

TEST(AddressTable, DeletingABitmapFreesItsBlock)
{
    CAddressTable t;
    ASSERT_EQ(t.NewBitmapAddress(20, 10), 0x040000);
    ASSERT_EQ(t.NewBitmapAddress(8, 1), 0x04001E);
    // An empty text and a text whose address is not a block start both delete nothing.
    EXPECT_EQ(t.DeleteBitmapAddress(QString()), 0);
    EXPECT_EQ(t.DeleteBitmapAddress(T("0x040001")), 0);
    // Only the first eight characters choose the entry, so a different suffix still deletes it.
    EXPECT_EQ(t.DeleteBitmapAddress(T("0x040000_whatever")), 1);
    EXPECT_EQ(Texts(t.BitmapAddresses()), QStringList{T("0x04001E_(8x1)")});
    EXPECT_EQ(t.Factory().BitmapBlocks().size(), 1u);
    EXPECT_EQ(t.NewBitmapAddress(20, 10), 0x040000) << "the same size gets the same place";
    EXPECT_EQ(t.DeleteBitmapAddress(T("0x040000")), 1);
    // 24x11 needs 3 * 11 = 33 bytes, more than the 30 just freed, so it goes after the 1-byte
    // block at 0x04001E.
    EXPECT_EQ(t.NewBitmapAddress(24, 11), 0x04001F) << "a larger one goes behind";
}

// A populated table: every kind, graph texts with lower-case digits.
void Populate(CAddressTable& t)
{
    MakeNewProject(t);
    // Reserving first keeps the pool and the list in agreement, since AddAddress takes nothing
    // from the pool.
    t.Factory().ReserveN32Address(0x020000);
    t.AddAddress(kN32, 0x020000);
    t.N32Addresses().back()->text = T("0x020000_Temp");
    t.Factory().ReserveStrAddress(0x010080);
    t.AddAddress(kString, 0x010080);
    t.AddAddress(kN64, 0x030008);
    // The suffix is appended to the linear text, giving "0x080002_old" and "0x082000-0x1000".
    t.AddNamedN16Address(0x080002, T("_old"));
    t.AddNamedN16Address(0x082000, T("-0x1000"));
    t.NewBitmapAddress(20, 10);
    // With 30 bytes already used, this fills the bitmap region up to 0x050000, where the next 8
    // bytes begin: an 8x8 bitmap at one byte a row.
    t.Factory().AllocBitmapBlock(0x10000 - 30);
    t.BitmapAddresses().push_back(std::make_unique<CAddress>(0x050000, T("0x050000_(8x8)"), 8, 8));
    t.Factory().AllocBitmapBlock(8);
    // The graph blocks land at 0x060000, 0x06000A, 0x060014 and 0x060018, matching their texts;
    // the second text keeps a lower-case digit.
    for (auto [size, text] : {std::pair{10, "0x060000_(array=10)"}, std::pair{10, "0x06000a_(array=10)"},
                              std::pair{4, "0x060014_(array=4)"}, std::pair{4, "0x060018_(array=4)"}}) {
        const qint32 start = t.Factory().AllocGraphBlock(quint32(size));
        t.GraphAddresses().push_back(std::make_unique<CAddress>(start, T(text), size));
    }
}

TEST(AddressTable, LookupsByTheFirstEightCharacters)
{
    CAddressTable t;
    Populate(t);
    // A graph text with upper-case letter digits, as a register-form rename used to leave it.
    t.GraphAddresses().push_back(std::make_unique<CAddress>(0x06001C, T("0x06001C_p"), 4));
    using Finder = std::function<CAddress*(const QString&)>;
    const Finder n32 = [&](const QString& s) { return t.FindN32Address(s); };
    const Finder graph = [&](const QString& s) { return t.FindGraphAddress(s); };
    const Finder any = [&](const QString& s) { return t.FindAddress(s); };
    const Finder str = [&](const QString& s) { return t.FindStrAddress(s); };
    const Finder n16 = [&](const QString& s) { return t.FindN16Address(s); };
    struct Case {
        const char* lookup;
        Finder find;
        const char* text;
        const char* found; // null: none
    };
    // Lookups compare the first eight characters. 32-bit lookups match hex letters exactly, so
    // "0x02ffe0" and "0X020000" fail, while graph lookups ignore case. FindAddress searches every
    // list. A text of another kind, or one shorter than eight characters, finds nothing.
    const Case cases[] = {
        {"32-bit", n32, "0x02FFE0", "0x02FFE0_Timer0"},
        {"32-bit", n32, "", nullptr},
        {"32-bit", n32, "0x020000_Speed", "0x020000_Temp"},
        {"32-bit", n32, "0x02ffe0", nullptr},
        {"32-bit", n32, "0x02FF", nullptr},
        {"32-bit", n32, "0x030008", nullptr},
        {"string", str, "0x000000", "0x000000-BUFF"},
        {"16-bit", n16, "0x082000", "0x082000-0x1000"},
        {"graph", graph, "0x06000A", "0x06000a_(array=10)"},
        {"graph", graph, "0X06000A_x", "0x06000a_(array=10)"},
        {"graph", graph, "0x060014", "0x060014_(array=4)"},
        {"graph", graph, "0x06000B", nullptr},
        {"graph", graph, "0x06001C", "0x06001C_p"},
        {"graph", graph, "0x06001c_(array=4)", "0x06001C_p"},
        {"any", any, "0x06001c", "0x06001C_p"},
        {"any", any, "0x010080", "0x010080"},
        {"any", any, "0x050000", "0x050000_(8x8)"},
        {"any", any, "0x02FFE0_Timer0", "0x02FFE0_Timer0"},
        {"any", any, "0x030008_a", "0x030008"},
        {"any", any, "0x06000A", "0x06000a_(array=10)"},
        {"any", any, "0x080002", "0x080002_old"},
        {"any", any, "0x040000", "0x040000_(20x10)"},
        {"any", any, "0x090000", nullptr},
        {"any", any, "0X020000", nullptr},
        {"any", any, "", nullptr},
    };
    for (const Case& c : cases) {
        const CAddress* found = c.find(T(c.text));
        if (!c.found)
            EXPECT_EQ(found, nullptr) << c.lookup << " " << c.text;
        else
            EXPECT_EQ(found ? found->text : T("(none)"), T(c.found)) << c.lookup << " " << c.text;
    }
}

TEST(AddressTable, RenamesKeepTheAddressPart)
{
    using Renamer = int (CAddressTable::*)(const QString&, const QString&, int);
    struct Case {
        const char* what;
        int mode;
        Renamer rename;
        const char* oldText;
        const char* newText;
        int result;
        qint32 address;
        const char* after; // the text at that address afterwards
    };
    // In register form, "region:0xWORD" is first turned into the linear address, so "1:0x7FF0"
    // means 0x02FFE0 and "3:0x0014" means 0x060014; any mode other than kModbusDisplay is read as
    // linear, as mode 0 shows. Only the old text's address chooses the entry: the address typed in
    // the new text is replaced by the entry's own, and a graph entry keeps its lower-case digits.
    const Case cases[] = {
        {"16-bit, register form", kModbusDisplay, &CAddressTable::RenameN16Address, "4:0x0001_old", "4:0x0001_new", 1, 0x080002, "0x080002_new"},
        {"graph, register form", kModbusDisplay, &CAddressTable::RenameGraphAddress, "3:0x0014-(array=4)", "3:0x0014_p", 1, 0x060014, "0x060014_p"},
        {"graph keeps lower case", kModbusDisplay, &CAddressTable::RenameGraphAddress, "3:0x000A", "3:0x000A_wave", 1, 0x06000A, "0x06000a_wave"},
        {"64-bit, register form", kModbusDisplay, &CAddressTable::RenameN64Address, "1:0x8004", "1:0x8004_Big", 1, 0x030008, "0x030008_Big"},
        {"32-bit, register form", kModbusDisplay, &CAddressTable::RenameN32Address, "1:0x7FF0_Timer0", "1:0x7FF0_T0", 1, 0x02FFE0, "0x02FFE0_T0"},
        {"string, register form", kModbusDisplay, &CAddressTable::RenameStrAddress, "0:0x8040", "0:0x8040_Name", 1, 0x010080, "0x010080_Name"},
        {"bitmap, register form", kModbusDisplay, &CAddressTable::RenameBitmapAddress, "2:0x8000_(8x8)", "2:0x8000_Logo", 1, 0x050000, "0x050000_Logo"},
        {"register form, another address typed", kModbusDisplay, &CAddressTable::RenameN16Address, "4:0x0001", "4:0x0100_x", 1, 0x080002, "0x080002_x"},
        {"register form, not found", kModbusDisplay, &CAddressTable::RenameN16Address, "4:0x0100_a", "4:0x0100_b", 0, 0x080002, "0x080002_old"},
        {"linear", kLinearDisplay, &CAddressTable::RenameN32Address, "0x020000_Temp", "0x020000_Speed", 1, 0x020000, "0x020000_Speed"},
        {"linear, another address typed", kLinearDisplay, &CAddressTable::RenameN32Address, "0x020000_Temp", "0x020004_Speed", 1, 0x020000, "0x020000_Speed"},
        {"linear, graph keeps lower case", kLinearDisplay, &CAddressTable::RenameGraphAddress, "0x06000A", "0x06000A_wave", 1, 0x06000A, "0x06000a_wave"},
        {"linear, not found", kLinearDisplay, &CAddressTable::RenameN64Address, "0x030010", "0x030010_x", 0, 0x030008, "0x030008"},
        {"linear, wrong kind", kLinearDisplay, &CAddressTable::RenameN16Address, "0x020000_Temp", "0x020000_x", 0, 0x020000, "0x020000_Temp"},
        {"any mode but 1 is linear", 0, &CAddressTable::RenameStrAddress, "0x010080", "0x010080_S", 1, 0x010080, "0x010080_S"},
        {"a new text of eight characters", kLinearDisplay, &CAddressTable::RenameBitmapAddress, "0x050000", "0x050000", 1, 0x050000, "0x050000"},
    };
    for (const Case& c : cases) {
        CAddressTable t;
        Populate(t);
        // Gives 1 when the old text names an entry of that kind; otherwise it gives 0 and the text
        // stays as it was.
        EXPECT_EQ((t.*c.rename)(T(c.oldText), T(c.newText), c.mode), c.result) << c.what;
        // The entry is found again by its numeric address, so the check holds whatever text the
        // rename left.
        const CAddress* entry = t.FindAddress(AddressText::Linear(quint32(c.address)));
        ASSERT_NE(entry, nullptr) << c.what;
        EXPECT_EQ(entry->text, T(c.after)) << c.what;
        EXPECT_EQ(entry->address, c.address) << c.what;
    }
}

TEST(AddressTable, AddingAtGivenAddresses)
{
    CAddressTable t;
    EXPECT_EQ(t.AddAddress(kN16, 0x080010), 1);
    // Address -1 and kind 4 still return 1 but append nothing.
    EXPECT_EQ(t.AddAddress(kN64, -1), 1);
    EXPECT_EQ(t.AddAddress(4, 0x040000), 1);
    EXPECT_EQ(t.AddAddress(kString, 0x000100), 1);
    // Address -1 appends nothing here either.
    t.AddNamedN16Address(-1, T("_x"));
    t.AddNamedN16Address(0x080012, T("_Level"));
    EXPECT_EQ(Texts(t.N16Addresses()), (QStringList{T("0x080010"), T("0x080012_Level")}));
    EXPECT_EQ(Texts(t.StrAddresses()), QStringList{T("0x000100")});
    EXPECT_TRUE(t.N64Addresses().empty());
    EXPECT_TRUE(t.BitmapAddresses().empty());
    EXPECT_EQ(t.Factory().Pool(kN16).size(), 32768) << "the pools are not touched";

    // An address listed twice (a damaged file or an import) is appended again.
    EXPECT_EQ(t.AddAddress(kString, 0x000100), 1);
    t.AddNamedN16Address(0x080012, T("_Again"));
    EXPECT_EQ(Texts(t.StrAddresses()), (QStringList{T("0x000100"), T("0x000100")}));
    EXPECT_EQ(t.N16Addresses().size(), 3u);
}

TEST(AddressTable, StoreLoadStoreIsByteIdentical)
{
    CAddressTable t;
    Populate(t);
    t.NewN16Address();
    t.NewN32Address();
    const QByteArray first = StoreObject(t, 432);

    CAddressTable back;
    back.NewN32Address(); // loading replaces what the table held
    LoadWholeObject(first, back, 432);
    EXPECT_EQ(HexDump(StoreObject(back, 432)), HexDump(first));
    EXPECT_EQ(Texts(back.N32Addresses()), Texts(t.N32Addresses()));
    EXPECT_EQ(Texts(back.GraphAddresses()), Texts(t.GraphAddresses()));
    EXPECT_EQ(Texts(back.N16Addresses()), Texts(t.N16Addresses()));
    // extra1 survives the round trip: the 8x8 bitmap's width and the array size of the second
    // graph entry.
    EXPECT_EQ(back.BitmapAddresses()[1]->extra1, 8);
    EXPECT_EQ(back.GraphAddresses()[1]->extra1, 10);
    // The factory's state round-trips too, so both tables hand out the same next addresses.
    EXPECT_EQ(back.NewN16Address(), t.NewN16Address());
    EXPECT_EQ(back.NewBitmapAddress(8, 2), t.NewBitmapAddress(8, 2));
}

TEST(AddressTable, SixteenBitListFromFormat300)
{
    for (int version : {299, 300, 315, 316}) {
        CAddressTable t;
        Populate(t);
        const QByteArray bytes = StoreObject(t, version);
        CAddressTable back;
        LoadWholeObject(bytes, back, version);
        // Before 300 the 16-bit list is not stored.
        EXPECT_EQ(back.N16Addresses().size(), version >= 300 ? 2u : 0u) << version;
        // Populate added its 16-bit entries without taking from the pool, so the pool stays full.
        EXPECT_EQ(back.Factory().Pool(kN16).size(), 32768) << version; // nothing taken from it
        // Blocks are stored only from 316 on, while the graph entries are stored at every version.
        EXPECT_EQ(back.Factory().GraphBlocks().size(), version >= 316 ? 4u : 0u) << version;
        EXPECT_EQ(Texts(back.GraphAddresses()), Texts(t.GraphAddresses())) << version;
        EXPECT_EQ(HexDump(StoreObject(back, version)), HexDump(bytes)) << version;
    }
    // From 300 on, the 16-bit counter and pool follow the bases, and the 16-bit list ends the
    // stream; everything else is the same.
    CAddressTable t;
    Populate(t);
    const QByteArray s299 = StoreObject(t, 299);
    const QByteArray s300 = StoreObject(t, 300);
    // The 16-bit counter, the pool count and 32768 four-byte addresses.
    const qsizetype n16Part = 4 + 2 + 32768 * 4;
    // The first 20 bytes are the three counters and the two bases.
    EXPECT_EQ(s300.left(20), s299.left(20));
    // After the 16-bit part, the 300 stream repeats the rest of the 299 stream unchanged.
    EXPECT_EQ(HexDump(s300.mid(20 + n16Part, s299.size() - 20)), HexDump(s299.mid(20)));
    EXPECT_EQ(s300.mid(20 + n16Part + s299.size() - 20).left(2), HexBytes("02 00")) << "two 16-bit entries";
}

TEST(AddressTable, DamagedStreamsRaiseErrors)
{
    CAddressTable t;
    Populate(t);
    const QByteArray whole = StoreObject(t, 432);
    // Cuts early, in the middle and one byte short of the end; each must throw ArchiveError.
    for (qsizetype cut : {qsizetype(10), whole.size() / 2, whole.size() - 1}) {
        CAddressTable back;
        QByteArray bytes = whole.left(cut);
        CArchive ar(&bytes, CArchive::Mode::Load);
        EXPECT_THROW(back.Serialize(ar), ArchiveError) << cut;
    }
}

} // namespace
