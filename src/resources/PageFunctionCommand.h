#pragma once
// "Page Function" on a page item of the resource tree: the page functions dialog runs on the
// page as its window holds it. An open page is saved first (its file then holds what the window
// shows); a closed page is opened in a window and saved after the dialog.
#include <functional>

#include "resources/TreeCommandContext.h"

class CTreeNode;
class CWorkArea;

// Runs the page functions dialog on a page, modally.
using PageDialogRunner = std::function<void(CWorkArea& page)>;

// The command on the page's item. A page without a file does nothing; a page file that cannot
// be opened keeps its item (the page windows have said why).
void PageFunctionCommand(const CTreeNode& page, const TreeCommandContext& context, const PageDialogRunner& run);
