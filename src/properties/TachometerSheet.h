#pragma once
// The Tachometer grid: its groups after the General rows, its loader and its applier. The dial
// is a background icon and a pointer icon of the same size; the pointer turns (or opens a
// sector) between a start and an end angle as a 16-bit VP goes from its minimum to its maximum.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddTachometerGroups(SheetDef& def);
// Loading also makes the element's VP type "VP_N16" and its preview value the number its text
// begins with.
void LoadTachometerSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyTachometerRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
