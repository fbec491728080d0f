/*
 * Checks conversion between linear address texts ("0x" and six hex digits) and register texts (a
 * region digit, ":0x" and four hex digits), with any suffix kept, and also the stream records of
 * CAddress and CQLMemoryAlloc. The pairs show the regions: 0 for strings, 1 for 32- and 64-bit
 * from 0x020000, 2 for bitmaps from 0x040000 and 4 for 16-bit from 0x080000, each counted in
 * 2-byte words, and 3 for graphs from 0x060000, counted in bytes. For example, 0x030008 gives
 * (0x030008 - 0x020000) / 2 = 0x8004.
 */
#include <gtest/gtest.h>

#include "project/Address.h"
#include "project/AddressText.h"
#include "project/Archive.h"
#include "project/QLMemoryAlloc.h"
#include "support/Bytes.h"

namespace {

struct FormPair {
    quint32 address;
    const char* linear;
    const char* word;
};

// Every region, its edges, and the suffixes creators give VPs.
const FormPair kPairs[] = {
    {0x000000, "0x000000-BUFF", "0:0x0000-BUFF"},
    {0x000080, "0x000080", "0:0x0040"},
    {0x01DF80, "0x01DF80_Name", "0:0xEFC0_Name"},
    {0x020000, "0x020000_Temp", "1:0x0000_Temp"},
    {0x02FFBC, "0x02FFBC", "1:0x7FDE"},
    {0x02FFE0, "0x02FFE0_Timer0", "1:0x7FF0_Timer0"},
    {0x030008, "0x030008", "1:0x8004"},
    {0x03DFF8, "0x03DFF8_x", "1:0xEFFC_x"},
    {0x04001E, "0x04001E_(20x10)", "2:0x000F_(20x10)"},
    {0x05DFFE, "0x05DFFE", "2:0xEFFF"},
    {0x06000A, "0x06000A", "3:0x000A"},
    {0x06EFFF, "0x06EFFF_(array=1)", "3:0xEFFF_(array=1)"},
    {0x080002, "0x080002_abc", "4:0x0001_abc"},
    {0x08FFFE, "0x08FFFE", "4:0x7FFF"},
};

TEST(AddressText, LinearAndRegisterFormsConvertBothWays)
{
    for (const FormPair& p : kPairs) {
        const QString linear = QString::fromLatin1(p.linear);
        const QString word = QString::fromLatin1(p.word);
        EXPECT_EQ(LinearToWordAddressText(linear), word) << p.linear;
        EXPECT_EQ(WordToLinearAddressText(word), linear) << p.word;
        // An entry gives the same register text through GetWordAddressText.
        EXPECT_EQ(CAddress(qint32(p.address), linear).GetWordAddressText(), word) << p.linear;
    }
}

TEST(AddressText, GraphTextsWithLowerCaseDigitsConvert)
{
    EXPECT_EQ(LinearToWordAddressText(QStringLiteral("0x06000a_(array=10)")), QStringLiteral("3:0x000A_(array=10)"));
    EXPECT_EQ(CAddress(0x06000A, QStringLiteral("0x06000a_(array=10)")).GetWordAddressText(),
              QStringLiteral("3:0x000A_(array=10)"));
    EXPECT_EQ(WordToLinearAddressText(QStringLiteral("3:0x000a_p")), QStringLiteral("0x06000A_p"));
}

TEST(AddressText, UnknownFormsGiveNone)
{
    // 0x0A0000 and 0x09FFFE lie in no region, and "0X" is not the linear prefix; the free
    // functions give "None" where an entry gives an empty string.
    const char* notLinear[] = {"0x0A0000", "0x09FFFE_x", "0X020000", "", "0x"};
    for (const char* text : notLinear) {
        EXPECT_EQ(LinearToWordAddressText(QString::fromLatin1(text)), QStringLiteral("None")) << text;
        EXPECT_EQ(CAddress(0x020000, QString::fromLatin1(text)).GetWordAddressText(), QString()) << text;
    }
    // 5 and 9 name no region, and "4-0x0001" has no colon.
    const char* notWord[] = {"5:0x0001", "9:0x0001_x", "4-0x0001", "4", "", "None"};
    for (const char* text : notWord)
        EXPECT_EQ(WordToLinearAddressText(QString::fromLatin1(text)), QStringLiteral("None")) << text;
}

TEST(AddressText, WordPartComesFromTheNumericAddress)
{
    // The entry's text chooses the region; the number is the entry's own address.
    EXPECT_EQ(CAddress(0x030010, QStringLiteral("0x030008_x")).GetWordAddressText(), QStringLiteral("1:0x8008_x"));
}

TEST(AddressText, HexReadingStopsAtTheFirstNonDigit)
{
    // An optional "0x" is skipped, letters of either case are read, and a text with no digit gives
    // 0.
    EXPECT_EQ(AddressText::ReadHex(u"0x02FFE0"), 0x02FFE0u);
    EXPECT_EQ(AddressText::ReadHex(u"02ffe0"), 0x02FFE0u);
    EXPECT_EQ(AddressText::ReadHex(u"0x0001_o"), 0x0001u);
    EXPECT_EQ(AddressText::ReadHex(u"zz"), 0u);
    // A register text whose word is cut short: the suffix still starts at the ninth character.
    EXPECT_EQ(WordToLinearAddressText(QStringLiteral("4:0x1_abc")), QStringLiteral("0x080002c"));
}

TEST(AddressText, EntryAndBlockRecords)
{
    CAddress entry(0x04001E, QStringLiteral("0x04001E_(9x2)"), 9, 2);
    CQLMemoryAlloc block(0x04001E, 4);
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Mode::Store);
        entry.Serialize(ar);
        block.Serialize(ar);
    }
    const QByteArray text = QByteArray("0x04001E_(9x2)");
    QByteArray utf16;
    for (char c : text)
        utf16.append(c).append('\0');
    // The entry record holds address, extra1 and extra2 as little-endian 32-bit words, then a
    // four-byte prefix ending in the length 0x0E and the 14 characters of the text as UTF-16LE.
    // The block record holds the start, four zero bytes, then the size.
    const QByteArray expected = HexBytes("1E 00 04 00  09 00 00 00  02 00 00 00  FF FE FF 0E") + utf16
        + HexBytes("1E 00 04 00  00 00 00 00  04 00 00 00");
    EXPECT_EQ(HexDump(bytes), HexDump(expected));

    CAddress entryBack;
    CQLMemoryAlloc blockBack;
    CArchive in(&bytes, CArchive::Mode::Load);
    entryBack.Serialize(in);
    blockBack.Serialize(in);
    EXPECT_EQ(entryBack.address, 0x04001E);
    EXPECT_EQ(entryBack.extra1, 9);
    EXPECT_EQ(entryBack.extra2, 2);
    EXPECT_EQ(entryBack.text, entry.text);
    EXPECT_EQ(blockBack.start, 0x04001E);
    EXPECT_EQ(blockBack.size, 4);
}

TEST(AddressText, NewEntryHasNoAddress)
{
    CAddress entry;
    // A default entry has address -1, zero extras and no text.
    EXPECT_EQ(entry.address, -1);
    EXPECT_EQ(entry.extra1, 0);
    EXPECT_EQ(entry.extra2, 0);
    EXPECT_TRUE(entry.text.isEmpty());
}

} // namespace
