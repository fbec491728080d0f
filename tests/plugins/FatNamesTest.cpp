#include "FatNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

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
    halvex::ShortNameTable taken;
    taken.Take(*halvex::PlainShortName("PAGES~1.BIN"));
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
        EXPECT_EQ(Text(taken.MakeAlias(name)), alias) << name;
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(Text(taken.MakeAlias("PagesLongName.bin")), i < 10 ? "PAGESL~" + std::to_string(i) + "BIN" : "PAGES~10BIN");
}

// Shared-stem names in directory order: long Chinese names, long Latin names whose aliases reach
// three- and four-digit tails, names that fit but for case, and plain names that hold aliases
// the search must step over.
std::vector<std::string> SharedStemNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 160; ++i) {
        names.push_back("中文长名字" + std::to_string(i) + ".bmp");
        names.push_back("LongStemName" + std::to_string(i) + ".txt");
        if (i % 3 == 0)
            names.push_back("界面 " + std::to_string(i % 7) + ".bin");
        if (i % 40 == 0)
            names.push_back(i % 80 == 0 ? "config.qvl" : "Config.qvl");
    }
    for (int i = 0; i < 1100; ++i)
        names.push_back("Same prefix, other tail " + std::to_string(i) + ".dat");
    return names;
}

TEST(FatNames, SharedStemAliasesStayAsTheyWere)
{
    // The aliases the writer has always chosen for these names, one a line.
    std::ifstream golden(QVL_TEST_DATA_DIR "/plugins/shared_stem_aliases.txt");
    ASSERT_TRUE(golden.is_open());
    halvex::ShortNameTable taken;
    for (const char* plain : {"LONGST~7.TXT", "LONGS~42.TXT", "_____1~3.BMP", "SAMEPR~1.DAT", "SAME~100.DAT"})
        taken.Take(*halvex::PlainShortName(plain));
    int compared = 0;
    for (const std::string& name : SharedStemNames()) {
        std::string expected;
        ASSERT_TRUE(std::getline(golden, expected)) << name;
        ASSERT_EQ(Text(taken.MakeAlias(name)), expected) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 1478);
}

// Names whose numbers fall inside the first six characters of the alias base: their stems differ,
// but their candidates with longer tails share shorter prefixes. Each alias must still be the
// lowest free "<prefix>~N", checked here by a plain search over what was taken before it.
TEST(FatNames, AliasesOfStemsThatShareShorterPrefixesAreTheLowestFree)
{
    halvex::ShortNameTable table;
    std::set<std::string> taken;
    auto take = [&](const std::string& plain) {
        table.Take(*halvex::PlainShortName(plain));
        taken.insert(Text(*halvex::PlainShortName(plain)));
    };
    take("____1~12.BMP");
    take("____~100.BMP");
    auto candidate = [](const std::string& base, unsigned n) {
        const std::string tail = "~" + std::to_string(n);
        std::string alias = base.substr(0, std::min(base.size(), 8 - tail.size())) + tail;
        alias.resize(8, ' ');
        return alias + "BMP";
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string base = "____" + std::to_string(i); // "背景图" and "片" each give one '_'
        unsigned lowest = 1;
        while (taken.count(candidate(base, lowest)))
            ++lowest;
        const std::string alias = Text(table.MakeAlias("背景图片" + std::to_string(i) + ".bmp"));
        ASSERT_EQ(alias, candidate(base, lowest)) << i;
        taken.insert(alias);
    }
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
