#include "common/IniText.h"

#include <limits>

#include "platform/Digits.h"
#include "platform/FileBytes.h"

namespace IniText {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of a digit of the base (10 or 16); -1 for any other character.
int DigitValue(char c, int base)
{
    const int value = HexDigitValue(uchar(c));
    return value < base ? value : -1;
}

// The common reading of atoi and strtol: blanks, sign, an optional "0x" for base 16, digits.
qint64 ParseSaturated(QByteArrayView text, int base, qint64 minValue, qint64 maxValue)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // "0x" with no hex digit after it reads as 0 either way.
    if (base == 16 && i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;

    // Accumulate the magnitude, stopping once it is beyond either limit.
    const qint64 limit = negative ? -minValue : maxValue;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            break;
        if (magnitude <= limit)
            magnitude = magnitude * base + digit;
    }
    if (magnitude > limit)
        return negative ? minValue : maxValue;
    return negative ? -magnitude : magnitude;
}

} // namespace

QList<QByteArray> SplitLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        const qsizetype next = end < 0 ? content.size() : end + 1;
        if (end < 0)
            end = content.size();
        QByteArray line = content.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        start = next;
    }
    return lines;
}

bool ReadLines(const QString& path, QList<QByteArray>& lines)
{
    lines.clear();
    QByteArray content;
    if (!ReadFileBytes(path, content))
        return false;
    lines = SplitLines(content);
    return true;
}

int ToInt(QByteArrayView text)
{
    return int(ParseSaturated(text, 10, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint32 HexToInt(QByteArrayView text)
{
    return qint32(ParseSaturated(text, 16, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace IniText
