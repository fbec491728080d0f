/*
 * Adds and deletes bitmap and graph VPs in the resource tree, and checks the sizes their dialogs
 * accept. The New commands check the parent's kind and that a dialog exists, ask it for a size,
 * then call AddBitmapVp or AddGraphVp. Those reserve a block in the project's address table,
 * insert a sorted item and mark the project modified. The Delete commands look the item up in the
 * table by its linear text and remove the tree item only when that lookup succeeds.
 */
#include "resources/BlockVpCommands.h"

#include <algorithm>
#include <memory>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/AddressTable.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/VpCommands.h"

namespace {

using namespace NodeKind;

// Both dialogs refuse a side below this, so a width of 7 gives the "less than 8" message.
constexpr quint64 kSmallestSide = 8;

// The width the graph dialog starts with.
constexpr int kPresetGraphWidth = 20;

// The text of a graph VP in the VP table: the address in lower-case hexadecimal.
QString GraphVpText(qint32 address, int width)
{
    // The address is padded to six digits, so address 0x1234 with width 20 gives
    // "0x001234_(array=20)".
    return QString::asprintf("0x%06x_(array=%d)", unsigned(address), width);
}

// Reloads the property pane and then marks the project modified; only the graph add and the two
// deletes use it.
void Changed(const TreeCommandContext& context)
{
    context.ReloadProperties();
    context.project->modified = 1;
}

} // namespace

// Height comes first, so its message shows first. Each side gives at most one message because of
// the else-if. A negative page size counts as 0, so every side of 8 or more exceeds it. Example:
// width 5 and height 600 on an 800x480 page give the height-exceeds message, then the
// width-below-8 message.
QStringList BitmapSizeProblems(quint64 width, quint64 height, int pageWidth, int pageHeight)
{
    const UiTexts& t = ui();
    QStringList problems;
    if (height < kSmallestSide)
        problems << t.strDlgHeightCanNotBeLessThen8;
    else if (height > quint64(qMax(pageHeight, 0)))
        problems << t.strDlgHeightCanNotExceedThePageHeight;
    if (width < kSmallestSide)
        problems << t.strDlgWidthCanNotBeLessThen8;
    else if (width > quint64(qMax(pageWidth, 0)))
        problems << t.strDlgWidthCanNotExceedThePageWidth;
    return problems;
}

// Only the first problem is returned; a width below 8 never reaches the page check.
std::optional<QString> GraphWidthProblem(quint64 width, int pageWidth)
{
    if (width < kSmallestSide)
        return ui().strDlgWidthCanNotBeLessThen8;
    if (width > quint64(qMax(pageWidth, 0)))
        return ui().strDlgWidthCanNotExceedThePageWidth;
    return std::nullopt;
}

void AddBitmapVp(CResourceTree& tree, CTreeNode& parent, int width, int height, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    // A side of 0 or less skips allocation silently; only the reload at the end happens.
    if (width > 0 && height > 0) {
        const qint32 address = project.addressTable.NewBitmapAddress(width, height);
        // No free block of that size was found, so the tree and the project stay unchanged.
        if (address == VpMemory::kNoAddress) {
            WriteOutputLine(ui().strCheckCanNotAllocateBitmapMemoryAddress);
        } else {
            // A 32x16 bitmap gets the suffix "_(32x16)".
            const QString suffix = QString::asprintf("_(%dx%d)", width, height);
            CTreeNode* item =
                tree.InsertSorted(&parent, VpItemLabel(project, kBitmapVp, address, suffix), kBitmapVp, NodeImageOf(kBitmapVp));
            tree.Select(item);
            project.modified = 1;
        }
    }
    // The pane reloads after success, failure and a skipped allocation alike.
    context.ReloadProperties();
}

void AddGraphVp(CResourceTree& tree, CTreeNode& parent, int width, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    // A width of 0 or less counts as a failed allocation, so the allocator only ever gets a
    // positive count here.
    const qint32 address = width > 0 ? project.addressTable.Factory().AllocGraphBlock(quint32(width)) : VpMemory::kNoAddress;
    if (address == VpMemory::kNoAddress) {
        WriteOutputLine(ui().strOutCanNotAllocateGraphMemoryAddress);
        return;
    }
    // The graph list owns the new entry through a unique_ptr, holding its address, its table text
    // and its width.
    project.addressTable.GraphAddresses().push_back(std::make_unique<CAddress>(address, GraphVpText(address, width), width));
    // The tree item's suffix uses "-(array=N)", while the table text uses "_(array=N)".
    const QString suffix = QString::asprintf("-(array=%d)", width);
    tree.InsertSorted(&parent, VpItemLabel(project, kGraphVp, address, suffix), kGraphVp, NodeImageOf(kGraphVp));
    tree.SetExpanded(&parent, true);
    Changed(context);
}

void NewBitmapVpCommand(CResourceTree& tree, CTreeNode& parent, const BitmapVpDialog& dialog,
                        const TreeCommandContext& context)
{
    // With the wrong parent or no dialog nothing happens, not even a reload.
    if (parent.Kind() != kBitmapRoot || !dialog)
        return;
    // The dialog starts from BitmapSize's default of 10x10; a cancel only reloads the pane.
    if (const std::optional<BitmapSize> size = dialog(BitmapSize{}))
        AddBitmapVp(tree, parent, size->width, size->height, context);
    else
        context.ReloadProperties();
}

void NewGraphVpCommand(CResourceTree& tree, CTreeNode& parent, const GraphVpDialog& dialog,
                       const TreeCommandContext& context)
{
    if (parent.Kind() != kGraphRoot || !dialog)
        return;
    // Unlike the bitmap command, a cancelled graph dialog does not reload the pane.
    if (const std::optional<int> width = dialog(kPresetGraphWidth))
        AddGraphVp(tree, parent, *width, context);
}

void DeleteBitmapVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    // Items with an empty label are ignored.
    if (item.Kind() != kBitmapVp || item.Label().isEmpty())
        return;
    if (project.addressTable.DeleteBitmapAddress(LinearTextOfLabel(project, item))) {
        tree.Remove(&item);
        Changed(context);
    }
}

void DeleteGraphVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    if (item.Kind() != kGraphVp)
        return;
    CAddress* entry = project.addressTable.FindGraphAddress(LinearTextOfLabel(project, item));
    if (!entry)
        return;
    CAddressTable::AddressList& list = project.addressTable.GraphAddresses();
    // The address is copied first, because erasing the list's unique_ptr destroys the entry that
    // this pointer refers to.
    const qint32 address = entry->address;
    list.erase(std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; }));
    // The block is released only after the table entry is gone, and then the item is removed.
    project.addressTable.Factory().RemoveGraphBlock(address);
    tree.Remove(&item);
    Changed(context);
}
