/*
 * Checks that LeadingInteger skips leading blanks, reads one optional sign and a run of digits,
 * stops at the first other character, gives 0 when no digit follows, and clamps to the qint64
 * limits rather than wrapping; ideographic and no-break spaces count as blanks only under
 * NumberBlanks::Unicode.
 */
#include <gtest/gtest.h>

#include <QString>

#include <limits>

#include "platform/Digits.h"

TEST(LeadingInteger, ReadsBlanksSignAndDigitsHeldAtTheLimits)
{
    struct Case {
        const char16_t* text;
        qint64 value;
    };
    // "- 5" gives 0 because a blank between the sign and the digit ends the number, and twenty
    // nines clamp to the limit of their sign.
    const Case cases[] = {
        {u"", 0},
        {u"abc", 0},
        {u"  -42x", -42},
        {u"\t+7 8", 7},
        {u"- 5", 0},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"99999999999999999999", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"-99999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInteger(c.text, NumberBlanks::C), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(LeadingInteger(c.text, NumberBlanks::Unicode), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(LeadingInteger, WideSpacesAreBlanksOnlyForUnicode)
{
    EXPECT_EQ(LeadingInteger(u"\u300012", NumberBlanks::C), 0);
    EXPECT_EQ(LeadingInteger(u"\u300012", NumberBlanks::Unicode), 12);
    EXPECT_EQ(LeadingInteger(u"\u00A0-3", NumberBlanks::Unicode), -3);
}
