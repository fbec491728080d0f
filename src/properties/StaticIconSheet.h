#pragma once
// The Static Icon grid: its groups after the General rows, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddStaticIconGroups(SheetDef& def);
void LoadStaticIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyStaticIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
