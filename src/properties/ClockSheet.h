#pragma once
// The Real Time Clock grid: the text style rows and the date/time format after the General
// rows and Font, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddClockGroups(SheetDef& def);
void LoadClockSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyClockRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
