/*
 * Turns file names into FAT directory names. PlainShortName accepts a name that is already
 * upper-case 8.3, LongName checks any other name and converts it to UTF-16, and
 * ShortNameTable::MakeAlias derives a unique 8.3 alias for it within one directory.
 * LongNameEntries then packs the UTF-16 name into 32-byte VFAT entries stamped with
 * ShortNameChecksum of that alias, so the alias must be settled before its entries are built.
 * FoldedName gives a case-blind key for comparing names.
 */
#include "FatNames.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace halvex {

namespace {

// Upper-case letters, digits and the listed specials. The '\0' test is needed because strchr would
// otherwise match the string's own terminator.
bool IsShortNameChar(char c)
{
    static const char* const specials = "$%'-_@~`!(){}^#&";
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c != '\0' && std::strchr(specials, c));
}

ShortName Blank()
{
    ShortName name;
    name.fill(' ');
    return name;
}

// Strict UTF-8 to UTF-16. Bad lead bytes, truncated sequences, stray continuation bytes, overlong
// forms, surrogates and values past U+10FFFF each return nothing.
std::optional<std::u16string> DecodeUtf8(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte's high bits. Continuation bytes (10xxxxxx)
        // and leads of 0xF8 and up give -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size())
            return std::nullopt;
        // The lead keeps 6 - extra payload bits after its marker: 0x3F >> 1 = 0x1F for a 2-byte
        // lead, 0x0F for 3 bytes, 0x07 for 4.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // This is the smallest value each length may encode, so anything below it is an overlong
        // form, such as C0 80 decoding to 0.
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // Code points past the BMP become a surrogate pair. For U+1F600, subtracting 0x10000
        // leaves 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += 1 + extra;
    }
    return out;
}

} // namespace

// Only the first dot splits base from extension. "A.B.C" therefore gets extension "B.C", whose dot
// fails the character check, and lower-case names fail it too.
std::optional<ShortName> PlainShortName(const std::string& name)
{
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || (dot != std::string::npos && ext.empty()))
        return std::nullopt;
    if (!std::all_of(base.begin(), base.end(), IsShortNameChar) || !std::all_of(ext.begin(), ext.end(), IsShortNameChar))
        return std::nullopt;
    // The base fills bytes 0-7 and the extension bytes 8-10, both blank-padded, so "README.TX"
    // becomes "README  TX ".
    ShortName shortName = Blank();
    std::copy(base.begin(), base.end(), shortName.begin());
    std::copy(ext.begin(), ext.end(), shortName.begin() + 8);
    return shortName;
}

std::optional<std::u16string> LongName(const std::string& name)
{
    auto wide = DecodeUtf8(name);
    // Length is counted in UTF-16 units, so a character beyond the BMP counts as two toward the
    // 255.
    if (!wide || wide->empty() || wide->size() > 255 || name == "." || name == "..")
        return std::nullopt;
    for (char16_t c : *wide)
        if (c < 0x20 || (c < 0x80 && std::strchr("\"*/:<>?\\|", static_cast<char>(c))))
            return std::nullopt;
    if (wide->back() == u' ' || wide->back() == u'.')
        return std::nullopt;
    return wide;
}

// Drops blanks and leading dots, upper-cases ASCII and turns other characters into '_', noting
// whether anything was lost. It then uses the name as it is, or searches "~N" tails.
ShortName ShortNameTable::MakeAlias(const std::string& name)
{
    std::string stripped;
    bool lossy = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == ' ')
            continue;
        // Leading dots are dropped without marking a loss, so ".profile" is handled as "PROFILE"
        // with no extension.
        if (c == '.' && stripped.empty())
            continue;
        // A lead byte adds '_' but a continuation byte (10xxxxxx) does not, so "é" (C3 A9) yields
        // a single '_'.
        if (c >= 0x80) {
            // One '_' per character, whatever its UTF-8 length.
            if ((c & 0xC0) != 0x80)
                stripped += '_';
            lossy = true;
            continue;
        }
        char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (upper != '.' && !IsShortNameChar(upper)) {
            upper = '_';
            lossy = true;
        }
        stripped += upper;
    }
    // The last dot starts the extension, and earlier dots are left out of the base but mark it as
    // not fitting: "A.B.TXT" gives base "AB", extension "TXT".
    const size_t lastDot = stripped.rfind('.');
    std::string base, ext;
    bool innerDots = false; // "a.b.c" does not fit 8.3 even when short
    for (size_t i = 0; i < (lastDot == std::string::npos ? stripped.size() : lastDot); ++i) {
        if (stripped[i] == '.')
            innerDots = true;
        else
            base += stripped[i];
    }
    if (lastDot != std::string::npos)
        ext = stripped.substr(lastDot + 1);
    // A name of only blanks and dots leaves no base, so '_' stands in and the loss forces a tail.
    if (base.empty()) {
        base = "_";
        lossy = true;
    }
    // Fit is judged before the extension is cut, so "DATA.JSON" does not fit and gets an alias
    // like "DATA~1  JSO".
    const bool fits = base.size() <= 8 && ext.size() <= 3 && !innerDots;
    ext.resize(std::min<size_t>(ext.size(), 3));

    auto compose = [&](const std::string& b) {
        ShortName alias = Blank();
        std::copy(b.begin(), b.end(), alias.begin());
        std::copy(ext.begin(), ext.end(), alias.begin() + 8);
        return alias;
    };
    // A case-only variant such as "Readme.txt" gets "README  TXT" unless that is already taken, in
    // which case it falls through to the tail search.
    if (fits && !lossy) {
        ShortName alias = compose(base);
        if (Take(alias))
            return alias;
    }
    // The candidates are "<prefix>~<n>" for n = 1, 2, ...; the prefix shortens as n gains
    // digits, so candidates of one digit count share a prefix with other names' candidates of that
    // count. Each prefix and digit count keeps the number below which every candidate is taken
    // (names only ever join the table), so a search never walks the same taken names twice.
    unsigned first = 1;
    // One digit covers 1-9 with up to 6 base characters, two digits cover 10-99 with up to 5, and
    // so on. Seven digits leave none of the base.
    for (unsigned digits = 1; digits <= kMaxTailDigits; ++digits) {
        const unsigned end = first * 10; // the first number with one more digit
        const std::string prefix = base.substr(0, std::min<size_t>(base.size(), 7 - digits));
        // The key includes the extension, so "LONGFILE.TXT" and "LONGFILE.DOC" count their tails
        // apart. The reference stores progress in the map for later calls.
        unsigned& n = m_firstUntried.try_emplace({compose(prefix), digits}, first).first->second;
        // A number already in the table, for instance a plain name "REPORT~1", is skipped when
        // Take fails.
        for (; n < end; ++n) {
            ShortName alias = compose(prefix + "~" + std::to_string(n));
            if (Take(alias)) {
                // The cursor steps past the number just handed out, so the next search starts
                // after it.
                ++n;
                return alias;
            }
        }
        first = end;
    }
    // More names than a FAT directory can hold share this prefix.
    throw std::length_error("no free short name");
}

// The sum rotates right by one bit and adds the next byte across all 11 bytes, padding blanks
// included.
std::uint8_t ShortNameChecksum(const ShortName& name)
{
    std::uint8_t sum = 0;
    for (char c : name)
        sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + static_cast<std::uint8_t>(c));
    return sum;
}

std::vector<std::uint8_t> LongNameEntries(const std::u16string& name, const ShortName& alias)
{
    // These are the byte offsets of the 13 UTF-16 units in an entry: five in bytes 1-10, six in
    // 14-25 and two in 28-31.
    static const int offsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    // At 13 units per entry, rounded up, a 14-unit name needs 2 entries.
    const size_t count = (name.size() + 12) / 13;
    const std::uint8_t checksum = ShortNameChecksum(alias);
    std::vector<std::uint8_t> entries(count * 32, 0);
    for (size_t k = 0; k < count; ++k) {
        // Entries stand last part first; the part of entry k is number (count - k).
        const size_t part = count - k;
        std::uint8_t* entry = &entries[k * 32];
        // The first entry written is the last part and carries the 0x40 flag. Attribute 0x0F at
        // byte 11 marks a long-name entry.
        entry[0] = static_cast<std::uint8_t>(part | (k == 0 ? 0x40 : 0));
        entry[11] = 0x0F;
        entry[13] = checksum;
        for (int j = 0; j < 13; ++j) {
            const size_t index = (part - 1) * 13 + j;
            // One 0x0000 follows the name, then 0xFFFF padding. For a 14-unit name, part 2 holds
            // unit 13, then 0x0000, then eleven 0xFFFF, and a name ending exactly on an entry gets
            // no terminator.
            const std::uint16_t unit = index < name.size() ? name[index] : index == name.size() ? 0x0000 : 0xFFFF;
            Put16(entry + offsets[j], unit);
        }
    }
    return entries;
}

// Only ASCII a-z are folded, and other bytes, UTF-8 sequences included, stay as they are.
std::string FoldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return folded;
}

} // namespace halvex
