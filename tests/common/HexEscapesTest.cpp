/*
 * Checks the '#' hex escapes used in texts: canonical form, decoding to bytes for a preview capped
 * at 127, decoding into a fixed-size record field without overrunning it, removing NUL escapes,
 * and reading a hex number from the start of a tree label. "##" stands for a literal '#', and '#'
 * with one or two hex digits stands for one byte.
 */
#include <gtest/gtest.h>

#include "Printers.h"
#include "common/HexEscapes.h"

TEST(HexEscapes, Canonicalize)
{
    // A lone '#' or a '#' before a non-hex character is doubled, and a single hex digit is padded,
    // so "#4" becomes "#04". "#0" and "#00" are NUL escapes and are dropped. In "###" the first
    // pair stays and the last '#' is doubled, giving "####".
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc"}, {"##", "##"}, {"#", "##"}, {"a#g", "a##g"}, {"#4", "#04"}, {"#4x", "#04x"},
        {"#41", "#41"}, {"#aB", "#aB"}, {"#05", "#05"}, {"#00X", "X"}, {"#0", ""}, {"#0#41", "#41"},
        {"#0g", "g"}, {"##41", "##41"}, {"50#", "50##"}, {"###", "####"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CanonicalizeHexEscapes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(HexEscapes, Decode)
{
    // "##" decodes to one '#', "#41" to the byte 0x41, and a '#' with no hex digit after it is
    // kept as it is.
    const std::pair<const char*, QByteArray> cases[] = {
        {"A#41", "AA"}, {"50#", "50#"}, {"#g", "#g"}, {"#4", QByteArray("\x04", 1)}, {"#00X", "X"},
        {"##41", "#41"}, {"#FF#fe", "\xFF\xFE"}, {"", ""}, {"#0", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecodeHexEscapes(QString::fromLatin1(in)), out) << in;

    // Plain characters are encoded, so 中 gives two bytes, while each escape gives one.
    EXPECT_EQ(DecodeHexEscapes(QStringLiteral("中#41")), QByteArray("\xD6\xD0" "A"));
    // The preview stops at 127 bytes; 100 '#' characters are 50 "##" pairs, so they decode to 50
    // bytes.
    EXPECT_EQ(DecodeHexEscapes(QString(200, u'a')), QByteArray(127, 'a'));
    EXPECT_EQ(DecodeHexEscapes(QString(100, u'#')).size(), 50);
}

// The record field decoder: what lands in a zero-filled field, and what stays untouched.
QByteArray DecodedField(const QString& text, int fieldLength)
{
    // Four 0xAA bytes after the field catch any write past fieldLength; only the count the decoder
    // returns is taken as the result.
    QByteArray field(fieldLength + 4, '\xAA'); // guard bytes past the field
    const int written = DecodeHexEscapesToField(fieldLength, field.data(), text);
    EXPECT_EQ(field.mid(fieldLength), QByteArray(4, '\xAA')) << "written past the field";
    return field.left(written);
}

TEST(HexEscapes, DecodeToField)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"A#41", "AA"}, {"50#", "50#"}, {"#g", "#g"}, {"#4", QByteArray("\x04", 1)}, {"#00X", "X"},
        {"##41", "#41"}, {"#0A", "\x0A"}, {"#0", ""}, {"#0#41", "A"}, {"#0Z", "Z"}, {"", ""},
    };
    // The same escapes are decoded into a 59-byte field; here "#0A" gives the single byte 0x0A.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecodedField(QString::fromLatin1(in), 59), out) << in;

    // A long text fills the field to its last byte, with no terminator inside it.
    EXPECT_EQ(DecodedField(QString(200, u'x'), 127), QByteArray(127, 'x'));
    EXPECT_EQ(DecodedField(QString(200, u'x'), 59), QByteArray(59, 'x'));
    // With no buffer, nothing is written and the count is 0.
    EXPECT_EQ(DecodeHexEscapesToField(59, nullptr, u"abc"), 0);
}

TEST(HexEscapes, FieldCutKeepsWholeCharacters)
{
    // 58 single bytes, then a two-byte character: only its lead byte would fit in 59.
    const QString text = QString(58, u'a') + QStringLiteral("中文");
    // 58 plus 2 bytes would need 60, so 中 is dropped whole, not split.
    EXPECT_EQ(DecodedField(text, 59), QByteArray(58, 'a'));
    // 57 plus 2 bytes is exactly 59, so 中 fits and the next character does not.
    EXPECT_EQ(DecodedField(QString(57, u'a') + QStringLiteral("中文"), 59), QByteArray(57, 'a') + "\xD6\xD0");
    // Escaped bytes are single bytes, whatever their value.
    EXPECT_EQ(DecodedField(QString(58, u'a') + QStringLiteral("#D6#D0"), 59), QByteArray(58, 'a') + "\xD6");
    // The preview decoder cuts at 127 the same way.
    EXPECT_EQ(DecodeHexEscapes(QString(126, u'a') + QStringLiteral("中")), QByteArray(126, 'a'));
}

TEST(HexEscapes, RemoveNulEscapes)
{
    // Only "#0" and "#00" are removed. A "##" pair shields the digits after it, so "##00" stays,
    // and "#0#00" becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"ab#00cd", "abcd"}, {"ab#0", "ab"}, {"#0#41", "#41"}, {"#0x", "x"}, {"#05", "#05"},
        {"##00", "##00"}, {"", ""}, {"#", "#"}, {"#g", "#g"}, {"#1", "#1"}, {"#10", "#10"},
        {"#41#00#0", "#41"}, {"#0#00", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RemoveNulEscapes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    // Whole texts, however long.
    const QString longText = QString(600, u'x') + QStringLiteral("#00y");
    // Unlike the two decoders, this function has no length cap.
    EXPECT_EQ(RemoveNulEscapes(longText), QString(600, u'x') + u'y');
}

TEST(HexEscapes, HexTextToInt)
{
    // Leading blanks and an optional 0x or 0X are skipped, and hex digits are read up to the first
    // other character, such as '_'. No digits gives 0, and nine F's still give 0xFFFFFFFF.
    const std::pair<const char*, quint32> cases[] = {
        {"0x000080_(16x16)", 0x80}, {"  0x1F", 0x1F}, {"1f", 0x1F}, {"0X10", 0x10}, {"0x", 0},
        {"0xg", 0}, {"zz", 0}, {"", 0}, {"0x00FFFFFF_(array=5)", 0xFFFFFF}, {"FFFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HexTextToInt(QString::fromLatin1(in)), out) << in;
}
