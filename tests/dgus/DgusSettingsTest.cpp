// The DGUS settings files and the module settings they give an imported project.
#include "dgus/DgusSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "project/ProjectConfig.h"
#include "support/Files.h"

namespace {

// A row holds an optional line for each file and the settings expected after parsing. The problem
// flag means exactly one problem is reported.
struct SettingsCase {
    const char* configLine; // a line of CONFIG.txt, or nullptr
    const char* hmiLine;    // a line of DWprj.hmi, or nullptr
    int width, height, baud, r3, r7, r8;
    bool problem;
};

DgusSettings ParseWith(const QString& root, const char* configName, const char* configLine, const char* hmiLine)
{
    QDir(root).mkpath(QStringLiteral("dwin_set"));
    if (configLine)
        WriteFile(root + QStringLiteral("/dwin_set/") + QString::fromLatin1(configName), QByteArray(configLine) + "\r\n");
    if (hmiLine)
        WriteFile(root + QStringLiteral("/DWprj.hmi"), QByteArray("[INIT]\r\n") + hmiLine + "\r\n");
    return ParseDgusSettings(root);
}

} // namespace

TEST(DgusSettings, LinesOfBothFiles)
{
    // The cases show that only the upper-case key R3 is read and its value is hex. R1 needs two
    // hex digits after a space or "=", and a comment after ";" is ignored. The codes 00, 0A and 11
    // are reported and keep 115200. A lower-case "x" in SCREENDSIZE zeroes the width and is
    // reported. The size 64X64 falls back silently, and 65535X65535 is kept but reported.
    const SettingsCase cases[] = {
        {"R3 5A", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"r3 11", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"R3 5a", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"R3 xy", nullptr, 800, 480, 115200, 0x00, 0x40, 0xF0, false},
        {"R7 00", nullptr, 800, 480, 115200, 0x5A, 0x00, 0xF0, false},
        {"R7 3F", nullptr, 800, 480, 115200, 0x5A, 0x3F, 0xF0, false},
        {"R8 00", nullptr, 800, 480, 115200, 0x5A, 0x40, 0x00, false},
        {"R1 4", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"R1=24", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"R1 04", nullptr, 800, 480, 19200, 0x5A, 0x40, 0xF0, false},
        {"R1=07 ;07=115200", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {"R1=02", nullptr, 800, 480, 4800, 0x5A, 0x40, 0xF0, false},
        {"R1=05", nullptr, 800, 480, 38400, 0x5A, 0x40, 0xF0, false},
        {"R1=0A", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, true},
        {"R1=00", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, true},
        {"R1 11", nullptr, 800, 480, 115200, 0x5A, 0x40, 0xF0, true},
        {nullptr, "SCREENDSIZE=800X480", 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {nullptr, "SCREENDSIZE 480X272", 480, 272, 115200, 0x5A, 0x40, 0xF0, false},
        {nullptr, "SCREENDSIZE=1024X600", 1024, 600, 115200, 0x5A, 0x40, 0xF0, false},
        {nullptr, "SCREENDSIZE=64X64", 800, 480, 115200, 0x5A, 0x40, 0xF0, false},
        {nullptr, "SCREENDSIZE=480x272", 0, 480, 115200, 0x5A, 0x40, 0xF0, true},
        {nullptr, "SCREENDSIZE=65535X65535", 65535, 65535, 115200, 0x5A, 0x40, 0xF0, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.configLine ? c.configLine : c.hmiLine);
        QTemporaryDir dir;
        const DgusSettings s = ParseWith(dir.path(), "Config.TXT", c.configLine, c.hmiLine);
        EXPECT_EQ(s.config.width, c.width);
        EXPECT_EQ(s.config.height, c.height);
        EXPECT_EQ(s.config.baud, c.baud);
        EXPECT_EQ(s.config.r3, c.r3);
        EXPECT_EQ(s.config.r7, c.r7);
        EXPECT_EQ(s.config.r8, c.r8);
        EXPECT_EQ(s.problems.size(), c.problem ? 1u : 0u);
        if (c.problem) {
            EXPECT_EQ(s.problems[0].line, c.hmiLine ? 2 : 1);
        }
        // Only a problem in the hmi file counts as a screen size problem.
        EXPECT_EQ(s.HasScreenSizeProblem(), c.problem && c.hmiLine);
    }
}

TEST(DgusSettings, MissingFilesGiveTheDefaults)
{
    QTemporaryDir dir;
    const DgusSettings s = ParseDgusSettings(dir.path());
    EXPECT_EQ(s.config.width, 800);
    EXPECT_EQ(s.config.height, 480);
    EXPECT_EQ(s.config.baud, 115200);
    EXPECT_EQ(s.config.ra, 0xA5);
    EXPECT_EQ(s.config.r6, 0x40);
    EXPECT_TRUE(s.problems.empty());
}

// The project is preset with values other than the defaults to show that rtcMode, crcEnable and
// headerWord are overwritten. The screen saver level follows r7 within 1 to 63: 0x40 gives 63, 0
// gives 1, and 0x10 gives 16.
TEST(DgusSettings, ModuleSettingsOfTheImport)
{
    struct Case {
        int r7;
        int level;
    };
    for (const Case c : {Case{0x40, 63}, Case{0, 1}, Case{0x3F, 63}, Case{0x10, 16}}) {
        DwConfig config;
        config.r7 = std::uint16_t(c.r7);
        config.r8 = 0;
        config.baud = 19200;
        CProjectConfig project;
        project.rtcMode = 2;
        project.crcEnable = 1;
        project.headerWord = 0x01010000;
        // The baud rate is copied from config unchanged.
        ApplyDgusModuleSettings(config, project);
        EXPECT_EQ(project.screenSaverLevel, c.level);
        EXPECT_EQ(project.screenSaverDelay, 0);
        EXPECT_EQ(project.rtcMode, 0);
        EXPECT_EQ(project.buzzer, 11);
        EXPECT_EQ(project.backlight, 63);
        EXPECT_EQ(project.crcEnable, 0);
        EXPECT_EQ(project.headerWord, 0x5AA5u);
        EXPECT_EQ(project.baudRate, 19200);
    }
}
