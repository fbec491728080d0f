/*
 * Carries out the resource tree's icon and background commands with one shared description per
 * kind. Each command fetches the PictureCategory for its kind and reaches that kind's table,
 * folder, key format, node kinds and clipboard kind through its member pointers, so one body
 * serves both kinds. Import and paste add the table entry first and insert a sorted tree item
 * labelled from the returned id only when the table accepts it. Delete removes the entry before
 * the item. A background delete and any successful replace make the open pages take their
 * backgrounds again. RegisterPictureCommands binds the kind into lambdas for the commands that ask
 * the user nothing.
 */
#include "resources/PictureCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ClipboardFiles.h"
#include "editor/ReferenceRenames.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"

namespace {

using namespace NodeKind;

// The icon description, filled in PictureCategory's declaration order; several neighbouring
// entries share a type, so swapping two of them would still compile and would cross the kinds.
const PictureCategory kIcons{
    &CProjectManager::iconTable,        &CProjectManager::GetIconsPath, CTable::kIconKeyFormat,
    kIconFolder,                        kIcon,                          CategoryRoot::Icons,
    ClipKind::Icon,                     &CImagesTable::ImportIcon,      &CImagesTable::ReplaceIcon,
    &CImagesTable::DeleteIconById,      &CImagesTable::SetIconId,       &RenameIconReferences,
};
// The background counterpart of kIcons, in the same member order. PictureCategoryOf hands out one
// of these two namespace-scope objects by reference, so the reference stays valid for the whole
// program.
const PictureCategory kBackgrounds{
    &CProjectManager::backgroundTable,  &CProjectManager::GetBackgroundsPath, CTable::kBackgroundKeyFormat,
    kBackgroundFolder,                  kBackground,                          CategoryRoot::BackgroundImages,
    ClipKind::Background,               &CImagesTable::ImportBackground,      &CImagesTable::ReplaceBackground,
    &CImagesTable::DeleteBackgroundById, &CImagesTable::SetBackgroundId,      &RenameBackgroundReferences,
};

// Appended to the table's base name to find a stored picture, and to a copied item's label to name
// its clipboard file.
const QString kBmpSuffix = QStringLiteral(".bmp");

// The Windows bitmap headers: the 14-byte file header and the 40-byte information header, whose
// bit count lies at its offset 14.
constexpr int kBitmapHeadersSize = 14 + 40;
// Counted from the file's start: the 14 file-header bytes, then 14 more into the information
// header, which gives byte 28.
constexpr int kBitCountOffset = 14 + 14;

// The project's screen size, which is handed to the clipboard copy along with the picture.
QSize ScreenOf(const CProjectManager& project)
{
    return QSize(project.screenWidth, project.screenHeight);
}

// The label of a new picture item: the key of the id, "-", maybe "@", and the title.
QString ItemLabel(const PictureCategory& category, int id, const QString& marker, const QString& title)
{
    // With the icon format "DI%04d", id 7, marker "@" and title "logo", this gives "DI0007-@logo".
    // The id is passed to the key as quint32.
    return CTable::KeyOf(category.keyFormat, quint32(id)) + u'-' + marker + title;
}

// The stored picture's file name ("<file base name>.bmp") of a label; empty when the label names
// no picture or the stored name is not a plain file name.
QString StoredFileName(const PictureCategory& category, const CProjectManager& project, const QString& label)
{
    // Looks the label up in the kind's table through the member pointer. An empty result is taken
    // as no picture.
    const QString base = (project.*category.table).GetFileName(label);
    // The check runs on the whole name with its suffix, so a base that is not a single path
    // component gives no path at all, rather than one reaching outside the table's folder.
    if (base.isEmpty() || !IsSinglePathComponent(base + kBmpSuffix))
        return {};
    return base + kBmpSuffix;
}

QString StoredPicturePath(const PictureCategory& category, const CProjectManager& project, const QString& label)
{
    const QString fileName = StoredFileName(category, project, label);
    // Joins the name to the folder that the category's getter returns for this project. An empty
    // name stays empty, so callers test one value.
    return fileName.isEmpty() ? QString() : PathInFolder((project.*category.folder)(), fileName);
}

} // namespace

const PictureCategory& PictureCategoryOf(PictureKind kind)
{
    // Any kind other than Icon maps to backgrounds; with this two-valued enum, that is exactly
    // Background.
    return kind == PictureKind::Icon ? kIcons : kBackgrounds;
}

std::optional<PictureKind> PictureKindOfItem(int itemKind)
{
    if (itemKind == kIcon)
        return PictureKind::Icon;
    if (itemKind == kBackground)
        return PictureKind::Background;
    return std::nullopt;
}

bool CheckBitmapFormat(const QString& path)
{
    // The extension is whatever follows the last dot anywhere in the path. With no dot, the whole
    // path is compared, so it never matches "bmp" and passes. A dot in a folder name, as in
    // "a.b/pic", gives "b/pic", which also passes.
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = dot < 0 ? path : path.mid(dot + 1);
    if (extension.compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray headers = file.read(kBitmapHeadersSize);
    // Fewer than 54 bytes or a missing "BM" signature falls through to the format error, as does
    // any other bit count, such as 8.
    if (headers.size() == kBitmapHeadersSize && headers.startsWith("BM")) {
        // Reads the two bytes at offset 28 as little-endian, whatever the host's byte order.
        const quint16 bitCount = qFromLittleEndian<quint16>(headers.constData() + kBitCountOffset);
        if (bitCount == 24 || bitCount == 32)
            return true;
    }
    WriteOutputLine(ui().strOutFileFormatErrorPleaseImport2432bitPictureFile);
    return false;
}

void ReloadOpenPageBackgrounds(const CProjectManager& project)
{
    // Nothing is reloaded when the project offers no open-pages interface.
    if (IOpenPages* pages = project.OpenPages())
        pages->ReloadBackgrounds();
}

void ImportPicturesCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind, const QStringList& paths,
                           const TreeCommandContext& context)
{
    if (paths.isEmpty())
        return;
    CProjectManager& project = *context.project;
    const PictureCategory& category = PictureCategoryOf(kind);
    // The resource context is taken once and reused for every import in the list.
    const ResourceContext resources = project.GetResourceContext();
    for (const QString& path : paths) {
        // Pictures earlier in the list stay imported and inserted; only the expansion and the
        // property reload are skipped.
        if (!CheckBitmapFormat(path))
            return;
        // Adds the picture to the kind's table, which returns the new id or kNoPicture.
        const int id = ((project.*category.table).*category.import)(path, resources);
        if (id == CImagesTable::kNoPicture)
            continue;
        // Imported items carry no "@" marker, unlike pasted ones. For example, icon id 12 gives
        // "DI0012-" followed by the file's title.
        tree.InsertSorted(&parent, ItemLabel(category, id, QString(), GetPathTitle(path)), category.itemKind,
                          NodeImageOf(category.itemKind));
        // Set once for each accepted picture, so a list in which every import is refused leaves
        // the project unmodified.
        project.modified = 1;
    }
    tree.SetExpanded(&parent, true);
    context.ReloadProperties();
}

void NewPictureFolderCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind,
                             const TreeCommandContext& context)
{
    // The same English text in both languages.
    CTreeNode* folder = tree.Insert(&parent, 0, QStringLiteral("Folder"), PictureCategoryOf(kind).folderKind,
                                    NodeImage::kFolder);
    // Expanding parent keeps the new first child visible.
    tree.SetExpanded(&parent, true);
    if (kind == PictureKind::Background)
        tree.Select(folder);
    context.project->modified = 1;
}

QString PicturePreviewPath(const CTreeNode& item, const CProjectManager& project)
{
    // Item kinds other than the icon and background items, folders included, give no preview.
    const std::optional<PictureKind> kind = PictureKindOfItem(item.Kind());
    if (!kind)
        return {};
    return StoredPicturePath(PictureCategoryOf(*kind), project, item.Label());
}

void DeletePictureCommand(CResourceTree& tree, CTreeNode& item, PictureKind kind, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const QString label = item.Label();
    // With an empty label, neither the table nor the tree is touched.
    if (label.isEmpty())
        return;
    const ResourceContext resources = project.GetResourceContext();
    // Each kind calls its own delete-by-label here, not the category's deleteById. Only a
    // background deletion writes the deleted line.
    if (kind == PictureKind::Icon) {
        project.iconTable.DeleteIcon(label, resources);
    } else {
        project.backgroundTable.DeleteBackground(label, resources);
        WriteOutputLine(ui().strOutDeleted + label);
    }
    // The item goes after its table entry. Remove also clears a selection or a category-root
    // handle that pointed into it.
    tree.Remove(&item);
    context.ReloadProperties();
    // The pages reload after the tree change, and only for backgrounds.
    if (kind == PictureKind::Background)
        ReloadOpenPageBackgrounds(project);
    project.modified = 1;
}

void ReplacePictureCommand(const CTreeNode& item, PictureKind kind, const QString& path,
                           const TreeCommandContext& context)
{
    if (path.isEmpty())
        return;
    CProjectManager& project = *context.project;
    const PictureCategory& category = PictureCategoryOf(kind);
    // The replace member returns 1 on success. Any other value ends the command with no reload and
    // no modified flag.
    if (((project.*category.table).*category.replace)(item.Label(), path, project.GetResourceContext()) != 1)
        return;
    // Reached for either kind, since no kind check comes before it.
    ReloadOpenPageBackgrounds(project);
    project.modified = 1;
}

void CopyPictureCommand(const CTreeNode& item, PictureKind kind, const TreeCommandContext& context)
{
    const CProjectManager& project = *context.project;
    const PictureCategory& category = PictureCategoryOf(kind);
    const QString label = item.Label();
    const QString path = StoredPicturePath(category, project, label);
    // Without a stored picture, or with no clipboard in the context, nothing is copied and no line
    // is written.
    if (path.isEmpty() || !context.clipboard)
        return;
    // The clipboard name is the item's label plus ".bmp", such as "DP0003-sky.bmp", not the stored
    // file's own name. The success line appears only when the copy reports true.
    if (CopyResourceFileToClipboard(*context.clipboard, path, category.clipKind, label + kBmpSuffix, ScreenOf(project)))
        WriteOutputLine(ui().strOutCopySuccessful);
}

void PastePictureCommand(CResourceTree& tree, CTreeNode& parent, PictureKind kind, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    // Returns before the clipboard folder is touched, so with no clipboard nothing is emptied.
    if (!context.clipboard)
        return;
    const PictureCategory& category = PictureCategoryOf(kind);
    const QString workPath = project.GetWorkPath();
    const std::optional<ClipBlock> block = GetClipboardBlock(*context.clipboard);
    // Only a block whose kind matches this category is pasted. An icon block offered to the
    // background command adds nothing, yet the folder is still emptied below.
    if (block && block->Kind() == category.clipKind) {
        // Empty when the block's name is not a plain file name or the file cannot be written.
        const QString pasted = PasteFileFromClipboard(*context.clipboard, workPath);
        if (!pasted.isEmpty() && QFileInfo(pasted).isFile()) {
            const int id = ((project.*category.table).*category.import)(pasted, project.GetResourceContext());
            // A refused import writes the kind's failure line and adds no item.
            if (id == CImagesTable::kNoPicture) {
                WriteOutputLine(kind == PictureKind::Icon ? ui().strOutPasteIconFailed
                                                          : ui().strOutPasteBackgroundImageFailed);
            } else {
                tree.InsertSorted(&parent, ItemLabel(category, id, QStringLiteral("@"), GetPathTitle(pasted)),
                                  category.itemKind, NodeImageOf(category.itemKind));
                tree.SetExpanded(&parent, true);
                context.ReloadProperties();
                project.modified = 1;
            }
        }
    }
    // Runs whatever the outcome of the paste; it is skipped only when there is no work path.
    if (!workPath.isEmpty())
        CProjectManager::EmptyFolder(GetClipDirPath(workPath));
}

void RegisterPictureCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    using namespace TreeCommand;
    // Each lambda copies only this address, not the context.
    const TreeCommandContext* c = &context;
    // One pass per kind; each tuple names that kind and its four command ids.
    for (const auto& [kind, newFolder, deleteItem, copy, paste] :
         {std::tuple{PictureKind::Icon, kNewIconFolder, kDeleteIcon, kCopyIcon, kPasteIcon},
          std::tuple{PictureKind::Background, kNewBackgroundFolder, kDeleteBackground, kCopyBackground,
                     kPasteBackground}}) {
        // Structured bindings cannot be captured by lambdas before C++20, so the kind is copied
        // into an ordinary variable.
        const PictureKind k = kind;
        commands.Register(newFolder, [c, k](CResourceTree& tree, CTreeNode& node) {
            NewPictureFolderCommand(tree, node, k, *c);
        });
        commands.Register(deleteItem, [c, k](CResourceTree& tree, CTreeNode& node) {
            DeletePictureCommand(tree, node, k, *c);
        });
        // Copy needs no tree and ignores that argument.
        commands.Register(copy, [c, k](CResourceTree&, CTreeNode& node) { CopyPictureCommand(node, k, *c); });
        commands.Register(paste, [c, k](CResourceTree& tree, CTreeNode& node) {
            PastePictureCommand(tree, node, k, *c);
        });
    }
}
