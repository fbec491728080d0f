#pragma once
// The QR Code grid: its groups after the General rows, its loader and its applier. The element
// is a square of scale x (modules + 2) pixels that encodes its text.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

void AddQrCodeGroups(SheetDef& def);
void LoadQrCodeSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyQrCodeRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
