#pragma once
// The page commands of the resource tree: new pages and page folders, copy and paste of pages
// through the private clipboard, deleting pages and folders, and opening a page. A page lives in
// three places that these commands keep together: its tree item (label "PG%04d..."), its entry
// in the pages table and its page file "PG%04d" in the pages folder.
#include <QString>

#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeCommands;
class CTreeNode;

// New Page under the Pages root or a page folder: a page from the pages table, its item sorted
// in under parent, a new page window, the item selected. "WARNING:Page ID ( 0 - 999 )" when no id
// is left.
void NewPageCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);
// The first page of a new project, under the recorded Pages root; nothing without that root or
// an open project.
void AddFirstPage(CResourceTree& tree, const TreeCommandContext& context);
// A page folder "Folder" as the first child of parent.
void NewPageFolderCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);
// Saves the open pages and puts the page's file on the private clipboard.
void CopyPageCommand(const CTreeNode& page, const TreeCommandContext& context);
// Imports the page file of the clipboard's page block as a new page under parent. The clipboard
// folder is emptied afterwards, whatever happened.
void PastePageCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);
// Closes the page's window, deletes its entry, file and item, and clears the property pane.
void DeletePageCommand(CResourceTree& tree, CTreeNode& page, const TreeCommandContext& context);
// Deletes a folder of any kind when it has no children; otherwise a warning line.
void DeleteFolderCommand(CResourceTree& tree, CTreeNode& folder, const TreeCommandContext& context);
// Raises the page's window, or opens its page file in a new one.
void OpenPageCommand(const CTreeNode& page, const TreeCommandContext& context);

// The page file of a label: the pages folder and the label's first six characters. Empty when
// that key is not a plain file name (a label read from a damaged tree file).
QString PageFileOf(const CProjectManager& project, const QString& label);

// The title of the open page window of the label's page (the same six-character key), or empty
// when the page is not open. A title can differ from the tree label after the end of a long
// pasted file name, which the pages table cuts.
QString OpenPageTitleOf(const CProjectManager& project, const QString& label);

// Registers the commands above under their menu ids and the double click's id. The context must
// outlive the registrations.
void RegisterPageCommands(CTreeCommands& commands, const TreeCommandContext& context);
