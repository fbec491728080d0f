/*
 * Holds 19 standard font entries, each a name from kNames and a used flag, and turns the used ones
 * into slot registrations. The element conversions mark entries with MarkUsed. RegisterFonts then
 * registers the used ASCII entries 0 to 9, then the used Chinese entries 10 to 14 with any unused
 * ASCII partner, then the 48x48 case. The slot numbers in both tables are all distinct, and a
 * partner is added only when its own entry was skipped, so no slot is registered twice.
 */
#include "dgus/DwStandardFonts.h"

#include "fonts/FontLibrary.h"

namespace {

// The index in this array is the entry number that operator[] and MarkUsed take.
const char* const kNames[DwStandardFonts::kCount] = {
    "16_ASCII_NewSong (8x16)",  "18_ASCII_NewSong (9x18)",  "20_ASCII_NewSong (10x20)", "24_ASCII_NewSong (12x24)",
    "28_ASCII_NewSong (14x28)", "32_ASCII_NewSong (16x32)", "48_ASCII_NewSong (24x48)", "64_ASCII_NewSong (32x64)",
    "72_ASCII_NewSong (36x72)", "128_ASCII_NewSong (64x128)", "16_GBK_NewSong (16x16)", "18_GBK_NewSong (18x18)",
    "24_GBK_NewSong (24x24)",   "28_GBK_NewSong (28x28)",   "32_GBK_NewSong (32x32)",   "48_GBK_NewSong (48x48)",
    "16_ASCII_Sys_ISO",         "24_ASCII_Sys",             "32_ASCII_Sys",
};

// The slots of the ASCII entries 0 to 9.
const std::uint16_t kAsciiSlots[10] = {31, 63, 65, 51, 53, 35, 37, 57, 61, 59};

// A Chinese entry, its slot and its ASCII partner.
struct ChineseFont {
    int entry;
    std::uint16_t slot;
    int asciiPartner;
};
// For example, {12, 25, 3}: a used entry 12 goes to slot 25, and if entry 3 is unused, entry 3
// goes to kAsciiSlots[3], which is slot 51.
const ChineseFont kChineseFonts[] = {{10, 23, 0}, {11, 67, 1}, {12, 25, 3}, {13, 54, 4}, {14, 27, 5}};

// Entry 15 has no slot of its own; it is only ever served through entry 12's row in kChineseFonts.
constexpr int kGbk24 = 12;
constexpr int kGbk48 = 15;

} // namespace

void DwStandardFonts::InitStandardFonts()
{
    for (int i = 0; i < kCount; ++i)
        m_fonts[std::size_t(i)] = DwStdFont{QString::fromUtf8(kNames[i]), 0};
}

void DwStandardFonts::RegisterFonts(CFontLibrary& library) const
{
    // The bool that SetSlotFont returns is passed back through the lambda, but RegisterFonts
    // ignores every such result.
    RegisterFonts([&library](std::uint16_t slot, const QString& name) { return library.SetSlotFont(slot, name); });
}

void DwStandardFonts::RegisterFonts(const RegisterStandardFont& registerStandardFont) const
{
    const auto used = [this](int entry) { return m_fonts[std::size_t(entry)].used != 0; };
    const auto registerEntry = [&](std::uint16_t slot, int entry) { registerStandardFont(slot, m_fonts[std::size_t(entry)].name); };
    const auto registerChinese = [&](const ChineseFont& font) {
        registerEntry(font.slot, font.entry);
        if (!used(font.asciiPartner))
            registerEntry(kAsciiSlots[font.asciiPartner], font.asciiPartner);
    };

    for (int entry = 0; entry < 10; ++entry)
        if (used(entry))
            registerEntry(kAsciiSlots[entry], entry);
    // The ASCII entries go first, so registerChinese can skip a partner that is already
    // registered.
    for (const ChineseFont& font : kChineseFonts)
        if (used(font.entry))
            registerChinese(font);
    // The 48x48 Chinese font is the pair of the 24x24 slot.
    if (used(kGbk48) && !used(kGbk24))
        registerChinese(kChineseFonts[2]);
}
