#pragma once
// The Animation grid: its groups after the General rows, its loader and its applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddAnimationGroups(SheetDef& def);
void LoadAnimationSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyAnimationRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
