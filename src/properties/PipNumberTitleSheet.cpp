/*
 * Builds, loads and applies the number-keyboard title's grid by composing the shared text-row and
 * digit-row helpers with the pane's shared rows.
 */
#include "properties/PipNumberTitleSheet.h"

#include "editor/PageElement.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/TextRows.h"

void AddPipNumberTitleGroups(SheetDef& def)
{
    // Group 1 must already exist here; the text style rows are appended after its existing rows
    // rather than forming a group of their own.
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(false))
        style.rows.push_back(std::move(row));
    SheetGroup format{&UiTexts::strPropFormat, {AlignRow(SheetWords::Align())}};
    for (SheetRow& row : DigitRows())
        format.rows.push_back(std::move(row));
    def.groups.push_back(std::move(format));
}

void LoadPipNumberTitleSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
    LoadDigitRows(grid, element);
}

void ApplyPipNumberTitleRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    // Each helper returns true once it has taken the row, so the order is text rows, then digit
    // rows, then the shared rows.
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    // The number layout shows only on the module: nothing to redraw.
    if (ApplyDigitRow(row, element))
        return;
    pane.ApplyShared(row, element);
}
