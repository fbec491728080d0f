#pragma once
// The "VP Resource" and "VP Address" rows. The Bit Icon, QR Code, Tachometer and Draw Pad grids
// store the VP type as its word ("VP_STR", "VP_N16", "VP_N32"); the number grids list the VPs
// of a width.
#include <QString>

#include "properties/SheetWords.h"

class CPageElement;
class CProjectManager;
class PropGrid;
class PropItem;

// Appends the project's VPs of one kind to a row's options and shows the one with the key (the
// fillers of the grid services).
using AddressFiller = void (*)(PropItem& row, const QString& key, const CProjectManager& project);

// The filler of the VPs of a width (16, 32 or 64); null for other widths.
AddressFiller AddressFillerOfWidth(int width);

// The row lists "None" and the VPs the filler lists, showing the VP named; without a filler the
// list holds only "None" and the shown value stays.
void FillAddressRow(PropItem& row, AddressFiller fill, const QString& vpName, const CProjectManager& project);

// The same on the grid's "VP Address" row, when the grid has one and there is a project.
void LoadAddressRow(PropGrid& grid, AddressFiller fill, const QString& vpName, const CProjectManager* project);

// "None" and the VPs of the type, showing the one with the VP name's key; a type the grid does not
// offer lists only "None" and leaves the shown value.
void FillAddressOfType(PropItem& row, const SheetWordList& types, const QString& vpType, const QString& vpName,
                       const CProjectManager& project);

// VP Resource shows the element's type as stored, VP Address its VP.
void LoadVpRows(PropGrid& grid, const CPageElement& element, const SheetWordList& types,
                const CProjectManager& project);

// The width a VP type text names (older files hold "16 bit number" and so on), 0 for none.
int WidthOfVpType(const QString& type);

// The current word of a VP type of a width ("VP_N16", "VP_N32", "VP_N64"); any other text as it
// stands.
QString CanonicalVpType(const QString& type);

// "VP Address" lists "None" and the VPs of the width (16, 32 or 64), showing the VP named; for
// other widths the list holds only "None" and the shown value stays.
void FillVpRow(PropItem& row, int width, const QString& vpName, const CProjectManager& project);

// VP Resource: a word of the list becomes the VP type and the address list follows, the VP kept
// (the row then shows "None" for a VP of the other type); another text changes nothing. VP
// Address: the VP name in the linear form, "None" for the current "None". False for other rows.
bool ApplyVpRow(PropItem& row, CPageElement& element, const SheetWordList& types, const CProjectManager& project);
