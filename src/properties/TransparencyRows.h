#pragma once
// The transparency rows of the picture elements' grids: "Transparent" and "Transparent Color"
// (the element's key colour). An element is drawn transparent with the flag -1; where the kind
// has an automatic-colour flag, "True(Auto)" takes the key colour from the corners of its picture.
#include <vector>

#include "properties/SheetDef.h"

class CPageElement;
class PropertiesPane;

// The element's transparent field: drawn transparent with the key colour, or opaque.
constexpr qint16 kTransparentFlag = -1;
constexpr qint16 kOpaqueFlag = 0;

// Where the kind keeps its automatic-colour flag (1: the colour is taken from the picture).
enum class AutoColourFlag { None, VpWidth, Option };

// What a typed "Transparent" text that is none of the options does.
enum class OtherTransparentText { MeansFalse, ChangesNothing };

struct TransparencyRules {
    AutoColourFlag autoFlag = AutoColourFlag::VpWidth;
    bool allowEdit = false;
    OtherTransparentText otherText = OtherTransparentText::MeansFalse;
    // The element is never drawn transparent: the loader makes it opaque with white, and both
    // rows are disabled.
    bool forcedOpaque = false;
};

// "Transparent" ("False"; "True(Auto)" offered with an automatic flag) and "Transparent Color"
// (white).
std::vector<SheetRow> TransparencyRows(const TransparencyRules& rules);

// Shows the element's transparency. A flag without a word of its own ("True" and "False" only)
// leaves the shown value.
void LoadTransparencyRows(PropGrid& grid, CPageElement& element, const TransparencyRules& rules);

// Applies "Transparent" or "Transparent Color" and redraws the element; false for other rows.
bool ApplyTransparencyRow(PropertiesPane& pane, PropItem& row, CPageElement& element, const TransparencyRules& rules);

// After a new picture: an element with the automatic colour takes the key colour of it, shown
// in "Transparent Color".
void TakeAutomaticColour(PropGrid& grid, CPageElement& element, const TransparencyRules& rules);
