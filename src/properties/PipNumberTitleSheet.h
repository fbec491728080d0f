#pragma once
// The grid of a number-keyboard pop-up's title: the text style rows and the number layout
// after the General rows and Font, its loader and its applier. The title carries its key's ID,
// which the grid shows and never changes.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddPipNumberTitleGroups(SheetDef& def);
void LoadPipNumberTitleSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyPipNumberTitleRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
