/*
 * Builds fixtures for the image library's tests: small FAT geometries, valid and damaged
 * "format.bin" files, and a library folder holding a copy of the module. It also runs fsck.fat and
 * mtools on finished images through RunTool, reads mdir listings, polls a progress callback and
 * sets file times. InstallLibrary and SetMtime use gtest ASSERT macros, which return early from
 * that helper only, so callers should check for a fatal failure.
 */
#include "HalvexTestSupport.h"

#include "ByteOrder.h"

#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace halvex_test {

halvex::Geometry SmallFat16()
{
    halvex::Geometry g;
    g.sizeCode = 1;
    g.fatType = 16;
    g.sectorsPerCluster = 4;
    g.reservedSectors = 1;
    g.rootEntries = 16;
    // 18432 sectors of 512 bytes is a 9 MiB image, and 4 sectors per cluster give 2 KiB clusters.
    g.imageBytes = 18432ull * 512;
    return g;
}

halvex::Geometry SmallFat32()
{
    halvex::Geometry g;
    g.sizeCode = 2;
    g.fatType = 32;
    g.sectorsPerCluster = 1;
    g.reservedSectors = 8;
    g.rootEntries = 0;
    // 67584 sectors of 512 bytes is a 33 MiB image with one-sector clusters.
    g.imageBytes = 67584ull * 512;
    return g;
}

void WriteFormatFile(const QString& path, const std::vector<halvex::Geometry>& geometries)
{
    const std::vector<std::uint8_t> bytes = halvex::SerializeFormat(geometries);
    WriteFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

std::vector<std::pair<std::string, QByteArray>> DamagedFormatFiles(const std::vector<halvex::Geometry>& geometries)
{
    auto bytesOf = [](const std::vector<std::uint8_t>& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    };
    const QByteArray good = bytesOf(halvex::SerializeFormat(geometries));
    std::vector<std::pair<std::string, QByteArray>> damaged;
    // Lengths run from 0 to size minus one, so an N-byte file yields N truncated copies and never
    // the full file.
    for (qsizetype length = 0; length < good.size(); ++length)
        damaged.emplace_back("truncated to " + std::to_string(length), good.left(length));
    QByteArray flipped = good;
    // Flips bit 4 of byte 20 but leaves the trailing CRC unchanged, so the bytes no longer match
    // their checksum; the serialized file must be longer than 20 bytes.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x10);
    damaged.emplace_back("flipped", flipped);
    // Changes one byte, then rewrites the last four bytes with the CRC32 of everything before
    // them, so only the changed field is wrong.
    auto resealed = [&](size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = halvex::SerializeFormat(geometries);
        bytes[offset] = value;
        halvex::Put32(&bytes[bytes.size() - 4], halvex::Crc32(0, bytes.data(), bytes.size() - 4));
        return bytesOf(bytes);
    };
    damaged.emplace_back("other magic", resealed(0, 'X'));
    damaged.emplace_back("other version", resealed(8, 2));
    return damaged;
}

void InstallLibrary(const QString& folder, const std::vector<halvex::Geometry>& geometries)
{
    QDir().mkpath(folder);
    const QString target = PathInFolder(folder, QString::fromLatin1(ImageLibraryContract::kLibraryFileName));
    // QFile::copy does not overwrite, so a copy left by an earlier test must be removed first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVL_HALVEX_MODULE), target));
    WriteFormatFile(PathInFolder(folder, QStringLiteral("format.bin")), geometries);
    // The folder is switched only after the module and "format.bin" are both in place.
    Folders::SetLibraryFolder(folder);
}

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QString path = QStandardPaths::findExecutable(program);
    // Searches /usr/sbin and /sbin when the tool is not on PATH.
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    ToolRun run;
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is not installed (scripts/setup installs it)";
    if (path.isEmpty())
        return run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MTOOLS_NO_VFAT"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    // After 120000 ms (two minutes), the run is returned with exit code -1 and empty output.
    if (!process.waitForFinished(120000))
        return run;
    // A crash also reports -1, the same as a tool that never finished.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

ToolRun CheckImage(const QString& image)
{
    return RunTool(QStringLiteral("fsck.fat"), {QStringLiteral("-n"), QStringLiteral("-v"), image});
}

QStringList ListImage(const QString& image)
{
    const ToolRun run = RunTool(QStringLiteral("mdir"), {QStringLiteral("-i"), image, QStringLiteral("-/"), QStringLiteral("-b"), QStringLiteral("::/")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QStringList paths;
    // Drops the "::/" prefix and any trailing slashes, so "::/QPNL/" becomes "QPNL" and folders
    // compare like files.
    for (QString line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("::/")))
            line = line.mid(3);
        while (line.endsWith(u'/'))
            line.chop(1);
        if (!line.isEmpty())
            paths << line;
    }
    paths.sort();
    return paths;
}

bool CopyOutOfImage(const QString& image, const QString& folder)
{
    QDir().mkpath(folder);
    const ToolRun run = RunTool(QStringLiteral("mcopy"),
        {QStringLiteral("-i"), image, QStringLiteral("-s"), QStringLiteral("-n"), QStringLiteral("-b"),
            QStringLiteral("::/QPNL"), QStringLiteral("::/Font"), folder});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return run.exitCode == 0;
}

quint32 WaitForFinalCode(const std::function<quint32()>& progress)
{
    QElapsedTimer timer;
    timer.start();
    quint32 value = progress();
    // Polls every 2 ms for up to 60000 ms; on timeout the last non-final value is returned, so
    // callers must check it.
    while (!ImageLibraryContract::IsFinalCode(value) && timer.elapsed() < 60000) {
        QThread::msleep(2);
        value = progress();
    }
    return value;
}

void SetMtime(const QString& path, qint64 seconds)
{
    // utimes takes the access time then the modification time; both are set to `seconds` with zero
    // microseconds.
    const timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0) << path.toStdString();
}

} // namespace halvex_test
