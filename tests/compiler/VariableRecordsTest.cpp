/*
 * Checks the bytes written for text, number, timer, clock and static string elements.
 * CompiledRecord compiles one element of a kind and returns its record of a given size. The
 * fixture registers "Font A" at 0x109, so a record's font byte reads 09, the low byte, while an
 * unknown, empty or "None" font gives 6. Comparing hex dumps shows a differing byte at its offset.
 */
#include <gtest/gtest.h>

#include "CompilerFixture.h"
#include "compiler/VariableRecords.h"
#include "editor/ElementKind.h"
#include "support/Bytes.h"

namespace {

using namespace ElementKind;

class VariableRecords : public ::testing::Test {
protected:
    VariableRecords() { project.fonts.insert(QStringLiteral("Font A"), 0x109); }
    FakeBuildProject project;
};

} // namespace

TEST_F(VariableRecords, StringVariable)
{
    const QByteArray record = CompiledRecord(project, kStringVariable, 32, [](CPageElement& e) {
        e.id = 7;
        e.mask = QStringLiteral("*x");
        e.fontName = QStringLiteral("Font A");
        e.align = QStringLiteral("Center");
        e.spacing = -1; // "Shrink"
        e.option = 20;
        e.foreColor = Rgb(255, 0, 0);
        e.backColor = Rgb(0, 0, 255);
        e.transparent = -1;
        e.vpName = QStringLiteral("0x000080");
    });
    // The mask's first character '*' is at 1 and the font byte 09 at 2. Shrink spacing adds the
    // top bit to the alignment byte (81), while the plain Right case below reads 2. Then option
    // 20, red and blue in RGB565 (00 F8, 1F 00), 01 for transparent, and the VP 0x80 at 24.
    EXPECT_EQ(HexDump(record), HexDump(HexBytes("07 2A 09 81 14 00 00 00 0A 00 14 00 64 00 18 00"
                                                "00 F8 1F 00 01 00 00 00 80 00 00 00 00 00 00 00")));
    // "Default" spacing leaves the alignment alone; no mask gives 0.
    const QByteArray plain = CompiledRecord(project, kStringVariable, 32, [](CPageElement& e) {
        e.align = QStringLiteral("Right");
    });
    // No mask leaves byte 1 at 0.
    EXPECT_EQ(plain[1], 0);
    EXPECT_EQ(plain[3], 2);
}

TEST_F(VariableRecords, NumberVariableLayoutAndWidthRouting)
{
    const QByteArray record = CompiledRecord(project, kNumberVariable, 48, [](CPageElement& e) {
        e.id = 3;
        e.mask = QStringLiteral("#");
        e.integerDigits = QStringLiteral("3");
        e.decimalDigits = QStringLiteral("2");
        e.mode = 1;
        e.vpWidth = 32;
        e.vpName = QStringLiteral("0x020004");
    });
    // The record holds id 3, mask '#' and the default font byte 6. The digit counts appear as the
    // text "3.2" from offset 4, the width 32 is at 12, and VP 0x020004 is at 32.
    EXPECT_EQ(HexDump(record), HexDump(HexBytes("03 23 06 00 33 2E 32 23 00 00 00 00 20 00 00 00"
                                                "0A 00 14 00 64 00 18 00 00 00 FF FF 00 00 00 00"
                                                "04 00 02 00 00 00 00 00 FF FF FF FF 00 00 00 00")));

    // "Compile As" chooses the list, whatever the VP.
    const std::pair<int, int> routes[] = {{64, 6}, {16, 4}, {32, 5}, {8, 4}};
    for (const auto& [width, countIndex] : routes) {
        auto page = MakePage(0);
        AddElement(*page, kNumberVariable)->vpWidth = quint16(width);
        CFWBin bin(project);
        bin.CompilePage(page.get(), 0);
        EXPECT_EQ(bin.Count(countIndex), 1) << width;
    }
}

TEST_F(VariableRecords, TimerIsAThirtyTwoBitNumberRecord)
{
    // The format codes are 1 for mm:ss and 3 for HH:mm:ss; formats outside the known ones give 0.
    const std::pair<const char*, int> formats[] = {{"mm:ss", 1}, {"HH:mm:ss", 3}, {"ss", 0}, {"HH", 0}};
    for (const auto& [format, code] : formats) {
        const QByteArray record = CompiledRecord(project, kTimer, 48, [&, format = format](CPageElement& e) {
            e.format = QString::fromLatin1(format);
            e.vpName = QStringLiteral("0x080000"); // a 16-bit VP: still the 32-bit list
            e.vpWidth = 16;
            e.mask = QStringLiteral("*");
        });
        // Width 32 is written even for a 16-bit VP and vpWidth 16.
        EXPECT_EQ(record[12], 32) << format;
        EXPECT_EQ(record[13], code) << format;
        // The mask is not written, and bytes 4 to 11 and 40 to 47 stay zero.
        EXPECT_EQ(record[1], 0) << format;
        EXPECT_EQ(record.mid(4, 8), QByteArray(8, '\0')) << format;
        EXPECT_EQ(record.mid(40, 8), QByteArray(8, '\0')) << format;
        EXPECT_EQ(U32At(record, 32), 0x080000u) << format;
    }
}

TEST_F(VariableRecords, StaticStringKeepsTheFirst127DecodedBytes)
{
    const QByteArray record = CompiledRecord(project, kStaticString, 152, [](CPageElement& e) {
        e.id = 2;
        e.align = QStringLiteral("Center");
        e.iconName2 = QString(200, u'z');
        e.pageRect = {1, 2, 3, 4};
    });
    // Byte 2 holds 01 for "Center".
    EXPECT_EQ(HexDump(record.left(3)), "02 06 01");
    // Of the 200 characters, only the first 127 are kept, with a zero byte after them at 130.
    EXPECT_EQ(record.mid(3, 127), QByteArray(127, 'z'));
    EXPECT_EQ(record[130], 0);
    // From 134 the rectangle {1, 2, 3, 4} is written as x 1, y 2, width 3 - 1 = 2 and height 4 - 2
    // = 2.
    EXPECT_EQ(HexDump(record.mid(132, 10)), "00 00 01 00 02 00 02 00 02 00");

    const QByteArray escaped = CompiledRecord(project, kStaticString, 152, [](CPageElement& e) {
        e.iconName2 = QStringLiteral("A#41##中");
    });
    // "#41" becomes the byte 0x41 ('A') and "##" becomes one '#'. The Chinese character becomes
    // the two bytes D6 D0, followed by a zero.
    EXPECT_EQ(escaped.mid(3, 6), QByteArray("AA#\xD6\xD0\0", 6));
}

// The record holds the static text; the preview text is the canvas's alone.
TEST_F(VariableRecords, StaticStringCompilesItsStaticTextNotItsPreview)
{
    struct Case {
        const char* staticText;
        const char* preview;
        QByteArray field;
    };
    // An empty static text gives 127 zero bytes whatever the preview says, and a set text is
    // zero-padded to 127 bytes.
    const Case cases[] = {
        {"", "Static Text", QByteArray(127, '\0')},
        {"set, no preview", "", QByteArray("set, no preview") + QByteArray(127 - 15, '\0')},
    };
    for (const Case& c : cases) {
        const QByteArray record = CompiledRecord(project, kStaticString, 152, [&c](CPageElement& e) {
            e.iconName2 = QString::fromLatin1(c.staticText);
            e.text = QString::fromLatin1(c.preview);
        });
        EXPECT_EQ(HexDump(record.mid(3, 127)), HexDump(c.field)) << c.staticText;
    }
}

TEST_F(VariableRecords, FontBytes)
{
    // "Font A" gives 9, the low byte of 0x109; every other name gives 6.
    const std::pair<const char*, int> fonts[] = {{"Font A", 9}, {"None", 6}, {"Unknown", 6}, {"", 6}};
    for (const auto& [font, expected] : fonts) {
        const QByteArray record = CompiledRecord(project, kRealTimeClock, 24, [&, font = font](CPageElement& e) {
            e.fontName = QString::fromLatin1(font);
        });
        EXPECT_EQ(record[1], expected) << font;
    }
    // Even with a font stored under the empty name, a cleared font name still gives 6.
    project.fonts.insert(QString(), 3); // an unassigned slot has an empty name
    EXPECT_EQ(CompiledRecord(project, kRealTimeClock, 24, [](CPageElement& e) { e.fontName.clear(); })[1], 6);
}

TEST_F(VariableRecords, RealTimeClock)
{
    // "W YYYY-MM-dd HH:mm:ss" gives 4 and "ss" gives 10, while the lowercase "yyyy" gives 0.
    const std::pair<const char*, int> formats[] = {{"W YYYY-MM-dd HH:mm:ss", 4}, {"ss", 10}, {"yyyy", 0}};
    for (const auto& [format, code] : formats) {
        const QByteArray record = CompiledRecord(project, kRealTimeClock, 24, [&, format = format](CPageElement& e) {
            e.id = 4;
            e.fontName = QStringLiteral("Font A");
            e.format = QString::fromLatin1(format);
            e.foreColor = Rgb(0, 255, 0);
            e.backColor = Rgb(255, 255, 255);
        });
        // All fields are fixed except byte 2, which the format code replaces: id 4, font byte 9,
        // the default rectangle, green 07E0 and white FFFF.
        EXPECT_EQ(HexDump(record), HexDump(HexBytes("04 09 00 00 00 00 0A 00 14 00 64 00 18 00 E0 07 FF FF 00 00 00 00 00 00")
                                               .replace(2, 1, QByteArray(1, char(code)))))
            << format;
    }
}
