/*
 * Moves files and animation frames between the project and the clipboard block. A page or resource
 * file goes as one item whose size is the file size; an animation goes as one item per frame, each
 * a fixed kClipFrameItemSize record followed by that frame's file bytes. Pasting a file writes it
 * into the clip folder under the work path's resource folder. Pasting an animation checks every
 * frame item before writing any file, and removes the frames it already wrote when a write fails.
 * Names taken from the clipboard are used only when they are single path components.
 */
#include "editor/ClipboardFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "common/ProgramHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/PathComponent.h"
#include "project/AniPackage.h"
#include "project/AnimationTable.h"
#include "project/ProjectLayout.h"

namespace {

// Byte offsets inside a frame record: the 128-unit UTF-16 name fills bytes 4 to 259, followed by
// file size, data offset, width and height as little-endian integers.
constexpr int kFrameNameOffset = 4;
constexpr int kFrameNameUnits = 128;
constexpr int kFrameFileSizeOffset = 260;
constexpr int kFrameDataOffset = 264;
constexpr int kFrameWidthOffset = 268;
constexpr int kFrameHeightOffset = 272;

ClipBlockHeader HeaderFor(ClipKind kind, const QString& name, QSize screen)
{
    ClipBlockHeader header;
    header.kind = qint32(kind);
    header.name = name;
    header.screenWidth = screen.width();
    header.screenHeight = screen.height();
    return header;
}

// A missing, unreadable or empty file gives 0 and leaves the clipboard as it was.
int CopyFileBlock(IClipboardPort& port, const QString& path, ClipKind kind, const QString& name, QSize screen)
{
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !ReadFileBytes(path, bytes) || bytes.isEmpty())
        return 0;
    ClipBlockHeader header = HeaderFor(kind, name, screen);
    // One item as large as the whole file, so a paste reads exactly itemSize bytes from the
    // payload's start.
    header.itemCount = 1;
    header.itemSize = qint32(bytes.size());
    return PutClipboardBlock(port, MakeClipBlock(header, bytes));
}

QByteArray FrameItem(const QString& folder, const QString& frame, const CAniPackage& package)
{
    QByteArray file;
    if (!ReadFileBytes(folder + frame, file))
        file.clear(); // carried with no bytes; the paste skips it
    // The record's first integer and its data offset both hold kClipFrameItemSize, so the file
    // bytes follow the record directly and the next item starts after record plus file size.
    QByteArray item(kClipFrameItemSize, '\0');
    char* at = item.data();
    qToLittleEndian<qint32>(kClipFrameItemSize, at);
    WriteClipText(at + kFrameNameOffset, kFrameNameUnits, frame);
    qToLittleEndian<qint32>(qint32(file.size()), at + kFrameFileSizeOffset);
    qToLittleEndian<qint32>(kClipFrameItemSize, at + kFrameDataOffset);
    qToLittleEndian<qint32>(package.width, at + kFrameWidthOffset);
    qToLittleEndian<qint32>(package.height, at + kFrameHeightOffset);
    return item + file;
}

// A frame name with a view into the clipboard block's bytes, usable only while that block lives.
struct FrameToWrite {
    QString name;
    QByteArrayView bytes;
};

// The frames of an animation block, every offset and size checked against the payload and every
// name checked as a plain file name; none (with an ERROR line) when any item fails.
std::optional<std::vector<FrameToWrite>> ReadFrameItems(const ClipBlock& block, PastedAnimation& result)
{
    std::vector<FrameToWrite> frames;
    // offset moves through the payload item by item: each step adds that item's own header size
    // and file size, so with header size H and a 500-byte file the next item starts H + 500 bytes
    // on.
    qint64 offset = 0;
    for (qint32 i = 0; i < block.header.itemCount; ++i) {
        const QByteArrayView head = block.PayloadRange(offset, kClipFrameItemSize);
        if (head.isEmpty()) {
            WriteOutputLine(ui().strCheckClipboardDamaged + QStringLiteral("frame item outside the block"));
            return std::nullopt;
        }
        const qint32 headerSize = qFromLittleEndian<qint32>(head.data());
        const qint32 fileSize = qFromLittleEndian<qint32>(head.data() + kFrameFileSizeOffset);
        const qint32 dataOffset = qFromLittleEndian<qint32>(head.data() + kFrameDataOffset);
        // dataOffset counts from the item's start, not the payload's, so the file range starts at
        // offset + dataOffset.
        const QByteArrayView bytes = block.PayloadRange(offset + dataOffset, fileSize);
        // A zero-size frame has an empty range yet passes; it still supplies width and height but
        // is not written.
        if (headerSize < kClipFrameItemSize || fileSize < 0 || dataOffset < kClipFrameItemSize
            || (fileSize > 0 && bytes.isEmpty())) {
            WriteOutputLine(ui().strCheckClipboardDamaged + QStringLiteral("frame item outside the block"));
            return std::nullopt;
        }
        const QString name = ReadClipText(head.data() + kFrameNameOffset, kFrameNameUnits);
        if (fileSize > 0 && !IsSinglePathComponent(name)) {
            WriteOutputLine(ui().strCheckInvalidFileName + name);
            return std::nullopt;
        }
        // Width and height are overwritten by each item, so the last item's values are the ones
        // returned.
        result.width = qFromLittleEndian<qint32>(head.data() + kFrameWidthOffset);
        result.height = qFromLittleEndian<qint32>(head.data() + kFrameHeightOffset);
        if (fileSize > 0)
            frames.push_back({name, bytes});
        offset += qint64(headerSize) + fileSize;
    }
    return frames;
}

} // namespace

int CopyPageFileToClipboard(IClipboardPort& port, const QString& path, QSize screen)
{
    return CopyFileBlock(port, path, ClipKind::Page, QFileInfo(path).fileName(), screen);
}

int CopyResourceFileToClipboard(IClipboardPort& port, const QString& path, ClipKind kind, const QString& name,
                                QSize screen)
{
    return CopyFileBlock(port, path, kind, name, screen);
}

int CopyAnimationFolderToClipboard(IClipboardPort& port, const QString& folder, const QString& packageName,
                                   const CAnimationTable& animations, QSize screen)
{
    // Every failure returns this value rather than 0; success returns 1.
    constexpr int kFailed = 65535;
    if (!QFileInfo(folder).isDir())
        return kFailed;
    ClipBlockHeader header = HeaderFor(ClipKind::Animation, packageName, screen);
    // A folder without files goes as an empty animation block with no items, before any package
    // lookup.
    if (CountFolderFiles(folder) == 0)
        return PutClipboardBlock(port, MakeClipBlock(header, {})) ? 1 : kFailed;

    const CAniPackage* package = animations.FindPackage(packageName);
    if (!package)
        return kFailed;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QByteArray payload;
    for (const QString& frame : package->frames)
        payload += FrameItem(base, frame, *package);
    header.itemCount = qint32(package->frames.size());
    header.itemSize = kClipFrameItemSize;
    return PutClipboardBlock(port, MakeClipBlock(header, payload)) ? 1 : kFailed;
}

QString GetClipDirPath(const QString& workPath)
{
    // Asking for the path creates the resource folder as a side effect, but not the clipdir folder
    // itself.
    CreateFolderPath(workPath + ProjectLayout::kResource);
    return workPath + ProjectLayout::kResource + QStringLiteral("clipdir/");
}

bool CreateClipDir(const QString& workPath)
{
    const QString folder = GetClipDirPath(workPath);
    // A failed CreateFolderPath still counts as success when the folder already exists.
    return CreateFolderPath(folder) || QFileInfo(folder).isDir();
}

QString PasteFileFromClipboard(const IClipboardPort& port, const QString& workPath)
{
    // An empty work path is refused before any folder is created.
    if (workPath.isEmpty() || !CreateClipDir(workPath))
        return {};
    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    if (!block)
        return {};
    // The file is the first itemSize bytes of the payload; an itemSize of 0 gives an empty view,
    // which is written as an empty file.
    const QByteArrayView file = block->PayloadRange(0, block->header.itemSize);
    if (block->header.itemSize > 0 && file.isEmpty()) {
        WriteOutputLine(ui().strCheckClipboardDamaged + QStringLiteral("file outside the block"));
        return {};
    }
    // The header name becomes the file name only as a single path component, so the write stays
    // inside the clip folder.
    if (!IsSinglePathComponent(block->header.name)) {
        WriteOutputLine(ui().strCheckInvalidFileName + block->header.name);
        return {};
    }
    const QString path = GetClipDirPath(workPath) + block->header.name;
    QString error;
    if (!WriteFileAtomically(path, file, &error)) {
        WriteOutputLine(ui().strCheckCanNotCopyFile + path + QStringLiteral(" (") + error + QLatin1Char(')'));
        return {};
    }
    return path;
}

int PasteAnimationFolderFromClipboard(const IClipboardPort& port, const QString& targetFolder,
                                      PastedAnimation& result)
{
    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    if (!block)
        return 0;
    PastedAnimation read;
    read.name = block->header.name;
    // All frames are checked before the target folder is created or any file written.
    const std::optional<std::vector<FrameToWrite>> frames = ReadFrameItems(*block, read);
    if (!frames)
        return 0;
    const QString base = targetFolder.endsWith(QLatin1Char('/')) ? targetFolder : targetFolder + QLatin1Char('/');
    if (!CreateFolderPath(base) && !QFileInfo(base).isDir())
        return 0;
    for (const FrameToWrite& frame : *frames) {
        QString error;
        if (!WriteFileAtomically(base + frame.name, frame.bytes, &error)) {
            WriteOutputLine(ui().strCheckCanNotCopyFile + base + frame.name + QStringLiteral(" (") + error + QLatin1Char(')'));
            // Frames written so far by this paste are removed before returning 0.
            for (const QString& written : read.frames)
                QFile::remove(base + written);
            return 0;
        }
        read.frames.append(frame.name);
    }
    // result changes only on success; its frame list is appended to, while name, width and height
    // are replaced.
    result.name = read.name;
    result.frames += read.frames;
    result.width = read.width;
    result.height = read.height;
    return 1;
}

int CountFolderFiles(const QString& folder)
{
    // Hidden and system files count too, so a folder holding only such files is not treated as
    // empty.
    return int(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
}

quint32 QueryFileSize(const QString& path)
{
    const QFileInfo info(path);
    // A path that is not a regular file counts as 0.
    return info.isFile() ? quint32(info.size()) : 0;
}

quint32 SumFrameFileSizes(const QString& folder, const QStringList& frames)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    quint32 total = 0;
    for (const QString& frame : frames)
        total += QueryFileSize(base + frame);
    return total;
}

bool ClipBlockFitsScreen(const ClipBlockHeader& header, QSize screen)
{
    // A block fits when its screen is no larger than this one on either axis; equal sizes fit.
    return header.screenWidth <= screen.width() && header.screenHeight <= screen.height();
}
