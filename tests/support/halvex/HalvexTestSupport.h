#pragma once
// Helpers of the image library's tests: a library folder with a copy of the real module and a
// chosen "format.bin", output folders, the FAT tools (fsck.fat and mtools), and waiting for a
// final code.
#include "FormatFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvex_test {

// Small geometries for fast images: FAT16 with 4,598 clusters of 2 KiB and FAT32 with 512-byte
// clusters just above the FAT32 minimum.
halvex::Geometry SmallFat16();
halvex::Geometry SmallFat32();

// Writes a "format.bin" of the geometries.
void WriteFormatFile(const QString& path, const std::vector<halvex::Geometry>& geometries);

// Every way "format.bin" can be damaged: each shorter length, a flipped byte, another magic and
// another version (the last two with a correct CRC).
std::vector<std::pair<std::string, QByteArray>> DamagedFormatFiles(const std::vector<halvex::Geometry>& geometries);

// Copies the real module into `folder` as libhalvex.so, with a "format.bin" of the geometries
// beside it (the shipped ones when none are given), and points the library folder at it.
void InstallLibrary(const QString& folder, const std::vector<halvex::Geometry>& geometries = halvex::ShippedGeometries());

struct ToolRun {
    int exitCode = -1;
    QString output;
};
// Runs a FAT tool (looked up in PATH and /usr/sbin); a missing tool fails the test.
ToolRun RunTool(const QString& program, const QStringList& arguments);
// "fsck.fat -n -v" on an image.
ToolRun CheckImage(const QString& image);
// "mdir -/ -b" of the whole image: one path per line, sorted.
QStringList ListImage(const QString& image);
// Copies every file of the image's "QPNL" and "Font" out with mcopy into `folder`.
bool CopyOutOfImage(const QString& image, const QString& folder);

// Waits (up to a minute) until `progress()` is a final code and returns it.
quint32 WaitForFinalCode(const std::function<quint32()>& progress);

// Sets the modification time of a file or folder (seconds since the epoch).
void SetMtime(const QString& path, qint64 seconds);

} // namespace halvex_test
