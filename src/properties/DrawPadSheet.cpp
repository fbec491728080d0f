/*
 * Builds, loads and applies the Draw Pad grid. AddDrawPadGroups appends a Content group holding
 * the VP resource row and the VP address row. LoadDrawPadSheet fills the shared rows, then the VP
 * rows from the project. ApplyDrawPadRow offers each edited row to the VP applier first and gives
 * it to the shared applier only when the VP applier does not take it.
 */
#include "properties/DrawPadSheet.h"

#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/VpRows.h"

void AddDrawPadGroups(SheetDef& def)
{
    def.relabel = false;
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::StringVpTypes(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
    }});
}

void LoadDrawPadSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    // The VP rows need the project's address lists, so without a project only the shared rows are
    // filled.
    if (pane.Project())
        LoadVpRows(grid, element, SheetWords::StringVpTypes(), *pane.Project());
}

void ApplyDrawPadRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    if (!host || !pane.Project())
        return;
    // A row the VP applier does not take goes to the shared rows and returns before the redraw, so
    // only a VP change redraws here.
    if (!ApplyVpRow(row, element, SheetWords::StringVpTypes(), *pane.Project())) {
        pane.ApplyShared(row, element);
        return;
    }
    host->RedrawArea(element);
}
