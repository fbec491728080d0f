#pragma once
// The Draw Pad grid: its Content group after the General rows, its loader and its applier. The
// grid keeps the English labels it is built with in both UI languages.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddDrawPadGroups(SheetDef& def);
void LoadDrawPadSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyDrawPadRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
