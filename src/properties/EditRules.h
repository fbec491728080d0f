#pragma once
// The edits every element grid shares: moving and resizing, changing an element's ID, the key
// function words, and the VP kind of a VP text.
#include <QString>

class CElementTable;
class CPageElement;
class ElementHost;
class PropItem;
struct ElementLimits;

enum class GeometryEdit { X = 1, Y = 2, Width = 3, Height = 4 };

// Moves or resizes the element on a screen of the given size. A value is taken unsigned, so
// a negative one counts as too large. X and Y are accepted while the element stays on the
// screen; a width or height while the right or bottom edge does; a width or height below 10
// is then ignored without a line. A refused value writes "WARNING:Value is too large" and
// leaves the element. Returns whether the element changed.
bool MoveResizeElement(CPageElement* element, GeometryEdit what, quint32 value, ElementHost& host,
                       int screenWidth, int screenHeight);

enum class IdChange { Changed, OutOfRange, InUse, Ignored };

// Gives the element a new ID. An ID at or above the kind's limit (unsigned) writes "WARNING:ID
// range( 0 - %d )"; an ID another element of the kind holds on the page writes "ERROR:Setting
// failed! ID %d has been existed."; both put the old ID back into the row. A free ID is taken
// from the page's allocator of the kind, the old one given back, and the element gets the
// kind's defaults for the new ID (its label) and is redrawn; a key's pop-up pair takes the new ID
// with its labels and is redrawn too.
IdChange ChangeElementId(PropItem* idRow, CPageElement* element, int newId, CElementTable& page,
                         const ElementLimits& limits, ElementHost& host);

// The key function words: stored in English, shown in the current language. 46 words, tried
// in a fixed order; "None" is the grid's "None".
int CallWordCount();
QString CallWord(int index);
// The English word of a shown text (exact, case-sensitive); "None" when it is none of them.
QString CanonicalizeCallText(const QString& text);
// The shown text of an English word; the current "None" for "None" and unknown words.
QString LocalizeCallText(const QString& word);

// The VP kind of a VP text by its first four characters: "0x00" and "0x01" 128 (strings),
// "0x08" 16, "0x02" 32, "0x03" 64; 0 for "None" and anything else.
int VPTextToTypeCode(const QString& vpText);
