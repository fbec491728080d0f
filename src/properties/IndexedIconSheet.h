#pragma once
// The Indexed Icon grid: its groups after the General rows, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddIndexedIconGroups(SheetDef& def);
void LoadIndexedIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyIndexedIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
