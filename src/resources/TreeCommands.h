#pragma once
// The commands of the resource tree: the ids of its popup menu items, and the dispatcher that
// runs the handler registered for an id on the selected item. The commands themselves (pages,
// pictures, animations, VPs, the lock and the project settings) register their handlers; an id
// without a handler does nothing.
#include <functional>
#include <unordered_map>

class CResourceTree;
class CTreeNode;

namespace TreeCommand {
// Project root
constexpr int kRenameProject = 33110;
constexpr int kProjectProperties = 32795;
// USB Access Lock
constexpr int kSetPassword = 32916;
constexpr int kDeletePassword = 32918;
// Pages
constexpr int kNewPage = 32800;
constexpr int kNewPageArray = 33106;
constexpr int kNewPageFolder = 32801;
constexpr int kPastePage = 32802;
constexpr int kDeletePageFolder = 32813;
constexpr int kRenamePageFolder = 32814;
constexpr int kRenamePage = 32817;
constexpr int kCopyPage = 32818;
constexpr int kDeletePage = 32819;
constexpr int kSetPageId = 33043;
constexpr int kPageFunction = 33099;
// Icons
constexpr int kImportIcon = 32830;
constexpr int kNewIconFolder = 32831;
constexpr int kPasteIcon = 33086;
constexpr int kRenameIconFolder = 32833;
constexpr int kDeleteIconFolder = 32834;
constexpr int kPreviewIcon = 32838;
constexpr int kRenameIcon = 32840;
constexpr int kDeleteIcon = 32839;
constexpr int kReplaceIcon = 32911;
constexpr int kSetIconId = 33022;
constexpr int kCopyIcon = 33089;
// Background images
constexpr int kImportBackground = 32842;
constexpr int kNewBackgroundFolder = 32843;
constexpr int kPasteBackground = 33090;
constexpr int kRenameBackgroundFolder = 32848;
constexpr int kDeleteBackgroundFolder = 32849;
constexpr int kPreviewBackground = 32853;
constexpr int kRenameBackground = 32854;
constexpr int kDeleteBackground = 32855;
constexpr int kReplaceBackground = 32910;
constexpr int kSetBackgroundId = 33041;
constexpr int kCopyBackground = 33088;
// Animations
constexpr int kCreateAnimation = 32860;
constexpr int kPasteAnimation = 33094;
constexpr int kAnimationProperty = 32861;
constexpr int kRenameAnimation = 32862;
constexpr int kDeleteAnimation = 32863;
constexpr int kCopyAnimation = 33095;
// VPs
constexpr int kExportVpCsv = 33098;
constexpr int kNewVpAuto = 32873;
constexpr int kNewVpManual = 33016;
constexpr int kNewVpArray = 33108;
constexpr int kNewVpFolder = 32874;
constexpr int kRenameVpFolder = 32875;
constexpr int kDeleteVpFolder = 32876;
constexpr int kRenameVp = 32877;
constexpr int kDeleteVp = 32878;
constexpr int kNewBitmapVp = 32902;
constexpr int kRenameBitmapVp = 32904;
constexpr int kDeleteBitmapVp = 32905;
constexpr int kNewGraphVp = 32921;
constexpr int kDeleteGraphVp = 32922;
// Fonts and user bin files
constexpr int kSelectFont = 32980;
constexpr int kAddUsrBinFile = 33003;
constexpr int kDeleteUsrBinFile = 33006;

// The tree's own actions, which no menu item carries (ids above every menu command id):
constexpr int kStartRename = 0x10001; // F2 on a renamable item
constexpr int kOpenPage = 0x10002;    // double click on a page
} // namespace TreeCommand

class CTreeCommands {
public:
    // A handler gets the tree and its selected item.
    using Handler = std::function<void(CResourceTree& tree, CTreeNode& selected)>;

    // Registers (or replaces; an empty handler removes) the handler of a command id.
    void Register(int id, Handler handler);
    bool Has(int id) const { return m_handlers.count(id) != 0; }
    // Runs the handler of the id on the tree's selected item: false, doing nothing, without a
    // selected item or a handler.
    bool Dispatch(int id, CResourceTree& tree) const;

private:
    std::unordered_map<int, Handler> m_handlers;
};
