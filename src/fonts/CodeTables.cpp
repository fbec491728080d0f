/*
 * Builds 256-entry byte-to-character tables for one-byte fonts. The low half comes from a country
 * variant that patches ASCII. The high half is copied from the generated rows of a code page and
 * then adjusted. The same static arrays also feed the country and code-page lists, each built once
 * on first call. Select fills the low half, then the high half, and ends the table at 0x7F when
 * the code page is not offered.
 */
#include "fonts/CodeTables.h"

#include "fonts/CodePageTables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace CodeTables {

namespace {

using ByteChange = std::pair<int, char16_t>;

struct CountryVariant {
    int type;
    const char16_t* name;
    // Each pair is a byte below 0x80 and the character it shows in place of its ASCII one.
    std::initializer_list<ByteChange> changes; // bytes that differ from ASCII
};

// std::initializer_list in a static array keeps its elements alive for the program's lifetime.
const CountryVariant kCountryVariants[] = {
    {17, u"USA", {}},
    {18, u"France", {{0x40, u'à'}, {0x5B, u'°'}, {0x5C, u'ç'}, {0x5D, u'§'},
                     {0x7B, u'é'}, {0x7C, u'ù'}, {0x7D, u'è'}, {0x7E, u'¨'}}},
    {19, u"Germany", {{0x40, u'§'}, {0x5B, u'Ä'}, {0x5C, u'Ö'}, {0x5D, u'Ü'},
                      {0x7B, u'ä'}, {0x7C, u'ö'}, {0x7D, u'ü'}, {0x7E, u'ß'}}},
    {20, u"United Kingdom", {{0x40, u'£'}}},
    {21, u"Denmark\u2160", {{0x5B, u'Æ'}, {0x5C, u'Ø'}, {0x5D, u'Å'},
                            {0x7B, u'æ'}, {0x7C, u'ø'}, {0x7D, u'å'}}},
    {22, u"Denmark\u2161", {{0x40, u'É'}, {0x5B, u'Æ'}, {0x5C, u'Ø'}, {0x5D, u'Å'}, {0x5E, u'Ü'},
                            {0x60, u'é'}, {0x7B, u'æ'}, {0x7C, u'ø'}, {0x7D, u'å'}, {0x7E, u'ü'}}},
    {23, u"Sweden", {{0x24, u'¤'}, {0x40, u'É'}, {0x5B, u'Ä'}, {0x5C, u'Ö'}, {0x5D, u'Å'}, {0x5E, u'Ü'},
                     {0x60, u'é'}, {0x7B, u'ä'}, {0x7C, u'ö'}, {0x7D, u'å'}, {0x7E, u'ü'}}},
    {24, u"Italy", {{0x5B, u'°'}, {0x5D, u'é'}, {0x60, u'ù'}, {0x7B, u'à'}, {0x7C, u'ò'},
                    {0x7D, u'è'}, {0x7E, u'ì'}}},
    {25, u"Spain", {{0x40, u'\u20A7'}, {0x5B, u'¡'}, {0x5C, u'Ñ'}, {0x5D, u'¿'}, {0x60, u'\u2018'},
                    {0x7B, u'¨'}, {0x7C, u'ñ'}}},
    {26, u"Japan", {{0x5C, u'¥'}}},
    {27, u"Norway", {{0x24, u'¤'}, {0x40, u'É'}, {0x5B, u'Æ'}, {0x5C, u'Ø'}, {0x5D, u'Å'}, {0x5E, u'Ü'},
                     {0x60, u'é'}, {0x7B, u'æ'}, {0x7C, u'ø'}, {0x7D, u'å'}, {0x7E, u'ü'}}},
};

// This list is both the code-page list that is shown and the set that IsOfferedCodePage checks
// against.
const std::pair<int, const char*> kCodePageNames[] = {
    {437, "437 (OEM - United States)"},
    {737, "737 (OEM - Greek 437G)"},
    {852, "852 (OEM - Latin II)"},
    {858, "858 (OEM - Multilingual Latin I + Euro)"},
    {860, "860 (OEM - Portuguese)"},
    {863, "863 (OEM - Canadian French)"},
    {865, "865 (OEM - Nordic)"},
    {866, "866 (OEM - Russian)"},
    {874, "874 (ANSI/OEM - Thai)"},
    {932, "932 (ANSI/OEM - Japanese Shift-JIS)"},
    {1250, "1250 (ANSI - Central Europe)"},
    {1251, "1251 (ANSI - Cyrillic)"},
    {1252, "1252 (ANSI - Latin I)"},
    {1253, "1253 (ANSI - Greek)"},
    {1254, "1254 (ANSI - Turkish)"},
    {1255, "1255 (ANSI - Hebrew)"},
    {1256, "1256 (ANSI - Arabic)"},
    {1257, "1257 (ANSI - Baltic)"},
    {1258, "1258 (ANSI/OEM - Viet Nam)"},
};

void FillLowHalf(int countryType, CodeTable& table)
{
    for (const CountryVariant& variant : kCountryVariants) {
        if (variant.type != countryType)
            continue;
        // The whole low half is set to identity first, then the variant's changes overwrite it:
        // for Germany, 0x5B shows Ä while 0x41 stays A. A type that matches no variant leaves the
        // low half zero, from the table's initialiser.
        for (int b = 0; b < 0x80; ++b)
            table.chars[b] = char16_t(b);
        for (const auto& [byte, ch] : variant.changes)
            table.chars[byte] = ch;
    }
}

void SetRange(CodeTable& table, int firstByte, int lastByte, char16_t firstChar)
{
    // The characters run consecutively: SetRange(table, 0xA1, 0xDF, U+FF61) puts U+FF61 at 0xA1
    // and U+FF61 + 0x3E = U+FF9F at 0xDF.
    for (int b = firstByte; b <= lastByte; ++b)
        table.chars[b] = char16_t(firstChar + (b - firstByte));
}

// Where the module's tables differ from the generated ones.
void ApplyParticulars(int codePage, CodeTable& table)
{
    switch (codePage) {
    case 874:
        // For 874, bytes 0x80 to 0x9F show nothing. Four bytes from 0xDB get a run, and the last
        // four bytes are set one by one.
        for (int b = 0x80; b <= 0x9F; ++b)
            table.chars[b] = kNoCharacter;
        SetRange(table, 0xDB, 0xDE, u'\u0E49');
        table.chars[0xFC] = u'\u00A2';
        table.chars[0xFD] = u'\u00AC';
        table.chars[0xFE] = u'\u00A6';
        table.chars[0xFF] = u'\u00A0';
        break;
    case 932: // only the half-width katakana of the single-byte half
        // Every high byte is cleared before the run is set, so only 0xA1 to 0xDF show characters.
        for (int b = 0x80; b <= 0xFF; ++b)
            table.chars[b] = kNoCharacter;
        SetRange(table, 0xA1, 0xDF, u'\uFF61');
        break;
    case 1255:
        table.chars[0xCA] = u'\u05BA';
        break;
    default:
        break;
    }
}

bool FillHighHalf(int codePage, CodeTable& table)
{
    if (!IsOfferedCodePage(codePage))
        return false;
    // Each generated row fills exactly bytes 0x80 to 0xFF. An offered page with no generated row
    // keeps a zero high half, except for the bytes ApplyParticulars sets.
    for (const auto& generated : CodePageTables::kGeneratedHighHalves) {
        if (generated.codePage == codePage)
            std::copy(std::begin(generated.chars), std::end(generated.chars), table.chars.begin() + 0x80);
    }
    // This runs after the copy, so its changes override the generated bytes.
    ApplyParticulars(codePage, table);
    return true;
}

} // namespace

std::span<const Country> Countries()
{
    // The list is built once, on first call. The returned span points into this static vector and
    // stays valid for the program's life.
    static const std::vector<Country> countries = [] {
        std::vector<Country> list;
        for (const CountryVariant& variant : kCountryVariants)
            list.push_back({variant.type, QString::fromUtf16(variant.name)});
        return list;
    }();
    return countries;
}

std::span<const CodePageInfo> CodePages()
{
    static const std::vector<CodePageInfo> pages = [] {
        std::vector<CodePageInfo> list;
        for (const auto& [number, name] : kCodePageNames)
            list.push_back({number, QString::fromLatin1(name)});
        return list;
    }();
    return pages;
}

bool IsOfferedCodePage(int codePage)
{
    return std::any_of(std::begin(kCodePageNames), std::end(kCodePageNames),
                       [codePage](const auto& entry) { return entry.first == codePage; });
}

CodeTable Select(int countryType, int codePage)
{
    CodeTable table;
    FillLowHalf(countryType, table);
    // Select(19, 1252) gives the German low half, the 1252 high half and lastCode 255. Select(17,
    // 0) gives plain ASCII, a zero high half and lastCode 0x7F. firstCode always stays 0.
    if (!FillHighHalf(codePage, table))
        table.lastCode = 0x7F;
    return table;
}

} // namespace CodeTables
