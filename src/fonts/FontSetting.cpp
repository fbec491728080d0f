/*
 * Turns the font library into the setting list's rows and answers per-slot questions from fixed id
 * sets: which menu a slot offers, which font-maker mode builds it, and which ASCII partner a
 * Chinese slot names. Slots that have a pair source, the 48x48 pairs, get no menu and cannot be
 * emptied on their own. RemoveSlotFont empties a slot and its pair together.
 */
#include "fonts/FontSetting.h"

#include <algorithm>
#include <array>

namespace {

// These id sets decide the menu and the maker mode. An id that is in none of the three maker sets
// has no mode.
constexpr std::array<std::uint16_t, 14> kNumberSlots{2, 16, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
constexpr std::array<std::uint16_t, 10> kGb2312Slots{0, 1, 17, 18, 19, 20, 21, 22, 69, 70};
constexpr std::array<std::uint16_t, 12> kGbkSlots{23, 24, 25, 26, 27, 28, 29, 30, 54, 56, 67, 68};
constexpr std::array<std::uint16_t, 22> kAsciiSlots{31, 32, 33, 34, 35, 36, 37, 38, 51, 52, 53,
                                                    55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};

template <std::size_t N>
bool Holds(const std::array<std::uint16_t, N>& ids, std::uint16_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

FontSettingRow RowOf(const FontLibraryInfo& font, int tag)
{
    FontSettingRow row;
    row.tag = tag;
    row.fontId = QString::number(font.id);
    row.typeText = font.typeText;
    row.cellWidth = QString::number(font.cellWidth);
    row.cellHeight = QString::number(font.cellHeight);
    row.fontFace = font.fontName;
    // kNoFont is shown as "--" rather than as its number.
    row.halfFontId = font.partnerId == CFontLibrary::kNoFont ? QStringLiteral("--") : QString::number(font.partnerId);
    return row;
}

bool IsPairSlot(std::uint16_t fontId)
{
    return CFontLibrary::PairSourceOf(fontId) != CFontLibrary::kNoFont;
}

} // namespace

namespace FontSetting {

// Built-in rows come first and only when guiFont is set; each row carries the tag of its kind.
std::vector<FontSettingRow> Rows(const CFontLibrary& library, bool guiFont)
{
    std::vector<FontSettingRow> rows;
    if (guiFont) {
        for (const FontLibraryInfo& font : library.SystemFonts())
            rows.push_back(RowOf(font, FontSettingRow::kBuiltInTag));
    }
    for (const FontLibraryInfo& slot : library.Slots())
        rows.push_back(RowOf(slot, FontSettingRow::kSlotTag));
    return rows;
}

std::optional<std::uint16_t> FontIdOf(const QString& text)
{
    // Exactly "0" is accepted before parsing because a parsed 0 is rejected below, so "00" fails.
    if (text == QLatin1String("0"))
        return std::uint16_t(0);
    bool ok = false;
    const uint id = text.toUInt(&ok);
    // Values above 0xFFFF would not fit the 16-bit id.
    if (!ok || id == 0 || id > 0xFFFF)
        return std::nullopt;
    return std::uint16_t(id);
}

SlotMenu MenuOf(std::uint16_t fontId)
{
    // The pair check runs first, so a pair slot never gets a menu.
    if (IsPairSlot(fontId))
        return SlotMenu::kNone;
    // Every other id outside the number set gets Select, Build and Remove.
    return Holds(kNumberSlots, fontId) ? SlotMenu::kSelectRemove : SlotMenu::kSelectBuildRemove;
}

std::optional<FontMakerMode> MakerModeOf(std::uint16_t fontId)
{
    // The three sets share no id, so the order of these checks does not change the result.
    if (Holds(kGb2312Slots, fontId))
        return FontMakerMode::kGb2312;
    if (Holds(kGbkSlots, fontId))
        return FontMakerMode::kGbk;
    if (Holds(kAsciiSlots, fontId))
        return FontMakerMode::kAscii;
    return std::nullopt;
}

std::uint16_t AsciiPartnerOf(const CFontLibrary& library, std::uint16_t fontId)
{
    const FontLibraryInfo* slot = library.FindSlot(fontId);
    const int category = CFontLibrary::GetFontCategory(fontId);
    // A missing slot or a category other than GB2312 or GBK gives kNoFont. Otherwise the result is
    // whatever partner the slot records, which may itself be kNoFont.
    if (!slot || (category != kFontCategoryGb2312 && category != kFontCategoryGbk))
        return CFontLibrary::kNoFont;
    return slot->partnerId;
}

bool RemoveSlotFont(CFontLibrary& library, std::uint16_t fontId)
{
    FontLibraryInfo* slot = library.FindSlot(fontId);
    // Nothing is cleared unless every check passes, so a false result leaves the library
    // untouched.
    if (!slot || IsPairSlot(fontId) || slot->fontName.isEmpty())
        return false;
    slot->fontName.clear();
    slot->fileName.clear();
    // When FindSlot finds no slot for the pair id, only the slot itself is emptied, and the result
    // is still true.
    if (FontLibraryInfo* pair = library.FindSlot(CFontLibrary::PairSlotOf(fontId))) {
        pair->fontName.clear();
        pair->fileName.clear();
    }
    return true;
}

} // namespace FontSetting
