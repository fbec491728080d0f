// The ASCII maker's code tables: country variants for the low half, code pages for the high half.
#include "fonts/CodeTables.h"

#include <gtest/gtest.h>

namespace {

// Country types passed as Select's first argument. The Countries list starts with "USA".
constexpr int kUsa = 17;
constexpr int kFrance = 18;

} // namespace

// The USA table maps every byte below 0x80 to the same code. The France table differs from it only
// at the eight listed bytes. Types 19 to 27 are checked at one or two sample bytes each. Eleven
// countries are offered.
TEST(CodeTables, CountryVariantsChangeOnlyTheirBytes)
{
    const CodeTables::CodeTable usa = CodeTables::Select(kUsa, 0);
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(int(usa.chars[b]), b);

    const CodeTables::CodeTable france = CodeTables::Select(kFrance, 0);
    const std::pair<int, char16_t> changed[] = {{0x40, u'à'}, {0x5B, u'°'}, {0x5C, u'ç'}, {0x5D, u'§'},
                                                {0x7B, u'é'}, {0x7C, u'ù'}, {0x7D, u'è'}, {0x7E, u'¨'}};
    for (int b = 0; b < 0x80; ++b) {
        // Looks up the byte among France's changes. A byte that is not found must map to itself.
        auto it = std::find_if(std::begin(changed), std::end(changed), [b](const auto& c) { return c.first == b; });
        const char16_t expected = it != std::end(changed) ? it->second : char16_t(b);
        EXPECT_EQ(int(france.chars[b]), int(expected)) << "byte " << b;
    }

    struct Sample {
        int type;
        int byte;
        char16_t ch;
    };
    // These are spot checks, one or two bytes per type, not whole tables.
    const Sample samples[] = {
        {19, 0x7E, u'ß'},      {20, 0x40, u'£'},      {21, 0x5D, u'Å'}, {22, 0x60, u'é'},
        {23, 0x24, u'¤'},      {24, 0x7E, u'ì'},      {25, 0x40, u'\u20A7'}, {25, 0x60, u'\u2018'},
        {26, 0x5C, u'¥'},      {27, 0x5E, u'Ü'},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(int(CodeTables::Select(s.type, 0).chars[s.byte]), int(s.ch)) << "type " << s.type;
    EXPECT_EQ(CodeTables::Countries().size(), 11u);
    EXPECT_EQ(CodeTables::Countries()[0].name, QStringLiteral("USA"));
    EXPECT_EQ(CodeTables::Countries()[4].name, QStringLiteral("Denmark\u2160"));
}

// With the country fixed to USA, the second argument selects the code page that fills 0x80 to
// 0xFF. Every sampled table must end at 255. 0xFFFF marks a byte that has no character in that
// table.
TEST(CodeTables, CodePagesFillTheHighHalf)
{
    struct Sample {
        int codePage;
        int byte;
        char16_t ch;
    };
    const Sample samples[] = {
        {437, 0x80, u'\u00C7'},  {437, 0xFF, u'\u00A0'},  {737, 0x80, u'\u0391'},  {852, 0xA5, u'\u0105'},
        {858, 0xD5, u'\u20AC'},  {866, 0x80, u'\u0410'},  {1250, 0x8A, u'\u0160'}, {1251, 0xC0, u'\u0410'},
        {1252, 0x80, u'\u20AC'}, {1253, 0xC1, u'\u0391'}, {1254, 0xD0, u'\u011E'}, {1256, 0xC7, u'\u0627'},
        {1257, 0xC0, u'\u0104'}, {1258, 0xC3, u'\u0102'},
        // Where the module's tables have their own entries.
        {874, 0x80, 0xFFFF},     {874, 0x9F, 0xFFFF},     {874, 0xA1, u'\u0E01'},  {874, 0xDB, u'\u0E49'},
        {874, 0xDE, u'\u0E4C'},  {874, 0xFC, u'\u00A2'},  {874, 0xFD, u'\u00AC'},  {874, 0xFE, u'\u00A6'},
        {874, 0xFF, u'\u00A0'},  {932, 0xA0, 0xFFFF},     {932, 0xA1, u'\uFF61'},  {932, 0xDF, u'\uFF9F'},
        {932, 0xE0, 0xFFFF},     {932, 0x80, 0xFFFF},     {1255, 0xCA, u'\u05BA'},
        // Undefined bytes.
        {1252, 0x81, 0xFFFF},    {1252, 0x8D, 0xFFFF},    {1252, 0x8F, 0xFFFF},    {1252, 0x90, 0xFFFF},
        {1252, 0x9D, 0xFFFF},
    };
    // Country 17 keeps the low half the same across samples, so only the high half varies.
    for (const Sample& s : samples) {
        const CodeTables::CodeTable table = CodeTables::Select(kUsa, s.codePage);
        EXPECT_EQ(int(table.chars[s.byte]), int(s.ch)) << "code page " << s.codePage << " byte " << std::hex << s.byte;
        EXPECT_EQ(table.lastCode, 255);
    }
}

// Code pages 0, 936 and 1200 are not offered, so the table keeps only its low half, from 0 to
// 0x7F.
TEST(CodeTables, WithoutAnOfferedCodePageTheTableEndsAt7F)
{
    for (int codePage : {0, 936, 1200}) {
        const CodeTables::CodeTable table = CodeTables::Select(kUsa, codePage);
        EXPECT_EQ(table.firstCode, 0);
        EXPECT_EQ(table.lastCode, 0x7F) << codePage;
    }
    // An unknown country leaves the low half empty.
    EXPECT_EQ(int(CodeTables::Select(99, 1252).chars[0x41]), 0);

    // Nineteen code pages are offered, and every one listed passes IsOfferedCodePage.
    ASSERT_EQ(CodeTables::CodePages().size(), 19u);
    EXPECT_EQ(CodeTables::CodePages()[0].name, QStringLiteral("437 (OEM - United States)"));
    EXPECT_EQ(CodeTables::CodePages()[12].name, QStringLiteral("1252 (ANSI - Latin I)"));
    for (const CodeTables::CodePageInfo& page : CodeTables::CodePages())
        EXPECT_TRUE(CodeTables::IsOfferedCodePage(page.number));
}
