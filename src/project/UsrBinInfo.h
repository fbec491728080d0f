#pragma once
#include <QByteArray>
#include <QString>

// One user bin file of the project: where it lies inside "USR.BIN" and the name of its copy in
// the project's "USRBIN" folder. Stored as a 260-byte record: the u32 placement address, then the
// name as 128 UTF-16 code units, zero-padded (a name of exactly 128 units has no terminator).
struct __USR_BIN_INFO {
    static constexpr int kNameUnits = 128;
    static constexpr int kRecordSize = 4 + 2 * kNameUnits;

    quint32 address = 0;
    QString name;

    // The record's 260 bytes.
    QByteArray ToBytes() const;
    // A record from 260 bytes; the name ends at the first zero unit or after 128 units.
    static __USR_BIN_INFO FromBytes(const char* record);
};
