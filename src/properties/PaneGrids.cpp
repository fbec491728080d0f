/*
 * Maps the codes the pane is sent onto its grids and tells which element kinds open with the
 * General group. ShowCodeOf turns an element's kind into its show code, splitting a pop-up title
 * by its pop-up type; GridOfCode turns that code into a grid index; HasGeneralGroup checks a kind
 * against the fixed list in the header.
 */
#include "properties/PaneGrids.h"

#include <algorithm>

#include "editor/ElementKind.h"

int GridOfCode(int code)
{
    using namespace ElementKind;
    // Any code not listed here, such as 110, falls to -1, the value that marks a code without a
    // grid.
    switch (code) {
    case ShowCode::kMultiple: return PaneGrid::kEmpty;
    case kPage: return PaneGrid::kPage;
    case kTouchKey: return PaneGrid::kTouchKey;
    case kStringVariable: return PaneGrid::kStringVariable;
    case kNumberVariable: return PaneGrid::kNumberVariable;
    case kAnimation: return PaneGrid::kAnimation;
    case kRealTimeClock: return PaneGrid::kRealTimeClock;
    case kStaticString: return PaneGrid::kStaticString;
    case kStaticIcon: return PaneGrid::kStaticIcon;
    case kBitmap: return PaneGrid::kBitmap;
    case kGraph: return PaneGrid::kGraph;
    case kProgressBar: return PaneGrid::kProgressBar;
    case kPopupWindow: return PaneGrid::kPopWindow;
    case kIndexedIcon: return PaneGrid::kIndexedIcon;
    case kDecimalIcon: return PaneGrid::kDecimalIcon;
    case kVirtualKey: return PaneGrid::kVirtualKey;
    case kTimer: return PaneGrid::kTimer;
    case ShowCode::kPipNumberTitle: return PaneGrid::kPipNumberTitle;
    // Codes 116 and 117 share the one Pop Title grid (18); only the type-3 title (115) has its own
    // grid.
    case ShowCode::kPopTitle:
    case ShowCode::kPopTitle4: return PaneGrid::kPopTitle;
    case kDrawPad: return PaneGrid::kDrawPad;
    case kBitIcon: return PaneGrid::kBitIcon;
    case kQrCode: return PaneGrid::kQrCode;
    case kTachometer: return PaneGrid::kTachometer;
    default: return -1;
    }
}

int ShowCodeOf(int kind, int titleMode)
{
    if (kind != ElementKind::kPopupTitle)
        return kind;
    // For a pop-up title, titleMode 3 gives 115, 4 gives 117 and any other value 116; every other
    // kind passes through unchanged.
    if (titleMode == 3)
        return ShowCode::kPipNumberTitle;
    return titleMode == 4 ? ShowCode::kPopTitle4 : ShowCode::kPopTitle;
}

bool HasGeneralGroup(int kind)
{
    // A linear search over the 18 listed kinds; the pop-up title codes 115 to 117 are not among
    // them and get false.
    return std::find(kKindsWithGeneralGroup.begin(), kKindsWithGeneralGroup.end(), kind) != kKindsWithGeneralGroup.end();
}
