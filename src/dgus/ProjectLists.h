#pragma once
// The project-level lists of the DGUS work folder: pages with their pictures (BKG/bkg.csv), icons
// (ICON/icon.csv), VPs (vp16.csv, vpSTR.csv) and animation icons (one VAR/ANI_ICON file per
// page). Each reader returns whether its file was read; what it left out or refused is added to
// `problems` when given.
#include <QString>

#include <cstdint>
#include <vector>

#include "dgus/DgusProblem.h"

struct DwIdName {
    int page = 0;
    QString path; // the picture: the folder of bkg.csv + its name
};

struct DwIcon {
    int id = 0;
    int library = 0;
    int index = 0;
    QString fileName;
    QString path;
};

struct DwVpList {
    int address = 0; // 0x080000 + 2 x VP
    int vp = 0;
    int third = 0;   // kept, not used
    QString name;    // "-0x%04X" of the VP
};

struct DwAniList {
    int page = 0;
    int id = 0xFFFF;
    std::uint16_t library = 0xFFFF;
    std::uint16_t firstFrame = 0;
    std::uint16_t lastFrame = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::uint8_t flag = 0; // kept, not used
    QString file;          // the file and line the record comes from
    int line = 0;
};

using DwProblems = std::vector<DwProblem>;

// Empties the list, then one record per line: page, picture name. Pages outside 0 to 999, a
// page an earlier line has, and names that are not plain file names are left out.
bool ReadBkgCsv(const QString& path, std::vector<DwIdName>& list, DwProblems* problems = nullptr);
// Empties the list, then one record per line: (dropped), library, index, file name; the id comes
// from the library and index runs. Lines whose id repeats or lies outside 0 to 9999 are left out.
bool ReadIconCsv(const QString& path, std::vector<DwIcon>& list, DwProblems* problems = nullptr);
// Append to the list: VP, marker (an empty marker keeps the previous address), third value; the
// string list has a fourth field, dropped. VP words from 0x8000 up, and an address the list
// holds already, are left out.
bool ReadVp16Csv(std::vector<DwVpList>& list, const QString& path, DwProblems* problems = nullptr);
bool ReadVpStrCsv(std::vector<DwVpList>& list, const QString& path, DwProblems* problems = nullptr);
// Appends the animation icons of one page file; the page is the decimal value of the file's
// name up to its first dot (0 without a dot).
bool ReadAniIconCsv(const QString& path, std::vector<DwAniList>& list, DwProblems* problems = nullptr);
