#pragma once
// The "Font Color" (or foreground) and "Background Color" rows of the element grids: the
// element's fore and back colours.
class CPageElement;
class PropGrid;
class PropItem;

// Shows the element's colours in the colour rows the grid has.
void LoadColourRows(PropGrid& grid, const CPageElement& element);

// Stores the colour of a colour row in the element; false for other rows.
bool ApplyColourRow(const PropItem& row, CPageElement& element);
