#pragma once
// The String Variable grid: its groups after the General rows and Font, its loader and its
// applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddStringVariableGroups(SheetDef& def);
void LoadStringVariableSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyStringVariableRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
