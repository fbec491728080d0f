#include <gtest/gtest.h>

#include "Printers.h"
#include "common/HexEscapes.h"

TEST(HexEscapes, Canonicalize)
{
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
    const std::pair<const char*, QByteArray> cases[] = {
        {"A#41", "AA"}, {"50#", "50#"}, {"#g", "#g"}, {"#4", QByteArray("\x04", 1)}, {"#00X", "X"},
        {"##41", "#41"}, {"#FF#fe", "\xFF\xFE"}, {"", ""}, {"#0", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecodeHexEscapes(QString::fromLatin1(in)), out) << in;

    EXPECT_EQ(DecodeHexEscapes(QStringLiteral("中#41")), QByteArray("\xD6\xD0" "A"));
    EXPECT_EQ(DecodeHexEscapes(QString(200, u'a')), QByteArray(127, 'a'));
    EXPECT_EQ(DecodeHexEscapes(QString(100, u'#')).size(), 50);
}

TEST(HexEscapes, RemoveNulEscapes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ab#00cd", "abcd"}, {"ab#0", "ab"}, {"#0#41", "#41"}, {"#0x", "x"}, {"#05", "#05"},
        {"##00", "##00"}, {"", ""}, {"#", "#"}, {"#g", "#g"}, {"#1", "#1"}, {"#10", "#10"},
        {"#41#00#0", "#41"}, {"#0#00", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RemoveNulEscapes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    // Whole texts, however long.
    const QString longText = QString(600, u'x') + QStringLiteral("#00y");
    EXPECT_EQ(RemoveNulEscapes(longText), QString(600, u'x') + u'y');
}

TEST(HexEscapes, HexTextToInt)
{
    const std::pair<const char*, quint32> cases[] = {
        {"0x000080_(16x16)", 0x80}, {"  0x1F", 0x1F}, {"1f", 0x1F}, {"0X10", 0x10}, {"0x", 0},
        {"0xg", 0}, {"zz", 0}, {"", 0}, {"0x00FFFFFF_(array=5)", 0xFFFFFF}, {"FFFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HexTextToInt(QString::fromLatin1(in)), out) << in;
}
