/*
 * Checks IsSinglePathComponent: a name is rejected when it is empty, is "." or "..", or holds a
 * slash, a backslash or a NUL character, while spaces and dots elsewhere, as in "a..b" or "...",
 * pass.
 */
#include <gtest/gtest.h>

#include "platform/PathComponent.h"

TEST(PathComponent, OnlyPlainNamesPass)
{
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {QStringLiteral("ANI000"), true},
        {QStringLiteral("frame 1.bmp"), true},
        {QStringLiteral("a..b"), true},
        {QStringLiteral("..."), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("/abs"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSinglePathComponent(c.name), c.plain) << c.name.toStdString();
}
