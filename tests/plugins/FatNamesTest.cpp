#include "FatNames.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const halvex::ShortName& name)
{
    return std::string(name.begin(), name.end());
}

TEST(FatNames, PlainNamesStayAndOthersGetUniqueAliases)
{
    EXPECT_EQ(Text(*halvex::PlainShortName("QPNL")), "QPNL       ");
    EXPECT_EQ(Text(*halvex::PlainShortName("PG0001.QVL")), "PG0001  QVL");
    for (const char* name : {"Font", "f0001.bin", "ABCDEFGHI.BIN", "A.BINX", "A B.BIN", "A.B.C", ".BIN", "A."})
        EXPECT_FALSE(halvex::PlainShortName(name)) << name;

    // In directory order, as the writer hands them out.
    std::set<halvex::ShortName> taken{*halvex::PlainShortName("PAGES~1.BIN")};
    const std::pair<const char*, const char*> cases[] = {
        {"Config.QVL", "CONFIG  QVL"},  // fits 8.3 but for case: no tail
        {"Pages.bin", "PAGES   BIN"},
        {"PagesLong1.bin", "PAGESL~1BIN"},
        {"PagesLong2.bin", "PAGESL~2BIN"},
        {"pages.bin.bak", "PAGESB~1BAK"},
        {"Über Seite.bin", "_BERSE~1BIN"},
        {"a+b.bin", "A_B~1   BIN"},
        {".hidden", "HIDDEN     "},
    };
    for (const auto& [name, alias] : cases)
        EXPECT_EQ(Text(halvex::MakeAlias(name, taken)), alias) << name;
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(Text(halvex::MakeAlias("PagesLongName.bin", taken)), i < 10 ? "PAGESL~" + std::to_string(i) + "BIN" : "PAGES~10BIN");
}

TEST(FatNames, LongNamesFatCannotHoldAreRefused)
{
    EXPECT_EQ(halvex::LongName("Über.bin"), std::u16string(u"Über.bin"));
    EXPECT_EQ(halvex::LongName(std::string(255, 'a'))->size(), 255u);
    for (const std::string& name : {std::string(), std::string(256, 'a'), std::string("a?b"), std::string("a:b"), std::string("a\\b"),
             std::string("a\x01"), std::string("trailing."), std::string("trailing "), std::string("\xff\xfe"),
             std::string("\xc3"), std::string("\xed\xa0\x80"), std::string(".")})
        EXPECT_FALSE(halvex::LongName(name)) << name;
    EXPECT_EQ(halvex::FoldedName("Pages.bin"), halvex::FoldedName("PAGES.BIN"));
}

TEST(FatNames, LongNameEntriesCarryTheNameAndChecksum)
{
    const halvex::ShortName alias = *halvex::PlainShortName("PAGESL~1.BIN");
    const std::vector<std::uint8_t> entries = halvex::LongNameEntries(u"PagesLong1.bin", alias);
    ASSERT_EQ(entries.size(), 64u); // 14 characters: two entries, the last part first
    EXPECT_EQ(entries[0], 0x42);
    EXPECT_EQ(entries[32], 0x01);
    EXPECT_EQ(entries[11], 0x0F);
    EXPECT_EQ(entries[13], halvex::ShortNameChecksum(alias));
    EXPECT_EQ(entries[1], 'n');               // the 14th character opens the last part
    EXPECT_EQ(entries[3] | entries[4], 0);    // then the terminating zero
    EXPECT_EQ(entries[5], 0xFF);              // then padding
    EXPECT_EQ(entries[32 + 1], 'P');
}

} // namespace
