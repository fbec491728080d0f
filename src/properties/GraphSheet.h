#pragma once
// The Graph grid: the curve's colour, the dot size, the graph VP and the range after the
// General rows; its loader and applier. The graph is as wide as its VP has points times the
// dot width.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddGraphGroups(SheetDef& def);
void LoadGraphSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyGraphRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
