#pragma once
// The three states of the resource tree and the labels that follow the UI language: the
// creation state ("Empty Project"), the no-project state ("No Project") and the tree of a new
// project.
#include <QString>

class CResourceTree;
class CTreeNode;

// One bold root "Empty Project" (not translated), as the pane starts.
void ShowCreationState(CResourceTree& tree);
// One bold root "No Project" in the current language. Every category-root handle is forgotten.
void ClearProjectTree(CResourceTree& tree);
// The tree of a new project named projectName: the category roots (recorded), the buffer VP,
// the eight timers and the eight timer control registers, all labels in the linear form.
void BuildDefaultTree(CResourceTree& tree, const QString& projectName);
// Each recorded category root takes its label in the current UI language.
void RelabelCategoryRoots(CResourceTree& tree);
// The project root (the first root item) takes the project name; nothing for an empty tree.
void SetProjectRootLabel(CResourceTree& tree, const QString& projectName);

// The texts of the fixed VP items.
QString TimerLabel(int timer);        // "0x02FFE0-Timer0" .. "0x02FFFC-Timer7"
QString TimerControlLabel(int timer); // "0xFFFF00-Timer_Ctrl0" .. "0xFFFF07-Timer_Ctrl7"
// Appends the eight timer VPs under the node (the 32-bit root).
void AppendTimers(CResourceTree& tree, CTreeNode* n32Root);
// Appends the eight timer control registers under the node (System Registers).
void AppendTimerControls(CResourceTree& tree, CTreeNode* systemRegisters);
