/*
 * Converts one user bin record to and from its 260 bytes: the address as four little-endian bytes
 * at offset 0, then the name field from offset 4.
 */
#include "project/UsrBinInfo.h"

#include <QtEndian>

#include "platform/Utf16Field.h"

QByteArray __USR_BIN_INFO::ToBytes() const
{
    QByteArray bytes(kRecordSize, '\0');
    qToLittleEndian<quint32>(address, bytes.data());
    WriteUtf16Field(bytes.data() + 4, name, kNameUnits);
    return bytes;
}

__USR_BIN_INFO __USR_BIN_INFO::FromBytes(const char* record)
{
    __USR_BIN_INFO info;
    info.address = qFromLittleEndian<quint32>(record);
    info.name = ReadUtf16Field(record + 4, kNameUnits);
    return info;
}
