#pragma once
// The rectangle changes a sheet makes besides the General rows: the element takes a page
// rectangle, and the main window is told to show it (0x50D).
class CPageElement;
class PropertiesPane;
struct PixelRect;

// Moves the element to the page rectangle through the pane's host, then posts 0x50D with the
// element and its kind to the project's main window. Needs the host and the project.
void MoveElementTo(PropertiesPane& pane, CPageElement& element, const PixelRect& pageRect);
// Posts 0x50D for the element: the main window shows its new rectangle in the geometry rows.
void PostGeometryRefresh(PropertiesPane& pane, CPageElement& element);
