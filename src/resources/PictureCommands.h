#pragma once
// The commands of the resource tree on icons and background images: importing pictures, folders,
// the preview look-up, delete, replace, and copy and paste through the private clipboard. A
// picture lives in three places that these commands keep together: its tree item (label
// "DI%04d-..." or "DP%04d-..."), its entry in the icon or background table and its stored
// picture "<file base name>.bmp" in the table's folder.
#include <QString>
#include <QStringList>

#include <optional>

#include "editor/ClipboardBlock.h"
#include "resources/NodeKind.h"
#include "resources/TreeCommandContext.h"

class CImagesTable;
class CProjectManager;
class CResourceTree;
class CTreeCommands;
class CTreeNode;
struct ResourceContext;

enum class PictureKind { Icon, Background };

// What differs between icons and backgrounds for the tree's commands.
struct PictureCategory {
    CImagesTable CProjectManager::*table;
    QString (CProjectManager::*folder)() const;
    const char* keyFormat;   // "DI%04d" or "DP%04d"
    int folderKind;          // 513 or 769
    int itemKind;            // 514 or 770
    CategoryRoot root;
    ClipKind clipKind;       // 3 or 2
    int (CImagesTable::*import)(const QString& sourcePath, const ResourceContext& context);
    int (CImagesTable::*replace)(const QString& name, const QString& sourcePath, const ResourceContext& context);
    int (CImagesTable::*deleteById)(quint32 id, const ResourceContext& context);
    int (CImagesTable::*setId)(quint32 oldId, quint32 newId, const ResourceContext& context);
    void (*renameReferences)(CProjectManager& project, const QString& oldKey, const QString& newName);
};
const PictureCategory& PictureCategoryOf(PictureKind kind);
// The picture kind of an item kind (514 icon, 770 background); none for any other.
std::optional<PictureKind> PictureKindOfItem(int itemKind);

// False, with the format line, only for a ".bmp" file (any case) that is not a 24- or 32-bit
// Windows bitmap, a file shorter than the bitmap headers included. Other files, and files that
// cannot be opened, pass.
bool CheckBitmapFormat(const QString& path);
// Every open page takes its background picture again and is drawn anew.
void ReloadOpenPageBackgrounds(const CProjectManager& project);

// Imports the pictures in order, each item sorted in under parent. The first ".bmp" that fails
// the format check stops the command there (parent then stays as it is); a picture the table
// refuses is skipped. Nothing for an empty list (the choice was cancelled).
void ImportPicturesCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind, const QStringList& paths,
                           const TreeCommandContext& context);
// A folder "Folder" as the first child of parent; a background folder becomes the selected item.
void NewPictureFolderCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind,
                             const TreeCommandContext& context);
// The stored picture a preview of the item shows; empty when the item is no picture item or its
// label names no picture.
QString PicturePreviewPath(const CTreeNode& item, const CProjectManager& project);
// Deletes the picture of the item's label and the item (also when no entry matched). A deleted
// background is reported and the open pages take their backgrounds again.
void DeletePictureCommand(CResourceTree& tree, CTreeNode& item, PictureKind kind, const TreeCommandContext& context);
// Replaces the stored picture of the item's label by the picture at path (the table's rules and
// lines); when that succeeds the open pages take their backgrounds again.
void ReplacePictureCommand(const CTreeNode& item, PictureKind kind, const QString& path,
                           const TreeCommandContext& context);
// Puts the item's stored picture on the private clipboard under the label + ".bmp".
void CopyPictureCommand(const CTreeNode& item, PictureKind kind, const TreeCommandContext& context);
// Imports the picture of the clipboard's block of the kind as a new item "DI%04d-@..." or
// "DP%04d-@..." under parent. The clipboard folder is emptied afterwards, whatever happened.
void PastePictureCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind, const TreeCommandContext& context);

// Registers the commands above that ask the user nothing (folders, delete, copy, paste). The
// context must outlive the registrations.
void RegisterPictureCommands(CTreeCommands& commands, const TreeCommandContext& context);
