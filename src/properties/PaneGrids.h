#pragma once
// The pane's 23 grids and the kind codes that show them.
#include <array>

namespace PaneGrid {
constexpr int kCount = 23;
constexpr int kEmpty = 0; // several elements selected
constexpr int kPage = 1;
constexpr int kTouchKey = 2;
constexpr int kStringVariable = 3;
constexpr int kNumberVariable = 4;
constexpr int kAnimation = 5;
constexpr int kRealTimeClock = 6;
constexpr int kStaticString = 7;
constexpr int kStaticIcon = 8;
constexpr int kBitmap = 9;
constexpr int kGraph = 10;
constexpr int kProgressBar = 11;
constexpr int kPopWindow = 12;
constexpr int kIndexedIcon = 13;
constexpr int kDecimalIcon = 14;
constexpr int kVirtualKey = 15;
constexpr int kTimer = 16;
constexpr int kPipNumberTitle = 17;
constexpr int kPopTitle = 18;
constexpr int kDrawPad = 19;
constexpr int kBitIcon = 20;
constexpr int kQrCode = 21;
constexpr int kTachometer = 22;
} // namespace PaneGrid

// Codes the pane is sent besides the element kinds: a pop-up title by its pop-up type.
namespace ShowCode {
constexpr int kMultiple = 0;
constexpr int kPipNumberTitle = 115; // title of a number-keyboard pop-up (type 3)
constexpr int kPopTitle = 116;       // other titles
constexpr int kPopTitle4 = 117;      // titles of type 4
} // namespace ShowCode

// The grid a show code selects: 0 for 0, the kind's grid, -1 for codes without a grid
// (110 to 113, 119 and anything else).
int GridOfCode(int code);

// The code under which an element is shown: its kind, but a pop-up title by its pop-up type.
int ShowCodeOf(int kind, int titleMode);

// The 18 element kinds whose grid opens with the General group (Name, ID, X, Y, Width, Height).
constexpr std::array<int, 18> kKindsWithGeneralGroup = {100, 101, 102, 103, 104, 105, 106, 107, 109,
                                                        118, 120, 121, 122, 123, 124, 125, 126, 127};
bool HasGeneralGroup(int kind);

// The seven grids whose Font row (group 1, row 0) lists the project's fonts.
constexpr std::array<int, 7> kFontGrids = {PaneGrid::kStaticString, PaneGrid::kStringVariable,
                                           PaneGrid::kNumberVariable, PaneGrid::kRealTimeClock,
                                           PaneGrid::kTimer, PaneGrid::kPipNumberTitle, PaneGrid::kPopTitle};
