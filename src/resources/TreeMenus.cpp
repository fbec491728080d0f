/*
 * Builds the popup menu of a tree node from a static table. Each entry lists the node kinds it
 * serves, the resource and popup numbers it reports, and its items in order. PopupMenuFor returns
 * nothing without an open project. It handles the USB lock separately, since that menu depends on
 * the password. Otherwise it builds the first entry whose kinds contain the node's kind. Build
 * reads each item's text from the current UI texts and sets its enabled state from its Grey rule
 * against the node. It puts a separator before every item except the first, unless the item opts
 * out.
 */
#include "resources/TreeMenus.h"

#include <vector>

#include "common/Multilingual.h"
#include "resources/NodeKind.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"

namespace {

using namespace TreeCommand;

// How an item's enabled state follows the node; with WithChildren, New Folder under a VP folder,
// for example, can be used only while that folder is empty.
enum class Grey {
    Never,
    WithChildren, // greyed when the node has children
    Always,
};

// One menu item. text points to a UiTexts member that is read at build time, so the label follows
// the current language. noSeparatorBefore suppresses the separator Build would otherwise put
// before the item.
struct ItemDef {
    int id;
    QString UiTexts::*text;
    Grey grey = Grey::Never;
    bool noSeparatorBefore = false;
};

// kinds lists every node kind this menu serves; resource and popup are passed into the TreeMenu
// unchanged.
struct MenuDef {
    std::vector<int> kinds;
    int resource;
    int popup;
    std::vector<ItemDef> items;
};

// Names the last ItemDef field at its use, as for kPageFunction, which then sits directly under
// Set ID with no separator.
constexpr bool kNoSeparator = true;

// New VP(Auto), New VP(Manual), New VP(Array), New Folder, in every VP root menu.
#define VP_ROOT_ITEMS(arrayGrey)                                                                   \
    {kNewVpAuto, &UiTexts::strCtxNewVPAuto}, {kNewVpManual, &UiTexts::strCtxNewVPManual},             \
        {kNewVpArray, &UiTexts::strCtxNewVPArray, arrayGrey}, {kNewVpFolder, &UiTexts::strCtxNewFolder}
// Unlike the root items, a folder greys New Folder while the folder has children and adds Rename
// Folder and Delete Folder; arrayGrey is Grey::Always only for the 64-bit number root and folders.
#define VP_FOLDER_ITEMS(arrayGrey)                                                                 \
    {kNewVpAuto, &UiTexts::strCtxNewVPAuto}, {kNewVpManual, &UiTexts::strCtxNewVPManual},             \
        {kNewVpArray, &UiTexts::strCtxNewVPArray, arrayGrey},                                         \
        {kNewVpFolder, &UiTexts::strCtxNewFolder, Grey::WithChildren},                                \
        {kRenameVpFolder, &UiTexts::strCtxRenameFolder}, {kDeleteVpFolder, &UiTexts::strCtxDeleteFolder}

// PopupMenuFor searches this table in order, so a kind listed in two entries would get only the
// first. kGraphVp reuses kRenameVp, so renaming a graph goes to the same handler as renaming a
// plain VP.
const MenuDef kMenus[] = {
    {{NodeKind::kProject}, 312, 0,
     {{kRenameProject, &UiTexts::strCtxRename}, {kProjectProperties, &UiTexts::strCtxProjectProperties}}},
    // The lock (312, 1 and 312, 2) is chosen by the password below.
    {{NodeKind::kPagesRoot}, 313, 0,
     {{kNewPage, &UiTexts::strCtxNewPage},
      {kNewPageArray, &UiTexts::strCtxNewPageArray},
      {kNewPageFolder, &UiTexts::strCtxNewFolder},
      {kPastePage, &UiTexts::strCtxPastePage}}},
    {{NodeKind::kPageFolder}, 313, 1,
     {{kNewPage, &UiTexts::strCtxNewPage},
      {kNewPageArray, &UiTexts::strCtxNewPageArray},
      {kNewPageFolder, &UiTexts::strCtxNewFolder, Grey::WithChildren},
      {kDeletePageFolder, &UiTexts::strCtxDeleteFolder},
      {kRenamePageFolder, &UiTexts::strCtxRenameFolder},
      {kPastePage, &UiTexts::strCtxPastePage}}},
    {{NodeKind::kPage}, 313, 2,
     {{kRenamePage, &UiTexts::strCtxRename},
      {kCopyPage, &UiTexts::strTipCopy},
      {kDeletePage, &UiTexts::strCtxDelete},
      {kSetPageId, &UiTexts::strCtxSetID},
      {kPageFunction, &UiTexts::strCtxPageFunction, Grey::Never, kNoSeparator}}},
    {{NodeKind::kIconsRoot}, 315, 0,
     {{kImportIcon, &UiTexts::strCtxImportIcon},
      {kNewIconFolder, &UiTexts::strCtxNewFolder},
      {kPasteIcon, &UiTexts::strTipPaste}}},
    {{NodeKind::kIconFolder}, 315, 1,
     {{kImportIcon, &UiTexts::strCtxImportIcon},
      {kRenameIconFolder, &UiTexts::strCtxRenameFolder},
      {kNewIconFolder, &UiTexts::strCtxNewFolder},
      {kDeleteIconFolder, &UiTexts::strCtxDeleteFolder, Grey::WithChildren},
      {kPasteIcon, &UiTexts::strTipPaste}}},
    {{NodeKind::kIcon}, 315, 2,
     {{kPreviewIcon, &UiTexts::strDlgPreview},
      {kRenameIcon, &UiTexts::strCtxRename},
      {kDeleteIcon, &UiTexts::strCtxDelete},
      {kReplaceIcon, &UiTexts::strCtxReplace},
      {kSetIconId, &UiTexts::strCtxSetID},
      {kCopyIcon, &UiTexts::strTipCopy}}},
    {{NodeKind::kBackgroundsRoot}, 316, 0,
     {{kImportBackground, &UiTexts::strCtxImportBackgroundImage},
      {kNewBackgroundFolder, &UiTexts::strCtxNewFolder},
      {kPasteBackground, &UiTexts::strTipPaste}}},
    {{NodeKind::kBackgroundFolder}, 316, 1,
     {{kImportBackground, &UiTexts::strCtxImportBackgroundImage},
      {kNewBackgroundFolder, &UiTexts::strCtxNewFolder},
      {kRenameBackgroundFolder, &UiTexts::strCtxRenameFolder},
      {kDeleteBackgroundFolder, &UiTexts::strCtxDeleteFolder, Grey::WithChildren},
      {kPasteBackground, &UiTexts::strTipPaste}}},
    {{NodeKind::kBackground}, 316, 2,
     {{kPreviewBackground, &UiTexts::strDlgPreview},
      {kRenameBackground, &UiTexts::strCtxRename},
      {kDeleteBackground, &UiTexts::strCtxDelete},
      {kReplaceBackground, &UiTexts::strCtxReplace},
      {kSetBackgroundId, &UiTexts::strCtxSetID},
      {kCopyBackground, &UiTexts::strTipCopy}}},
    {{NodeKind::kAnimationsRoot}, 317, 0,
     {{kCreateAnimation, &UiTexts::strCtxCreateAnimation}, {kPasteAnimation, &UiTexts::strTipPaste}}},
    {{NodeKind::kAnimation}, 317, 1,
     {{kAnimationProperty, &UiTexts::strCtxProperty},
      {kRenameAnimation, &UiTexts::strCtxRename},
      {kDeleteAnimation, &UiTexts::strCtxDelete},
      {kCopyAnimation, &UiTexts::strTipCopy}}},
    {{NodeKind::kVariablesRoot}, 318, 8, {{kExportVpCsv, &UiTexts::strCtxExportVPCSV}}},
    {{NodeKind::kN32Root, NodeKind::kStringRoot, NodeKind::kN16Root}, 318, 0, {VP_ROOT_ITEMS(Grey::Never)}},
    {{NodeKind::kN64Root}, 318, 0, {VP_ROOT_ITEMS(Grey::Always)}},
    {{NodeKind::kN32Folder, NodeKind::kStringFolder, NodeKind::kN16Folder}, 318, 1, {VP_FOLDER_ITEMS(Grey::Never)}},
    {{NodeKind::kN64Folder}, 318, 1, {VP_FOLDER_ITEMS(Grey::Always)}},
    {{NodeKind::kN32Vp, NodeKind::kN64Vp, NodeKind::kStringVp, NodeKind::kN16Vp}, 318, 2,
     {{kRenameVp, &UiTexts::strCtxRename}, {kDeleteVp, &UiTexts::strCtxDelete}}},
    {{NodeKind::kBitmapRoot}, 318, 3, {{kNewBitmapVp, &UiTexts::strCtxNewBitmapVP}}},
    {{NodeKind::kBitmapVp}, 318, 4,
     {{kRenameBitmapVp, &UiTexts::strCtxRename}, {kDeleteBitmapVp, &UiTexts::strCtxDelete}}},
    {{NodeKind::kGraphRoot}, 318, 5, {{kNewGraphVp, &UiTexts::strCtxNewGraphVP}}},
    {{NodeKind::kGraphVp}, 318, 6, {{kRenameVp, &UiTexts::strCtxRename}, {kDeleteGraphVp, &UiTexts::strCtxDelete}}},
    {{NodeKind::kFontRoot}, 318, 7, {{kSelectFont, &UiTexts::strCtxSelectFont}}},
    {{NodeKind::kUsrBinRoot}, 368, 0, {{kAddUsrBinFile, &UiTexts::strCtxAddFile}}},
    {{NodeKind::kUsrBinFile}, 368, 1, {{kDeleteUsrBinFile, &UiTexts::strCtxDelete}}},
};

#undef VP_ROOT_ITEMS
#undef VP_FOLDER_ITEMS

// Grey::Always keeps the item shown but disabled, as for New VP(Array) under the 64-bit roots; the
// final return only covers a value outside the enumerators.
bool Enabled(Grey grey, const CTreeNode& node)
{
    switch (grey) {
    case Grey::Never:
        return true;
    case Grey::WithChildren:
        return !node.HasChildren();
    case Grey::Always:
        return false;
    }
    return true;
}

// Whether an item gets a separator depends on the items added so far. In the page menu, Rename
// gets none, Copy, Delete and Set ID each get one, and Page Function gets none because of
// kNoSeparator.
TreeMenu Build(const MenuDef& def, const CTreeNode& node)
{
    TreeMenu menu{def.resource, def.popup, {}};
    for (const ItemDef& item : def.items) {
        const bool separator = !menu.items.empty() && !item.noSeparatorBefore;
        menu.items.push_back({item.id, ui().*item.text, Enabled(item.grey, node), separator});
    }
    return menu;
}

} // namespace

// The lock's single item is built here rather than from kMenus, always enabled and without a
// separator. Its popup number is 2 when a password exists and 1 otherwise, with Delete Password or
// Set Password to match.
std::optional<TreeMenu> PopupMenuFor(const CTreeNode& node, bool projectOpen, bool hasPassword)
{
    if (!projectOpen)
        return std::nullopt;
    if (node.Kind() == NodeKind::kUsbLock) {
        if (hasPassword)
            return TreeMenu{312, 2, {{kDeletePassword, ui().strCtxDeletePassword, true, false}}};
        return TreeMenu{312, 1, {{kSetPassword, ui().strCtxSetPassword, true, false}}};
    }
    for (const MenuDef& def : kMenus) {
        for (int kind : def.kinds) {
            if (kind == node.Kind())
                return Build(def, node);
        }
    }
    // A kind listed in no entry, such as kPageTemplates, gets no menu.
    return std::nullopt;
}
