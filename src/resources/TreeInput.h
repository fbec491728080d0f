#pragma once
// What the tree does with clicks and keys, by node kind: the click tip, the command of a double
// click, and the command of F2, Delete, Ctrl+C and Ctrl+V on the selected item.
#include <QString>

class CTreeNode;

// The tip a click on the node shows in the current UI language (empty for most kinds). The
// project's tip shows only on the root item.
QString ClickTip(const CTreeNode& node);

// The command a double click runs on the node: opening a page, previewing an icon or a
// background; 0 for other kinds.
int DoubleClickCommand(int kind);

// The keys the tree acts on.
enum class TreeKey {
    F2,
    Delete,
    C,
    V,
    Other,
};

// The command of a key pressed on a selected item of the given kind; 0 when the key does
// nothing there. F2 starts a rename on renamable kinds; Delete does nothing while a rename is
// in progress; C and V act only with the left Ctrl key down.
int KeyCommand(TreeKey key, int kind, bool leftCtrlDown, bool renameInProgress);
