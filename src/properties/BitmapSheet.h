#pragma once
// The Bitmap grid: the colours of the bits that are 1 and 0, which of them show, and the
// bitmap VP whose size the element takes, after the General rows; its loader and applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddBitmapGroups(SheetDef& def);
void LoadBitmapSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyBitmapRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
