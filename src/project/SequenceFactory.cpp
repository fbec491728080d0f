/*
 * Hands out ids from a counter and a sorted list of released ids. ReleaseId and ReserveId keep
 * that list ascending and free of duplicates, so takeFirst in NextId always yields the smallest
 * released id. Serialize stores the counter and then the released list, so a reloaded factory
 * continues where it stopped.
 */
#include "project/SequenceFactory.h"

#include <algorithm>

#include "project/Archive.h"

namespace {
constexpr quint32 kReserveLimit = 0x10000;
}

quint32 CSequenceFactory::NextId()
{
    if (!m_released.isEmpty())
        return m_released.takeFirst();
    // The counter hands out 0 through 9999. Past that, only released ids come back.
    if (m_counter > kLastCounterId)
        return kNoId;
    return m_counter++;
}

void CSequenceFactory::ReleaseId(quint32 id)
{
    // lower_bound finds the sorted insertion point. With [2,5] released, releasing 4 gives
    // [2,4,5], and releasing 5 again changes nothing.
    auto it = std::lower_bound(m_released.begin(), m_released.end(), id);
    if (it != m_released.end() && *it == id)
        return;
    m_released.insert(it, id);
}

bool CSequenceFactory::IsReleased(quint32 id) const
{
    return std::binary_search(m_released.begin(), m_released.end(), id);
}

int CSequenceFactory::ReserveId(quint32 id)
{
    if (id >= kReserveLimit)
        return 1;
    // Jumping ahead releases the skipped ids. With the counter at 3, reserving 6 releases 3, 4 and
    // 5 and moves the counter to 7.
    if (id > m_counter) {
        for (quint32 free = m_counter; free < id; ++free)
            ReleaseId(free);
        m_counter = id + 1;
        return 0;
    }
    if (id == m_counter) {
        m_counter = id + 1;
        return 0;
    }
    if (IsReleased(id)) {
        RemoveReleased(id);
        return 0;
    }
    return 1;
}

void CSequenceFactory::RemoveReleased(quint32 id)
{
    m_released.removeAll(id);
}

void CSequenceFactory::UseGivenId(quint32 id)
{
    if (id == kNoId)
        return;
    if (id >= m_counter)
        m_counter = id + 1;
    else
        RemoveReleased(id);
}

void CSequenceFactory::Reset()
{
    m_counter = 0;
    m_released.clear();
}

void CSequenceFactory::Serialize(CArchive& ar)
{
    ar.Io(m_counter);
    ar.IoDWordArray(m_released);
}
