#pragma once
// The VP and array commands of the resource tree that ask the user first: each handler runs its
// dialog modally over the tree pane and hands the answer to the headless command.
class CTreeCommands;
class QWidget;
struct TreeCommandContext;

// Registers New VP(Manual), New VP(Array), New Page(Array), New Bitmap VP and New Graph VP. The
// context and the parent must outlive the registrations.
void RegisterVpDialogCommands(CTreeCommands& commands, const TreeCommandContext& context, QWidget* dialogParent);
