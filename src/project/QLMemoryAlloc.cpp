/*
 * Stores one VP memory block as start, reserved and size.
 */
#include "project/QLMemoryAlloc.h"

#include "project/Archive.h"

void CQLMemoryAlloc::Serialize(CArchive& ar)
{
    ar.Io(start);
    ar.Io(reserved);
    ar.Io(size);
}
