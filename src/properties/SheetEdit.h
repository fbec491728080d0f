#pragma once
// What an applier edits through: the pane's host and project and the grid of the edited row.
class CProjectManager;
class ElementHost;
class PropertiesPane;
class PropGrid;
class PropItem;

struct SheetEdit {
    ElementHost* host = nullptr;
    CProjectManager* project = nullptr;
    PropGrid* grid = nullptr;

    // Whether all three are there: without one of them an applier changes nothing.
    bool Ready() const { return host && project && grid; }
};

// The pane's host and project and the row's grid.
SheetEdit EditOf(const PropertiesPane& pane, PropItem& row);
