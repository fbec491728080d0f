#include "properties/Sheets.h"

#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "properties/BitmapSheet.h"
#include "properties/ClockSheet.h"
#include "properties/GraphSheet.h"
#include "properties/NumberVariableSheet.h"
#include "properties/PageSheet.h"
#include "properties/PaneGrids.h"
#include "properties/PipNumberTitleSheet.h"
#include "properties/ProgressBarSheet.h"
#include "properties/PropertiesPane.h"
#include "properties/StaticStringSheet.h"
#include "properties/StringVariableSheet.h"
#include "properties/TimerSheet.h"

namespace {

// A sheet's loader and applier over the kind of object its grid shows; any other object is
// left alone.
template <typename Object>
void Install(PropertiesPane& pane, int grid, void (*load)(PropertiesPane&, PropGrid&, Object&),
             void (*apply)(PropertiesPane&, PropItem&, Object&))
{
    pane.SetSheetHandlers(
        grid,
        [&pane, load](PropGrid& shown, CObject& object) {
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
    Install<CWorkArea>(pane, PaneGrid::kPage, &LoadPageSheet, &ApplyPageRow);
    Install<CPageElement>(pane, PaneGrid::kNumberVariable, &LoadNumberVariableSheet, &ApplyNumberVariableRow);
    Install<CPageElement>(pane, PaneGrid::kStringVariable, &LoadStringVariableSheet, &ApplyStringVariableRow);
    Install<CPageElement>(pane, PaneGrid::kStaticString, &LoadStaticStringSheet, &ApplyStaticStringRow);
    Install<CPageElement>(pane, PaneGrid::kRealTimeClock, &LoadClockSheet, &ApplyClockRow);
    Install<CPageElement>(pane, PaneGrid::kTimer, &LoadTimerSheet, &ApplyTimerRow);
    Install<CPageElement>(pane, PaneGrid::kPipNumberTitle, &LoadPipNumberTitleSheet, &ApplyPipNumberTitleRow);
    Install<CPageElement>(pane, PaneGrid::kProgressBar, &LoadProgressBarSheet, &ApplyProgressBarRow);
    Install<CPageElement>(pane, PaneGrid::kGraph, &LoadGraphSheet, &ApplyGraphRow);
    Install<CPageElement>(pane, PaneGrid::kBitmap, &LoadBitmapSheet, &ApplyBitmapRow);
}
