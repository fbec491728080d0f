#pragma once
// Element texts may carry byte escapes: "##" stands for one "#", "#" with two hexadecimal digits
// for the byte of that value. These routines put such texts into canonical form, decode them into
// the module's bytes (code page 936) and read hexadecimal VP address texts.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The canonical escape form: every "#" starts "##" or "#" with two hexadecimal digits, and no
// escape stands for the byte 0.
QString CanonicalizeHexEscapes(QStringView text);

// The module bytes of a text with escapes, at most `kMaxDecodedBytes` of them.
constexpr int kMaxDecodedBytes = 127;
QByteArray DecodeHexEscapes(QStringView text);

// Fills a record field with the module bytes of a text with escapes: at most `fieldLength` bytes
// (and at most `kMaxDecodedBytes`), no terminator. A two-byte character that would not fit whole
// is left out. Returns the number of bytes written; nothing for an empty text or no destination.
int DecodeHexEscapesToField(int fieldLength, char* destination, QStringView text);

// The text without the escapes that stand for the byte 0 ("#00", a "#0" not followed by a
// nonzero hexadecimal digit).
QString RemoveNulEscapes(QStringView text);

// A text read as an unsigned hexadecimal number: leading blanks skipped, an optional "0x",
// reading stops at the first non-hexadecimal character ("0x000080_(16x16)" gives 0x80). Values
// beyond 32 bits saturate.
quint32 HexTextToInt(QStringView text);
