/*
 * Turns a node kind and a user input into a TreeCommand id, or into 0 when that input does nothing
 * on that kind. Small tables pair kinds with commands, and CommandOf scans them in order.
 * KeyCommand first applies each key's gate (left Ctrl for C and V, no rename in progress for
 * Delete) and then picks that key's table. DoubleClickCommand has its own table. ClickTip instead
 * returns a text from the current UI language, chosen by kind.
 */
#include "resources/TreeInput.h"

#include <algorithm>
#include <initializer_list>

#include "common/Multilingual.h"
#include "resources/NodeKind.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"

namespace {

using namespace NodeKind;
using namespace TreeCommand;

// One row of a kind-to-command table; within each table in this file a kind appears at most once,
// so the first match is the only one.
struct KindCommand {
    int kind;
    int command;
};

// Returns the command of the first row whose kind matches; 0, which no TreeCommand id uses, when
// no row does, so callers read 0 as no command.
int CommandOf(std::initializer_list<KindCommand> table, int kind)
{
    for (const KindCommand& entry : table) {
        if (entry.kind == kind)
            return entry.command;
    }
    return 0;
}

bool IsRenamable(int kind)
{
    // Folders and items the user names; roots and fixed items keep their labels.
    constexpr int kRenamable[] = {kPageFolder, kPage, kIconFolder, kIcon, kBackgroundFolder, kBackground,
                                  kAnimationFolder, kAnimation, kN32Folder, kN32Vp, kN64Folder, kN64Vp,
                                  kStringFolder, kStringVp, kN16Folder, kN16Vp, kBitmapVp, kGraphVp};
    // Linear search over the fixed list; kPagesRoot, for example, is absent, so F2 on it gives 0.
    return std::find(std::begin(kRenamable), std::end(kRenamable), kind) != std::end(kRenamable);
}

// All four VP folder kinds map to the single kDeleteVpFolder id and all four plain VP kinds to
// kDeleteVp, so one registered handler serves each group.
int DeleteCommand(int kind)
{
    // Page, icon, background and animation folders are not deleted by the key.
    return CommandOf({{kPage, kDeletePage},
                      {kIcon, kDeleteIcon},
                      {kBackground, kDeleteBackground},
                      {kAnimation, kDeleteAnimation},
                      {kN32Folder, kDeleteVpFolder},
                      {kN64Folder, kDeleteVpFolder},
                      {kStringFolder, kDeleteVpFolder},
                      {kN16Folder, kDeleteVpFolder},
                      {kN32Vp, kDeleteVp},
                      {kN64Vp, kDeleteVp},
                      {kStringVp, kDeleteVp},
                      {kN16Vp, kDeleteVp},
                      {kBitmapVp, kDeleteBitmapVp},
                      {kGraphVp, kDeleteGraphVp},
                      {kUsrBinFile, kDeleteUsrBinFile}},
                     kind);
}

// Only pages, icons, backgrounds and animations copy by key; folders and roots give 0.
int CopyCommand(int kind)
{
    return CommandOf({{kPage, kCopyPage}, {kIcon, kCopyIcon}, {kBackground, kCopyBackground}, {kAnimation, kCopyAnimation}},
                     kind);
}

// Pasting targets a root or a folder of the same category, never an item: Ctrl+V on kIconFolder
// gives kPasteIcon, on kIcon it gives 0.
int PasteCommand(int kind)
{
    return CommandOf({{kPagesRoot, kPastePage},
                      {kPageFolder, kPastePage},
                      {kIconsRoot, kPasteIcon},
                      {kIconFolder, kPasteIcon},
                      {kBackgroundsRoot, kPasteBackground},
                      {kBackgroundFolder, kPasteBackground},
                      {kAnimationsRoot, kPasteAnimation},
                      {kAnimationFolder, kPasteAnimation}},
                     kind);
}

} // namespace

QString ClickTip(const CTreeNode& node)
{
    const UiTexts& t = ui();
    switch (node.Kind()) {
    case kProject:
        // A kProject node with a parent gets no tip.
        return node.Parent() ? QString() : t.strTreeRightClickForSettingProjectConfig;
    case kPagesRoot:
        return t.strTreeRightClickForNewPage;
    case kBackgroundsRoot:
        return t.strTreeRightClickForImportBackgroundImage;
    case kIconsRoot:
        return t.strTreeRightClickForImportIcon;
    case kAnimationsRoot:
        return t.strTreeRightClickForCreateAnimation;
    case kStringRoot:
        return t.strTreeRightClickForNewStringVariables;
    case kN32Root:
    case kN64Root:
    case kN16Root:
        return t.strTreeRightClickForNewNumbericalVariables;
    case kGraphRoot:
        return t.strTreeRightClickForCreateGraph;
    case kBitmapRoot:
        return t.strTreeRightClickForCreateImageArea;
    case kPageTemplates:
        return t.strTreeRightClickForCreatePageTemplate;
    default:
        return {};
    }
}

// kOpenPage is one of the tree's own ids rather than a menu id, so a double click on a page does
// something only when a handler is registered under that id.
int DoubleClickCommand(int kind)
{
    return CommandOf({{kPage, kOpenPage}, {kIcon, kPreviewIcon}, {kBackground, kPreviewBackground}}, kind);
}

// Each gate is checked before the kind lookup: Delete on kN16Vp gives kDeleteVp, but 0 while
// renameInProgress is true; C on kPage without the left Ctrl key down gives 0.
int KeyCommand(TreeKey key, int kind, bool leftCtrlDown, bool renameInProgress)
{
    switch (key) {
    case TreeKey::F2:
        return IsRenamable(kind) ? kStartRename : 0;
    case TreeKey::Delete:
        return renameInProgress ? 0 : DeleteCommand(kind);
    case TreeKey::C:
        return leftCtrlDown ? CopyCommand(kind) : 0;
    case TreeKey::V:
        return leftCtrlDown ? PasteCommand(kind) : 0;
    case TreeKey::Other:
        return 0;
    }
    // Reached only for a key value outside the enumerators.
    return 0;
}
