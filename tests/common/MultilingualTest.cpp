/*
 * Checks the two UI text tables that CMultilingual holds, one per language, through the list
 * UiTextMembers returns: each entry carries a group, a name and a pointer to a QString member of
 * UiTexts, which English and Chinese apply to that language's table. The tests compare group sizes
 * and order, printf-style conversions across languages, fixed Chinese texts read from a file of
 * English/Chinese pairs, result prefixes and access-key suffixes. FillAll switches which table
 * ui() returns, and the fixture switches back to Chinese after each test so the tests do not
 * depend on their order. The last tests cover uiFormat, line-break normalising and a reader thread
 * that runs while the language flips.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include <QFile>
#include <QRegularExpression>

#include "Printers.h"
#include "common/Multilingual.h"

namespace {

// Applies the member pointer to the English table itself, not to ui(), so the result does not
// depend on the language currently chosen.
const QString& English(const UiTextMember& m)
{
    return CMultilingual::Table(kLanguageEnglish).*m.text;
}

const QString& Chinese(const UiTextMember& m)
{
    return CMultilingual::Table(kLanguageChinese).*m.text;
}

// Every test leaves the texts in Chinese, as the program starts.
class UiTextTables : public ::testing::Test {
protected:
    // FillAll reports whether the code was known; the result is ignored here because the Chinese
    // code is accepted, as a later test shows.
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }
};

QStringList Conversions(const QString& text)
{
    // Built once because it is static. It matches flags, a width and a precision (either may be
    // *), an optional length modifier and the conversion letter, with %% included. For example,
    // "WARNING:ID range( 0 - %d )" yields {"%d"} and "0x%06X" yields {"%06X"}. The list keeps its
    // order, so comparing two lists also catches swapped arguments.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*[0-9*]*(?:\\.[0-9*]+)?(?:hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspn%]"));
    QStringList found;
    for (const QRegularExpressionMatch& m : conversion.globalMatch(text))
        found << m.captured();
    return found;
}

// The pairs file writes line breaks as the two-character escapes \r and \n; this turns them back
// into real control characters before comparing.
QString Unescape(QString text)
{
    return text.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace

TEST_F(UiTextTables, GroupsHaveTheirSizesAndStandInOrder)
{
    // The fixed groups, then the messages of the editor's own input checks, which grow with it.
    const std::vector<std::pair<QString, int>> fixed = {{"Key", 26}, {"Menu", 29}, {"Tip", 38},
        {"Out", 62}, {"Tree", 25}, {"Prop", 154}, {"Ctx", 35}, {"Dlg", 176}, {"Pip", 45}};
    // Consecutive members of one group form one run. A group split across two places would add an
    // extra run, so the size check also proves that each group is contiguous.
    std::vector<std::pair<QString, int>> runs;
    for (const UiTextMember& m : UiTextMembers()) {
        if (runs.empty() || runs.back().first != QLatin1String(m.group))
            runs.emplace_back(QLatin1String(m.group), 0);
        ++runs.back().second;
    }
    // The extra run is the Check group, whose size is only required to be positive.
    ASSERT_EQ(runs.size(), fixed.size() + 1);
    // Class template argument deduction builds a vector of the runs with the last one (Check)
    // dropped.
    EXPECT_EQ(std::vector(runs.begin(), runs.end() - 1), fixed);
    EXPECT_EQ(runs.back().first, QStringLiteral("Check"));
    EXPECT_GT(runs.back().second, 0);
}

TEST_F(UiTextTables, EveryMemberHasBothLanguagesWithTheSameConversions)
{
    for (const UiTextMember& m : UiTextMembers()) {
        SCOPED_TRACE(m.name);
        // Key members are empty in English (see the access-key test), so only their Chinese text
        // has to be non-empty.
        if (QLatin1String(m.group) != QLatin1String("Key")) {
            EXPECT_FALSE(English(m).isEmpty());
        }
        EXPECT_FALSE(Chinese(m).isEmpty());
        // Equal conversion lists in equal order let one uiFormat call with the same arguments fill
        // either language.
        EXPECT_EQ(Conversions(English(m)), Conversions(Chinese(m)));
    }
}

TEST_F(UiTextTables, FormatStringsAreTheKnownOnes)
{
    int formats = 0;
    for (const UiTextMember& m : UiTextMembers()) {
        // Counts the English texts of the fixed groups that have at least one conversion; adding
        // or removing a format string changes the 16.
        if (QLatin1String(m.group) != QLatin1String("Check"))
            formats += Conversions(English(m)).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(formats, 16); // the check messages are covered by the parity test
}

TEST_F(UiTextTables, FixedChineseTextsMatch)
{
    QFile file(QStringLiteral(QVL_TEST_DATA_DIR "/common/ui_text_pairs.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // A multimap, because one English text can belong to several members (strCtxRename and
    // strCtxRename2, for instance), and each of them must carry the pair's Chinese.
    std::multimap<QString, const UiTextMember*> byEnglish;
    for (const UiTextMember& m : UiTextMembers())
        byEnglish.emplace(English(m), &m);
    int pairs = 0;
    while (!file.atEnd()) {
        // chopped(1) removes the newline that readLine keeps at the end of each line.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        // Lines starting with '#' are comments and do not count as pairs.
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 2) << qPrintable(line);
        const QString english = Unescape(fields[0]);
        const QString chinese = Unescape(fields[1]);
        auto [first, last] = byEnglish.equal_range(english);
        EXPECT_NE(first, last) << "no member reads " << qPrintable(english);
        for (auto it = first; it != last; ++it)
            EXPECT_EQ(Chinese(*it->second), chinese) << it->second->name;
        ++pairs;
    }
    // Guards against a pairs file that was read empty or cut short.
    EXPECT_GT(pairs, 400);
}

TEST_F(UiTextTables, ResultTextsKeepTheirKindInChinese)
{
    const std::pair<QString, QString> prefixes[] = {
        {"SUCCESS:", "成功:"}, {"ERROR:", "错误:"}, {"WARNING:", "警告:"}};
    int checked = 0;
    for (const UiTextMember& m : UiTextMembers()) {
        // These two texts are checked against their exact Chinese and kept out of the prefix
        // count, because their Chinese does not start with the prefix that the English kind would
        // map to.
        if (English(m) == QLatin1String("WARNING:ID range( 0 - %d )")) {
            EXPECT_EQ(Chinese(m), QStringLiteral("错误:ID范围(0-%d)"));
            continue;
        }
        if (English(m) == QLatin1String("SUCCESS:Output project image file done")) {
            EXPECT_EQ(Chinese(m), QStringLiteral("输出工程镜像文件完成"));
            continue;
        }
        // The three prefixes exclude one another, so each text is counted at most once.
        for (const auto& [en, zh] : prefixes) {
            if (English(m).startsWith(en)) {
                EXPECT_TRUE(Chinese(m).startsWith(zh)) << m.name;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50);
}

TEST_F(UiTextTables, AccessKeySuffixesOnlyInChinese)
{
    // Key members must come in alphabetical order: the first reads "(&A)" in Chinese, the next
    // "(&B)", and so on. The final check proves that exactly 26 were seen, ending at Z.
    char letter = 'A';
    for (const UiTextMember& m : UiTextMembers()) {
        if (QLatin1String(m.group) != QLatin1String("Key"))
            continue;
        EXPECT_EQ(English(m), QString());
        EXPECT_EQ(Chinese(m), QStringLiteral("(&%1)").arg(QLatin1Char(letter)));
        ++letter;
    }
    EXPECT_EQ(letter, 'Z' + 1);
}

TEST_F(UiTextTables, RepeatedTextsAreMembersOfTheirOwn)
{
    const UiTexts& en = CMultilingual::Table(kLanguageEnglish);
    EXPECT_EQ(en.strPropContent, en.strPropContent2);
    EXPECT_EQ(en.strCtxRename, en.strCtxRename2);
    EXPECT_EQ(en.strCtxDelete, en.strCtxDelete2);
    EXPECT_EQ(en.strDlgOutputFilesOver249MByte, en.strDlgOutputFilesOver249MByte2);
    // The Icon and TransparentColor copies carry one extra trailing space, in Chinese as well as
    // in English.
    EXPECT_EQ(en.strPropIcon + u' ', en.strPropIcon2);
    EXPECT_EQ(en.strPropTransparentColor + u' ', en.strPropTransparentColor2);
    EXPECT_EQ(CMultilingual::Table(kLanguageChinese).strPropIcon2, QStringLiteral("图标 "));
}

TEST_F(UiTextTables, StartInChineseAndSwitchOnlyForKnownCodes)
{
    EXPECT_EQ(ui().strMenuFile, QStringLiteral("文件"));
    EXPECT_EQ(CMultilingual::CurrentLanguage(), kLanguageChinese);

    // Codes other than the two languages are refused and leave the current table in place. The
    // code 0 selects English and 1 selects Chinese, as the i % 2 loop below relies on.
    EXPECT_FALSE(CMultilingual::FillAll(5));
    EXPECT_FALSE(CMultilingual::FillAll(-1));
    EXPECT_EQ(ui().strMenuFile, QStringLiteral("文件"));

    EXPECT_TRUE(CMultilingual::FillAll(kLanguageEnglish));
    EXPECT_EQ(ui().strMenuFile, QStringLiteral("&File"));
    EXPECT_EQ(ui().strKeyF, QString());
    EXPECT_FALSE(CMultilingual::FillAll(5));
    EXPECT_EQ(CMultilingual::CurrentLanguage(), kLanguageEnglish);
    // ui() refers to the current table itself, so switching language means pointing at the other
    // table.
    EXPECT_EQ(&ui(), &CMultilingual::Table(kLanguageEnglish));

    EXPECT_TRUE(CMultilingual::FillAll(kLanguageChinese));
    EXPECT_TRUE(CMultilingual::FillAll(kLanguageEnglish));
    EXPECT_EQ(&ui(), &CMultilingual::Table(kLanguageEnglish));
    EXPECT_TRUE(CMultilingual::FillAll(kLanguageChinese));
    // The Chinese label needs the access-key suffix appended to get its mnemonic, while English
    // "&File" already carries one and its suffix is empty.
    EXPECT_EQ(ui().strMenuFile + ui().strKeyF, QStringLiteral("文件(&F)"));
}

TEST_F(UiTextTables, ReadersOnOtherThreadsSeeOneLanguageOrTheOther)
{
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop.load()) {
            // The reader copies the text while the main thread flips languages; anything other
            // than one of the two whole values counts as bad.
            const QString file = ui().strMenuFile;
            if (file != QLatin1String("&File") && file != QStringLiteral("文件"))
                ++bad;
        }
    });
    // Alternates codes 0 and 1 20000 times, ending on i = 19999 and so on code 1, Chinese.
    for (int i = 0; i < 20000; ++i)
        CMultilingual::FillAll(i % 2);
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(UiTextTables, FormattingAndLineBreaks)
{
    const UiTexts& en = CMultilingual::Table(kLanguageEnglish);
    const UiTexts& zh = CMultilingual::Table(kLanguageChinese);
    // %06X pads 0x1234 to six hex digits, giving 0x001234.
    EXPECT_EQ(uiFormat(en.strDlgTheVP0x06XAlreadyExistsPleaseReInput, 0x1234u),
              QStringLiteral("The VP :0x001234 already exists. Please re-input !"));
    // %s takes UTF-8 bytes, so the Chinese argument is passed through qUtf8Printable.
    EXPECT_EQ(uiFormat(zh.strOutSTooSmall, qUtf8Printable(QStringLiteral("背景"))),
              QStringLiteral("错误:背景 太小"));
    // The two %d fill to "4.63" with a dot between them.
    EXPECT_EQ(uiFormat(en.strDlgPleaseOpenThisProjectWithSoftwareVersionDDAndAbove, 4, 63),
              QStringLiteral("Please open this project with software version 4.63 and above"));

    // This Chinese text contains the reversed pair "\n\r"; NormalizeLineBreaks turns both "\n\r"
    // and "\r\n" into a single "\n".
    EXPECT_TRUE(zh.strDlgAWorkspaceWithTheSpecifiedNameAlreadyExistsAtTheSpecifiedLocationAreYouWantToOverwriteTheExistsWorkspace
                    .contains(QLatin1String("\n\r")));
    EXPECT_EQ(NormalizeLineBreaks(QStringLiteral("a\n\rb\r\nc")), QStringLiteral("a\nb\nc"));
}
