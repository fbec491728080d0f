#include "common/HexEscapes.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/Digits.h"

namespace {

bool IsHex(char16_t c)
{
    return HexDigitValue(c) >= 0;
}

// The byte that "#" with the two digits at `i` of `bytes` stands for, or -1.
int EscapedByte(const QByteArray& bytes, qsizetype i)
{
    if (i + 1 >= bytes.size())
        return -1;
    const int high = HexDigitValue(uchar(bytes[i]));
    const int low = HexDigitValue(uchar(bytes[i + 1]));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The character at `i`, or 0 past the end.
char16_t At(QStringView text, qsizetype i)
{
    return i < text.size() ? text[i].unicode() : u'\0';
}

// Copies the text; every "#" goes to `escape`, which appends what the escape at `i` becomes and
// returns the number of characters it used.
template <class Escape>
QString RewriteEscapes(QStringView text, Escape escape)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'#') {
            i += escape(text, i, out);
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// The canonical form of the escape at `i`.
qsizetype CanonicalEscape(QStringView text, qsizetype i, QString& out)
{
    const bool hasNext = i + 1 < text.size();
    const char16_t d = At(text, i + 1);
    if (hasNext && d == u'#') { // "##"
        out += QLatin1String("##");
        return 2;
    }
    if (!hasNext) { // "#" at the end
        out += QLatin1String("##");
        return 1;
    }
    if (!IsHex(d)) { // "#" before another character
        out += QLatin1String("##");
        out += QChar(d);
        return 2;
    }
    if (d != u'0') { // "#d" or "#de"
        const bool hasE = i + 2 < text.size() && IsHex(At(text, i + 2));
        out += u'#';
        if (hasE) {
            out += QChar(d);
            out += QChar(At(text, i + 2));
            return 3;
        }
        out += u'0';
        out += QChar(d);
        return 2;
    }
    // "#0..."
    const bool hasE = i + 2 < text.size();
    const char16_t e = At(text, i + 2);
    if (hasE && IsHex(e) && e != u'0') {
        out += u'#';
        out += u'0';
        out += QChar(e);
        return 3;
    }
    if (hasE && e == u'0')
        return 3;
    if (!hasE || e == u'#')
        return 2;
    out += QChar(e);
    return 3;
}

// The escape at `i` unless it stands for the byte 0.
qsizetype EscapeWithoutNul(QStringView text, qsizetype i, QString& out)
{
    const bool hasNext = i + 1 < text.size();
    const char16_t d = At(text, i + 1);
    if (hasNext && d == u'0') {
        const bool hasE = i + 2 < text.size();
        const char16_t e = At(text, i + 2);
        if (hasE && e == u'0') // "#00": dropped
            return 3;
        if (!hasE || e == u'#') // "#0" at the end or before "#": dropped
            return 2;
        if (!IsHex(e)) { // "#0" before another character: only that character stays
            out += QChar(e);
            return 3;
        }
        out += text.sliced(i, 3); // "#0d" with d nonzero
        return 3;
    }
    if (hasNext && d == u'#') { // "##"
        out += QLatin1String("##");
        return 2;
    }
    if (hasNext && IsHex(d)) { // "#d" or "#de", neither standing for 0
        const qsizetype length = i + 2 < text.size() && IsHex(At(text, i + 2)) ? 3 : 2;
        out += text.sliced(i, length);
        return length;
    }
    out += u'#'; // "#" before any other character, or at the end
    return 1;
}


// The first byte of a two-byte character of code page 936.
bool IsLeadByte(char c)
{
    return uchar(c) >= 0x81 && uchar(c) <= 0xFE;
}

// The module bytes of a text with escapes, at most `limit` of them: the text is canonicalised
// and converted to code page 936, then "##" gives "#", "#" with two hexadecimal digits the
// byte of that value, and every character its bytes. A two-byte character that would not fit
// whole is left out, so the bytes never end in a lone lead byte.
QByteArray DecodeCanonicalBytes(QStringView text, qsizetype limit)
{
    const QString canonical = CanonicalizeHexEscapes(text);
    if (canonical.isEmpty() || limit <= 0)
        return {};
    const QByteArray bytes = CodePage::FromUnicode(canonical);
    QByteArray out;
    out.reserve(limit);
    qsizetype i = 0;
    while (i < bytes.size() && out.size() < limit) {
        const char c = bytes[i];
        if (c == '#' && i + 1 < bytes.size() && bytes[i + 1] == '#') {
            out += '#';
            i += 2;
        } else if (const int escaped = c == '#' ? EscapedByte(bytes, i + 1) : -1; escaped >= 0) {
            out += char(escaped);
            i += 3;
        } else if (IsLeadByte(c) && i + 1 < bytes.size()) {
            if (out.size() + 2 > limit)
                break;
            out += c;
            out += bytes[i + 1];
            i += 2;
        } else {
            out += c;
            i += 1;
        }
    }
    return out;
}
} // namespace

QString CanonicalizeHexEscapes(QStringView text)
{
    return RewriteEscapes(text, CanonicalEscape);
}

QByteArray DecodeHexEscapes(QStringView text)
{
    return DecodeCanonicalBytes(text, kMaxDecodedBytes);
}

int DecodeHexEscapesToField(int fieldLength, char* destination, QStringView text)
{
    if (!destination || fieldLength <= 0)
        return 0;
    const QByteArray bytes = DecodeCanonicalBytes(text, std::min(fieldLength, kMaxDecodedBytes));
    std::memcpy(destination, bytes.constData(), size_t(bytes.size()));
    return int(bytes.size());
}

QString RemoveNulEscapes(QStringView text)
{
    return RewriteEscapes(text, EscapeWithoutNul);
}

quint32 HexTextToInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')
        && i + 2 < text.size() && IsHex(text[i + 2].unicode()))
        i += 2;
    quint64 value = 0;
    for (; i < text.size() && IsHex(text[i].unicode()); ++i) {
        value = value * 16 + quint64(HexDigitValue(text[i].unicode()));
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return quint32(value);
}
