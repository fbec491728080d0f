#pragma once
#include <QList>

#include "project/ArchiveObject.h"

// Hands out the ids of one kind of numbered thing (pages, pictures, animations, elements...):
// the smallest released id first, else the next never-used id, at most 10000 ids from the
// counter.
class CSequenceFactory : public CObject {
    DECLARE_ARCHIVE_CLASS(CSequenceFactory)
public:
    static constexpr quint32 kNoId = 0xFFFFFFFFu;  // "-1": no id left
    static constexpr quint32 kLastCounterId = 9999;

    // The smallest released id, else the counter's value (then the counter grows); kNoId when
    // neither is left.
    quint32 NextId();
    // Hands an id back; an id already released is ignored.
    void ReleaseId(quint32 id);
    bool IsReleased(quint32 id) const;
    // Marks an id as used: 0 when it was free (now reserved), 1 when it is already in use.
    // Ids from 0x10000 up are never reserved (1).
    int ReserveId(quint32 id);
    void RemoveReleased(quint32 id);
    // Marks an id given from outside (an import that keeps its ids) as used: an id at or above
    // the counter moves the counter past it, the ids jumped over counting as used rather than
    // released; a released id below the counter is taken out of the released list.
    void UseGivenId(quint32 id);

    quint32 Counter() const { return m_counter; }
    const QList<quint32>& ReleasedIds() const { return m_released; }
    void Reset();

    void Serialize(CArchive& ar) override;

private:
    quint32 m_counter = 0;
    QList<quint32> m_released; // ascending, no duplicates
};
