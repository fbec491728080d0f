/*
 * Checks an id allocator that hands out ids from a counter, reuses released ids smallest first,
 * takes reservations and ids given from outside, stops after ten thousand ids, and stores its
 * counter and released list. Most tests pass RunSteps a table of Step entries. Each entry is an
 * action on one shared allocator and the value that action must return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "project/Archive.h"
#include "project/SequenceFactory.h"
#include "support/ArchiveBytes.h"
#include "support/Bytes.h"

namespace {

constexpr quint32 kNone = CSequenceFactory::kNoId;

// One scripted action on the allocator: a label for failure output, the call to make, and the
// value it must return.
struct Step {
    const char* what;
    std::function<quint32(CSequenceFactory&)> run;
    quint32 expected;
};

quint32 Next(CSequenceFactory& f) { return f.NextId(); }
std::function<quint32(CSequenceFactory&)> Release(quint32 id)
{
    // The release result is not checked. The lambda returns 0 only so the step fits the table, so
    // a Release step always expects 0.
    return [id](CSequenceFactory& f) { f.ReleaseId(id); return 0u; };
}
std::function<quint32(CSequenceFactory&)> Reserve(quint32 id)
{
    return [id](CSequenceFactory& f) { return quint32(f.ReserveId(id)); };
}

// The allocator is taken by value, so each call starts from a fresh default one unless a prepared
// one is passed. All steps of one call act on it in order.
void RunSteps(const std::vector<Step>& steps, CSequenceFactory f = {})
{
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].run(f), steps[i].expected) << "step " << i << ": " << steps[i].what;
}

TEST(SequenceFactory, HandsOutSmallestReleasedFirst)
{
    RunSteps({
        {"first", Next, 0}, {"second", Next, 1}, {"third", Next, 2},
        {"release 1", Release(1), 0}, {"release 0", Release(0), 0},
        {"smallest released", Next, 0}, {"next released", Next, 1}, {"counter goes on", Next, 3},
    });
}

TEST(SequenceFactory, ReservationRules)
{
    // Reserving 5 on a new allocator releases 0 to 4 and sets the counter to 6. The steps expect 0
    // when a reservation takes, and 1 when the id is already handed out or is 0x10000 or above.
    RunSteps({
        {"reserve 5 on a new allocator", Reserve(5), 0},
        {"0 to 4 were released", Next, 0},
        {"1 next", Next, 1},
        {"reserve a handed-out id", Reserve(1), 1},
        {"reserve a released id", Reserve(3), 0},
        {"3 is gone from the list", Next, 2},
        {"then 4", Next, 4},
        {"counter is 6", Next, 6},
        {"reserve the counter", Reserve(7), 0},
        {"counter moved", Next, 8},
        {"ids from 0x10000 are never reserved", Reserve(0x10000), 1},
        {"and change nothing", Next, 9},
    });
}

TEST(SequenceFactory, RunsOutAfterTenThousand)
{
    CSequenceFactory f;
    for (quint32 i = 0; i < 10000; ++i)
        ASSERT_EQ(f.NextId(), i);
    EXPECT_EQ(f.NextId(), kNone);
    EXPECT_EQ(f.NextId(), kNone);
    f.ReleaseId(77);
    f.ReleaseId(77);
    // Releasing the same id twice must store it once, or it would be handed out twice.
    EXPECT_EQ(f.ReleasedIds().size(), 1);
    EXPECT_EQ(f.NextId(), 77u);
    EXPECT_EQ(f.NextId(), kNone);
}

TEST(SequenceFactory, StoresCounterAndReleasedList)
{
    CSequenceFactory f;
    f.ReserveId(3); // releases 0, 1, 2; counter 4
    f.NextId();     // takes 0
    // The allocator is stored, and the same bytes are then read into a second allocator to check
    // the state comes back.
    QByteArray bytes = StoreObject(f);
    EXPECT_EQ(HexDump(bytes), HexDump(HexBytes("04 00 00 00 02 00 01 00 00 00 02 00 00 00")));
    CSequenceFactory g;
    CArchive in(&bytes, CArchive::Mode::Load);
    g.Serialize(in);
    EXPECT_EQ(g.Counter(), 4u);
    EXPECT_EQ(g.ReleasedIds(), (QList<quint32>{1, 2}));
}

TEST(SequenceFactory, GivenIdsCountAsUsed)
{
    CSequenceFactory f;
    f.ReserveId(2); // releases 0 and 1; counter 3
    f.UseGivenId(6); // jumped-over ids 3 to 5 are not released
    EXPECT_EQ(f.Counter(), 7u);
    EXPECT_EQ(f.ReleasedIds(), (QList<quint32>{0, 1}));
    f.UseGivenId(1); // a released id given from outside is no longer handed out
    EXPECT_EQ(f.ReleasedIds(), (QList<quint32>{0}));
    f.UseGivenId(4); // in use already: nothing changes
    f.UseGivenId(CSequenceFactory::kNoId);
    EXPECT_EQ(f.Counter(), 7u);
    // The smallest released id comes first, then the counter, which UseGivenId(6) moved to 7.
    EXPECT_EQ(f.NextId(), 0u);
    EXPECT_EQ(f.NextId(), 7u);
}

} // namespace
