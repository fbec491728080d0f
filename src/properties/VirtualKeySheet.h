#pragma once
// The Virtual Key grid: its groups after the General rows (Condition, Target, Call, Content),
// its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddVirtualKeyGroups(SheetDef& def);
void LoadVirtualKeySheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyVirtualKeyRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
