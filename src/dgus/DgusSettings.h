#pragma once
// The settings of a DGUS project: the screen size from "DWprj.hmi" and the module registers from
// "DWIN_SET/CONFIG.txt" (older modules; T5L projects keep them elsewhere), and how they become
// the module settings of the imported project.
#include <QString>

#include <cstdint>
#include <vector>

#include "dgus/DgusProblem.h"

class CProjectConfig;

struct DwConfig {
    std::uint16_t width = 800;
    std::uint16_t height = 480;
    std::int32_t baud = 115200;
    std::uint8_t r3 = 0x5A;  // frame header, high byte
    std::uint8_t ra = 0xA5;  // frame header, low byte
    std::uint8_t r6 = 0x40;  // backlight when active (kept, used nowhere)
    std::uint16_t r7 = 0x40; // backlight when dimmed
    std::uint16_t r8 = 0xF0; // seconds before dimming
};

struct DgusSettings {
    DwConfig config;
    std::vector<DwProblem> problems;
    // A screen size the import cannot use: the importer stops.
    bool HasScreenSizeProblem() const;
};

// Reads "DWIN_SET/CONFIG.txt" and "DWprj.hmi" below the DGUS project folder, each name matched
// ignoring case. Values no file gives keep their defaults; missing files give no problem.
DgusSettings ParseDgusSettings(const QString& dgusFolder);

// The module settings of an imported project: RTC mode 0, buzzer 11, backlight 63, dim level R7
// (1 for 0, at most 63), dim time R8, no CRC, header word R3 R7 with the upper 16 bits 0, and
// the baud rate.
void ApplyDgusModuleSettings(const DwConfig& config, CProjectConfig& project);
