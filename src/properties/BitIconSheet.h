#pragma once
// The Bit Icon grid: its groups after the General rows, its loader and its applier. The element
// shows ICON_1 or ICON_0 by one bit of a 16- or 32-bit VP and takes the size of the larger icon.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddBitIconGroups(SheetDef& def);
void LoadBitIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyBitIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
