/*
 * Reads and writes fixed-width little-endian UTF-16 fields one code unit at a time.
 */
#include "platform/Utf16Field.h"

#include <QtEndian>

QString ReadUtf16Field(const char* field, int units)
{
    QString text;
    for (int i = 0; i < units; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(field + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

void WriteUtf16Field(char* field, QStringView text, int units)
{
    // Units past the text are not written, so the field must already be zeroed.
    const qsizetype count = qMin<qsizetype>(text.size(), units);
    for (qsizetype i = 0; i < count; ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), field + 2 * i);
}
