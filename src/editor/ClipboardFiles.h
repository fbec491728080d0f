#pragma once
// Pages, pictures and animations on the private clipboard: whole files and the frame files of an
// animation package, with the screen size of the project they were copied from. Pasted files
// land in the working copy's "Resource/clipdir/" and are imported from there by the tables.
#include <QSize>
#include <QString>
#include <QStringList>

#include "editor/ClipboardBlock.h"

class CAnimationTable;
class IClipboardPort;

// Size of a clipboard frame item's own header, before the frame file's bytes.
inline constexpr int kClipFrameItemSize = 276;

// Puts a page file block (kind 4) named after the file. 1 put, 0 when the file does not exist,
// is empty or cannot be read.
int CopyPageFileToClipboard(IClipboardPort& port, const QString& path, QSize screen);
// Puts a picture file block (kind 2 background or 3 icon) under the given name; 1 or 0 as above.
int CopyResourceFileToClipboard(IClipboardPort& port, const QString& path, ClipKind kind, const QString& name,
                                QSize screen);
// Puts the frames of the named package in play order. An empty folder gives a header-only block.
// 1 put, 65535 when the folder does not exist or the table has no such package.
int CopyAnimationFolderToClipboard(IClipboardPort& port, const QString& folder, const QString& packageName,
                                   const CAnimationTable& animations, QSize screen);

// "<working copy>/Resource/clipdir/"; creates "Resource" when missing, not "clipdir".
QString GetClipDirPath(const QString& workPath);
// True when the clipboard folder exists afterwards.
bool CreateClipDir(const QString& workPath);

// Writes the file of a file block into the clipboard folder under the block's name (replacing an
// existing file) and returns its path; empty when the clipboard holds no file block, the folder
// cannot be made, the name is not a plain file name or the file cannot be written (the last two
// with an ERROR line). Callers test the block's kind first.
QString PasteFileFromClipboard(const IClipboardPort& port, const QString& workPath);

struct PastedAnimation {
    QString name;        // the package name of the block
    QStringList frames;  // the frame files written, in play order
    int width = 0;       // of the last frame item
    int height = 0;
};
// Recreates the frame files of an animation block in the target folder (created when missing).
// Every item is checked before any file is written; a block with an item outside it or a frame
// name that is not a plain file name writes nothing, and a write that fails removes the frames
// written before it. 1 done, 0 not.
int PasteAnimationFolderFromClipboard(const IClipboardPort& port, const QString& targetFolder,
                                      PastedAnimation& result);

// Number of files directly in the folder (folders not counted).
int CountFolderFiles(const QString& folder);
// The file's size (low 32 bits); 0 when it does not exist.
quint32 QueryFileSize(const QString& path);
// Sum of the sizes of the named files of the folder; 0 when the folder does not exist.
quint32 SumFrameFileSizes(const QString& folder, const QStringList& frames);

// Whether a block copied from a project of its screen size may be pasted as a page into a project
// of the given screen: its width and height must be at most the screen's.
bool ClipBlockFitsScreen(const ClipBlockHeader& header, QSize screen);
