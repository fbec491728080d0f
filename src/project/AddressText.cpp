/*
 * Converts VP texts between the linear byte-address form and the register form, using two tables.
 * One maps a linear region prefix to a space digit and a word mapping; the other maps a space
 * digit back to a base and factor. Both conversions translate only the first eight characters and
 * keep the suffix unchanged. A prefix or space digit that no table row matches yields
 * kNoReference.
 */
#include "project/AddressText.h"

#include "platform/Digits.h"
#include "project/NoReference.h"
#include "project/VpMemory.h"

namespace {

// How a region's addresses map to register words: word = (address - base) / divisor + offset.
struct WordMapping {
    const char* prefix;
    int space;
    quint32 base;
    quint32 divisor;
    quint32 offset;
};

// Where a region spans two prefixes, they share one mapping. The 64-bit row adds 0x8000, so
// "0x030010" becomes 0x10 / 2 + 0x8000 = word 0x8008 in space 1.
constexpr WordMapping kWordMappings[] = {
    {"0x08", 4, 0x080000, 2, 0},
    {"0x00", 0, 0x000000, 2, 0},
    {"0x01", 0, 0x000000, 2, 0},
    {"0x02", 1, 0x020000, 2, 0},
    {"0x03", 1, 0x030000, 2, 0x8000},
    {"0x06", 3, 0x060000, 1, 0},
    {"0x07", 3, 0x060000, 1, 0},
    {"0x04", 2, 0x040000, 2, 0},
    {"0x05", 2, 0x040000, 2, 0},
};

// How register words map back to linear addresses, by space digit: address = base + factor * word.
// Space 1 serves the 64-bit region too, whose words start at 0x8000.
struct LinearMapping {
    QChar space;
    quint32 base;
    quint32 factor;
};

// Space 1 always uses base 0x020000: word 0x8008 gives 0x020000 + 2 * 0x8008 = 0x030010, which
// lies back in the 64-bit region.
constexpr LinearMapping kLinearMappings[] = {
    {u'4', 0x080000, 2},
    {u'0', 0x000000, 2},
    {u'1', 0x020000, 2},
    {u'3', 0x060000, 1},
    {u'2', 0x040000, 2},
};

} // namespace

namespace AddressText {

QString Linear(quint32 address)
{
    return QString::asprintf("0x%06X", address);
}

QString WordPart(QStringView linearText, quint32 address)
{
    const QStringView prefix = linearText.left(4);
    for (const WordMapping& m : kWordMappings) {
        if (prefix == QLatin1String(m.prefix)) {
            const quint32 word = (address - m.base) / m.divisor + m.offset;
            return QString::asprintf("%d:0x%04X", m.space, word);
        }
    }
    return {};
}

bool SameKey(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    return a.left(VpMemory::kKeyLength).compare(b.left(VpMemory::kKeyLength), cs) == 0;
}

QString Suffix(const QString& text)
{
    return text.size() >= VpMemory::kKeyLength ? text.mid(VpMemory::kKeyLength) : QString();
}

quint32 ReadHex(QStringView text)
{
    // Reading stops at the first character that is not a hex digit, so "0x0200_A" gives 0x0200.
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = text.mid(2);
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return value;
}

} // namespace AddressText

QString LinearToWordAddressText(const QString& text)
{
    // Only the first eight characters are read, so suffix characters that happen to be hex digits
    // never become part of the number.
    const quint32 address = AddressText::ReadHex(QStringView(text).left(VpMemory::kKeyLength));
    const QString word = AddressText::WordPart(text, address);
    return word.isEmpty() ? kNoReference : word + AddressText::Suffix(text);
}

QString WordToLinearAddressText(const QString& text)
{
    // A register text needs a colon in second place. "1:0x8008_X" then reads its word from
    // "0x8008".
    if (text.size() < 2 || text[1] != u':')
        return kNoReference;
    for (const LinearMapping& m : kLinearMappings) {
        if (text[0] == m.space) {
            const quint32 word = AddressText::ReadHex(QStringView(text).mid(2, VpMemory::kKeyLength - 2));
            return AddressText::Linear(m.base + m.factor * word) + AddressText::Suffix(text);
        }
    }
    return kNoReference;
}
