#pragma once
// What the picture elements' grids share: the icon lists, the VP list of an icon number, and
// giving an element the size of a picture on the screen, with the main window told of it.
#include <QString>

#include "pictures/PixelRect.h"

class CPageElement;
class CProjectManager;
class PropertiesPane;
class PropGrid;
class PropItem;

// An icon row lists "None" and the project's icons and shows the one whose name begins like the
// icon name, else "None".
void LoadIconRow(PropGrid& grid, int key, const QString& iconName, const CProjectManager& project);

// A VP width (16 or 32) by the VP type text, older words included; 0 for any other text.
int WidthOfIconVpType(const QString& type);

// The rectangle of the size at the left and top, moved left and up so that it passes neither the
// screen's right nor its bottom edge.
PixelRect KeptOnScreen(int left, int top, qint64 width, qint64 height, int screenWidth, int screenHeight);

// The element takes the rectangle (module pixels), at the left and top of its own, of the
// size, kept on the screen. A size of 0 either way leaves the element. Needs the pane's host and
// project. Whether the element changed.
bool ResizeOnScreen(PropertiesPane& pane, CPageElement& element, int width, int height);

// The element takes the icon's name and the size of its picture at its top-left corner, kept on
// the screen, then fits to the icon (a missing picture leaves the rectangle and turns the name
// into "None"). An icon without a readable size (0 in either direction) skips the resizing.
// Needs the pane's host and project.
void PlaceOnIcon(PropertiesPane& pane, CPageElement& element, const QString& iconName);

// Redraws the element after an edit and, when its rectangle is no longer `before`, tells the
// main window.
void RedrawAfterEdit(PropertiesPane& pane, CPageElement& element, const PixelRect& before);
