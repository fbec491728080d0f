/*
 * Reads or writes one entry as its id, then its name, then its file base name.
 */
#include "project/Unit.h"

#include "project/Archive.h"

void CUnit::Serialize(CArchive& ar)
{
    ar.Io(id);
    ar.Io(name);
    ar.Io(fileName);
}
