/*
 * Builds byte arrays from integer lists or spaced hex text, and dumps them as spaced upper-case
 * hex for failure messages.
 */
#include "support/Bytes.h"

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray HexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

std::string HexDump(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}
