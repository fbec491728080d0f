#pragma once
// Renaming a tree item in place, without the edit box: the part of a label the user edits, the
// label a commit composes, and what the project model does with it. Resource labels keep their
// fixed prefix: the 8-character address part of a VP, the 6-character key of a page, icon,
// background or animation. Renaming the project root renames the project.
#include <QString>

#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeNode;

// What the edit box shows for an item: the whole label of the project root and of folders, the
// label from its 10th character on for VPs and from its 8th character on for the other kinds.
QString RenameEditText(int kind, const QString& label);

// The label a commit gives a VP or resource item: its prefix, "-" and the name; the prefix alone
// for an empty name.
QString ComposeRenamedLabel(int kind, const QString& oldLabel, const QString& name);

// The model side of a commit of a VP or resource item: whether the item may take the label. Sets
// the project-modified flag whenever both labels are non-empty.
bool ApplyRename(CProjectManager& project, int kind, const QString& oldLabel, const QString& label);

// The page entry whose key is oldLabel's takes the label as its name, and so does the open page
// window of that title. False when no entry has the key.
bool RenamePageItem(CProjectManager& project, const QString& oldLabel, const QString& label);

// Commits the edited name of an item. A name the model refuses keeps the label; a project name
// that is not a single folder name is refused with a message box and leaves the project as it was.
void CommitRename(CResourceTree& tree, CTreeNode& node, const QString& name, const TreeCommandContext& context);
