/*
 * Checks how ElementLimits reads config.ini and maps element kinds to per-kind limits. Each value
 * in the ELEMENT_NUMBER_CONFIG section goes through ParseIniNumber and is then kept, reset to the
 * slot default, or ignored, depending on the slot's default and its largest value. The same tests
 * pin down the default table, the kind-to-slot lookup, a read-only file, and the path lookup that
 * prefers the user folder over the program folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Printers.h"
#include "common/ElementLimits.h"
#include "platform/Folders.h"
#include "support/Files.h"

namespace {

// The temporary folder lives until the function returns, so Read runs while the file still exists
// and the folder is removed afterwards.
ElementLimits ReadConfig(const QByteArray& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    WriteFile(path, text);
    return ElementLimits::Read(path);
}

struct LimitCase {
    const char* what;
    const char* config;
    ElementLimitSlot slot;
    int expected;
};

} // namespace

TEST(ElementLimits, ConfigLines)
{
    // For example, MAX_TPK=100 is below the default 256 and MAX_TPK=600 is above the largest 512,
    // so both give 256. A value above the largest keeps any earlier line, but a line without ';'
    // resets to the default. Keys and the section header are case-sensitive, another header does
    // not end the section, and MAX_DRW never changes.
    const LimitCase cases[] = {
        {"above default", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=300;\n", kLimitTouchKey, 300},
        {"below default", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=100;\n", kLimitTouchKey, 256},
        {"above largest", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=600;\n", kLimitTouchKey, 256},
        {"largest", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=512;\n", kLimitTouchKey, 512},
        {"above largest keeps earlier", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=300;\nMAX_TPK=600;\n", kLimitTouchKey, 300},
        {"no semicolon", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=300\n", kLimitTouchKey, 256},
        {"no semicolon resets earlier", "[ELEMENT_NUMBER_CONFIG]\nMAX_TPK=300;\nMAX_TPK=300\n", kLimitTouchKey, 256},
        {"lower-case key", "[ELEMENT_NUMBER_CONFIG]\nmax_tpk=300;\n", kLimitTouchKey, 256},
        {"before the section", "MAX_TPK=300;\n[ELEMENT_NUMBER_CONFIG]\n", kLimitTouchKey, 256},
        {"no section", "MAX_TPK=300;\n", kLimitTouchKey, 256},
        {"lower-case section", "[element_number_config]\nMAX_TPK=300;\n", kLimitTouchKey, 256},
        {"tachometer 64", "[ELEMENT_NUMBER_CONFIG]\nMAX_TCH=64;\n", kLimitTachometer, 64},
        {"tachometer 65", "[ELEMENT_NUMBER_CONFIG]\nMAX_TCH=65;\n", kLimitTachometer, 8},
        {"MAX_Bit is Bitmap", "[ELEMENT_NUMBER_CONFIG]\nMAX_Bit=100;\n", kLimitBitmap, 100},
        {"MAX_Bit leaves Bit Icon", "[ELEMENT_NUMBER_CONFIG]\nMAX_Bit=100;\n", kLimitBitIcon, 64},
        {"MAX_BIT is Bit Icon", "[ELEMENT_NUMBER_CONFIG]\nMAX_BIT=100;\n", kLimitBitIcon, 100},
        {"MAX_BIT leaves Bitmap", "[ELEMENT_NUMBER_CONFIG]\nMAX_BIT=100;\n", kLimitBitmap, 32},
        {"later line wins", "[ELEMENT_NUMBER_CONFIG]\nMAX_STR=200;\nMAX_STR=300;\n", kLimitStringVariable, 300},
        {"other header keeps section", "[ELEMENT_NUMBER_CONFIG]\n[OTHER]\nMAX_NUM=200;\n", kLimitNumberVariable, 200},
        {"CRLF lines", "[ELEMENT_NUMBER_CONFIG]\r\nMAX_NUM=200;\r\n", kLimitNumberVariable, 200},
        {"blanks and comment", "[ELEMENT_NUMBER_CONFIG]\nMAX_ANI=  20 ; animations\n", kLimitAnimation, 20},
        {"long digit run", "[ELEMENT_NUMBER_CONFIG]\nMAX_PRO=40;\nMAX_PRO=99999999999999999999;\n", kLimitProgressBar, 40},
        {"progress bar key", "[ELEMENT_NUMBER_CONFIG]\nMAX_PRO=40;\n", kLimitProgressBar, 40},
        {"timer", "[ELEMENT_NUMBER_CONFIG]\nMAX_TIM=9;\n", kLimitTimer, 9},
        {"draw pad is fixed", "[ELEMENT_NUMBER_CONFIG]\nMAX_DRW=100;\n", kLimitDrawPad, 8},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(ReadConfig(c.config)[c.slot], c.expected) << c.what;
}

TEST(ElementLimits, DefaultsAndKinds)
{
    QTemporaryDir dir;
    const ElementLimits limits = ElementLimits::Read(dir.filePath("missing.ini"));
    // There are eighteen defaults, in slot order.
    const std::vector<quint16> defaults = {256, 64, 128, 120, 8, 32, 128, 128, 8, 8, 32, 64, 32, 8, 8, 64, 8, 8};
    EXPECT_EQ(std::vector<quint16>(limits.slots.begin(), limits.slots.end()), defaults);

    // Each pair is an element kind and its limit; kinds 108 and 113 have no slot and give 0.
    const std::pair<int, int> kinds[] = {{100, 256}, {123, 64}, {101, 128}, {103, 120}, {109, 8}, {107, 32},
        {102, 128}, {106, 128}, {105, 8}, {104, 8}, {120, 32}, {121, 64}, {122, 32}, {124, 8}, {118, 8},
        {125, 64}, {126, 8}, {127, 8}, {108, 0}, {113, 0}};
    for (const auto& [kind, limit] : kinds)
        EXPECT_EQ(limits.ForKind(kind), limit) << kind;
}

TEST(ElementLimits, ReadOnlyFileIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    WriteFile(path, "[ELEMENT_NUMBER_CONFIG]\nMAX_QRC=12;\n");
    // Read-only permissions prove that Read only opens the file for reading.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(ElementLimits::Read(path)[kLimitQrCode], 12);
    // The size is 24 bytes for the header line plus 12 for the key line, so 36; an unchanged size
    // shows nothing was written back.
    EXPECT_EQ(QFile(path).size(), 36); // never written
}

TEST(ElementLimits, ParseIniNumber)
{
    // The result is -1 unless '=' comes before a ';'. The number is read after '=' with leading
    // blanks and a sign allowed, and stops at the first non-digit. No digits gives 0, overflow
    // clamps to INT_MAX or INT_MIN, and only the first '=' counts, so "A=1;=2;" gives 1.
    const std::pair<const char*, int> cases[] = {
        {"MAX_TPK=300;", 300}, {"MAX_TPK=;", -1}, {"MAX_TPK=300", -1}, {"MAX_TPK 300;", -1},
        {"MAX_TPK;=300", -1}, {"A= -7;", -7}, {"A=+9;", 9}, {"A=12ab;", 12}, {"A=x;", 0},
        {"A=1;=2;", 1}, {"A=99999999999999999999;", INT_MAX}, {"A=-99999999999999999999;", INT_MIN},
        {"", -1},
    };
    for (const auto& [line, value] : cases)
        EXPECT_EQ(ParseIniNumber(line), value) << line;
}

TEST(ElementLimits, UserConfigComesBeforeTheProgramsFile)
{
    QTemporaryDir user, program;
    Folders::SetUserConfigFolder(user.path());
    Folders::SetProgramFolder(program.path());
    // With no user file the program folder's file is used; once the user file exists, even empty,
    // it takes precedence.
    EXPECT_EQ(ElementLimitsPath(), program.path() + "/config.ini");
    WriteFile(user.filePath("config.ini"), QByteArray());
    EXPECT_EQ(ElementLimitsPath(), user.path() + "/config.ini");
    // Both folders are reset so later tests use the default locations.
    Folders::SetUserConfigFolder(QString());
    Folders::SetProgramFolder(QString());
}
