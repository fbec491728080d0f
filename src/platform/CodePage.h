#pragma once
// Conversion between UTF-16 texts and the module's 8-bit text encoding, code page 936 (GBK),
// whatever the user's locale. Characters the code page cannot hold become "?".
#include <QByteArray>
#include <QString>

namespace CodePage {

// UTF-16 -> code page 936 bytes (no terminator added).
QByteArray FromUnicode(QStringView text);

// Code page 936 bytes -> UTF-16. Byte sequences that are not valid in the code page are
// replaced with the converter's substitution character.
QString ToUnicode(QByteArrayView bytes);

} // namespace CodePage

namespace CodePage {

// Code page 936 bytes -> UTF-16, refusing what the code page does not hold: false when a byte
// sequence is invalid or cut short, with `badOffset` (when given) the offset of its first byte
// and `text` left empty.
bool ToUnicodeStrict(QByteArrayView bytes, QString& text, qsizetype* badOffset = nullptr);

// Whether the text goes through code page 936 and back unchanged.
bool RoundTrips(QStringView text);

} // namespace CodePage
