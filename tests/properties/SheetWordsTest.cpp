// The grids' word lists: stored in English, shown in the current UI language.
#include <gtest/gtest.h>

#include "PaneFixture.h"
#include "properties/SheetWords.h"

namespace {

// Pairs a list's accessor with a name, so that a failing check can say in its trace which list the
// word came from.
struct NamedList {
    const char* name;
    const SheetWordList& (*list)();
};

// Only the lists named here are walked by the round-trip test below.
const NamedList kLists[] = {
    {"TrueFalse", &SheetWords::TrueFalse},         {"Align", &SheetWords::Align},
    {"MultiLineAlign", &SheetWords::MultiLineAlign}, {"IntegerDigits", &SheetWords::IntegerDigits},
    {"DecimalDigits", &SheetWords::DecimalDigits}, {"CompileAs", &SheetWords::CompileAs},
    {"CompileAsShown", &SheetWords::CompileAsShown}, {"DataType", &SheetWords::DataType},
    {"CharSpacing", &SheetWords::CharSpacing},     {"NumberVpTypes", &SheetWords::NumberVpTypes},
    {"StringVpTypes", &SheetWords::StringVpTypes},
};

// For every list in both languages, each stored word must give a shown text that maps back to the
// same stored word. A text that no list holds must map to nothing in either direction.
TEST(SheetWords, EveryListRoundTripsInBothLanguages)
{
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        // The scope holds the language for one pass of the outer loop, and each pass builds a new
        // one.
        LanguageScope scope(language);
        for (const NamedList& named : kLists) {
            for (const SheetWord& word : named.list()) {
                SCOPED_TRACE(std::string(named.name) + " " + word.stored.toStdString());
                const auto shown = ShownWord(named.list(), word.stored);
                // This stops the test here, because the empty optional is dereferenced on the next
                // line.
                ASSERT_TRUE(shown.has_value());
                EXPECT_EQ(StoredWord(named.list(), *shown), word.stored);
            }
            EXPECT_FALSE(ShownWord(named.list(), QStringLiteral("Nonsense")).has_value()) << named.name;
            EXPECT_FALSE(StoredWord(named.list(), QStringLiteral("Nonsense")).has_value()) << named.name;
        }
    }
}

TEST(SheetWords, ShownTextsAreTheCurrentLanguages)
{
    {
        // The braces limit Chinese to this block, and the English checks below run under a scope
        // of their own.
        LanguageScope chinese(kLanguageChinese);
        EXPECT_EQ(ShownWords(SheetWords::Align()), QStringList({"左对齐", "右对齐", "居中对齐"}));
        EXPECT_EQ(StoredWord(SheetWords::IntegerDigits(), QStringLiteral("自动")), "Auto");
        EXPECT_EQ(StoredWord(SheetWords::MultiLineAlign(), QStringLiteral("多行居中对齐")), "Multi-Line Center");
        EXPECT_EQ(ShownWord(SheetWords::CharSpacing(), QStringLiteral("Default")), "默认");
        // An English text is not a Chinese one.
        EXPECT_FALSE(StoredWord(SheetWords::Align(), QStringLiteral("Left")).has_value());
        // Words without texts show as stored.
        EXPECT_EQ(ShownWord(SheetWords::NumberVpTypes(), QStringLiteral("VP_N64")), "VP_N64");
        // ShownNone turns "None" into the shown text of the current language. StoredNone accepts
        // either the shown form or the stored one and gives back "None" for both.
        EXPECT_EQ(ShownNone(QStringLiteral("None")), "无");
        EXPECT_EQ(StoredNone(QStringLiteral("无")), "None");
        EXPECT_EQ(StoredNone(QStringLiteral("None")), "None");
    }
    LanguageScope english(kLanguageEnglish);
    // In English the integer digit list has ten words.
    EXPECT_EQ(ShownWords(SheetWords::IntegerDigits()).size(), 10);
    EXPECT_EQ(ShownWords(SheetWords::CompileAs()), QStringList({"Auto", "N16", "N32"}));
    EXPECT_EQ(StoredWord(SheetWords::CompileAsShown(), QStringLiteral("N64")), "N64");
    // The index counts from zero, so "Float" is the third word of the DataType list.
    EXPECT_EQ(ShownWordIndex(SheetWords::DataType(), QStringLiteral("Float")), 2);
    // Any text other than "None", such as an address name, passes through ShownNone unchanged.
    EXPECT_EQ(ShownNone(QStringLiteral("0x080010")), "0x080010");
}

} // namespace
