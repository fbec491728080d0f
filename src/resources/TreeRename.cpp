/*
 * Turns an edited name into a new item label and carries it into the project model. CommitRename
 * routes by kind. Folders and the root take the typed text as their whole label. VP and resource
 * items keep their fixed prefix and get the name appended by ComposeRenamedLabel. Their tree label
 * changes only after ApplyRename has found and renamed the matching model entry, and a renamed
 * page also renames its open page window.
 */
#include "resources/TreeRename.h"

#include "common/Multilingual.h"
#include "platform/PathComponent.h"
#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "project/UserNotifier.h"
#include "resources/NodeKind.h"
#include "resources/PageCommands.h"
#include "resources/ResourceTree.h"

namespace {

using namespace NodeKind;

// How a kind's label is made up.
enum class LabelShape {
    Free,     // project root and folders: the whole label is the name
    Vp,       // 8-character address part, then the name from the 10th character on
    Resource, // 6-character key, then the name from the 8th character on
};

// Both lengths leave out the one-character separator after the prefix: RenameEditText skips it
// with +1, and ComposeRenamedLabel puts a '-' back.
constexpr int kVpPrefix = 8;
constexpr int kResourcePrefix = 6;

bool IsFolder(int kind)
{
    switch (kind) {
    case kPageFolder:
    case kIconFolder:
    case kBackgroundFolder:
    case kAnimationFolder:
    case kN32Folder:
    case kN64Folder:
    case kStringFolder:
    case kN16Folder:
        return true;
    default:
        return false;
    }
}

bool IsVp(int kind)
{
    switch (kind) {
    case kN32Vp:
    case kN64Vp:
    case kStringVp:
    case kN16Vp:
    case kBitmapVp:
    case kGraphVp:
        return true;
    default:
        return false;
    }
}

// Only the project root and the folders are free. Every other kind that is not a VP is read as a
// 6-character resource label, even a kind that ApplyRename has no rename path for.
LabelShape ShapeOf(int kind)
{
    if (kind == kProject || IsFolder(kind))
        return LabelShape::Free;
    return IsVp(kind) ? LabelShape::Vp : LabelShape::Resource;
}

// Free also yields the resource length. RenameEditText tests for Free first, and CommitRename
// sends folders and the project elsewhere before any label is composed.
int PrefixLength(LabelShape shape)
{
    return shape == LabelShape::Vp ? kVpPrefix : kResourcePrefix;
}

void SetModified(CProjectManager& project)
{
    project.modified = 1;
}

// A folder keeps whatever the user typed, an empty text too.
void CommitFolder(CResourceTree& tree, CTreeNode& node, const QString& name, CProjectManager& project)
{
    // The old label is copied before SetLabel, so the comparison sees the text the node had before
    // the change.
    const QString old = node.Label();
    tree.SetLabel(&node, name);
    // An emptied folder label is still applied, but it does not mark the project modified.
    if (!name.isEmpty() && name != old)
        SetModified(project);
}

// The project files are named after the project, so its name must be one folder name.
void CommitProjectName(CResourceTree& tree, CTreeNode& node, const QString& name, CProjectManager& project)
{
    // On refusal both the label and the project names stay as they were; the message appears only
    // when a notifier is attached.
    if (!IsSinglePathComponent(name)) {
        if (IUserNotifier* notifier = project.Notifier())
            notifier->ShowMessage(ui().strCheckInvalidProjectName);
        return;
    }
    const QString old = node.Label();
    // formerProjectName is overwritten on every valid commit, even when the name did not change.
    project.formerProjectName = project.projectName;
    project.projectName = name;
    tree.SetLabel(&node, name);
    if (name != old)
        SetModified(project);
}

bool RenamePicture(CImagesTable& table, const QString& oldLabel, const QString& label)
{
    // The entry is looked up by the full old label, prefix included; without a match the caller
    // leaves the tree label alone.
    CUnit* entry = table.pictures.FindByName(oldLabel);
    if (!entry)
        return false;
    entry->name = label; // id and picture file stay
    return true;
}

// Each VP kind has its own rename call in the address table, which also receives the display mode;
// a zero result counts as a refusal.
bool RenameVp(CProjectManager& project, int kind, const QString& oldLabel, const QString& label)
{
    CAddressTable& vps = project.addressTable;
    const int mode = project.iniFlags.addressDisplayMode;
    switch (kind) {
    case kN32Vp:
        return vps.RenameN32Address(oldLabel, label, mode) != 0;
    case kN64Vp:
        return vps.RenameN64Address(oldLabel, label, mode) != 0;
    case kStringVp:
        return vps.RenameStrAddress(oldLabel, label, mode) != 0;
    case kN16Vp:
        return vps.RenameN16Address(oldLabel, label, mode) != 0;
    case kBitmapVp:
        return vps.RenameBitmapAddress(oldLabel, label, mode) != 0;
    case kGraphVp:
        return vps.RenameGraphAddress(oldLabel, label, mode) != 0;
    default:
        return false;
    }
}

} // namespace

QString RenameEditText(int kind, const QString& label)
{
    const LabelShape shape = ShapeOf(kind);
    if (shape == LabelShape::Free)
        return label;
    // The prefix and the separator after it are not edited.
    return label.mid(PrefixLength(shape) + 1);
}

QString ComposeRenamedLabel(int kind, const QString& oldLabel, const QString& name)
{
    // The prefix is cut from the old label: prefix "abcdef" with the name "Logo" gives
    // "abcdef-Logo", and an empty name gives "abcdef".
    const QString prefix = oldLabel.left(PrefixLength(ShapeOf(kind)));
    return name.isEmpty() ? prefix : prefix + u'-' + name;
}

bool RenamePageItem(CProjectManager& project, const QString& oldLabel, const QString& label)
{
    // An empty key is refused before any lookup.
    if (oldLabel.isEmpty())
        return false;
    CUnit* entry = project.pagesTable.Pages().FindByName(oldLabel);
    if (!entry)
        return false;
    entry->name = label;
    // The title is looked up by the old label. Without a title, or without an open-pages
    // interface, only the table entry is renamed.
    const QString title = OpenPageTitleOf(project, oldLabel);
    if (IOpenPages* pages = project.OpenPages(); pages && !title.isEmpty())
        pages->RenamePage(title, label);
    return true;
}

bool ApplyRename(CProjectManager& project, int kind, const QString& oldLabel, const QString& label)
{
    if (oldLabel.isEmpty() || label.isEmpty())
        return false;
    SetModified(project);
    // Folders have no model entry, so any two non-empty labels are accepted for them.
    if (IsFolder(kind))
        return true;
    if (IsVp(kind))
        return RenameVp(project, kind, oldLabel, label);
    switch (kind) {
    case kPage:
        return RenamePageItem(project, oldLabel, label);
    case kIcon:
        return RenamePicture(project.iconTable, oldLabel, label);
    case kBackground:
        return RenamePicture(project.backgroundTable, oldLabel, label);
    case kAnimation:
        // Animations are looked up as packages by their full old label, not through the picture
        // tables.
        if (CAniPackage* package = project.animationTable.FindPackage(oldLabel)) {
            package->name = label;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CommitRename(CResourceTree& tree, CTreeNode& node, const QString& name, const TreeCommandContext& context)
{
    // Nothing happens without an open project, or for a node that this tree does not contain.
    if (!context.project || !tree.Contains(&node))
        return;
    CProjectManager& project = *context.project;
    const int kind = node.Kind();
    if (IsFolder(kind)) {
        CommitFolder(tree, node, name, project);
        return;
    }
    if (kind == kProject) {
        // Only the root item carries the project's name.
        if (!node.Parent())
            CommitProjectName(tree, node, name, project);
        return;
    }
    const QString oldLabel = node.Label();
    const QString label = ComposeRenamedLabel(kind, oldLabel, name);
    // On refusal the node keeps its old label and the properties are not reloaded.
    if (!ApplyRename(project, kind, oldLabel, label))
        return;
    tree.SetLabel(&node, label);
    // Properties are reloaded only after the new label is set.
    context.ReloadProperties();
}
