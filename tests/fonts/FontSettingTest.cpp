// The font setting's rows, menus and slot changes.
#include "FontFolderFixture.h"

#include "fonts/FontSetting.h"

#include <gtest/gtest.h>

namespace {

using namespace FontSetting;

TEST(FontSetting, RowsShowTheBuiltInFontsOnlyWithGuiFont)
{
    CFontLibrary library;
    // Without the GUI font only the 58 slot rows are listed. With it, 71 - 58 = 13 built-in rows
    // come first, so row 13 is the first slot.
    const std::vector<FontSettingRow> slots = Rows(library, false);
    ASSERT_EQ(slots.size(), 58u);
    EXPECT_EQ(slots.front().tag, FontSettingRow::kSlotTag);
    const std::vector<FontSettingRow> all = Rows(library, true);
    ASSERT_EQ(all.size(), 71u);
    EXPECT_EQ(all.front().tag, FontSettingRow::kBuiltInTag);
    EXPECT_EQ(all[13].tag, FontSettingRow::kSlotTag);
    EXPECT_EQ(all[13].fontId, slots.front().fontId);
    // A slot without a partner shows "--".
    for (const FontSettingRow& row : slots) {
        // The row's font id text parses back to the slot number it was built from.
        const FontLibraryInfo* slot = library.FindSlot(std::uint16_t(row.fontId.toUInt()));
        ASSERT_NE(slot, nullptr);
        // A partner id of 0xFFFF means no partner.
        EXPECT_EQ(row.halfFontId, slot->partnerId == 0xFFFF ? QStringLiteral("--") : QString::number(slot->partnerId));
    }
}

TEST(FontSetting, MenusAndMakerModesBySlot)
{
    struct Case {
        std::uint16_t id;
        SlotMenu menu;
        std::optional<FontMakerMode> mode;
    };
    // Only some slots offer Build, and their maker mode follows the slot range. Slots without a
    // mode return nullopt, and pair slots such as 1, 22 and 29 get no menu.
    const Case cases[] = {
        {0, SlotMenu::kSelectBuildRemove, FontMakerMode::kGb2312},
        {1, SlotMenu::kNone, FontMakerMode::kGb2312},
        {2, SlotMenu::kSelectRemove, std::nullopt},
        {16, SlotMenu::kSelectRemove, std::nullopt},
        {21, SlotMenu::kSelectBuildRemove, FontMakerMode::kGb2312},
        {22, SlotMenu::kNone, FontMakerMode::kGb2312},
        {25, SlotMenu::kSelectBuildRemove, FontMakerMode::kGbk},
        {29, SlotMenu::kNone, FontMakerMode::kGbk},
        {30, SlotMenu::kNone, FontMakerMode::kGbk},
        {36, SlotMenu::kSelectBuildRemove, FontMakerMode::kAscii},
        {45, SlotMenu::kSelectRemove, std::nullopt},
        {55, SlotMenu::kSelectBuildRemove, FontMakerMode::kAscii},
        {56, SlotMenu::kSelectBuildRemove, FontMakerMode::kGbk},
        {70, SlotMenu::kSelectBuildRemove, FontMakerMode::kGb2312},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuOf(c.id), c.menu) << "slot " << c.id;
        EXPECT_EQ(MakerModeOf(c.id), c.mode) << "slot " << c.id;
    }
}

TEST(FontSetting, FontIdTexts)
{
    EXPECT_EQ(FontIdOf(QStringLiteral("0")), std::uint16_t(0));
    EXPECT_EQ(FontIdOf(QStringLiteral("36")), std::uint16_t(36));
    // Only plain decimal text is accepted: a leading zero, letters and an empty string all give
    // nullopt.
    EXPECT_EQ(FontIdOf(QStringLiteral("00")), std::nullopt);
    EXPECT_EQ(FontIdOf(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(FontIdOf(QString()), std::nullopt);
}

class FontSettingSlotTest : public FontFolderTest {};

TEST_F(FontSettingSlotTest, RemoveTakesTheFontOffTheSlotAndItsPair)
{
    // Giving slot 0 a font also fills its pair slot 1, which the next line checks.
    ASSERT_TRUE(library.SetSlotFont(0, QStringLiteral("24_GB2312_SONG (24x24)")));
    ASSERT_FALSE(library.FindSlot(1)->fontName.isEmpty());
    // Slot 21 has ASCII partner 36, and slot 36 itself has none.
    EXPECT_EQ(AsciiPartnerOf(library, 21), 36);
    EXPECT_EQ(AsciiPartnerOf(library, 36), CFontLibrary::kNoFont);

    EXPECT_FALSE(RemoveSlotFont(library, 1)); // the pair slot has no menu
    EXPECT_TRUE(RemoveSlotFont(library, 0));
    EXPECT_TRUE(library.FindSlot(0)->fontName.isEmpty());
    EXPECT_TRUE(library.FindSlot(0)->fileName.isEmpty());
    // Removing from slot 0 also clears the pair slot 1.
    EXPECT_TRUE(library.FindSlot(1)->fontName.isEmpty());
    EXPECT_FALSE(RemoveSlotFont(library, 0)); // nothing left to remove
}

} // namespace
