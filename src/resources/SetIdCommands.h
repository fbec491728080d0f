#pragma once
// Set ID of an icon, a background image or a page: the item gets a new id, its table entry and
// files are renumbered, its label follows and every reference in the project is rewritten. An
// entry that no item shows (an orphan) and that holds the new id is deleted to make room.
#include <QString>

#include "resources/PictureCommands.h"
#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeNode;

// The largest id "New ID" accepts for a picture and for a page.
inline constexpr int kPictureIdMaximum = 1999;
inline constexpr int kPageIdMaximum = 999;

// The id an item's label shows: its characters 3 to 6 read as leading decimal digits (0 without).
int IdOfLabel(const QString& label);
// Whether a page, icon or background item below item (folders searched) shows the id.
bool FindItemById(const CTreeNode* item, int id);

// The number typed into "New ID": its leading digits, 0 for an empty text.
int TypedId(const QString& text);
// Why "New ID" refuses a number: the message to show, or empty when it is accepted.
QString NewIdRefusal(int typed, int current, int maximum);

// Gives the picture item the new id. False when the command stopped: another item shows the id
// (with the ERROR line and message box), an orphan could not be deleted, or the table refused.
bool SetPictureIdCommand(CResourceTree& tree, CTreeNode& item, PictureKind kind, int newId,
                         const TreeCommandContext& context);
// The same for a page item.
bool SetPageIdCommand(CResourceTree& tree, CTreeNode& page, int newId, const TreeCommandContext& context);
