/*
 * Handles the password and font commands of the tree. Set and Delete Password both go through
 * ChangePassword, which stores the text, switches the lock image and marks the project modified.
 * Only Delete Password is registered here.
 */
#include "resources/LockCommands.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/ProjectManager.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"

namespace {

void ChangePassword(CResourceTree& tree, CTreeNode& lock, const QString& password, CProjectManager& project)
{
    // A node of any other kind leaves the password, the image and the modified flag untouched.
    if (lock.Kind() != NodeKind::kUsbLock)
        return;
    project.password = password;
    // An empty password shows the open lock; any other text shows the closed one.
    tree.SetImage(&lock, NodeImageOf(NodeKind::kUsbLock, !password.isEmpty()));
    project.modified = 1;
}

} // namespace

void SetPasswordCommand(CResourceTree& tree, CTreeNode& lock, const QString& password,
                        const TreeCommandContext& context)
{
    ChangePassword(tree, lock, password, *context.project);
}

void DeletePasswordCommand(CResourceTree& tree, CTreeNode& lock, const TreeCommandContext& context)
{
    ChangePassword(tree, lock, QString(), *context.project);
}

void SelectFontCommand(CResourceTree& tree, CTreeNode& fontRoot, const std::optional<QString>& font,
                       const TreeCommandContext& context)
{
    if (fontRoot.Kind() != NodeKind::kFontRoot || !font || font->isEmpty())
        return;
    context.project->fontSelection = *font;
    // The font is stored even when the root has no child to show it.
    if (fontRoot.HasChildren())
        tree.SetLabel(fontRoot.Child(0), *font);
    WriteOutputLine(ui().strOutSettingFont + *font);
}

void RegisterLockCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    // The lambda keeps only this pointer, so the context must outlive the registration.
    const TreeCommandContext* c = &context;
    commands.Register(TreeCommand::kDeletePassword,
                      [c](CResourceTree& tree, CTreeNode& node) { DeletePasswordCommand(tree, node, *c); });
}
