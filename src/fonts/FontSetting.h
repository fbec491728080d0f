#pragma once
// The font setting's list without its widget: a row per built-in font (when the project uses
// them) and per slot, which menu a slot row offers, which font-maker mode a slot builds in, and
// the slot changes Select, Build and Remove make in the library.
#include "fonts/FontLibrary.h"
#include "fonts/FontMakerForm.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct FontSettingRow {
    static constexpr int kBuiltInTag = 90;
    static constexpr int kSlotTag = 195;

    int tag = kSlotTag;
    QString fontId;     // decimal
    QString typeText;
    QString cellWidth;  // decimal
    QString cellHeight; // decimal
    QString fontFace;
    QString halfFontId; // decimal, or "--" without a partner
};

namespace FontSetting {

// The rows in list order: the built-in fonts first when the project uses them, then the slots.
std::vector<FontSettingRow> Rows(const CFontLibrary& library, bool guiFont);

// A font id text is valid when it reads as a number above 0, or is exactly "0".
std::optional<std::uint16_t> FontIdOf(const QString& text);

enum class SlotMenu { kNone, kSelectRemove, kSelectBuildRemove };
// The number slots offer Select and Remove; the 48x48 pair slots nothing; the others all three.
SlotMenu MenuOf(std::uint16_t fontId);

// The font maker's mode for a slot; none for a slot the maker does not build.
std::optional<FontMakerMode> MakerModeOf(std::uint16_t fontId);

// The ASCII slot whose font a Chinese slot asks for after it got a new font; kNoFont for others.
std::uint16_t AsciiPartnerOf(const CFontLibrary& library, std::uint16_t fontId);

// The slot whose row shows a slot's 48x48 pair; kNoFont for slots without one.
inline std::uint16_t PairRowOf(std::uint16_t fontId) { return CFontLibrary::PairSlotOf(fontId); }

// Takes the font off a slot, and off its 48x48 pair. False for a pair slot, an unknown id or a
// slot without a font: nothing changes then.
bool RemoveSlotFont(CFontLibrary& library, std::uint16_t fontId);

} // namespace FontSetting
