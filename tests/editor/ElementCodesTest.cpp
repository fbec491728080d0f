/*
 * Checks the functions that turn an element's editor texts and settings into the numeric codes
 * used for output: touch functions, alignments, clock formats, font ids, number type codes, VP
 * widths, number layouts and graph lengths. Each test runs a table of inputs through one function
 * and compares the result, so an unknown text shows its fallback: 0 for the text tables, 6 for
 * fonts and -1 for a graph with no known VP.
 */
#include <gtest/gtest.h>

#include "editor/ElementCodes.h"
#include "editor/PageElement.h"
#include "FakePageProject.h"

namespace {

TEST(ElementCodes, TouchFunctions)
{
    // Texts must match exactly: "none", an empty string and "Value,Loop" without the space all
    // fall back to 0, and several PIP texts share code 12.
    const std::pair<const char*, int> cases[] = {
        {"None", 0},
        {"none", 0}, // exact comparison
        {"Keyboard Number", 1},
        {"Keyboard Chinese", 11},
        {"PIP Keyboard", 12},
        {"PIP Menu", 12},
        {"PIP Number Keyboard", 12},
        {"PIP Area", 12},
        {"PIP RTC", 13},
        {"VP := Value", 128},
        {"Buf := Con(Buff,Cap/Nom(Byte0/Byte1))", 140},
        {"Byte3(VP) := Byte0(Value)", 144},
        {"bit0(VP) := LSB(Value)", 145},
        {"bit7(VP) := LSB(Value)", 152},
        {"*VP := Value,Enter", 154},
        {"VP := VP - Value, Loop", 158},
        {"VP := VP - Value,Loop", 0},
        {"", 0},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(TouchFunctionToCode(QString::fromLatin1(text)), code) << text;
}

TEST(ElementCodes, AlignmentsAndClockFormats)
{
    EXPECT_EQ(AlignmentToCode(QStringLiteral("Left")), 0);
    EXPECT_EQ(AlignmentToCode(QStringLiteral("Right")), 2);
    EXPECT_EQ(AlignmentToCode(QStringLiteral("Multi-Line Right")), 5);
    // Lowercase "center" is not recognised and gives 0, the same code as "Left".
    EXPECT_EQ(AlignmentToCode(QStringLiteral("center")), 0);
    EXPECT_EQ(ClockFormatToCode(QStringLiteral("W YYYY-MM-dd HH:mm:ss")), 4);
    // Case tells the clock fields apart: "mm" gives 9 and "MM" gives 6; an unknown format gives 0.
    EXPECT_EQ(ClockFormatToCode(QStringLiteral("mm")), 9);
    EXPECT_EQ(ClockFormatToCode(QStringLiteral("MM")), 6);
    EXPECT_EQ(ClockFormatToCode(QStringLiteral("ss")), 10);
    EXPECT_EQ(ClockFormatToCode(QStringLiteral("hh:mm")), 0);
}

TEST(ElementCodes, FontIdsFallBackToSix)
{
    FakePageProject project;
    project.fonts.insert(QStringLiteral("8 ASCII_Sys"), 3);
    project.fonts.insert(QStringLiteral("slot font"), 40);
    EXPECT_EQ(FontNameToId(QStringLiteral("8 ASCII_Sys"), project), 3);
    EXPECT_EQ(FontNameToId(QStringLiteral("slot font"), project), 40);
    // A font name missing from the project's table falls back to id 6.
    EXPECT_EQ(FontNameToId(QStringLiteral("unknown"), project), 6);
}

TEST(ElementCodes, NumberTypeCodes)
{
    struct Case {
        const char* format;
        quint16 vpWidth;
        const char* vpName;
        int code;
    };
    // The format is matched without regard to case, "None" and "0x0" give the same codes, and a
    // nonzero vpWidth changes the code the vpName alone would give, as in the 16-bit unsigned case
    // against the plain "0x020000" one.
    const Case cases[] = {
        {"Unsigned", 0, "0x080010", 128}, {"Signed", 0, "0x080010", 0},    {"Float", 0, "0x080010", 4},
        {"unsigned", 0, "0x020000", 129}, {"Signed", 0, "0x030000", 2},    {"UNSIGNED", 0, "0x030000", 130},
        {"Unsigned", 0, "0x000080", 3},   {"Signed", 0, "None", 1},        {"Signed", 0, "0x0", 1},
        {"Unsigned", 16, "0x020000", 128}, {"Signed", 32, "None", 1},      {"Unsigned", 64, "None", 130},
        {"Unsigned", 128, "None", 3},     {"Signed", 8, "0x080000", 1},    {"float", 128, "None", 4},
    };
    for (const Case& c : cases) {
        CPageElement e;
        e.format = QString::fromLatin1(c.format);
        e.vpWidth = c.vpWidth;
        e.vpName = QString::fromLatin1(c.vpName);
        EXPECT_EQ(e.GetNumberTypeCode(), c.code) << c.format << " " << c.vpWidth << " " << c.vpName;
    }
}

TEST(ElementCodes, VpWidths)
{
    struct Case {
        quint16 vpWidth;
        const char* vpType;
        int width;
    };
    // A nonzero vpWidth of 16, 32 or 64 wins over the type, and 8 counts as 16; with width 0 the
    // type text decides, and VP_STR gives 64.
    const Case cases[] = {
        {8, "VP_N64", 16},  {16, "VP_N64", 16}, {32, "VP_N16", 32},          {64, "VP_N16", 64},
        {0, "VP_N64", 64},  {0, "VP_N16", 16},  {0, "16 bit number", 16},    {0, "VP_N32", 32},
        {0, "32 bit number", 32}, {0, "VP_STR", 64},
    };
    for (const Case& c : cases) {
        CPageElement e;
        e.vpWidth = c.vpWidth;
        e.vpType = QString::fromLatin1(c.vpType);
        EXPECT_EQ(e.GetVPWidth(), c.width) << c.vpWidth << " " << c.vpType;
    }
}

TEST(ElementCodes, NumberLayouts)
{
    struct Case {
        const char* integerDigits;
        const char* decimalDigits;
        int mode;
        const char* layout;
    };
    // "Auto" integer digits are written as 0; mode 1 appends '#' and mode 2 appends 'F' to
    // "integer.decimal".
    const Case cases[] = {
        {"Auto", "2", 1, "0.2#"},
        {"Auto", "0", 0, "0.0"},
        {"5", "3", 2, "5.3F"},
        {"4", "1", 0, "4.1"},
    };
    for (const Case& c : cases) {
        CPageElement e;
        e.integerDigits = QString::fromLatin1(c.integerDigits);
        e.decimalDigits = QString::fromLatin1(c.decimalDigits);
        e.mode = c.mode;
        EXPECT_EQ(e.GetNumberFormatText(), QString::fromLatin1(c.layout));
    }
}

TEST(ElementCodes, GraphLengthFromTheGraphVps)
{
    FakePageProject project;
    project.graphVps.insert(QStringLiteral("0x06002a"), 20);
    CPageElement graph;
    graph.kind = 109;
    // The graph VP is matched without regard to case and without its "_(array=20)" suffix; an
    // address missing from graphVps gives -1.
    graph.vpName = QStringLiteral("0x06002A_(array=20)");
    EXPECT_EQ(graph.GetGraphLength(project), 20);
    graph.vpName = QStringLiteral("0x060000");
    EXPECT_EQ(graph.GetGraphLength(project), -1);
}

} // namespace
