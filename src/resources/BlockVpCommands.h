#pragma once
// The bitmap and graph VP commands of the resource tree. A bitmap VP is a block of one bit per
// pixel of a width x height picture, a graph VP a row of width samples; both are placed first-fit
// in their regions by the VP table. "New Bitmap VP" and "New Graph VP" take their sizes from the
// "Alloc Bitmap VP" and "Alloc Graph VP" dialogs, whose checks are here too.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeNode;

// What the bitmap dialog's Ok refuses, in the order its messages are shown: the height (below 8,
// above the page height), then the width (below 8, above the page width). Empty: accepted.
QStringList BitmapSizeProblems(quint64 width, quint64 height, int pageWidth, int pageHeight);
// What the graph dialog's Ok refuses of a width: below 8, or above the page width; none when
// accepted.
std::optional<QString> GraphWidthProblem(quint64 width, int pageWidth);

// A bitmap VP of width x height under the bitmap root (sorted, selected, the project modified).
// A block that does not fit writes an ERROR line and changes nothing. The pane reloads in every
// case.
void AddBitmapVp(CResourceTree& tree, CTreeNode& parent, int width, int height, const TreeCommandContext& context);
// A graph VP of width points under the graph root (sorted, the root expanded, the project
// modified, the pane reloaded). A block that does not fit writes an ERROR line and changes
// nothing.
void AddGraphVp(CResourceTree& tree, CTreeNode& parent, int width, const TreeCommandContext& context);

// "New Bitmap VP" and "New Graph VP": the dialog gets the preset size and gives the accepted one
// (none when cancelled).
struct BitmapSize {
    int width = 10;
    int height = 10;
};
using BitmapVpDialog = std::function<std::optional<BitmapSize>(BitmapSize preset)>;
using GraphVpDialog = std::function<std::optional<int>(int presetWidth)>;
void NewBitmapVpCommand(CResourceTree& tree, CTreeNode& parent, const BitmapVpDialog& dialog,
                        const TreeCommandContext& context);
void NewGraphVpCommand(CResourceTree& tree, CTreeNode& parent, const GraphVpDialog& dialog,
                       const TreeCommandContext& context);

// Delete a bitmap or graph VP item with its VP table entry and block; a label that the table
// does not know changes nothing.
void DeleteBitmapVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context);
void DeleteGraphVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context);
