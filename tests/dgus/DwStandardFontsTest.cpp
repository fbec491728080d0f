// Registration of the standard fonts that an import marks as used.
#include "dgus/DwStandardFonts.h"

#include <gtest/gtest.h>

#include "fonts/FontLibrary.h"
#include "platform/Folders.h"

namespace {

using Call = std::pair<int, QString>;

// Marks each given entry on a fresh DwStandardFonts, then records every (slot, name) pair that
// RegisterFonts passes to the callback, in call order; the callback returns true each time.
std::vector<Call> CallsFor(std::initializer_list<int> used)
{
    DwStandardFonts fonts;
    for (int entry : used)
        fonts.MarkUsed(entry);
    std::vector<Call> calls;
    fonts.RegisterFonts([&calls](std::uint16_t slot, const QString& name) {
        calls.emplace_back(slot, name);
        return true;
    });
    return calls;
}

QString Name(int entry)
{
    // Expected names are read from a fresh instance, so the checks compare against the same table
    // the code under test uses.
    return DwStandardFonts()[entry].name;
}

} // namespace

TEST(DwStandardFonts, UsedSetsGiveTheirCallsInOrder)
{
    EXPECT_TRUE(CallsFor({}).empty());
    EXPECT_EQ(CallsFor({15}), (std::vector<Call>{{25, Name(12)}, {51, Name(3)}}));
    EXPECT_EQ(CallsFor({0, 10}), (std::vector<Call>{{31, Name(0)}, {23, Name(10)}}));
    // Marking entry 15 alone gives calls for entries 12 and 3. Marking 12 together with 15 gives
    // the same two calls, so a font reached twice is registered once.
    EXPECT_EQ(CallsFor({12, 15}), (std::vector<Call>{{25, Name(12)}, {51, Name(3)}}));
    // Entries 16 to 18 produce no calls.
    EXPECT_TRUE(CallsFor({16, 17, 18}).empty());
    // The calls come out in entry order (5, 9, 14), not in the order the entries were marked.
    EXPECT_EQ(CallsFor({14, 5, 9}), (std::vector<Call>{{35, Name(5)}, {59, Name(9)}, {27, Name(14)}}));
    EXPECT_EQ(Name(15), QStringLiteral("48_GBK_NewSong (48x48)"));
    EXPECT_EQ(Name(0), QStringLiteral("16_ASCII_NewSong (8x16)"));
}

TEST(DwStandardFonts, EveryUsedFontReachesItsSlotWithItsGlyphs)
{
    CFontLibrary library;
    library.LoadSystemFonts();
    library.ResetFontSlots();
    library.RebuildFontFileTable();
    DwStandardFonts fonts;
    for (int entry = 0; entry <= 15; ++entry)
        fonts.MarkUsed(entry);
    fonts.RegisterFonts(library);
    // Each pair is (slot, entry). Entry 15 has no pair here; slot 29 is checked below against
    // entry 15's name.
    const std::pair<int, int> slots[] = {{31, 0}, {63, 1}, {65, 2}, {51, 3}, {53, 4}, {35, 5}, {37, 6}, {57, 7},
        {61, 8}, {59, 9}, {23, 10}, {67, 11}, {25, 12}, {54, 13}, {27, 14}};
    for (const auto& [slot, entry] : slots) {
        SCOPED_TRACE(slot);
        const FontLibraryInfo* info = library.FindSlot(std::uint16_t(slot));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->fontName, Name(entry));
        const FontFileData* data = library.FindFileDataById(std::uint16_t(slot));
        ASSERT_NE(data, nullptr);
        EXPECT_GT(data->Size(), 0u);
    }
    ASSERT_NE(library.FindSlot(29), nullptr);
    EXPECT_EQ(library.FindSlot(29)->fontName, QStringLiteral("48_GBK_NewSong (48x48)"));
}
