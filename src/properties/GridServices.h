#pragma once
// Option lists the element grids share: the project's VPs by kind, its icons and its fonts.
// The VP and icon fillers append; the caller clears the row's options and adds "None" first.
#include <QString>

#include <initializer_list>
#include <vector>

#include "project/AddressTable.h"

class CProjectManager;
class CTable;
class CUnit;
class PropItem;
struct FontLibraryInfo;

// Each VP of the list becomes an option, in list order and in the project's display form
// (the register form in address mode 1, else the linear text); duplicates are skipped. The
// row shows the first VP whose text begins with the key's 8 characters, else "None".
void FillN16AddressOptions(PropItem& row, const QString& key, const CProjectManager& project);
void FillN32AddressOptions(PropItem& row, const QString& key, const CProjectManager& project); // timers too
void FillN64AddressOptions(PropItem& row, const QString& key, const CProjectManager& project);
void FillStrAddressOptions(PropItem& row, const QString& key, const CProjectManager& project);
// The same over the graph VPs, whose texts are lower case: the key's 8 characters are lowered.
void FillGraphAddressOptions(PropItem& row, const QString& key, const CProjectManager& project);
// The same over the bitmap VPs, the key compared as it stands.
void FillBitmapAddressOptions(PropItem& row, const QString& key, const CProjectManager& project);

// The same over several lists in turn, duplicates skipped across them. The row shows the first
// VP that matches and true is returned; without a match the row's value is left as it was.
bool FillAddressOptionsOf(PropItem& row, const QString& key,
                          std::initializer_list<const CAddressTable::AddressList*> lists,
                          const CProjectManager& project);

// The VP name a "VP Address" row's text stands for: "None" for the current "None", the linear
// text of a register text in address mode 1, else the text as shown.
QString StoredAddressText(const QString& shown, const CProjectManager& project);

// Each icon's name becomes an option, in table order; the row shows the name of the first icon
// whose file base name begins with the key's 6 characters, else "None".
void FillIconOptions(PropItem& row, const QString& key, const CProjectManager& project);
// The same over the background images.
void FillBackgroundOptions(PropItem& row, const QString& key, const CProjectManager& project);

// A page list: "None" and each page's name in table order, replacing the row's options. The
// page whose file base name begins with the key's 6 characters is returned (the first one),
// null when none does; the row's value is left to the caller.
const CUnit* FillPageOptions(PropItem& row, const QString& key, const CProjectManager& project);

// A Font row's options: the built-in fonts (only with GUI_KEYBOARD set), then the slot fonts,
// each named once; the row offers its options only. The shown value is kept.
void FillFontOptions(PropItem& row, const std::vector<FontLibraryInfo>& systemFonts,
                     const std::vector<FontLibraryInfo>& slots, bool keyboardFlag);
