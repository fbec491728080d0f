#pragma once
// The Progress Bar grid: mode and direction, the colour-mode colours, steps and gaps, the VP,
// the icon, the range and the preview value after the General rows; its loader and applier,
// and the rules between the bar's mode code and the grid.
#include <optional>

class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;
struct SheetDef;

// The mode code (0..7) of a "Mode" index (0 colour, 1 icon) and a "Direction" index (0 L->R,
// 1 R->L, 2 Up->Dn, 3 Dn->Up); none when either is out of its list.
std::optional<int> ProgressBarModeCode(int modeIndex, int directionIndex);
// The "Mode" and "Direction" indexes of a mode code; none for a code outside 0..7.
struct ProgressBarMode {
    int mode = 0;
    int direction = 0;
};
std::optional<ProgressBarMode> ProgressBarModeOf(int code);

// Which rows a mode code enables: colour modes everything but "Icon"; the horizontal icon
// modes (4, 5) "Width" and "Icon", the vertical ones (6, 7) "Height" and "Icon".
struct ProgressBarEnables {
    bool width = true;
    bool height = true;
    bool colourRows = true; // the three colours, Gap Width, Step Width
    bool icon = false;
};
ProgressBarEnables ProgressBarEnablesOf(int code);

void AddProgressBarGroups(SheetDef& def);
void LoadProgressBarSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element);
void ApplyProgressBarRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
