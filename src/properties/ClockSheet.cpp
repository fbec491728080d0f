/*
 * Builds the Real Time Clock property grid: text style rows appended to the existing style group
 * plus a date/time format word. Text rows are loaded and applied by the shared text helpers; only
 * the format row is handled here, and any other row goes to the pane's shared applier.
 */
#include "properties/ClockSheet.h"

#include "editor/PageElement.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/TextRows.h"

void AddClockGroups(SheetDef& def)
{
    // The second group must already exist in the definition, since the text style rows are
    // appended to it rather than added as a new group.
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(false))
        style.rows.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        MakeWordRow(PropKey::kTimeFormat, &UiTexts::strPropDateTimeFormat, SheetWords::ClockFormats(),
                    QStringLiteral("HH:mm:ss"), false),
    }});
}

void LoadClockSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
    if (PropItem* row = FindRow(grid, PropKey::kTimeFormat))
        if (const auto shown = ShownWord(SheetWords::ClockFormats(), element.format))
            row->setText(*shown);
}

void ApplyClockRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    if (!host)
        return;
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    if (row.key() != PropKey::kTimeFormat) {
        pane.ApplyShared(row, element);
        return;
    }
    // A typed format that matches no word keeps the element's format, but the element is still
    // redrawn.
    if (const auto word = StoredWord(SheetWords::ClockFormats(), row.text()))
        element.format = *word;
    host->RedrawArea(element);
}
