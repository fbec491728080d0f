/*
 * Registers a loader and an applier with the properties pane for each grid that has its own sheet.
 * Install wraps the typed functions in two callbacks over a generic CObject: the loader callback
 * takes the grid to fill, and the applier callback takes the edited row. Each callback casts the
 * object with dynamic_cast to the sheet's type and calls through only when the cast succeeds. The
 * page grid takes a CWorkArea; each other listed grid takes a CPageElement.
 */
#include "properties/Sheets.h"

#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "properties/BitIconSheet.h"
#include "properties/DrawPadSheet.h"
#include "properties/AnimationSheet.h"
#include "properties/DecimalIconSheet.h"
#include "properties/IndexedIconSheet.h"
#include "properties/BitmapSheet.h"
#include "properties/ClockSheet.h"
#include "properties/GraphSheet.h"
#include "properties/NumberVariableSheet.h"
#include "properties/PageSheet.h"
#include "properties/PopupSheets.h"
#include "properties/PaneGrids.h"
#include "properties/PipNumberTitleSheet.h"
#include "properties/ProgressBarSheet.h"
#include "properties/PropertiesPane.h"
#include "properties/QrCodeSheet.h"
#include "properties/StaticIconSheet.h"
#include "properties/StaticStringSheet.h"
#include "properties/StringVariableSheet.h"
#include "properties/TouchKeySheet.h"
#include "properties/VirtualKeySheet.h"
#include "properties/TachometerSheet.h"
#include "properties/TimerSheet.h"

namespace {

// A sheet's loader and applier over the kind of object its grid shows; any other object is
// left alone.
template <typename Object>
void Install(PropertiesPane& pane, int grid, void (*load)(PropertiesPane&, PropGrid&, Object&),
             void (*apply)(PropertiesPane&, PropItem&, Object&))
{
    // Both callbacks capture the pane by reference, so the pane must outlive its registered
    // handlers; the function pointers are copied into the callbacks.
    pane.SetSheetHandlers(
        grid,
        [&pane, load](PropGrid& shown, CObject& object) {
            // An object of another type fails the cast, and the call then does nothing.
            if (auto* typed = dynamic_cast<Object*>(&object))
                load(pane, shown, *typed);
        },
        [&pane, apply](PropItem& row, CObject& object) {
            if (auto* typed = dynamic_cast<Object*>(&object))
                apply(pane, row, *typed);
        });
}

} // namespace

void InstallSheets(PropertiesPane& pane)
{
    // The page grid edits the work area itself, so its callbacks ignore page elements.
    Install<CWorkArea>(pane, PaneGrid::kPage, &LoadPageSheet, &ApplyPageRow);
    Install<CPageElement>(pane, PaneGrid::kNumberVariable, &LoadNumberVariableSheet, &ApplyNumberVariableRow);
    Install<CPageElement>(pane, PaneGrid::kStringVariable, &LoadStringVariableSheet, &ApplyStringVariableRow);
    Install<CPageElement>(pane, PaneGrid::kStaticString, &LoadStaticStringSheet, &ApplyStaticStringRow);
    Install<CPageElement>(pane, PaneGrid::kTouchKey, &LoadTouchKeySheet, &ApplyTouchKeyRow);
    Install<CPageElement>(pane, PaneGrid::kVirtualKey, &LoadVirtualKeySheet, &ApplyVirtualKeyRow);
    Install<CPageElement>(pane, PaneGrid::kPopTitle, &LoadPopTitleSheet, &ApplyPopTitleRow);
    Install<CPageElement>(pane, PaneGrid::kPopWindow, &LoadPopWindowSheet, &ApplyPopWindowRow);
    Install<CPageElement>(pane, PaneGrid::kDrawPad, &LoadDrawPadSheet, &ApplyDrawPadRow);
    Install<CPageElement>(pane, PaneGrid::kBitIcon, &LoadBitIconSheet, &ApplyBitIconRow);
    Install<CPageElement>(pane, PaneGrid::kQrCode, &LoadQrCodeSheet, &ApplyQrCodeRow);
    Install<CPageElement>(pane, PaneGrid::kTachometer, &LoadTachometerSheet, &ApplyTachometerRow);
    Install<CPageElement>(pane, PaneGrid::kStaticIcon, &LoadStaticIconSheet, &ApplyStaticIconRow);
    Install<CPageElement>(pane, PaneGrid::kIndexedIcon, &LoadIndexedIconSheet, &ApplyIndexedIconRow);
    Install<CPageElement>(pane, PaneGrid::kDecimalIcon, &LoadDecimalIconSheet, &ApplyDecimalIconRow);
    Install<CPageElement>(pane, PaneGrid::kAnimation, &LoadAnimationSheet, &ApplyAnimationRow);
    Install<CPageElement>(pane, PaneGrid::kRealTimeClock, &LoadClockSheet, &ApplyClockRow);
    Install<CPageElement>(pane, PaneGrid::kTimer, &LoadTimerSheet, &ApplyTimerRow);
    Install<CPageElement>(pane, PaneGrid::kPipNumberTitle, &LoadPipNumberTitleSheet, &ApplyPipNumberTitleRow);
    Install<CPageElement>(pane, PaneGrid::kProgressBar, &LoadProgressBarSheet, &ApplyProgressBarRow);
    Install<CPageElement>(pane, PaneGrid::kGraph, &LoadGraphSheet, &ApplyGraphRow);
    Install<CPageElement>(pane, PaneGrid::kBitmap, &LoadBitmapSheet, &ApplyBitmapRow);
}
