/*
 * Reads the signed decimal at the start of a text the way strtoll does: skips blanks of the chosen
 * kind, takes one optional sign, then gathers digits into an unsigned magnitude that stops at
 * 2^63.
 */
#include "platform/Digits.h"

#include <limits>

namespace {

bool IsBlank(QChar c, NumberBlanks blanks)
{
    if (blanks == NumberBlanks::Unicode)
        return c.isSpace();
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

qint64 LeadingInteger(QStringView text, NumberBlanks blanks)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i], blanks))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Digits are gathered as a magnitude up to 2^63, then held at the signed 64-bit limits.
    constexpr quint64 kLimit = quint64(std::numeric_limits<qint64>::max()) + 1;
    quint64 magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const quint64 digit = quint64(text[i].unicode() - u'0');
        // Checked before multiplying so nothing wraps. Example: magnitude 922337203685477580 with
        // digit 8 is not above (2^63 - 8) / 10, so it becomes exactly 2^63; any further digit
        // keeps it there.
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return magnitude >= kLimit ? std::numeric_limits<qint64>::max() : qint64(magnitude);
}
