#pragma once
// The Touch Key grid: its groups after the General rows (Visual Effect, Target, Call, Content,
// Return), its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddTouchKeyGroups(SheetDef& def);
void LoadTouchKeySheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyTouchKeyRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
