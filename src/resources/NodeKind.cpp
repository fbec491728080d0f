/*
 * Holds the lookup tables for node images and category roots. NodeImageOf checks the lock first,
 * then the timer range, then scans kKindImages, and falls back to the folder image.
 * CategoryRootData indexes kCategoryRoots directly by the enum value. CategoryRootOfKind searches
 * the same table by kind.
 */
#include "resources/NodeKind.h"


namespace {

// One node kind paired with its index in the image strip.
struct KindImage {
    int kind;
    int image;
};

// Kinds whose image is not the folder (0).
constexpr KindImage kKindImages[] = {
    {NodeKind::kPagesRoot, 2},        {NodeKind::kPage, 3},          {NodeKind::kIconsRoot, 4},
    {NodeKind::kIcon, 5},             {NodeKind::kBackgroundsRoot, 6}, {NodeKind::kBackground, 7},
    {NodeKind::kAnimationsRoot, 8},   {NodeKind::kAnimation, 9},     {NodeKind::kVariablesRoot, 10},
    {NodeKind::kN32Root, 11},         {NodeKind::kN32Vp, 12},        {NodeKind::kN64Root, 13},
    {NodeKind::kN64Vp, 14},           {NodeKind::kStringRoot, 15},   {NodeKind::kStringVp, 16},
    {NodeKind::kBufferVp, 16},        {NodeKind::kBitmapRoot, 17},   {NodeKind::kBitmapVp, 18},
    {NodeKind::kGraphRoot, 19},       {NodeKind::kGraphVp, 20},      {NodeKind::kFontRoot, 25},
    {NodeKind::kFontItem, 26},        {NodeKind::kN16Root, 27},      {NodeKind::kN16Vp, 28},
    {NodeKind::kUsrBinRoot, 29},      {NodeKind::kUsrBinFile, 30},   {NodeKind::kSystemRegistersRoot, 31},
    {NodeKind::kTimerControl, 40},
};

// Each entry must sit at the position of its enum value, because CategoryRootData indexes by that
// value without searching. For example, Icons is 2 and is the third entry.
const std::array<CategoryRootInfo, kCategoryRootCount> kCategoryRoots{{
    {CategoryRoot::Pages, NodeKind::kPagesRoot, u"Pages", &UiTexts::strTreePages},
    {CategoryRoot::BackgroundImages, NodeKind::kBackgroundsRoot, u"Background Images",
     &UiTexts::strTreeBackgroundImages},
    {CategoryRoot::Icons, NodeKind::kIconsRoot, u"Icons", &UiTexts::strTreeIcons},
    {CategoryRoot::Animations, NodeKind::kAnimationsRoot, u"Animations", &UiTexts::strTreeAnimations},
    {CategoryRoot::Variables, NodeKind::kVariablesRoot, u"Variables(VP)", &UiTexts::strTreeVariablesVP},
    {CategoryRoot::String, NodeKind::kStringRoot, u"String Variables", &UiTexts::strTreeStringVariables},
    {CategoryRoot::N16, NodeKind::kN16Root, u"16 Bit Number Variables", &UiTexts::strTree16BitNumberVariables},
    {CategoryRoot::N32, NodeKind::kN32Root, u"32 Bit Number Variables", &UiTexts::strTree32BitNumberVariables},
    {CategoryRoot::N64, NodeKind::kN64Root, u"64 Bit Number Variables", &UiTexts::strTree64BitNumberVariables},
    {CategoryRoot::Graph, NodeKind::kGraphRoot, u"Graph Variables", &UiTexts::strTreeGraphVariables},
    {CategoryRoot::Bitmap, NodeKind::kBitmapRoot, u"Bitmap Variables", &UiTexts::strTreeBitmapVariables},
    {CategoryRoot::SystemRegisters, NodeKind::kSystemRegistersRoot, u"System Registers",
     &UiTexts::strTreeSystemRegisters},
    {CategoryRoot::UsbLock, NodeKind::kUsbLock, u"USB Access Lock", &UiTexts::strTreeUSBAccessLock},
}};

} // namespace

int NodeImageOf(int kind, bool hasPassword)
{
    // The lock is not in kKindImages, and its image depends on whether the project has a password.
    if (kind == NodeKind::kUsbLock)
        return hasPassword ? NodeImage::kUsbLockClosed : NodeImage::kUsbLockOpen;
    // One range check covers the eight timer kinds, 1361 to 1368.
    if (NodeKind::IsTimer(kind))
        return NodeImage::kTimer;
    for (const KindImage& entry : kKindImages) {
        if (entry.kind == kind)
            return entry.image;
    }
    // Kinds with no entry, such as kProject or kPageFolder, get image 0.
    return NodeImage::kFolder;
}

const std::array<CategoryRootInfo, kCategoryRootCount>& CategoryRoots()
{
    return kCategoryRoots;
}

const CategoryRootInfo& CategoryRootData(CategoryRoot root)
{
    // Valid for each of the thirteen enum values.
    return kCategoryRoots[static_cast<int>(root)];
}

std::optional<CategoryRoot> CategoryRootOfKind(int kind)
{
    // A linear search; a kind that is not a category root, such as kPage, gives nullopt.
    for (const CategoryRootInfo& info : kCategoryRoots) {
        if (info.kind == kind)
            return info.root;
    }
    return std::nullopt;
}
