#pragma once
// The two text forms of a VP address. The linear form is "0x%06X" of the byte address followed
// by the VP's suffix ("_Speed", "_Timer0", "_(20x10)", "-BUFF", ...); its first four characters
// name the region. The register (Modbus) form is "s:0xWWWW" with a space digit 0 to 4 and a
// 16-bit word, followed by the same suffix.
#include <QString>
#include <QStringView>

namespace AddressText {

// "0x%06X" of an address.
QString Linear(quint32 address);

// The register form of an address ("1:0x7FF0") for a linear text whose first four characters
// are given (they choose the region); empty when they name no VP region.
QString WordPart(QStringView linearText, quint32 address);

// Whether two VP texts name the same VP: their first eight characters (the whole text when
// shorter) are equal.
bool SameKey(QStringView a, QStringView b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Everything after the first eight characters; empty for a shorter text.
QString Suffix(const QString& text);

// A hexadecimal number at the start of a text: an optional "0x", then digits up to the first
// character that is not one (0 when there is none).
quint32 ReadHex(QStringView text);

} // namespace AddressText

// A linear VP text in the register form; "None" when its prefix names no VP region.
QString LinearToWordAddressText(const QString& text);

// A register-form VP text in the linear form; "None" when its space digit is not 0 to 4.
QString WordToLinearAddressText(const QString& text);
