#pragma once
// The grids of a key's pop-up pair: the Pop Title (a title of a keyboard, menu or clock
// pop-up) and the Pop Window with its pop position and the page it pops up over.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddPopTitleGroups(SheetDef& def);
void LoadPopTitleSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyPopTitleRow(PropertiesPane& pane, PropItem& row, CPageElement& element);

void AddPopWindowGroups(SheetDef& def);
void LoadPopWindowSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyPopWindowRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
