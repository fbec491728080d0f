#include "project/UsrBinInfo.h"

#include <QtEndian>

QByteArray __USR_BIN_INFO::ToBytes() const
{
    QByteArray bytes(kRecordSize, '\0');
    qToLittleEndian<quint32>(address, bytes.data());
    const qsizetype units = qMin<qsizetype>(name.size(), kNameUnits);
    for (qsizetype i = 0; i < units; ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), bytes.data() + 4 + 2 * i);
    return bytes;
}

__USR_BIN_INFO __USR_BIN_INFO::FromBytes(const char* record)
{
    __USR_BIN_INFO info;
    info.address = qFromLittleEndian<quint32>(record);
    for (int i = 0; i < kNameUnits; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(record + 4 + 2 * i);
        if (unit == 0)
            break;
        info.name.append(QChar(unit));
    }
    return info;
}
