/*
 * Builds, fills and applies the Virtual Key grid. AddVirtualKeyGroups appends the Condition,
 * Target, Call and Content groups to the sheet definition. LoadVirtualKeySheet lets the pane show
 * the shared rows first, then, only when a project is open, fills the monitor-VP and target-page
 * lists from that project and shows the key-function rows. ApplyVirtualKeyRow offers each edited
 * row to the key-function applier first, handles its own three rows, passes any other row to the
 * pane's shared applier, and redraws the element after its own and the shared rows.
 */
#include "properties/VirtualKeySheet.h"

#include <limits>

#include "editor/PageElement.h"
#include "project/AddressTable.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/Unit.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/KeyFunction.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"

namespace {

// Upper bound of the Monitor Value spin row, so the spin accepts 1 up to 2147483647.
constexpr int kMaxMonitorValue = std::numeric_limits<qint32>::max();

} // namespace

void AddVirtualKeyGroups(SheetDef& def)
{
    // Monitor VP is a list row that also takes typed text, so an address that is not in the list
    // can be entered; the applier stores it through StoredAddressText.
    SheetRow monitorVp = MakeListRow(PropKey::kMonitorVp, &UiTexts::strPropMonitorVP, kNoReference);
    monitorVp.allowEdit = true;
    def.groups.push_back(SheetGroup{&UiTexts::strPropCondition, {
        monitorVp,
        MakeSpinRow(PropKey::kMonitorValue, &UiTexts::strPropMonitorValue, 1, 1, kMaxMonitorValue),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropTarget, {
        MakeListRow(PropKey::kTargetPage, &UiTexts::strPropTargetPage, kNoReference),
    }});
    def.groups.push_back(KeyCallGroup());
    def.groups.push_back(KeyContentGroup());
}

void LoadVirtualKeySheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    const CProjectManager* project = pane.Project();
    if (!project)
        return;
    // The options are rebuilt on each load: "None" first, then the project's 32-bit and 16-bit
    // addresses; when the filler returns false the row shows "None".
    if (PropItem* row = FindRow(grid, PropKey::kMonitorVp)) {
        row->clearOptions();
        row->addOption(ui().strPropNone);
        const CAddressTable& vps = project->addressTable;
        if (!FillAddressOptionsOf(*row, element.monitorVp, {&vps.N32Addresses(), &vps.N16Addresses()}, *project))
            row->setText(ui().strPropNone);
    }
    ShowInt(grid, PropKey::kMonitorValue, element.option);
    if (PropItem* row = FindRow(grid, PropKey::kTargetPage)) {
        // A page that is gone shows its key.
        const CUnit* page = FillPageOptions(*row, element.targetPage, *project);
        // Shows the page's name when FillPageOptions finds the page, "None" for the no-reference
        // value, and otherwise the first CTable::kKeyLength characters of the stored reference.
        row->setText(page                                     ? page->name
                     : element.targetPage == kNoReference     ? ui().strPropNone
                                                              : element.targetPage.left(CTable::kKeyLength));
    }
    ShowKeyFunctionOf(pane, element, true);
}

void ApplyVirtualKeyRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    if (!host || !project)
        return;
    // Key-function rows are handled there and return at once, so this function does not redraw for
    // them.
    if (ApplyKeyFunctionRow(pane, row, element))
        return;
    switch (row.key()) {
    case PropKey::kMonitorVp:
        element.monitorVp = StoredAddressText(row.text(), *project);
        break;
    case PropKey::kMonitorValue:
        // Only values of 1 and above are kept; a lower value puts the stored option back into the
        // row, so typing 0 while the option is 5 shows 5 again.
        if (row.integer() >= 1)
            element.option = row.integer();
        else
            row.setInt(element.option);
        break;
    case PropKey::kTargetPage:
        element.targetPage = StoredNone(row.text());
        break;
    default:
        pane.ApplyShared(row, element);
        break;
    }
    host->RedrawArea(element);
}
