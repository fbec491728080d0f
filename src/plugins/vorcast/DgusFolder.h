#pragma once
// What a DGUS project folder holds: its "DWprj.hmi" (screen size, the design tool's page
// pictures) and the files of "DWIN_SET", each given its kind by its extension and its leading
// decimal number together.
#include <QSize>
#include <QString>

#include <map>

#include "ExtractLog.h"

namespace vorcast {

enum class DgusFileKind { Touch, Display, T5lConfig, PagePicture, PictureLibrary, Font, Skipped, Unknown };

struct DgusFiles {
    QString dwinSet;                   // the folder; empty when there is none
    QString touchFile;                 // "13*.bin"
    QString displayFile;               // "14*.bin"
    QString t5lConfig;                 // "T5LCFG*.CFG"
    std::map<int, QString> pictures;   // page -> "<page>*.bmp" or "*.jpg" (the first by name)
    std::map<int, QString> libraries;  // number -> "<n>*.icl" or "<n>*.ico" (the first by name)
    QSize screen{800, 480};            // [INIT] SCREENDSIZE
    std::map<int, QString> hmiImages;  // [IMG] page -> file name, plain names only
    bool twoTouchFiles = false;
    bool twoDisplayFiles = false;
};

// The kind of a DWIN_SET file by its name, and the number that leads it (-1 without one).
DgusFileKind KindOfDgusFile(const QString& fileName, int* number = nullptr);

// Finds "DWprj.hmi" and "DWIN_SET" (exact names first, else ignoring case), reads the hmi and
// sorts the DWIN_SET files, logging each with its kind.
DgusFiles ScanDgusFolder(const QString& dgusFolder, ExtractLog& log);

// The hmi's lines in code page 936: [INIT] "SCREENDSIZE=WxH" and [IMG] "page=file".
void ReadHmi(const QByteArray& bytes, const QString& fileName, DgusFiles& files, ExtractLog& log);

} // namespace vorcast
