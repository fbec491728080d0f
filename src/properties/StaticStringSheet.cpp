/*
 * Defines the Static String grid: text style rows appended to the second group, an alignment row
 * and the static text. The loader and applier hand the font and format rows to the TextRows
 * helpers and handle only the text row themselves.
 */
#include "properties/StaticStringSheet.h"

#include "editor/PageElement.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/TextRows.h"

namespace {

const QString kDefaultPreview = QStringLiteral("Static Text");

} // namespace

void AddStaticStringGroups(SheetDef& def)
{
    // Requires a definition that already holds at least two groups; the style rows join the second
    // one.
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(false))
        style.rows.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {AlignRow(SheetWords::Align())}});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeTextRow(PropKey::kStaticText, &UiTexts::strPropStaticText, kDefaultPreview),
    }});
}

void LoadStaticStringSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
    ShowText(grid, PropKey::kStaticText, element.iconName2);
}

void ApplyStaticStringRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    if (!host)
        return;
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    if (row.key() != PropKey::kStaticText) {
        pane.ApplyShared(row, element);
        return;
    }
    // The corrected text is written back to the row, so the grid shows what was stored.
    const QString corrected = CorrectedText(pane, row.text());
    row.setText(corrected);
    element.iconName2 = corrected;
    // An empty text is stored as empty, but the page still draws the placeholder.
    element.text = corrected.isEmpty() ? kDefaultPreview : corrected;
    element.stateFlag = 1;
    host->RedrawArea(element);
}
