/*
 * Defines, loads and applies the Timer grid. AddTimerGroups extends the existing Style group and
 * adds the Format and Content groups. LoadTimerSheet fills the shared, text, time-format and VP
 * rows. The VP address list is built by FillN32AddressOptions. ApplyTimerRow first offers the row
 * to ApplyTextRow, then handles the time format and VP, and passes anything else to the pane's
 * shared applier.
 */
#include "properties/TimerSheet.h"

#include "editor/PageElement.h"
#include "editor/TextPreview.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/TextRows.h"
#include "properties/VpRows.h"

void AddTimerGroups(SheetDef& def)
{
    // The definition must already hold at least two groups, with the Style group at index 1,
    // because the text style rows are appended to it.
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(false))
        style.rows.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        AlignRow(SheetWords::Align()),
        MakeWordRow(PropKey::kTimeFormat, &UiTexts::strPropTimeFormat, SheetWords::TimeFormats(),
                    QStringLiteral("HH:mm:ss"), false),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropTimer, kNoReference),
    }});
}

void LoadTimerSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
    // A stored format that is not in the list leaves the row's text as it was.
    if (PropItem* row = FindRow(grid, PropKey::kTimeFormat))
        if (const auto shown = ShownWord(SheetWords::TimeFormats(), element.format))
            row->setText(*shown);
    LoadAddressRow(grid, &FillN32AddressOptions, element.vpName, pane.Project());
}

void ApplyTimerRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    if (!host)
        return;
    // The shared text keys (Font, colours, Transparent, Align, Character) are settled here before
    // the Timer's own keys are checked.
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    switch (row.key()) {
    case PropKey::kTimeFormat:
        if (const auto word = StoredWord(SheetWords::TimeFormats(), row.text()))
            element.format = *word;
        // The preview text is rebuilt from the pane's current time even when the typed format
        // matched nothing, in which case the previous format is used.
        element.text = TimerText(element.format, pane.Now());
        host->RedrawArea(element);
        break;
    case PropKey::kVpAddress:
        // The module shows the VP's value: nothing changes on the canvas.
        if (CProjectManager* project = pane.Project())
            element.vpName = StoredAddressText(row.text(), *project);
        break;
    default:
        pane.ApplyShared(row, element);
        break;
    }
}
