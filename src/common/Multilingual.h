#pragma once
// The editor's UI texts in English and Chinese. Both tables are built once from the one data list
// (uitext/ui_texts.def) and never change; the current language is an atomic pointer to one of
// them, so any thread may read `ui().strMenuFile` while the UI thread switches the language.
#include <span>

#include <QString>

struct UiTexts {
#define UI_TEXT(group, name, english, chinese) QString name;
#include "common/uitext/ui_texts.def"
#undef UI_TEXT
};

// UI language codes as stored in the editor state.
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageChinese = 1;

// The texts of the current language (Chinese until a language is applied).
const UiTexts& ui();

class CMultilingual {
public:
    // Makes the texts of `language` current: 0 English, 1 Chinese. Any other code changes
    // nothing and returns false.
    static bool FillAll(int language);
    // The code of the current language.
    static int CurrentLanguage();
    // The table of one language (0 English, anything else Chinese).
    static const UiTexts& Table(int language);
};

// One entry per member, in list order, for code that walks every text.
struct UiTextMember {
    const char* group; // "Key", "Menu", "Tip", "Out", "Tree", "Prop", "Ctx", "Dlg" or "Pip"
    const char* name;  // the member's name, e.g. "strMenuFile"
    QString UiTexts::*text;
};
std::span<const UiTextMember> UiTextMembers();

// printf-style formatting of a UI text ("%d", "%s", "0x%06X"...). Pass %s arguments as UTF-8
// (qUtf8Printable).
template <typename... Args>
QString uiFormat(const QString& format, Args... args)
{
    return QString::asprintf(format.toUtf8().constData(), args...);
}

// A few texts break lines as "\r\n" or "\n\r"; shown texts use "\n".
QString NormalizeLineBreaks(QString text);
