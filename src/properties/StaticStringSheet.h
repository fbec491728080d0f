#pragma once
// The Static String grid: its groups after the General rows and Font, its loader and its
// applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddStaticStringGroups(SheetDef& def);
void LoadStaticStringSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyStaticStringRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
