#pragma once
// What the icon grids do when an icon is chosen and when transparency is switched on: the
// element goes to the icon's size at its place, moved back onto the screen; the key colour is
// found in the icon's corners.
#include <QString>

#include "properties/SheetGeometry.h"

#include <cstdint>

class CPageElement;
class CProjectManager;
class PropertiesPane;
class PropGrid;

constexpr std::int16_t kIconTransparent = -1;
constexpr std::int16_t kIconOpaque = 0;

// The stored word of the "Transparent" row: "True(Auto)" with the automatic flag 1, "True" with
// any other flag, "False" when the element is opaque.
QString TransparencyWord(std::int16_t transparent, int autoFlag);

// The element takes the size of the icon at its top-left corner, moved left and up so that it
// ends at the screen's edges, then fits to its icon name (a missing picture leaves the rectangle
// and turns the name into "None"). An icon without a readable size (0 in either direction) skips
// the first step. Needs the pane's host and project.
void PlaceOnIcon(PropertiesPane& pane, CPageElement& element, const QString& iconName);

// An icon row lists "None" and the project's icons, showing the one with the name's key.
void FillIconRow(PropGrid& grid, int key, const QString& name, const CProjectManager& project);

// The key colour from the corners of the element's icon picture, shown in the colour row.
void DetectKeyColour(PropGrid& grid, int colourKey, CPageElement& element);

