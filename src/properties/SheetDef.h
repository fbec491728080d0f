#pragma once
// The definition of a property grid as data: its groups and rows in build order. The builder
// makes the rows from it in English; appliers recognise a row by its key.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "common/Multilingual.h"
#include "properties/PropItem.h"

class PropGrid;
struct ElementLimits;

// Row keys: what a row edits. The same key means the same field in every grid.
namespace PropKey {
enum : int {
    kNone = 0,
    kName,
    kId,
    kX,
    kY,
    kWidth,
    kHeight,
    kXPopPosition,
    kYPopPosition,
    kFont,
};
} // namespace PropKey

struct SheetRow {
    int key = PropKey::kNone;
    // The label's UI text; the label is its English text unless `literal` is set ("ID", "X",
    // "Y" and the few labels built in words of their own).
    QString UiTexts::*label = nullptr;
    QString literal;
    PropKind kind = PropKind::Text;
    QVariant initial;
    QStringList options;
    bool allowEdit = true;
    bool spin = false;
    int spinLow = 0;
    int spinHigh = 0;
    bool enabled = true;
    QString description;

    // The label the builder gives the row.
    QString EnglishLabel() const;
};

struct SheetGroup {
    QString UiTexts::*label = nullptr;
    std::vector<SheetRow> rows;
};

struct SheetDef {
    int grid = 0;
    std::vector<SheetGroup> groups;
};

// Makes the grid's groups and rows from the definition, English labels, and switches the
// marking of modified values on.
void BuildGrid(PropGrid& grid, const SheetDef& def);

// The definitions of the pane's 23 grids, by grid index (grid 0 has no rows). The ID spins
// end below the element limits.
std::vector<SheetDef> PaneSheets(const ElementLimits& limits);
