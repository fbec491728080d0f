#pragma once
// The Timer grid: the text style rows, the alignment, the time format and the timer VP after
// the General rows and Font, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddTimerGroups(SheetDef& def);
void LoadTimerSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyTimerRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
