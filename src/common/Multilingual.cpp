/*
 * Builds each language's text table by expanding one assignment per entry of ui_texts.def, and
 * publishes the current table through an atomic pointer that FillAll swaps. Each table is a
 * function-local static, built once on first use.
 */
#include "common/Multilingual.h"

#include <atomic>

namespace {

UiTexts BuildTable(int language)
{
    UiTexts texts;
// QString::fromUtf16 is used, so the literals in the list are UTF-16.
#define UI_TEXT(group, name, english, chinese) \
    texts.name = QString::fromUtf16(language == kLanguageEnglish ? english : chinese);
#include "common/uitext/ui_texts.def"
#undef UI_TEXT
    return texts;
}

const UiTexts& EnglishTable()
{
    static const UiTexts table = BuildTable(kLanguageEnglish);
    return table;
}

const UiTexts& ChineseTable()
{
    static const UiTexts table = BuildTable(kLanguageChinese);
    return table;
}

std::atomic<const UiTexts*>& CurrentTable()
{
    // The pointer starts at the Chinese table, so ui() returns Chinese until FillAll succeeds.
    static std::atomic<const UiTexts*> current{&ChineseTable()};
    return current;
}

} // namespace

const UiTexts& ui()
{
    return *CurrentTable().load(std::memory_order_acquire);
}

bool CMultilingual::FillAll(int language)
{
    if (language != kLanguageEnglish && language != kLanguageChinese)
        return false;
    // This release store pairs with the acquire load in ui().
    CurrentTable().store(&Table(language), std::memory_order_release);
    return true;
}

int CMultilingual::CurrentLanguage()
{
    // Comparing addresses is enough because the pointer only ever holds one of the two tables.
    return &ui() == &EnglishTable() ? kLanguageEnglish : kLanguageChinese;
}

const UiTexts& CMultilingual::Table(int language)
{
    return language == kLanguageEnglish ? EnglishTable() : ChineseTable();
}

std::span<const UiTextMember> UiTextMembers()
{
    static const UiTextMember members[] = {
#define UI_TEXT(group, name, english, chinese) {#group, #name, &UiTexts::name},
#include "common/uitext/ui_texts.def"
#undef UI_TEXT
    };
    return members;
}

QString NormalizeLineBreaks(QString text)
{
    // Replacing "\r\n" first means "a\r\n\rb" becomes "a\n\rb" and then "a\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    return text;
}
