#pragma once
// The rows every text element's grid shares (the Style rows after Font, Align, the preview
// text), their loading and applying, and the font change that makes an element one text line
// of its new font high.
#include <QString>

#include <vector>

#include "properties/SheetDef.h"
#include "properties/SheetWords.h"

class CPageElement;
class PropertiesPane;

// "Font Color" (black), "Background Color" (white), "Transparent" ("False", typing allowed)
// and, when asked, "Mask" ("0"): the Style rows after Font.
std::vector<SheetRow> TextStyleRows(bool withMask);
// "Align" over the words, "Left" first, typing off.
SheetRow AlignRow(const SheetWordList& words);
// "Integer Digits" ("Auto") and "Decimal Digits" ("0"), typing off.
std::vector<SheetRow> DigitRows();
// "Format" of a number: "Align" and the digit rows.
SheetGroup NumberFormatGroup();
// "Character Preview" with its "Character" row.
SheetGroup CharacterPreviewGroup(const QString& initial);

// Fills the shared text rows the grid has from the element. A stored word the list does not
// hold, or a transparent flag other than -1 and 0, leaves the shown value.
void LoadTextRows(PropGrid& grid, const CPageElement& element, const SheetWordList& alignWords);

// Shows the element's integer digits (a stored word of the list in the current language) and
// decimal digits.
void LoadDigitRows(PropGrid& grid, const CPageElement& element);
// Stores a digit count chosen in "Integer Digits" or "Decimal Digits" (a text that is none of
// the options stores nothing); false for other rows.
bool ApplyDigitRow(const PropItem& row, CPageElement& element);

// Applies a shared text row (Font, the colours, Transparent, Mask, Align, Character) and
// redraws the element; false for any other row.
bool ApplyTextRow(PropertiesPane& pane, PropItem& row, CPageElement& element, const SheetWordList& alignWords);

// A typed text as stored: without the escapes of the byte 0. A corrected text is shown to the
// user beside the typed one (a message box once the edit has been handled).
QString CorrectedText(PropertiesPane& pane, const QString& typed);

// The element takes the font: it becomes one text line of the font high (kept on the screen),
// the main window is told to show its new rectangle (0x50D), its preview selects the font and
// it is redrawn. Needs the pane's host and project; without them nothing happens.
void ChangeFont(PropertiesPane& pane, CPageElement& element, const QString& fontName);
