#pragma once
// The Page grid: its groups after the General rows, its loader and its applier.
class CWorkArea;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddPageGroups(SheetDef& def);
void LoadPageSheet(PropertiesPane& pane, PropGrid& grid, CWorkArea& page);
void ApplyPageRow(PropertiesPane& pane, PropItem& row, CWorkArea& page);
