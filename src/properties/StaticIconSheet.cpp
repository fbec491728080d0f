/*
 * Defines the Static Icon grid: a Style group of transparency rows and a Content group with the
 * icon list. Loading fills the shared rows, then the transparency rows, then the icon list when
 * there is a project. Applying offers an edited row to the transparency rows first, then to the
 * shared rows, before handling the icon itself.
 */
#include "properties/StaticIconSheet.h"

#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/SheetGeometry.h"
#include "properties/TransparencyRows.h"

namespace {

// The key colour is chosen from the list only; "True(Auto)" takes it from the picture.
const TransparencyRules kTransparency{AutoColourFlag::VpWidth, false, OtherTransparentText::MeansFalse};

} // namespace

void AddStaticIconGroups(SheetDef& def)
{
    // The rows, their loader and their applier all take the same kTransparency rules, so they
    // agree on the flag and the texts.
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, TransparencyRows(kTransparency)});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kIcon, &UiTexts::strPropIcon, kNoReference),
    }});
}

void LoadStaticIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTransparencyRows(grid, element, kTransparency);
    if (const CProjectManager* project = pane.Project())
        LoadIconRow(grid, PropKey::kIcon, element.iconName, *project);
}

void ApplyStaticIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    // A true result means the row was a transparency row and is already applied.
    if (ApplyTransparencyRow(pane, row, element, kTransparency))
        return;
    if (row.key() != PropKey::kIcon) {
        pane.ApplyShared(row, element);
        return;
    }
    // The element takes the picture's size; a missing picture leaves it with the icon "None".
    element.iconName = StoredNone(row.text());
    element.FitToIcon(*edit.project, edit.host->ZoomFactor());
    edit.host->RedrawArea(element);
    PostGeometryRefresh(pane, element);
    // Runs after the resize, so the automatic key colour is taken from the new icon.
    TakeAutomaticColour(*edit.grid, element, kTransparency);
}
