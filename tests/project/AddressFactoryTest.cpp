/*
 * Checks CAddressFactory, which hands out VP addresses of each kind from an ascending pool and a
 * counter, places graph and bitmap blocks first-fit in their regions, and streams its state in a
 * layout that depends on the format version. A fresh factory holds the same state as one after
 * Reset, so every expected number follows from that reset layout. Blocks are laid out through the
 * allocator itself via LayOut. Streams are checked by loading a hand-built byte image with
 * LoadWholeObject and storing it back with StoreObject to the same bytes.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "project/AddressFactory.h"
#include "project/Archive.h"
#include "support/Bytes.h"
#include "support/ArchiveBytes.h"

namespace {

using namespace VpMemory;

// A plain start and size pair, so the block lists the factory holds by pointer can be compared by
// value.
struct Block {
    quint32 start;
    quint32 size;
};

// Copies each block's start and size in list order, so a comparison also shows whether the factory
// keeps its list sorted.
std::vector<Block> Blocks(const CAddressFactory::BlockList& list)
{
    std::vector<Block> out;
    for (const auto& b : list)
        out.push_back({quint32(b->start), quint32(b->size)});
    return out;
}

// Lets EXPECT_EQ compare whole vectors of Block.
bool operator==(const Block& a, const Block& b) { return a.start == b.start && a.size == b.size; }

// Lays out graph or bitmap blocks at the given places (ascending) through the allocator itself:
// fillers take the gaps and are removed again.
void LayOut(CAddressFactory& f, bool graph, const std::vector<Block>& blocks)
{
    const quint32 regionStart = graph ? kGraphRegion.start : kBitmapRegion.start;
    auto alloc = [&](quint32 size) { return graph ? f.AllocGraphBlock(size) : f.AllocBitmapBlock(size); };
    std::vector<qint32> fillers;
    quint32 end = regionStart;
    for (const Block& b : blocks) {
        // A filler takes any gap before the wanted start, so first-fit finds no earlier room and
        // the block lands exactly at b.start; for {0x060000,10},{0x060020,4} the filler takes the
        // 0x16 bytes from 0x06000A.
        if (b.start > end)
            fillers.push_back(alloc(b.start - end));
        // The blocks must be ascending and must not overlap, or this allocation lands elsewhere
        // and the helper stops here.
        ASSERT_EQ(alloc(b.size), qint32(b.start));
        end = b.start + b.size;
    }
    // Fillers are removed only after every block is placed, so no gap can be refilled while laying
    // out.
    for (qint32 filler : fillers)
        ASSERT_EQ(graph ? f.RemoveGraphBlock(filler) : f.RemoveBitmapBlock(filler), 1);
}

TEST(AddressFactory, ResetHandsOutEachKindLowestFirst)
{
    struct Case {
        int kind;
        qint32 first, second;
        qsizetype poolSize;
        quint32 counter;
    };
    // Each pool holds every address of its kind from the region start up to the counter: strings
    // 0x80 apart from 0x80 to 0x01E000 give (0x01E000 - 0x80) / 0x80 = 959, 32-bit ones 4 apart up
    // to 0x02FFC0 give 0xFFC0 / 4 = 16368, 64-bit ones 8 apart up to 0x03E000 give 7168, and
    // 16-bit ones 2 apart up to 0x090000 give 32768.
    const Case cases[] = {
        {kString, 0x000080, 0x000100, 959, 0x01E000},
        {kN32, 0x020000, 0x020004, 16368, 0x02FFC0},
        {kN64, 0x030000, 0x030008, 7168, 0x03E000},
        {kN16, 0x080000, 0x080002, 32768, 0x090000},
    };
    CAddressFactory f;
    EXPECT_EQ(f.StrCounter(), 0x01E000u);
    EXPECT_EQ(f.N32Counter(), 0x02FFC0u);
    EXPECT_EQ(f.N64Counter(), 0x03E000u);
    EXPECT_EQ(f.N16Counter(), 0x090000u);
    EXPECT_EQ(f.BitmapBase(), 0x040000u);
    EXPECT_EQ(f.GraphBase(), 0x060000u);
    for (const Case& c : cases) {
        EXPECT_EQ(f.Pool(c.kind).size(), c.poolSize) << c.kind;
        EXPECT_EQ(f.TakeNextAddress(c.kind), c.first) << c.kind;
        EXPECT_EQ(f.TakeNextAddress(c.kind), c.second) << c.kind;
    }
    // Kind 4 has no pool, so a take gives -1.
    EXPECT_EQ(f.TakeNextAddress(4), -1);
    EXPECT_EQ(f.Pool(4).size(), 0);

    f.AllocGraphBlock(8);
    // Reset refills the 16-bit pool and drops the graph block placed before it.
    f.Reset();
    EXPECT_EQ(f.TakeNextAddress(kN16), 0x080000);
    EXPECT_TRUE(f.GraphBlocks().empty());
}

TEST(AddressFactory, ExhaustionAndTheCounterOfAnEmptyPool)
{
    CAddressFactory f;
    for (int i = 0; i < 959; ++i)
        ASSERT_EQ(f.TakeNextAddress(kString), qint32(0x80 + 0x80 * i));
    EXPECT_EQ(f.TakeNextAddress(kString), -1) << "the 960th string";
    EXPECT_EQ(f.StrCounter(), 0x01E000u) << "a failed take changes nothing";

    // An empty pool falls back to the counter while it lies in the region.
    f.SetStrCounter(0x01DF00);
    // 0x01DF00 and 0x01DF80 lie below the region's end at 0x01E000; the counter then reaches
    // 0x01E000, so the third take fails.
    EXPECT_EQ(f.TakeNextAddress(kString), 0x01DF00);
    EXPECT_EQ(f.TakeNextAddress(kString), 0x01DF80);
    EXPECT_EQ(f.TakeNextAddress(kString), -1);
    // A counter below the region would hand out the buffer VP.
    f.SetStrCounter(0);
    EXPECT_EQ(f.TakeNextAddress(kString), -1);

    // Drains the 32-bit pool so that later takes come from the counter.
    for (int i = 0; i < 16368; ++i)
        f.TakeNextAddress(kN32);
    f.SetN32Counter(0x02FFBC);
    // 0x02FFBC is the last 32-bit word below 0x02FFC0, so the next take would enter the gap before
    // the timers at 0x02FFE0 and gives -1.
    EXPECT_EQ(f.TakeNextAddress(kN32), 0x02FFBC);
    EXPECT_EQ(f.TakeNextAddress(kN32), -1) << "timers are never handed out";
}

TEST(AddressFactory, FreeAddressKeepsPoolsAscendingAndWithoutDuplicates)
{
    CAddressFactory f;
    for (int i = 0; i < 4; ++i)
        f.TakeNextAddress(kN32); // pool now starts at 0x020010
    const qsizetype size = f.Pool(kN32).size();

    struct Free {
        const char* what;
        int kind;
        quint32 address;
        qsizetype growth;
    };
    // Only the rows with growth 1 may add to the pool: a timer, the gap before the timers, the
    // buffer VP, a kind without a pool, an address outside the 16-bit region and an address the
    // pool still holds are all ignored, and so is freeing 0x020004 a second time.
    const Free frees[] = {
        {"a timer", kN32, 0x02FFE0, 0},
        {"the gap before the timers", kN32, 0x02FFC0, 0},
        {"the buffer VP", kString, 0x000000, 0},
        {"a kind without a pool", 4, 0x040000, 0},
        {"a 32-bit address as a 16-bit one", kN16, 0x020008, 0},
        {"an address still free", kN32, 0x020010, 0},
        {"0x020008", kN32, 0x020008, 1},
        {"0x020004", kN32, 0x020004, 1},
        {"0x020004 again", kN32, 0x020004, 0},
    };
    qsizetype expected = size;
    for (const Free& free : frees) {
        f.FreeAddress(free.kind, qint32(free.address));
        expected += free.growth;
        EXPECT_EQ(f.Pool(kN32).size(), expected) << free.what;
    }
    EXPECT_EQ(f.Pool(kString).size(), 959);
    EXPECT_EQ(f.Pool(kN16).size(), 32768);
    // 0x020004 comes out before 0x020008 although it was freed after it, so a freed address goes
    // into its ascending place rather than to the end.
    EXPECT_EQ(f.TakeNextAddress(kN32), 0x020004);
    EXPECT_EQ(f.TakeNextAddress(kN32), 0x020008);
    EXPECT_EQ(f.TakeNextAddress(kN32), 0x020010);
    EXPECT_EQ(f.TakeNextAddress(kN32), 0x020014);
}

TEST(AddressFactory, FreeingAddressesOfAFreshPoolHandsNoneOutTwice)
{
    // An import gives back addresses that a fresh pool still holds.
    CAddressFactory f;
    // Frees eight addresses the fresh pool still holds; the size stays at 16368, so each one is
    // found already present.
    for (quint32 a = 0x020000; a < 0x020020; a += 4)
        f.FreeAddress(kN32, qint32(a));
    for (quint32 a = 0x80; a < 0x80 * 5; a += 0x80)
        f.FreeAddress(kString, qint32(a));
    EXPECT_EQ(f.Pool(kN32).size(), 16368);
    EXPECT_EQ(f.Pool(kString).size(), 959);
    // Sixteen takes return 0x020000 up to 0x02003C once each, with none of the freed addresses
    // repeated.
    for (quint32 a = 0x020000; a < 0x020040; a += 4)
        EXPECT_EQ(f.TakeNextAddress(kN32), qint32(a));
}

TEST(AddressFactory, ReserveTakesAGivenAddressOnce)
{
    struct Case {
        const char* what;
        // A member pointer lets one loop drive all four reserve methods.
        int (CAddressFactory::*reserve)(qint32);
        int kind;
        qint32 address;
        qint32 nextAfter;
    };
    const Case cases[] = {
        {"16-bit", &CAddressFactory::ReserveN16Address, kN16, 0x080000, 0x080002},
        {"32-bit", &CAddressFactory::ReserveN32Address, kN32, 0x020000, 0x020004},
        {"64-bit", &CAddressFactory::ReserveN64Address, kN64, 0x030000, 0x030008},
        {"string", &CAddressFactory::ReserveStrAddress, kString, 0x000080, 0x000100},
    };
    for (const Case& c : cases) {
        CAddressFactory f;
        // Reserving gives 1 while the address is in the pool and 0 once it has left it, whether by
        // an earlier reserve or by a take.
        EXPECT_EQ((f.*c.reserve)(c.address), 1) << c.what;
        EXPECT_EQ((f.*c.reserve)(c.address), 0) << c.what << " twice";
        EXPECT_EQ(f.TakeNextAddress(c.kind), c.nextAfter) << c.what;
        EXPECT_EQ((f.*c.reserve)(c.nextAfter), 0) << c.what << " handed out";
        // 0x02FFE0 is a timer for the 32-bit kind and lies outside the region of every other kind,
        // so each kind refuses it.
        EXPECT_EQ((f.*c.reserve)(0x02FFE0), 0) << c.what << " a timer";
        f.FreeAddress(c.kind, c.address);
        EXPECT_EQ((f.*c.reserve)(c.address), 1) << c.what << " after a free";
    }
}

TEST(AddressFactory, BlocksArePlacedFirstFit)
{
    struct Case {
        const char* what;
        bool graph;
        std::vector<Block> before;
        quint32 size;
        qint32 expected;
    };
    // As these cases show, the graph region holds 0xEFFF bytes from 0x060000 and the bitmap region
    // 0x1DFFE bytes from 0x040000. The gap from 0x06000A to 0x060020 holds 22 bytes, so 16 and 22
    // fit there and 30 goes after the block that ends at 0x060024. Blocks may start at any byte,
    // as the odd start shows.
    const std::vector<Case> cases = {
        {"into the first gap that holds it", true, {{0x060000, 10}, {0x060020, 4}}, 16, 0x06000A},
        {"past a gap too small", true, {{0x060000, 10}, {0x060020, 4}}, 30, 0x060024},
        {"a gap exactly the size", true, {{0x060000, 10}, {0x060020, 4}}, 22, 0x06000A},
        {"before the first block", true, {{0x060010, 4}}, 16, 0x060000},
        {"a whole graph region", true, {}, 0xEFFF, 0x060000},
        {"one byte over the graph region", true, {}, 0xF000, -1},
        {"after the last block up to the end", true, {{0x060000, 0xEFFE}}, 1, 0x06EFFE},
        {"after the last block past the end", true, {{0x060000, 0xEFFE}}, 2, -1},
        {"a whole bitmap region", false, {}, 0x1DFFE, 0x040000},
        {"one byte over the bitmap region", false, {}, 0x1DFFF, -1},
        {"over the byte budget", false, {}, 0x20001, -1},
        {"an odd start after an odd block", false, {{0x040000, 1}}, 4, 0x040001},
    };
    for (const Case& c : cases) {
        CAddressFactory f;
        LayOut(f, c.graph, c.before);
        const qint32 got = c.graph ? f.AllocGraphBlock(c.size) : f.AllocBitmapBlock(c.size);
        EXPECT_EQ(got, c.expected) << c.what;
        std::vector<Block> after = c.before;
        if (got != -1) {
            after.push_back({quint32(got), c.size});
            // The expected list is the laid-out blocks plus the new one, sorted by start, which is
            // the order the factory must keep.
            std::sort(after.begin(), after.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
        }
        EXPECT_EQ(Blocks(c.graph ? f.GraphBlocks() : f.BitmapBlocks()), after) << c.what << ": blocks stay sorted";
        // An allocation of one kind never adds to the other kind's list.
        EXPECT_TRUE((c.graph ? f.BitmapBlocks() : f.GraphBlocks()).empty()) << c.what;
    }
}

TEST(AddressFactory, RemovingABlockFreesItsPlace)
{
    CAddressFactory f;
    LayOut(f, false, {{0x040000, 30}, {0x04001E, 1}});
    // 0x040001 lies inside the first block but is not its start, so nothing is removed.
    EXPECT_EQ(f.RemoveBitmapBlock(0x040001), 0);
    EXPECT_EQ(f.RemoveBitmapBlock(0x040000), 1);
    // The freed 30 bytes at the front take a block of the same size again.
    EXPECT_EQ(f.AllocBitmapBlock(30), 0x040000);
    // A bitmap block's start is not found among the graph blocks.
    EXPECT_EQ(f.RemoveGraphBlock(0x040000), 0);
}

// A factory stream as the loader reads it, by format version.
QByteArray FactoryStream(int version, Block graphBlock = {0x060000, 10})
{
    // Little-endian 32-bit words: the counters 0x80, 0x020010 and 0x03E000, then the bitmap base
    // 0x040000 and the graph base 0x060000.
    QByteArray s = HexBytes(
        "80 00 00 00  10 00 02 00  00 E0 03 00  00 00 04 00  00 00 06 00"); // str, 32, 64 counters; bases
    // The 16-bit counter 0x080006; a pool is a 16-bit count followed by 32-bit addresses, here
    // 0x080002 and 0x080004.
    if (version >= 300)
        s += HexBytes("06 00 08 00  02 00  02 00 08 00  04 00 08 00"); // next 16-bit; its pool
    s += HexBytes("01 00  00 01 00 00");                                 // string pool
    s += HexBytes("02 00  04 00 02 00  0C 00 02 00");                    // 32-bit pool
    s += HexBytes("00 00");                                              // 64-bit pool
    if (version >= 316) {
        QByteArray block;
        {
            // CQLMemoryAlloc writes the block record itself, so the expected stream follows its
            // record layout.
            CQLMemoryAlloc b(qint32(graphBlock.start), qint32(graphBlock.size));
            CArchive ar(&block, CArchive::Mode::Store);
            b.Serialize(ar);
        }
        // One graph entry, preceded by its class named as a 14-character string.
        s += HexBytes("01 00  FF FF 00 00 0E 00") + QByteArray("CQLMemoryAlloc") + block; // graph blocks
        s += HexBytes("01 00  01 80  00 00 04 00  00 00 00 00  03 00 00 00"); // bitmap: {0x040000, 3}
    }
    return s;
}

TEST(AddressFactory, StreamLayoutByFormatVersion)
{
    // 299/300 and 315/316 are the two boundaries where the layout changes.
    for (int version : {299, 300, 315, 316, 432}) {
        CAddressFactory f;
        LoadWholeObject(FactoryStream(version), f, version);
        EXPECT_EQ(f.StrCounter(), 0x80u) << version;
        EXPECT_EQ(f.N32Counter(), 0x020010u) << version;
        EXPECT_EQ(f.N64Counter(), 0x03E000u) << version;
        EXPECT_EQ(f.Pool(kString), QList<quint32>{0x100}) << version;
        EXPECT_EQ(f.Pool(kN32), (QList<quint32>{0x020004, 0x02000C})) << version;
        EXPECT_TRUE(f.Pool(kN64).isEmpty()) << version;
        if (version >= 300) {
            EXPECT_EQ(f.N16Counter(), 0x080006u) << version;
            EXPECT_EQ(f.Pool(kN16), (QList<quint32>{0x080002, 0x080004})) << version;
        } else {
            // Before 300 the stream has no 16-bit part, so loading leaves both at their reset
            // values.
            EXPECT_EQ(f.N16Counter(), 0x090000u) << "the reset 16-bit counter is kept";
            EXPECT_EQ(f.Pool(kN16).size(), 32768) << "the reset 16-bit pool is kept";
        }
        if (version >= 316) {
            EXPECT_EQ(Blocks(f.GraphBlocks()), (std::vector<Block>{{0x060000, 10}})) << version;
            EXPECT_EQ(Blocks(f.BitmapBlocks()), (std::vector<Block>{{0x040000, 3}})) << version;
        } else {
            EXPECT_TRUE(f.GraphBlocks().empty()) << version;
            EXPECT_TRUE(f.BitmapBlocks().empty()) << version;
        }
        // Storing under the same version writes what the loader reads.
        EXPECT_EQ(HexDump(StoreObject(f, version)), HexDump(FactoryStream(version))) << version;
    }
}

TEST(AddressFactory, LoadingBlocksReplacesThoseHeld)
{
    CAddressFactory f;
    f.AllocGraphBlock(100);
    f.AllocBitmapBlock(100);
    LoadWholeObject(FactoryStream(432), f, 432);
    // Loading drops the blocks allocated before it rather than adding to them.
    EXPECT_EQ(Blocks(f.GraphBlocks()), (std::vector<Block>{{0x060000, 10}}));
    EXPECT_EQ(Blocks(f.BitmapBlocks()), (std::vector<Block>{{0x040000, 3}}));
    // A graph block is placed after the loaded one.
    EXPECT_EQ(f.AllocGraphBlock(4), 0x06000A);
}

TEST(AddressFactory, LoadedBlocksCountAgainstTheByteBudget)
{
    struct Case {
        const char* what;
        Block loaded;
        quint32 size;
        qint32 expected;
    };
    // Blocks outside the region come only from streams this program did not write.
    const Case cases[] = {
        {"the budget filled exactly", {0x070000, 0x1FFFF}, 1, 0x060000},
        {"one byte over the budget", {0x070000, 0x1FFFF}, 2, -1},
        {"a stored block larger than the budget", {0x070000, 0x30000}, 1, -1},
    };
    // Each case loads one graph block at 0x070000, outside the graph region, so it takes no region
    // space but its size still counts: 0x1FFFF plus 1 is 0x20000 and fits at the empty region's
    // start, plus 2 does not, and 0x30000 exceeds the budget before anything is allocated.
    for (const Case& c : cases) {
        CAddressFactory f;
        LoadWholeObject(FactoryStream(432, c.loaded), f, 432);
        EXPECT_EQ(f.AllocGraphBlock(c.size), c.expected) << c.what;
    }
}

TEST(AddressFactory, ANewFactoryStoresEveryFreeAddress)
{
    CAddressFactory f;
    const QByteArray bytes = StoreObject(f, 432);
    // The four reset pools: 16-bit, string, 32-bit and 64-bit.
    const int poolWords = 32768 + 959 + 16368 + 7168;
    EXPECT_EQ(poolWords, 57263);
    // Six 32-bit counters and bases, four 16-bit pool counts, four bytes for each pooled address,
    // and two 16-bit block-list counts, both zero.
    EXPECT_EQ(bytes.size(), 6 * 4 + 4 * 2 + poolWords * 4 + 2 * 2);
    // The first 34 bytes: 20 bytes of counters and bases, the 16-bit counter 0x090000, the count
    // 0x8000 = 32768, then the first two 16-bit addresses 0x080000 and 0x080002.
    EXPECT_EQ(HexDump(bytes.left(34)),
              HexDump(HexBytes("00 E0 01 00  C0 FF 02 00  00 E0 03 00  00 00 04 00  00 00 06 00  00 00 09 00"
                               "00 80  00 00 08 00  02 00 08 00")));

    CAddressFactory g;
    g.TakeNextAddress(kN16);
    LoadWholeObject(bytes, g, 432);
    // Loading replaces g's pool, so the 0x080000 that g took before is handed out again.
    EXPECT_EQ(g.TakeNextAddress(kN16), 0x080000);
}

TEST(AddressFactory, TruncatedStreamsRaiseErrors)
{
    const QByteArray whole = FactoryStream(432);
    // Cut 3 ends inside the first counter, 20 right after the bases, and 30 after the first 16-bit
    // pool entry; the last cut drops only the final byte. Each one must throw ArchiveError.
    for (qsizetype cut : {qsizetype(3), qsizetype(20), qsizetype(30), whole.size() - 1}) {
        CAddressFactory f;
        QByteArray bytes = whole.left(cut);
        CArchive ar(&bytes, CArchive::Mode::Load);
        EXPECT_THROW(f.Serialize(ar), ArchiveError) << cut;
    }
}

} // namespace
