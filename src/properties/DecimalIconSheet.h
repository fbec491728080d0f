#pragma once
// The Decimal Icon grid: its groups after the General rows, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddDecimalIconGroups(SheetDef& def);
void LoadDecimalIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyDecimalIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
