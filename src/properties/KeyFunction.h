#pragma once
// The function of a Touch Key or Virtual Key in its grid: the three Call rows (one shows the
// function, the others "None"), the Content rows (VP Address, Compile As, Data Type) with the
// Attributes group of the function's parameters, the Touch Key's Return Value, and how an edit
// of these rows is written into the key. Both key grids hold Call as group 3 and Content as
// group 4; the Touch Key grid holds Return as group 5.
#include <QString>

#include "properties/SheetDef.h"
#include "properties/SheetWords.h"

class CPageElement;
class PropertiesPane;
class PropGrid;
class PropItem;

// The class of a function code: 1 a keyboard (codes 1 to 13), 256 an operation on a VP
// (128 to 132, 135, 136, 141 to 153, 157, 158), 16 a key of an input (133, 134, 137 to 140,
// 154 to 156), 0 any other code.
namespace KeyFunction {
constexpr int kNone = 0;
constexpr int kKeyboard = 1;
constexpr int kKey = 16;
constexpr int kOperation = 256;
} // namespace KeyFunction
int KeyFunctionClass(int code);

// The words of the three Call rows, "None" first: 14 keyboards, 22 operations, 9 keys.
namespace SheetWords {
const SheetWordList& CallKeyboard();
const SheetWordList& CallOperation();
const SheetWordList& CallKey();
const SheetWordList& KeyCompileAs();  // "Auto", "N16", "N32", "STR"
const SheetWordList& ReturnValue();   // "None" and the six return modes, codes 0 to 6
} // namespace SheetWords

// The Call group and the Content group (VP Address, Compile As, Data Type) as built.
SheetGroup KeyCallGroup();
SheetGroup KeyContentGroup();

// The Call Keyboard options: "None" and the four pop-up keyboards, and with `allKeyboards` the
// ten other keyboards, in the current language; the row offers its options only. The shown
// value is kept.
void FillCallKeyboardOptions(PropItem& row, bool allKeyboards);

// Shows the key's function: the Call rows by the function's class, the Content rows, and the
// Attributes group (made when Content has no fourth member), whose members are rebuilt and
// labelled in the current language. With `refillLists` the VP Address options are rebuilt.
// Writes the VP name, VP width and format the function implies into the element, without
// marking the project modified. Nothing happens when a group or the element is null.
void ShowKeyFunction(PropertiesPane& pane, PropItem* callGroup, PropItem* contentGroup, CPageElement* element,
                     int code, int functionClass, bool signedFlag, bool refillLists);
// The same with the code, class and signed flag taken from the element, on its grid.
void ShowKeyFunctionOf(PropertiesPane& pane, CPageElement& element, bool refillLists);

// VP Address, Compile As and Data Type of the Content group of the key kind's grid, by the
// function code. Only for the Touch Key and Virtual Key kinds.
void LoadKeyContext(PropertiesPane& pane, PropItem* contentGroup, int kind, CPageElement& element, int code,
                    bool refillLists);

// Rebuilds the Attributes group (Min Value, Max Value, Input Length, Title Value as the code and
// the VP's width want), or takes it out of Content when the function has no parameters; sets
// the states of the Content rows and, for a Touch Key, the Return Value row. `addressWidth` is
// the width class of the VP name (VPTextToTypeCode).
void BuildKeyAttributes(PropertiesPane& pane, PropItem* attributes, int code, CPageElement* element,
                        bool signedFlag, int addressWidth);

// Writes an edit of a Call, Content, Attributes or Return row into the key and redraws it;
// false for any other row.
bool ApplyKeyFunctionRow(PropertiesPane& pane, PropItem& row, CPageElement& element);
