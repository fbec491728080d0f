#pragma once
// The automatic VP command of the resource tree: "New VP(Auto)" on a root or folder of the
// string, 16-bit, 32-bit and 64-bit VPs takes the lowest free address of that kind from the VP
// table and shows it as a new item under that root or folder.
#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeCommands;
class CTreeNode;

// Allocates a VP of parent's kind and inserts its item, sorted, under parent (expanded, the new
// item selected, the project modified). Nothing when parent is no VP root or folder or no
// address is free. The property pane shows its object again in every case.
void AddAutoVP(CResourceTree& tree, CTreeNode* parent, const TreeCommandContext& context);

// Registers "New VP(Auto)" on the selected item. The context must outlive the registration.
void RegisterVpCommands(CTreeCommands& commands, const TreeCommandContext& context);
