#pragma once
// The Number Variable grid: its groups after the General rows and Font, its loader and its
// applier.
class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
class QString;
struct SheetDef;

void AddNumberVariableGroups(SheetDef& def);
void LoadNumberVariableSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyNumberVariableRow(PropertiesPane& pane, PropItem& row, CPageElement& element);

// Whether "Float" is offered: always for the VP "None", for a compile width other than
// automatic and 16, and with the automatic width for a VP that is not a 16-bit one.
bool FloatAllowed(const QString& vpName, int widthWord, bool vpIs16Bit);
