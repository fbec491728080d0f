/*
 * Tests the input side of the resource tree: the popup menu each node kind gets and which of its
 * entries are greyed, the click tips, the commands chosen for keys and double clicks, and how
 * CTreeCommands dispatches handlers. MenuLines flattens a PopupMenuFor result into text lines.
 * Most cases build a fresh CResourceTree holding a single node of the kind under test. The
 * TreeTest fixture starts each test in English, and CMultilingual::FillAll switches the texts to
 * Chinese where a test needs it.
 */
#include <gtest/gtest.h>

#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFixture.h"
#include "resources/TreeInput.h"
#include "resources/TreeMenus.h"

namespace {

using namespace NodeKind;

// "id text" per item, "-" for a separator, "(grey)" after a greyed item.
QStringList MenuLines(const CTreeNode& node, bool hasPassword = false)
{
    // The first line is "resource,popup". It is followed by one line per item, with a "-" line
    // before each item that has separatorBefore set. A kind with no menu gives an empty list.
    QStringList lines;
    // The project is passed as open. hasPassword only changes the USB lock's menu.
    const auto menu = PopupMenuFor(node, true, hasPassword);
    if (!menu)
        return lines;
    lines << QStringLiteral("%1,%2").arg(menu->resource).arg(menu->popup);
    for (const TreeMenuItem& item : menu->items) {
        if (item.separatorBefore)
            lines << QStringLiteral("-");
        // The two-argument arg fills %2 with the text and %3 with the grey mark, which is empty
        // for an enabled item.
        lines << QStringLiteral("%1 %2%3").arg(item.id).arg(item.text, item.enabled ? QString() : QStringLiteral(" (grey)"));
    }
    return lines;
}

// withChild adds a page child under the node. That greys New Folder on page and 16-bit folders and
// Delete Folder on icon and background folders. An empty english list means the kind has no menu.
struct MenuCase {
    int kind;
    bool withChild;
    QStringList english;
};

using TreeInput = TreeTest;

} // namespace

TEST_F(TreeInput, MenusPerKindWithGreying)
{
    // In these cases New VP(Array) is greyed for the 64-bit root and folder whether or not the
    // node has a child.
    const MenuCase cases[] = {
        {kProject, true, {"312,0", "33110 Rename", "-", "32795 Project Properties"}},
        {kPagesRoot, false, {"313,0", "32800 New Page", "-", "33106 New Page(Array)", "-", "32801 New Folder", "-", "32802 Paste Page"}},
        {kPageFolder, false, {"313,1", "32800 New Page", "-", "33106 New Page(Array)", "-", "32801 New Folder", "-",
                              "32813 Delete Folder", "-", "32814 Rename Folder", "-", "32802 Paste Page"}},
        {kPageFolder, true, {"313,1", "32800 New Page", "-", "33106 New Page(Array)", "-", "32801 New Folder (grey)", "-",
                             "32813 Delete Folder", "-", "32814 Rename Folder", "-", "32802 Paste Page"}},
        {kPage, false, {"313,2", "32817 Rename", "-", "32818 Copy", "-", "32819 Delete", "-", "33043 Set ID", "33099 Page Function"}},
        {kIconsRoot, false, {"315,0", "32830 Import Icon", "-", "32831 New Folder", "-", "33086 Paste"}},
        {kIconFolder, true, {"315,1", "32830 Import Icon", "-", "32833 Rename Folder", "-", "32831 New Folder", "-",
                             "32834 Delete Folder (grey)", "-", "33086 Paste"}},
        {kIcon, false, {"315,2", "32838 Preview", "-", "32840 Rename", "-", "32839 Delete", "-", "32911 Replace", "-",
                        "33022 Set ID", "-", "33089 Copy"}},
        {kBackgroundsRoot, false, {"316,0", "32842 Import Background Image", "-", "32843 New Folder", "-", "33090 Paste"}},
        {kBackgroundFolder, true, {"316,1", "32842 Import Background Image", "-", "32843 New Folder", "-", "32848 Rename Folder",
                                   "-", "32849 Delete Folder (grey)", "-", "33090 Paste"}},
        {kBackgroundFolder, false, {"316,1", "32842 Import Background Image", "-", "32843 New Folder", "-",
                                    "32848 Rename Folder", "-", "32849 Delete Folder", "-", "33090 Paste"}},
        {kBackground, false, {"316,2", "32853 Preview", "-", "32854 Rename", "-", "32855 Delete", "-", "32910 Replace", "-",
                              "33041 Set ID", "-", "33088 Copy"}},
        {kAnimationsRoot, false, {"317,0", "32860 Create Animation", "-", "33094 Paste"}},
        {kAnimation, false, {"317,1", "32861 Property", "-", "32862 Rename", "-", "32863 Delete", "-", "33095 Copy"}},
        {kVariablesRoot, true, {"318,8", "33098 Export VP(CSV)"}},
        {kStringRoot, true, {"318,0", "32873 New VP(Auto)", "-", "33016 New VP(Manual)", "-", "33108 New VP(Array)", "-", "32874 New Folder"}},
        {kN64Root, false, {"318,0", "32873 New VP(Auto)", "-", "33016 New VP(Manual)", "-", "33108 New VP(Array) (grey)", "-",
                           "32874 New Folder"}},
        {kN16Folder, true, {"318,1", "32873 New VP(Auto)", "-", "33016 New VP(Manual)", "-", "33108 New VP(Array)", "-",
                            "32874 New Folder (grey)", "-", "32875 Rename Folder", "-", "32876 Delete Folder"}},
        {kN64Folder, false, {"318,1", "32873 New VP(Auto)", "-", "33016 New VP(Manual)", "-", "33108 New VP(Array) (grey)", "-",
                             "32874 New Folder", "-", "32875 Rename Folder", "-", "32876 Delete Folder"}},
        {kN32Vp, false, {"318,2", "32877 Rename", "-", "32878 Delete"}},
        {kBitmapRoot, false, {"318,3", "32902 New Bitmap VP"}},
        {kBitmapVp, false, {"318,4", "32904 Rename", "-", "32905 Delete"}},
        {kGraphRoot, false, {"318,5", "32921 New Graph VP"}},
        {kGraphVp, false, {"318,6", "32877 Rename", "-", "32922 Delete"}},
        {kFontRoot, false, {"318,7", "32980 Select Font"}},
        {kUsrBinRoot, false, {"368,0", "33003 Add File"}},
        {kUsrBinFile, false, {"368,1", "33006 Delete"}},
        // Kinds without a menu.
        {kAnimationFolder, false, {}}, {kSystemRegistersRoot, true, {}}, {kFirstTimer, false, {}},
        {kTimerControl, false, {}}, {kPageTemplates, false, {}}, {kFontItem, false, {}}, {kBufferVp, false, {}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CResourceTree tree;
        // A top-level node labelled x with image 0, so the menu can depend only on the kind and on
        // whether the node has a child.
        CTreeNode* node = tree.Append(nullptr, QStringLiteral("x"), c.kind, 0);
        if (c.withChild)
            tree.Append(node, QStringLiteral("child"), kPage, 3);
        EXPECT_EQ(MenuLines(*node), c.english);
    }
}

TEST_F(TreeInput, MenusInChineseAndTheLock)
{
    CResourceTree tree;
    CTreeNode* lock = tree.Append(nullptr, QStringLiteral("lock"), kUsbLock, 21);
    // The lock uses popup 1 with Set Password when no password exists, and popup 2 with Delete
    // Password when one does.
    EXPECT_EQ(MenuLines(*lock, false), (QStringList{"312,1", "32916 Set Password"}));
    EXPECT_EQ(MenuLines(*lock, true), (QStringList{"312,2", "32918 Delete Password"}));
    CMultilingual::FillAll(kLanguageChinese);
    // After the switch to Chinese the item texts change but the ids and the resource and popup
    // numbers stay the same.
    EXPECT_EQ(MenuLines(*lock, true), (QStringList{"312,2", QStringLiteral("32918 删除密码")}));
    CTreeNode* page = tree.Append(nullptr, QStringLiteral("PG0000"), kPage, 3);
    EXPECT_EQ(MenuLines(*page), (QStringList{"313,2", QStringLiteral("32817 重命名"), "-", QStringLiteral("32818 复制"), "-",
                                            QStringLiteral("32819 删除"), "-", QStringLiteral("33043 设置ID"),
                                            QStringLiteral("33099 页面功能")}));
    CTreeNode* n32 = tree.Append(nullptr, QStringLiteral("n32"), kN32Root, 11);
    EXPECT_EQ(MenuLines(*n32), (QStringList{"318,0", QStringLiteral("32873 新建VP(自动)"), "-", QStringLiteral("33016 新建VP(手动指定)"),
                                           "-", QStringLiteral("33108 新建VP(数组)"), "-", QStringLiteral("32874 新建文件夹")}));
    CTreeNode* icon = tree.Append(nullptr, QStringLiteral("DI0000-a"), kIcon, 5);
    EXPECT_EQ(MenuLines(*icon)[1], QStringLiteral("32838 预览"));
    EXPECT_FALSE(PopupMenuFor(*page, false, false)); // no project open
}

TEST_F(TreeInput, ClickTipsPerKind)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeNode* root = tree.FirstRoot();
    // A project-kind node placed under Pages gets an empty tip, unlike the top-level root of the
    // same kind.
    CTreeNode* nested = tree.Append(tree.RootHandle(CategoryRoot::Pages), QStringLiteral("odd"), kProject, 0);
    CTreeNode* templates = tree.Append(root, QStringLiteral("Templates"), kPageTemplates, 0);
    struct Case {
        const CTreeNode* node;
        const char* english;
        const char* chinese;
    };
    // The page template tip is the English text in both languages. Variables(VP), the USB lock and
    // System Registers have no tip.
    const Case cases[] = {
        {root, "Right click for setting project config", "右击设置工程配置"},
        {nested, "", ""},
        {tree.RootHandle(CategoryRoot::Pages), "Right click for new page", "右击新建页面"},
        {tree.RootHandle(CategoryRoot::BackgroundImages), "Right click for import background image", "右击导入背景图像"},
        {tree.RootHandle(CategoryRoot::Icons), "Right click for import icon", "右击导入图标"},
        {tree.RootHandle(CategoryRoot::Animations), "Right click for create animation", "右击创建动画"},
        {tree.RootHandle(CategoryRoot::String), "Right click for new string variables", "右击新建字符串变量"},
        {tree.RootHandle(CategoryRoot::N16), "Right click for new numberical variables", "右击新建数字变量"},
        {tree.RootHandle(CategoryRoot::N32), "Right click for new numberical variables", "右击新建数字变量"},
        {tree.RootHandle(CategoryRoot::N64), "Right click for new numberical variables", "右击新建数字变量"},
        {tree.RootHandle(CategoryRoot::Graph), "Right click for create graph", "右击创建曲线"},
        {tree.RootHandle(CategoryRoot::Bitmap), "Right click for create image area", "右击创建图像区域"},
        {templates, "Right click for create page template", "Right click for create page template"},
        {tree.RootHandle(CategoryRoot::Variables), "", ""},
        {tree.RootHandle(CategoryRoot::UsbLock), "", ""},
        {tree.RootHandle(CategoryRoot::SystemRegisters), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // The language is switched before each call, so every node is checked in both languages.
        CMultilingual::FillAll(kLanguageEnglish);
        EXPECT_EQ(ClickTip(*c.node), QString::fromUtf8(c.english));
        CMultilingual::FillAll(kLanguageChinese);
        EXPECT_EQ(ClickTip(*c.node), QString::fromUtf8(c.chinese));
    }
}

TEST_F(TreeInput, KeysPerKind)
{
    using namespace TreeCommand;
    struct Case {
        TreeKey key;
        int kind;
        bool leftCtrl;
        bool renaming;
        int command;
    };
    // A command of 0 means the key does nothing. F2 renames only the kinds listed with
    // kStartRename. Delete does nothing while a rename is in progress and on page or icon folders,
    // the buffer VP and timers. C and V act only with left Ctrl held.
    const Case cases[] = {
        {TreeKey::F2, kPage, false, false, kStartRename},         {TreeKey::F2, kAnimationFolder, false, false, kStartRename},
        {TreeKey::F2, kGraphVp, false, false, kStartRename},      {TreeKey::F2, kN16Folder, false, false, kStartRename},
        {TreeKey::F2, kPagesRoot, false, false, 0},               {TreeKey::F2, kUsrBinFile, false, false, 0},
        {TreeKey::F2, kProject, false, false, 0},                 {TreeKey::F2, kFirstTimer, false, false, 0},
        {TreeKey::Delete, kPage, false, false, kDeletePage},      {TreeKey::Delete, kPage, false, true, 0},
        {TreeKey::Delete, kIcon, false, false, kDeleteIcon},      {TreeKey::Delete, kBackground, false, false, kDeleteBackground},
        {TreeKey::Delete, kAnimation, false, false, kDeleteAnimation},
        {TreeKey::Delete, kN64Folder, false, false, kDeleteVpFolder}, {TreeKey::Delete, kStringVp, false, false, kDeleteVp},
        {TreeKey::Delete, kBitmapVp, false, false, kDeleteBitmapVp}, {TreeKey::Delete, kGraphVp, false, false, kDeleteGraphVp},
        {TreeKey::Delete, kUsrBinFile, false, false, kDeleteUsrBinFile},
        {TreeKey::Delete, kPageFolder, false, false, 0},          {TreeKey::Delete, kIconFolder, false, false, 0},
        {TreeKey::Delete, kBufferVp, false, false, 0},            {TreeKey::Delete, kFirstTimer, false, false, 0},
        {TreeKey::C, kPage, true, false, kCopyPage},              {TreeKey::C, kPage, false, false, 0},
        {TreeKey::C, kIcon, true, false, kCopyIcon},              {TreeKey::C, kBackground, true, false, kCopyBackground},
        {TreeKey::C, kAnimation, true, false, kCopyAnimation},    {TreeKey::C, kN32Vp, true, false, 0},
        {TreeKey::V, kPagesRoot, true, false, kPastePage},        {TreeKey::V, kPageFolder, true, false, kPastePage},
        {TreeKey::V, kPage, true, false, 0},                      {TreeKey::V, kPagesRoot, false, false, 0},
        {TreeKey::V, kIconFolder, true, false, kPasteIcon},       {TreeKey::V, kBackgroundsRoot, true, false, kPasteBackground},
        {TreeKey::V, kAnimationFolder, true, false, kPasteAnimation},
        {TreeKey::Other, kPage, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.key) << " on " << c.kind);
        EXPECT_EQ(KeyCommand(c.key, c.kind, c.leftCtrl, c.renaming), c.command);
    }
    // A double click opens a page, previews an icon or a background image, and does nothing on an
    // animation.
    EXPECT_EQ(DoubleClickCommand(kPage), kOpenPage);
    EXPECT_EQ(DoubleClickCommand(kIcon), kPreviewIcon);
    EXPECT_EQ(DoubleClickCommand(kBackground), kPreviewBackground);
    EXPECT_EQ(DoubleClickCommand(kAnimation), 0);
}

TEST_F(TreeInput, DispatchRunsTheHandlerOnTheSelectionOnly)
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Demo"));
    CTreeCommands commands;
    QStringList ran;
    // The handler records the label of the node it was run on, so the test can see which nodes it
    // ran on and how many times.
    commands.Register(TreeCommand::kNewPage, [&](CResourceTree&, CTreeNode& node) { ran << node.Label(); });
    // Dispatch returns false and runs no handler while nothing is selected.
    EXPECT_FALSE(commands.Dispatch(TreeCommand::kNewPage, tree)); // nothing selected
    tree.Select(tree.RootHandle(CategoryRoot::Pages));
    EXPECT_TRUE(commands.Dispatch(TreeCommand::kNewPage, tree));
    EXPECT_FALSE(commands.Dispatch(TreeCommand::kDeletePage, tree)); // no command yet
    // Registering an empty function for the command removes its handler, so the next dispatch
    // returns false.
    commands.Register(TreeCommand::kNewPage, {});
    EXPECT_FALSE(commands.Dispatch(TreeCommand::kNewPage, tree));
    // The handler ran once, on the selected Pages root.
    EXPECT_EQ(ran, QStringList{"Pages"});
}
