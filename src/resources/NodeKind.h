#pragma once
// The node kinds of the project resource tree: the integer every tree item carries, that every
// handler dispatches on and that the project-tree file stores as "type". Also the category
// roots (the fixed folders of a project) with their labels, and each kind's node image.
#include <QString>

#include <array>

#include "common/Multilingual.h"
#include <optional>

namespace NodeKind {
constexpr int kProject = 0;
constexpr int kPagesRoot = 256;
constexpr int kPageFolder = 257;
constexpr int kPage = 258;
constexpr int kIconsRoot = 512;
constexpr int kIconFolder = 513;
constexpr int kIcon = 514;
constexpr int kBackgroundsRoot = 768;
constexpr int kBackgroundFolder = 769;
constexpr int kBackground = 770;
constexpr int kAnimationsRoot = 1024;
constexpr int kAnimationFolder = 1025; // only read from tree files
constexpr int kAnimation = 1026;
constexpr int kVariablesRoot = 1280;
constexpr int kN32Root = 1281;
constexpr int kN32Folder = 1282;
constexpr int kN32Vp = 1283;
constexpr int kN64Root = 1284;
constexpr int kN64Folder = 1285;
constexpr int kN64Vp = 1286;
constexpr int kStringRoot = 1287;
constexpr int kStringFolder = 1288;
constexpr int kStringVp = 1289;
constexpr int kN16Root = 1297;
constexpr int kN16Folder = 1298;
constexpr int kN16Vp = 1299;
constexpr int kSystemRegistersRoot = 1360;
constexpr int kFirstTimer = 1361; // timer VPs 0 to 7: 1361 to 1368
constexpr int kLastTimer = 1368;
constexpr int kTimerControl = 1369;
constexpr int kBitmapRoot = 1537;
constexpr int kBitmapVp = 1538;
constexpr int kUsbLock = 1539;
constexpr int kUsrBinRoot = 1540;
constexpr int kUsrBinFile = 1541;
constexpr int kGraphRoot = 1792;
constexpr int kGraphVp = 1793;
constexpr int kPageTemplates = 2048; // only read from tree files
constexpr int kFontRoot = 2050;      // only read from tree files
constexpr int kFontItem = 2051;      // only read from tree files
constexpr int kBufferVp = 20560;

constexpr bool IsTimer(int kind) { return kind >= kFirstTimer && kind <= kLastTimer; }
} // namespace NodeKind

// Indices into the strip of 41 node images (15 x 15 pixels each).
namespace NodeImage {
constexpr int kCount = 41;
constexpr int kSize = 15;
constexpr int kFolder = 0;
constexpr int kUsbLockOpen = 21;   // no password
constexpr int kUsbLockClosed = 22; // with a password
constexpr int kUsrBinRoot = 29;
constexpr int kSystemRegisters = 31;
constexpr int kTimer = 32;
constexpr int kTimerControl = 40;
constexpr int kN16Root = 27;
} // namespace NodeImage

// The image of a node kind; 0 for a kind without an image of its own. The lock's image shows
// whether the project has a USB-lock password.
int NodeImageOf(int kind, bool hasPassword = false);

// The thirteen category roots whose items the tree records, in the order of its handles.
enum class CategoryRoot : int {
    Pages,
    BackgroundImages,
    Icons,
    Animations,
    Variables,
    String,
    N16,
    N32,
    N64,
    Graph,
    Bitmap,
    SystemRegisters,
    UsbLock,
};
constexpr int kCategoryRootCount = 13;

struct CategoryRootInfo {
    CategoryRoot root;
    int kind;
    const char16_t* english;     // the label the tree file stores
    QString UiTexts::*member;    // the UI text of its label

    // The label in the current UI language.
    QString Label() const { return ui().*member; }
};
const std::array<CategoryRootInfo, kCategoryRootCount>& CategoryRoots();
const CategoryRootInfo& CategoryRootData(CategoryRoot root);
// The category root of a node kind, if it is one of the thirteen.
std::optional<CategoryRoot> CategoryRootOfKind(int kind);
