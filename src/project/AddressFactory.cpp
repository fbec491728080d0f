#include "project/AddressFactory.h"

#include <algorithm>

#include "project/Archive.h"

namespace {

using VpMemory::BlockRegion;
using VpMemory::PoolRegion;

// Empties a pool and fills it with every address of its region, ascending; the counter ends
// one step past the region.
void FillPool(QList<quint32>& pool, quint32& counter, const PoolRegion& region)
{
    pool.clear();
    pool.reserve((region.last - region.first) / region.step + 1);
    for (counter = region.first; counter <= region.last; counter += region.step)
        pool.append(counter);
}

// First fit: the lowest gap between the sorted blocks that holds the size, or the space after
// the last block up to the region end. The blocks of a region never add up to more than the
// region's byte budget.
qint32 AllocBlock(CAddressFactory::BlockList& blocks, const BlockRegion& region, quint32 size)
{
    quint64 used = 0;
    for (const auto& block : blocks)
        used += quint32(block->size);
    if (used + size > VpMemory::kBlockRegionBytes)
        return VpMemory::kNoAddress;

    quint64 candidate = region.start;
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        const quint64 blockStart = quint32((*it)->start);
        if (candidate == blockStart || candidate + size > blockStart) {
            candidate = blockStart + quint32((*it)->size);
            continue;
        }
        blocks.insert(it, std::make_unique<CQLMemoryAlloc>(qint32(candidate), qint32(size)));
        return qint32(candidate);
    }
    if (candidate + size > region.end)
        return VpMemory::kNoAddress;
    blocks.push_back(std::make_unique<CQLMemoryAlloc>(qint32(candidate), qint32(size)));
    return qint32(candidate);
}

int RemoveBlock(CAddressFactory::BlockList& blocks, qint32 start)
{
    auto it = std::find_if(blocks.begin(), blocks.end(), [start](const auto& b) { return b->start == start; });
    if (it == blocks.end())
        return 0;
    blocks.erase(it);
    return 1;
}

void RecordBlock(CAddressFactory::BlockList& blocks, qint32 start, quint32 size)
{
    auto it = std::find_if(blocks.begin(), blocks.end(), [start](const auto& b) { return b->start >= start; });
    blocks.insert(it, std::make_unique<CQLMemoryAlloc>(start, qint32(size)));
}

void IoBlocks(CArchive& ar, CAddressFactory::BlockList& blocks)
{
    if (ar.IsLoading())
        blocks.clear();
    ar.IoObjectList(blocks);
}

} // namespace

CAddressFactory::CAddressFactory()
{
    Reset();
}

void CAddressFactory::Reset()
{
    m_bitmapBase = VpMemory::kBitmapRegion.start;
    m_graphBase = VpMemory::kGraphRegion.start;
    FillPool(m_n16Pool, m_nextN16, VpMemory::kN16Region);
    FillPool(m_n32Pool, m_nextN32, VpMemory::kN32Region);
    FillPool(m_n64Pool, m_nextN64, VpMemory::kN64Region);
    FillPool(m_strPool, m_nextStr, VpMemory::kStringRegion);
    m_graphBlocks.clear();
    m_bitmapBlocks.clear();
}

CAddressFactory::PoolRef CAddressFactory::Kind(int kind)
{
    switch (kind) {
    case VpMemory::kString: return {&m_strPool, &m_nextStr, &VpMemory::kStringRegion};
    case VpMemory::kN32: return {&m_n32Pool, &m_nextN32, &VpMemory::kN32Region};
    case VpMemory::kN64: return {&m_n64Pool, &m_nextN64, &VpMemory::kN64Region};
    case VpMemory::kN16: return {&m_n16Pool, &m_nextN16, &VpMemory::kN16Region};
    default: return {nullptr, nullptr, nullptr};
    }
}

const QList<quint32>& CAddressFactory::Pool(int kind) const
{
    static const QList<quint32> kEmpty;
    const PoolRef ref = const_cast<CAddressFactory*>(this)->Kind(kind);
    return ref.pool ? *ref.pool : kEmpty;
}

qint32 CAddressFactory::TakeNextAddress(int kind)
{
    const PoolRef ref = Kind(kind);
    if (!ref.pool)
        return VpMemory::kNoAddress;
    if (!ref.pool->isEmpty())
        return qint32(ref.pool->takeFirst());
    // A counter below the region would hand out the buffer VP or another kind's address.
    if (!ref.region->Contains(*ref.counter))
        return VpMemory::kNoAddress;
    const quint32 address = *ref.counter;
    *ref.counter += ref.region->step;
    return qint32(address);
}

void CAddressFactory::FreeAddress(int kind, qint32 address)
{
    const PoolRef ref = Kind(kind);
    const quint32 value = quint32(address);
    if (!ref.pool || !ref.region->Contains(value))
        return;
    QList<quint32>& pool = *ref.pool;
    auto place = std::find_if(pool.begin(), pool.end(), [value](quint32 free) { return free >= value; });
    // Inserting a free address a second time would later hand it out twice.
    if (place != pool.end() && *place == value)
        return;
    pool.insert(place, value);
}

int CAddressFactory::Reserve(int kind, qint32 address)
{
    const PoolRef ref = Kind(kind);
    const qsizetype index = ref.pool ? ref.pool->indexOf(quint32(address)) : -1;
    if (index < 0)
        return 0;
    ref.pool->removeAt(index);
    return 1;
}

qint32 CAddressFactory::AllocGraphBlock(quint32 size)
{
    return AllocBlock(m_graphBlocks, VpMemory::kGraphRegion, size);
}

qint32 CAddressFactory::AllocBitmapBlock(quint32 size)
{
    return AllocBlock(m_bitmapBlocks, VpMemory::kBitmapRegion, size);
}

void CAddressFactory::RecordGraphBlock(qint32 start, quint32 size)
{
    RecordBlock(m_graphBlocks, start, size);
}

void CAddressFactory::RecordBitmapBlock(qint32 start, quint32 size)
{
    RecordBlock(m_bitmapBlocks, start, size);
}

int CAddressFactory::RemoveGraphBlock(qint32 start)
{
    return RemoveBlock(m_graphBlocks, start);
}

int CAddressFactory::RemoveBitmapBlock(qint32 start)
{
    return RemoveBlock(m_bitmapBlocks, start);
}

void CAddressFactory::Serialize(CArchive& ar)
{
    // The 16-bit kind came with format 300 and the block lists with 316; an older stream has
    // neither, and a load keeps what the factory held before (the reset state).
    const bool hasN16 = ar.FormatVersion() >= 300;
    const bool hasBlocks = ar.FormatVersion() >= 316;

    ar.Io(m_nextStr);
    ar.Io(m_nextN32);
    ar.Io(m_nextN64);
    ar.Io(m_bitmapBase);
    ar.Io(m_graphBase);
    if (hasN16) {
        ar.Io(m_nextN16);
        ar.IoDWordArray(m_n16Pool);
    }
    ar.IoDWordArray(m_strPool);
    ar.IoDWordArray(m_n32Pool);
    ar.IoDWordArray(m_n64Pool);
    if (hasBlocks) {
        IoBlocks(ar, m_graphBlocks);
        IoBlocks(ar, m_bitmapBlocks);
    }

    // Stored pools are kept as they are, ascending or not: they come from a file, which the code
    // does not vouch for.
}
