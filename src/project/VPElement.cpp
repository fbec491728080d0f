/*
 * Reads or writes one VP value as id, kind, VP name, then value.
 */
#include "project/VPElement.h"

#include "project/Archive.h"

void CVPElement::Serialize(CArchive& ar)
{
    ar.Io(id);
    ar.Io(kind);
    ar.Io(vpName);
    ar.Io(value);
}
