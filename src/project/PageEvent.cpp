#include "project/PageEvent.h"

#include "project/Archive.h"

void CPageEvent::Serialize(CArchive& ar)
{
    ar.Io(id);
    ar.Io(operation);
    ar.Io(vpName);
    ar.Io(value);
    ar.Io(inputLength);
    ar.Io(name);
    ar.Io(reserved);
    ar.Io(compileAs);
    // Pages of older formats have no value range; their events keep the defaults.
    if (ar.FormatVersion() >= kRangeFormatVersion) {
        ar.Io(maxValue);
        ar.Io(minValue);
    }
}
