/*
 * Loads and applies the element's fore and back colours for whichever colour rows a grid has.
 * ApplyColourRow returns false for any other key, so callers can try it first and then fall
 * through to their own handling.
 */
#include "properties/ColourRows.h"

#include "editor/PageElement.h"
#include "properties/PropItem.h"
#include "properties/SheetDef.h"

void LoadColourRows(PropGrid& grid, const CPageElement& element)
{
    if (PropItem* row = FindRow(grid, PropKey::kFontColour))
        row->setColour(element.foreColor);
    if (PropItem* row = FindRow(grid, PropKey::kBackgroundColour))
        row->setColour(element.backColor);
}

bool ApplyColourRow(const PropItem& row, CPageElement& element)
{
    switch (row.key()) {
    case PropKey::kFontColour:
        element.foreColor = row.colour();
        return true;
    case PropKey::kBackgroundColour:
        element.backColor = row.colour();
        return true;
    default:
        return false;
    }
}
