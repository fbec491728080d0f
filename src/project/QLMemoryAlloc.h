#pragma once
#include <QtGlobal>

#include "project/ArchiveObject.h"

// One allocated block of the bitmap or the graph region of the VP memory.
class CQLMemoryAlloc : public CObject {
    DECLARE_ARCHIVE_CLASS(CQLMemoryAlloc)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    CQLMemoryAlloc() = default;
    CQLMemoryAlloc(qint32 start, qint32 size) : start(start), size(size) {}

    qint32 start = 0;    // linear address of the first byte
    qint32 reserved = 0; // always 0
    qint32 size = 0;     // bytes

    void Serialize(CArchive& ar) override;
};
