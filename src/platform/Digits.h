#pragma once
// Reading digits out of texts: the value of a hexadecimal digit character, and the number that
// the decimal digits (or blanks, a sign and digits) at the start of a text form.
#include <algorithm>

#include <QStringView>
#include <QtGlobal>

// 0 to 15 for "0"-"9", "a"-"f" and "A"-"F"; -1 for any other character.
constexpr int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The number formed by the decimal digits at the start of the text (no blanks, no sign), held at
// `cap` (not negative) once it would pass it; 0 when the text starts otherwise.
inline qint64 LeadingDigits(QStringView text, qint64 cap)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        const int digit = c.unicode() - u'0';
        value = value > cap / 10 ? cap : std::min(value * 10 + digit, cap);
    }
    return value;
}

// Which characters count as blanks before a number: the C library's six (space, tab, LF, VT, FF,
// CR) or every Unicode white space.
enum class NumberBlanks { C, Unicode };

// The number at the start of a text as the C library's strtoll reads a decimal: blanks, an
// optional sign, then digits up to the first other character; 0 without digits. Held at the
// 64-bit limits.
qint64 LeadingInteger(QStringView text, NumberBlanks blanks);
