#pragma once
#include <QList>

#include <memory>
#include <vector>

#include "project/ArchiveObject.h"
#include "project/QLMemoryAlloc.h"
#include "project/VpMemory.h"

// Keeps the VP addresses of a project apart. String and number addresses come from ascending
// free pools, lowest first, with a counter per kind for a pool that was stored empty; bitmap and
// graph VPs get blocks placed first-fit in their regions. Kinds are the codes of VpMemory::Kind.
class CAddressFactory : public CObject {
    DECLARE_ARCHIVE_CLASS(CAddressFactory)
public:
    using BlockList = std::vector<std::unique_ptr<CQLMemoryAlloc>>;

    CAddressFactory();

    // Counters, bases and full pools as for a new project; no blocks.
    void Reset();

    // The lowest address of the kind's pool, taken out of it; when the pool is empty, the
    // kind's counter while it lies in the region (the counter then moves on a step). -1 when
    // nothing is left or the kind is unknown.
    qint32 TakeNextAddress(int kind);

    // Gives an address back to its kind's pool at its ascending place. An address outside the
    // kind's region (timers, the buffer VP), an unknown kind, or an address that is already
    // free changes nothing.
    void FreeAddress(int kind, qint32 address);

    // Take a given address out of the kind's pool: 1 taken, 0 when it is not free.
    int ReserveStrAddress(qint32 address) { return Reserve(VpMemory::kString, address); }
    int ReserveN32Address(qint32 address) { return Reserve(VpMemory::kN32, address); }
    int ReserveN64Address(qint32 address) { return Reserve(VpMemory::kN64, address); }
    int ReserveN16Address(qint32 address) { return Reserve(VpMemory::kN16, address); }

    // Place a block first-fit in the graph or bitmap region; its start, or -1 when it does not
    // fit.
    qint32 AllocGraphBlock(quint32 size);
    qint32 AllocBitmapBlock(quint32 size);
    // Take out the first block that starts at the address: 1 removed, 0 none.
    int RemoveGraphBlock(qint32 start);
    int RemoveBitmapBlock(qint32 start);
    const BlockList& GraphBlocks() const { return m_graphBlocks; }
    const BlockList& BitmapBlocks() const { return m_bitmapBlocks; }

    // The free pool of a kind (empty for an unknown kind).
    const QList<quint32>& Pool(int kind) const;

    // The counters, which an import reads and sets.
    quint32 StrCounter() const { return m_nextStr; }
    quint32 N16Counter() const { return m_nextN16; }
    quint32 N32Counter() const { return m_nextN32; }
    quint32 N64Counter() const { return m_nextN64; }
    void SetStrCounter(quint32 next) { m_nextStr = next; }
    void SetN16Counter(quint32 next) { m_nextN16 = next; }
    void SetN32Counter(quint32 next) { m_nextN32 = next; }
    void SetN64Counter(quint32 next) { m_nextN64 = next; }
    quint32 BitmapBase() const { return m_bitmapBase; }
    quint32 GraphBase() const { return m_graphBase; }

    void Serialize(CArchive& ar) override;

private:
    struct PoolRef {
        QList<quint32>* pool;
        quint32* counter;
        const VpMemory::PoolRegion* region;
    };
    // The pool, counter and region of a kind; a null pool for an unknown kind.
    PoolRef Kind(int kind);
    int Reserve(int kind, qint32 address);

    quint32 m_nextStr = 0;
    quint32 m_nextN16 = 0;
    quint32 m_nextN32 = 0;
    quint32 m_nextN64 = 0;
    quint32 m_bitmapBase = 0;
    quint32 m_graphBase = 0;
    QList<quint32> m_strPool;
    QList<quint32> m_n32Pool;
    QList<quint32> m_n64Pool;
    QList<quint32> m_n16Pool;
    BlockList m_graphBlocks;
    BlockList m_bitmapBlocks;
};
