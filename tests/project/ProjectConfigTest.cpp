/*
 * Checks the project settings object against byte-exact and text-exact expectations. IniText's
 * number and line parsing is tested first, since Config.ini and kb_color.ini are read through it.
 * Then come the defaults, the binary record with its layout, clamping and version-dependent
 * fields, and the two ini files in a working copy's Resource folder. The fixture's folder does not
 * exist until a helper or a write creates it. Serialize with a folder stores or loads the record
 * and keeps Config.ini in step with it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/IniText.h"
#include "project/Archive.h"
#include "project/ProjectConfig.h"
#include "support/ArchiveBytes.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

// A working copy's "Resource" folder that does not exist yet.
class ConfigFilesTest : public ::testing::Test {
protected:
    // Points into a temporary folder that is created only by the Put helpers or by a write, so
    // tests can also see what happens when it is missing.
    QString Resource() const { return tmp.path() + QStringLiteral("/work_0.tmp/Resource/"); }
    QString ConfigIni() const { return Resource() + QStringLiteral("Config.ini"); }
    QString KeyboardIni() const { return Resource() + QStringLiteral("kb_color.ini"); }
    void PutConfigIni(const QByteArray& text)
    {
        QDir().mkpath(Resource());
        WriteFile(ConfigIni(), text);
    }
    void PutKeyboardIni(const QByteArray& text)
    {
        QDir().mkpath(Resource());
        WriteFile(KeyboardIni(), text);
    }

    QTemporaryDir tmp;
    CProjectConfig config;
    ProjectIniFlags flags;
};

// The exact text WriteConfigIni produces for default settings and flags, with CRLF line ends, 90
// bytes in all.
const QByteArray kDefaultConfigIni =
    "[PROJECT SETTING]\r\nCMD_PROMPT=1\r\nSLAVE_ADR=1\r\nADR_DIS_MODE=2\r\nGUI_KEYBOARD=1\r\nGUI_FONT=1\r\n";

// ---- the C runtime's number rules ----

TEST(IniText, ReadsNumbersAsTheCRuntimeDoes)
{
    // Each text is read both as a decimal number (ToInt) and as a hex number (HexToInt).
    struct Case {
        const char* text;
        int decimal;
        qint32 hex;
    };
    // Leading blanks and a sign are accepted. Reading stops at the first character that is not a
    // digit, so "12abc" gives decimal 12. A sign followed by a space gives 0. Hex accepts an
    // optional 0x prefix, which decimal stops at ("0x1F" gives 0). Overflow saturates instead of
    // wrapping, so "FFFFFFFF" as hex gives 2147483647 and not -1.
    const Case cases[] = {
        {"12", 12, 0x12},
        {" \t+7", 7, 7},
        {"-3", -3, -3},
        {"12abc", 12, 0x12abc},
        {"", 0, 0},
        {"abc", 0, 0xabc},
        {"xyz", 0, 0},
        {"0x1F", 0, 0x1F},
        {" 0XfF0000", 0, 0xFF0000},
        {"0x", 0, 0},
        {"- 5", 0, 0},
        {"99999999999", 2147483647, 2147483647},
        {"-99999999999", -2147483647 - 1, -2147483647 - 1},
        {"FFFFFFFF", 0, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniText::ToInt(c.text), c.decimal) << c.text;
        EXPECT_EQ(IniText::HexToInt(c.text), c.hex) << c.text;
    }
}

// A final line end adds no empty line, and a bare "\n" also ends a line. Only one "\r" directly
// before "\n" is dropped, so "a\r\r\n" keeps one trailing "\r".
TEST(IniText, SplitsLinesLikeLineReads)
{
    using L = QList<QByteArray>;
    EXPECT_EQ(IniText::SplitLines(""), L());
    EXPECT_EQ(IniText::SplitLines("\r\n"), L({""}));
    EXPECT_EQ(IniText::SplitLines("a\r\nb"), L({"a", "b"}));
    EXPECT_EQ(IniText::SplitLines("a\nb\r\n"), L({"a", "b"}));
    EXPECT_EQ(IniText::SplitLines("a\r\r\n"), L({"a\r"}));
}

// ---- defaults and the project-file record ----

TEST(ProjectConfig, DefaultsLeaveKeyboardColoursAlone)
{
    // SetDefaults resets the other settings, as buzzer shows, but leaves keyboardColors as they
    // were.
    CProjectConfig config;
    EXPECT_EQ(config.startPage, QStringLiteral("PG0000.QVL"));
    EXPECT_EQ(config.buzzer, 10);
    EXPECT_EQ(config.backlight, 63);
    EXPECT_EQ(config.rtcMode, 1);
    EXPECT_EQ(config.screenSaverDelay, 600);
    EXPECT_EQ(config.screenSaverLevel, 12);
    EXPECT_EQ(config.imageSizeOption, 2);
    EXPECT_EQ(config.headerWord, 0xA55Au);
    EXPECT_EQ(config.serialBaud, 115200);
    EXPECT_EQ(config.commandPrompt, 1);
    EXPECT_EQ(config.slaveAddress, 1);
    for (qint32 c : config.keyboardColors)
        EXPECT_EQ(c, 0);

    config.keyboardColors[CProjectConfig::UA] = 255;
    config.buzzer = 3;
    config.SetDefaults();
    EXPECT_EQ(config.buzzer, 10);
    EXPECT_EQ(config.keyboardColors[CProjectConfig::UA], 255);
}

// keyboardColors and serialBaud are outside the record, so changing them leaves the stored bytes
// equal to the expected layout. On load, every recorded field replaces what the object held
// (buzzer 1 back to 10, the empty startPage back to PG0000.QVL). serialBaud keeps the default that
// SetDefaults gave.
TEST(ProjectConfig, StoresTheRecordInItsLayout)
{
    CProjectConfig config;
    config.formatVersion = 432;
    config.keyboardColors[CProjectConfig::BK] = 7; // not stored
    config.serialBaud = 9600;                      // not stored
    const QByteArray expected = HexBytes(
        "00000000 0A000000 3F000000 01000000 58020000 0C000000"
        "FFFEFF0A 50004700 30003000 30003000 2E005100 56004C00"
        "B0010000 00000000 5AA50000");
    EXPECT_EQ(HexDump(StoreObject(config)), HexDump(expected));

    CProjectConfig loaded;
    loaded.SetDefaults();
    loaded.buzzer = 1;
    loaded.startPage.clear();
    QByteArray bytes = StoreObject(config);
    CArchive ar(&bytes, CArchive::Mode::Load, ArchiveContext{0});
    loaded.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0);
    EXPECT_EQ(ar.FormatVersion(), 432);
    EXPECT_EQ(loaded.buzzer, 10);
    EXPECT_EQ(loaded.startPage, QStringLiteral("PG0000.QVL"));
    EXPECT_EQ(loaded.formatVersion, 432);
    EXPECT_EQ(loaded.serialBaud, 115200);
}

// Storing writes the levels as they are, and loading clamps backlight, screenSaverLevel and
// buzzer. 64, 200 and -1 all load as 63, while 63 and 0 are kept.
TEST(ProjectConfig, LoadClampsLevelsTo63)
{
    const qint32 stored[] = {64, 200, -1, 63, 0};
    const qint32 expected[] = {63, 63, 63, 63, 0};
    for (size_t i = 0; i < std::size(stored); ++i) {
        CProjectConfig source;
        source.formatVersion = 432;
        source.backlight = stored[i];
        source.screenSaverLevel = stored[i];
        source.buzzer = stored[i];
        QByteArray bytes = StoreObject(source);
        EXPECT_EQ(source.buzzer, stored[i]) << "storing does not clamp";

        CProjectConfig loaded;
        CArchive ar(&bytes, CArchive::Mode::Load);
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.backlight, expected[i]) << stored[i];
        EXPECT_EQ(loaded.screenSaverLevel, expected[i]) << stored[i];
        EXPECT_EQ(loaded.buzzer, expected[i]) << stored[i];
    }
}

// Below version 300 the record is 6 four-byte values, the 24-byte start page and 4 more bytes,
// with no CRC flag or header word. Version 300 adds 8 bytes.
TEST(ProjectConfig, VersionsBefore300HoldNoCrcOrHeaderWord)
{
    CProjectConfig old;
    old.formatVersion = 299;
    old.crcEnable = 1;
    old.headerWord = 0x1234;
    QByteArray bytes = StoreObject(old);
    EXPECT_EQ(bytes.size(), 6 * 4 + 24 + 4);

    // Loading an old record does not touch the two missing fields. A fresh object keeps its
    // defaults (crcEnable 0, headerWord 0xA55A), and a changed one keeps its own values, as the
    // next block shows.
    CProjectConfig fresh;
    CArchive ar(&bytes, CArchive::Mode::Load);
    fresh.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0);
    EXPECT_EQ(ar.FormatVersion(), 299);
    EXPECT_EQ(fresh.crcEnable, 0);
    EXPECT_EQ(fresh.headerWord, 0xA55Au);

    // Values held before the load stay as they were.
    CProjectConfig changed;
    changed.crcEnable = 1;
    changed.headerWord = 0x01000000;
    CArchive again(&bytes, CArchive::Mode::Load);
    changed.Serialize(again);
    EXPECT_EQ(changed.crcEnable, 1);
    EXPECT_EQ(changed.headerWord, 0x01000000u);

    old.formatVersion = 300;
    EXPECT_EQ(StoreObject(old).size(), 6 * 4 + 24 + 4 + 8);
}

// ---- "Config.ini" ----

TEST_F(ConfigFilesTest, WritesTheDefaultConfigIniOverALongerFile)
{
    // The Resource folder does not exist yet, so the write has to create it.
    ASSERT_TRUE(config.WriteConfigIni(Resource(), flags)); // creates the folder
    EXPECT_EQ(ReadFile(ConfigIni()), kDefaultConfigIni);
    EXPECT_EQ(kDefaultConfigIni.size(), 90);

    // The existing file is longer than the new text, so the check shows it is truncated rather
    // than partly overwritten.
    PutConfigIni(kDefaultConfigIni + QByteArray(500, 'x'));
    ASSERT_TRUE(config.WriteConfigIni(Resource(), flags));
    EXPECT_EQ(ReadFile(ConfigIni()), kDefaultConfigIni);
}

// Each case starts from command prompt 0, slave address 9 and flags 7/8/9. SLAVE_ADR outside
// 1..247 becomes 1, not the old value. Any nonzero CMD_PROMPT becomes 1. A repeated key takes its
// last value. Keys must match exactly, in the same case and with no space before "=". Section
// headings are ignored, and a last line without a line end is still read.
TEST_F(ConfigFilesTest, ReadsConfigIniByItsRules)
{
    struct Case {
        const char* text;
        int commandPrompt, slaveAddress, mode, keyboard, font;
    };
    // Starting values: command prompt 0, slave address 9, flags 7/8/9.
    const Case cases[] = {
        {"SLAVE_ADR=0\r\n", 0, 1, 7, 8, 9},
        {"SLAVE_ADR=248\r\n", 0, 1, 7, 8, 9},
        {"SLAVE_ADR=247\r\n", 0, 247, 7, 8, 9},
        {"SLAVE_ADR=12abc\r\n", 0, 12, 7, 8, 9},
        {"SLAVE_ADR= 30\r\n", 0, 30, 7, 8, 9},
        {"CMD_PROMPT=5\r\n", 1, 9, 7, 8, 9},
        {"CMD_PROMPT=0\r\nSLAVE_ADR=2\r\nSLAVE_ADR=3\r\n", 0, 3, 7, 8, 9},
        {"slave_adr=5\r\nSLAVE_ADR =5\r\nCMD_PROMPT\r\n\r\n", 0, 9, 7, 8, 9},
        {"[OTHER]\r\nADR_DIS_MODE=1\r\nGUI_KEYBOARD=2\r\nGUI_FONT=-4", 0, 9, 1, 2, -4},
        {"ADR_DIS_MODE=5\nGUI_FONT=x\n", 0, 9, 5, 8, 0},
        {"", 0, 9, 7, 8, 9},
    };
    for (const Case& c : cases) {
        PutConfigIni(c.text);
        config.commandPrompt = 0;
        config.slaveAddress = 9;
        flags = {7, 8, 9};
        EXPECT_TRUE(config.ReadConfigIni(Resource(), flags)) << c.text;
        EXPECT_EQ(config.commandPrompt, c.commandPrompt) << c.text;
        EXPECT_EQ(config.slaveAddress, c.slaveAddress) << c.text;
        EXPECT_EQ(flags.addressDisplayMode, c.mode) << c.text;
        EXPECT_EQ(flags.keyboardFlag, c.keyboard) << c.text;
        EXPECT_EQ(flags.fontFlag, c.font) << c.text;
    }
}

// The keyboard flag 2 is kept in memory after the read, but is written back as 0. The other flags
// read here are written as read.
TEST_F(ConfigFilesTest, UnusualFlagsAreWrittenBackNormalised)
{
    PutConfigIni("GUI_KEYBOARD=2\r\nGUI_FONT=0\r\nADR_DIS_MODE=1\r\n");
    ASSERT_TRUE(config.ReadConfigIni(Resource(), flags));
    EXPECT_EQ(flags.keyboardFlag, 2);
    ASSERT_TRUE(config.WriteConfigIni(Resource(), flags));
    EXPECT_EQ(ReadFile(ConfigIni()),
              "[PROJECT SETTING]\r\nCMD_PROMPT=1\r\nSLAVE_ADR=1\r\nADR_DIS_MODE=1\r\nGUI_KEYBOARD=0\r\nGUI_FONT=0\r\n");
}

// A missing file is not an error and changes nothing. A folder in the file's place makes both
// reading and writing fail, and the failed read leaves the flags as they were.
TEST_F(ConfigFilesTest, MissingReadOnlyAndBrokenConfigIni)
{
    // Missing: nothing changes, nothing to report.
    flags = {7, 8, 9};
    EXPECT_TRUE(config.ReadConfigIni(Resource(), flags));
    EXPECT_EQ(flags.addressDisplayMode, 7);

    // A read-only file is still read (only telling when the tests do not run as root).
    PutConfigIni("ADR_DIS_MODE=1\r\n");
    QFile::setPermissions(ConfigIni(), QFileDevice::ReadOwner);
    EXPECT_TRUE(config.ReadConfigIni(Resource(), flags));
    EXPECT_EQ(flags.addressDisplayMode, 1);
    // Write permission is restored before the file is removed and a folder is made in its place.
    QFile::setPermissions(ConfigIni(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(ConfigIni());

    // A folder where the file should be: reading and writing both report failure.
    QDir().mkpath(ConfigIni());
    EXPECT_FALSE(config.ReadConfigIni(Resource(), flags));
    EXPECT_EQ(flags.addressDisplayMode, 1);
    EXPECT_FALSE(config.WriteConfigIni(Resource(), flags));

    // A "Resource" path that is a file: writing fails.
    const QString blocked = tmp.path() + QStringLiteral("/blocked");
    WriteFile(blocked, "x");
    // mkpath cannot make a folder beneath a plain file, so the write has to fail.
    EXPECT_FALSE(config.WriteConfigIni(blocked + QStringLiteral("/"), flags));
}

TEST_F(ConfigFilesTest, SerializeKeepsConfigIniInStep)
{
    config.formatVersion = 432;
    config.slaveAddress = 17;
    flags = {1, 0, 1};
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Mode::Store);
        ASSERT_TRUE(config.Serialize(ar, Resource(), flags));
    }
    EXPECT_EQ(ReadFile(ConfigIni()),
              "[PROJECT SETTING]\r\nCMD_PROMPT=1\r\nSLAVE_ADR=17\r\nADR_DIS_MODE=1\r\nGUI_KEYBOARD=0\r\nGUI_FONT=1\r\n");

    // The file wins over the record for the keys it carries.
    PutConfigIni("SLAVE_ADR=18\r\nGUI_FONT=0\r\n");
    CProjectConfig loaded;
    ProjectIniFlags loadedFlags;
    CArchive ar(&bytes, CArchive::Mode::Load);
    ASSERT_TRUE(loaded.Serialize(ar, Resource(), loadedFlags));
    EXPECT_EQ(loaded.slaveAddress, 18);
    EXPECT_EQ(loadedFlags.addressDisplayMode, 2);
    EXPECT_EQ(loadedFlags.fontFlag, 0);
}

// ---- "kb_color.ini" ----

TEST_F(ConfigFilesTest, ReadsKeyboardColoursAsRrggbb)
{
    // Colours are written as RRGGBB and kept with the byte order swapped: FF0000 becomes 255, and
    // 123456 becomes 0x563412. BKG and IWIN reach BK and IW, while XX and later headings are
    // ignored. "-1" and the saturated FF00FFEE both keep only their low three bytes, giving
    // 0xFFFFFF.
    PutKeyboardIni("[KB_SKIN]\r\nUA=FF0000\r\nDT=0000FF\r\nBKG=123456\r\nIWIN=0x00ff00\r\n"
                   "[ANY HEADING]\r\nUT=  -1\r\nDG=\r\nUB\r\nXX=FFFFFF\r\nUC=FF00FFEE\r\n");
    config.keyboardColors.fill(5);
    ASSERT_TRUE(config.ReadKeyboardColors(Resource()));
    const auto& c = config.keyboardColors;
    EXPECT_EQ(c[CProjectConfig::UA], 255);
    EXPECT_EQ(c[CProjectConfig::DT], 16711680);
    EXPECT_EQ(c[CProjectConfig::BK], 0x563412);
    EXPECT_EQ(c[CProjectConfig::IW], 0x00FF00);
    EXPECT_EQ(c[CProjectConfig::UT], 0xFFFFFF);
    EXPECT_EQ(c[CProjectConfig::DG], 0);         // three characters: a setting with no value
    EXPECT_EQ(c[CProjectConfig::UB], 5);         // two characters: skipped
    EXPECT_EQ(c[CProjectConfig::UC], 0xFFFFFF);  // saturated, then its low three bytes
    EXPECT_EQ(c[CProjectConfig::DA], 5);         // not named: unchanged
}

// Only an exact "[KB_SKIN]" on the first line is accepted. A trailing space, lower case, a blank
// first line or no heading at all make the read return false and set no colour. An empty file
// counts as accepted, and a missing file does not.
TEST_F(ConfigFilesTest, AcceptsOnlyTheExactHeading)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"", true},
        {"[KB_SKIN]", true},
        {"[KB_SKIN]\nUA=FF0000\n", true},
        {"[KB_SKIN] \r\nUA=FF0000\r\n", false},
        {"[kb_skin]\r\nUA=FF0000\r\n", false},
        {"\r\n[KB_SKIN]\r\nUA=FF0000\r\n", false},
        {"UA=FF0000\r\n", false},
    };
    for (const Case& c : cases) {
        PutKeyboardIni(c.text);
        config.keyboardColors.fill(5);
        EXPECT_EQ(config.ReadKeyboardColors(Resource()), c.accepted) << c.text;
        // UA can only become 255 when the text sets it and the heading was accepted. Otherwise the
        // 5 filled in above must remain.
        const qint32 ua = QByteArray(c.text).contains("UA=") && c.accepted ? 255 : 5;
        EXPECT_EQ(config.keyboardColors[CProjectConfig::UA], ua) << c.text;
    }
    QFile::remove(KeyboardIni());
    EXPECT_FALSE(config.ReadKeyboardColors(Resource()));
}

} // namespace
