#pragma once
// The user bin commands of the resource tree: Add File on the "USR.BIN" root copies files into
// the project's user bin files, and Delete on a file's node takes it out again. A file's node is
// labelled "0x%06X_" with its placement address, followed by its file name; a delete moves the
// files after it up, so their labels are rewritten from the list.
#include <QStringList>

#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeCommands;
class CTreeNode;
class CUsrBinTable;

// Adds the files, in order, to the project's user bin files. Each accepted file gets a node after
// the last child of root, root is expanded, the new node selected and the project modified; a
// refused file gets only the list's own output line.
void AddUsrBinFiles(CResourceTree& tree, CTreeNode& root, const QStringList& paths, const TreeCommandContext& context);
// Add File: asks for the files through the context's file choices, then adds them.
void AddUsrBinFileCommand(CResourceTree& tree, CTreeNode& root, const TreeCommandContext& context);
// Delete: takes the node's file out of the list with its copy and deletes the node. When the
// list lost the file, the files are placed anew, the other nodes relabelled and the project
// modified; a node the list does not know only goes.
void DeleteUsrBinFileCommand(CResourceTree& tree, CTreeNode& file, const TreeCommandContext& context);
// Relabels every child of parent whose file name (its label from the tenth character on) is
// in the list with that file's placement address; the others keep their labels.
void RelabelUsrBinItems(CResourceTree& tree, CTreeNode& parent, const CUsrBinTable& table);

// Registers Add File and Delete. The context must outlive the registrations.
void RegisterUsrBinCommands(CTreeCommands& commands, const TreeCommandContext& context);
