/*
 * Converts text through CodePage in both directions and checks that each character without a
 * mapping, such as a Thai letter or an unpaired surrogate, turns into a single '?' while its
 * neighbours convert normally.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace {

struct CodePageCase {
    const char16_t* text;
    QByteArray bytes;
};

TEST(CodePage, ConvertsBothWays)
{
    const CodePageCase cases[] = {
        {u"", QByteArray()},
        {u"abc", QByteArray("abc")},
        {u"中文", QByteArray("\xD6\xD0\xCE\xC4")},
        {u"A\u20ACB", QByteArray("A\x80" "B")}, // the euro sign is 0x80 in this code page
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(CodePage::FromUnicode(text), c.bytes) << text.toStdString();
        EXPECT_EQ(CodePage::ToUnicode(c.bytes), text) << text.toStdString();
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage::FromUnicode(QString::fromUtf16(u"a\u0E01b")), QByteArray("a?b")); // Thai letter
    // 0xD800 is a high surrogate with no low surrogate after it, so it is no whole character.
    const QChar lone = QChar(0xD800);
    EXPECT_EQ(CodePage::FromUnicode(QString(lone) + QLatin1Char('x')), QByteArray("?x"));
}

} // namespace
