/*
 * Runs the resource tree's animation commands against the project's animation table and folders,
 * and registers them by command id. Create and paste first take a new package id, then insert its
 * tree item sorted under the parent. Delete removes the package before the item. Each command that
 * changes the project reloads the properties and sets the modified flag; copy only writes the
 * clipboard.
 */
#include "resources/AnimationCommands.h"

#include <QSize>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ClipboardBlock.h"
#include "editor/ClipboardFiles.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/UserNotifier.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"

namespace {

using namespace NodeKind;

QString PackageName(int id)
{
    // Three digits with zero padding: id 7 gives "ANI007".
    return QString::asprintf("ANI%03d", id);
}

// The package folder of a name: the animations folder and the name's key; empty when the key is
// not a plain folder name.
QString PackageFolder(const CProjectManager& project, const QString& name)
{
    // Only the name's first kKeyLength characters name the folder, so any text after the key does
    // not change it.
    const QString key = name.left(CTable::kKeyLength);
    // A key holding a separator or other path parts gives no folder, and callers then do nothing
    // with files.
    if (!IsSinglePathComponent(key))
        return {};
    return PathInFolder(project.GetAnimationsPath(), key) + u'/';
}

CTreeNode* InsertAnimationItem(CResourceTree& tree, CTreeNode& parent, const QString& name)
{
    CTreeNode* item = tree.InsertSorted(&parent, name, kAnimation, NodeImageOf(kAnimation));
    // The parent is expanded so the new item shows.
    tree.SetExpanded(&parent, true);
    return item;
}

// Fills the new package from the clipboard block: its frames, size and name.
void PasteInto(CAniPackage& package, const CProjectManager& project, const IClipboardPort& clipboard)
{
    PastedAnimation pasted;
    const QString folder = PackageFolder(project, package.name);
    // With no folder or a failed paste, the package stays as created.
    if (folder.isEmpty() || !PasteAnimationFolderFromClipboard(clipboard, folder, pasted))
        return;
    package.frames += pasted.frames;
    package.width = pasted.width;
    package.height = pasted.height;
    // Text of the pasted name past the key is added to the new name: with a six-character key,
    // pasted "ANI003 run" into "ANI012" gives "ANI012 run".
    if (pasted.name.size() > CTable::kKeyLength)
        package.name += pasted.name.mid(CTable::kKeyLength);
}

// A new package with its folder: its id, or -1 (said in a message box) when no id is left or
// the folder cannot be made.
int NewPackageOrSay(CProjectManager& project)
{
    const int id = project.animationTable.NewPackage(project.GetResourceContext());
    if (id < 0) {
        // With no notifier the failure is silent; the negative id is still returned.
        if (IUserNotifier* notifier = project.Notifier())
            notifier->ShowMessage(ui().strDlgErrorFailed);
    }
    return id;
}

} // namespace

void CreateAnimationCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const int id = NewPackageOrSay(project);
    if (id < 0)
        return;
    tree.Select(InsertAnimationItem(tree, parent, PackageName(id)));
    context.ReloadProperties();
    project.modified = 1;
}

CAniPackage* PackageOfItem(const CTreeNode& item, const CProjectManager& project)
{
    return project.animationTable.FindPackage(item.Label());
}

void DeleteAnimationCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const QString label = item.Label();
    // When the project cannot delete the package, the tree keeps its item.
    if (label.isEmpty() || !project.DeleteAnimation(label))
        return;
    tree.Remove(&item);
    context.ReloadProperties();
    project.modified = 1;
}

void CopyAnimationCommand(const CTreeNode& item, const TreeCommandContext& context)
{
    const CProjectManager& project = *context.project;
    const QString label = item.Label();
    const QString folder = PackageFolder(project, label);
    if (folder.isEmpty() || !context.clipboard)
        return;
    // Only a result of 1 writes the success line; any other result goes unreported here.
    if (CopyAnimationFolderToClipboard(*context.clipboard, folder, label, project.animationTable,
                                       QSize(project.screenWidth, project.screenHeight))
        == 1)
        WriteOutputLine(ui().strOutCopySuccessful);
}

void PasteAnimationCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    if (!context.clipboard)
        return;
    const std::optional<ClipBlock> block = GetClipboardBlock(*context.clipboard);
    // A missing block, or one of another kind, returns before a package id is used.
    if (!block || block->Kind() != ClipKind::Animation)
        return;
    const int id = NewPackageOrSay(project);
    if (id < 0)
        return;
    QString name = PackageName(id);
    // The package just made is found by its name, and the item takes the name PasteInto may have
    // lengthened.
    if (CAniPackage* package = project.animationTable.FindPackage(name)) {
        PasteInto(*package, project, *context.clipboard);
        name = package->name;
    }
    // Unlike create, the pasted item is not selected.
    InsertAnimationItem(tree, parent, name);
    context.ReloadProperties();
    project.modified = 1;
}

void RegisterAnimationCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    using namespace TreeCommand;
    // Each lambda copies only this address.
    const TreeCommandContext* c = &context;
    commands.Register(kCreateAnimation, [c](CResourceTree& tree, CTreeNode& node) { CreateAnimationCommand(tree, node, *c); });
    commands.Register(kDeleteAnimation, [c](CResourceTree& tree, CTreeNode& node) { DeleteAnimationCommand(tree, node, *c); });
    commands.Register(kCopyAnimation, [c](CResourceTree&, CTreeNode& node) { CopyAnimationCommand(node, *c); });
    commands.Register(kPasteAnimation, [c](CResourceTree& tree, CTreeNode& node) { PasteAnimationCommand(tree, node, *c); });
}
