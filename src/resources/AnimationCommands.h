#pragma once
// The commands of the resource tree on animations: create, delete, copy and paste through the
// private clipboard. An animation lives as its tree item (label "ANI%03d..."), its package in the
// animation table and its folder "ANI%03d" of frame files in the animations folder. The
// package's frames are edited in the Animation Property dialog (AnimationFrames).
#include "resources/TreeCommandContext.h"

class CAniPackage;
class CProjectManager;
class CResourceTree;
class CTreeCommands;
class CTreeNode;

// A new empty package, its item sorted in under parent and selected. "Error: Failed!" in a
// message box when no id up to 999 is left.
void CreateAnimationCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);
// The package the item names; none for an empty label or a name no package has.
CAniPackage* PackageOfItem(const CTreeNode& item, const CProjectManager& project);
// Deletes the package with its id and folder, then the item; nothing when no package has the name.
void DeleteAnimationCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context);
// Puts the package's frames on the private clipboard.
void CopyAnimationCommand(const CTreeNode& item, const TreeCommandContext& context);
// A new package from the clipboard's animation block, named "ANI%03d" and the copied label from
// its seventh character on, its item under parent. A block whose frames cannot be written still
// gives a new empty package and item.
void PasteAnimationCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);

// Registers the commands above. The context must outlive the registrations.
void RegisterAnimationCommands(CTreeCommands& commands, const TreeCommandContext& context);
