#pragma once
// The fixed option lists of the grids. A row's value is stored in the element as an English
// word and shown in the current UI language; a word without a UI text shows as stored in both
// languages. "None" always shows as the current grid "None" and is stored as "None".
#include <QString>

#include <optional>
#include <vector>

#include "common/Multilingual.h"

struct SheetWord {
    QString stored;
    QString UiTexts::*text = nullptr;

    // The word in the language of the table.
    QString In(const UiTexts& texts) const { return text ? texts.*text : stored; }
};
using SheetWordList = std::vector<SheetWord>;

// The shown text of a stored word; none when the list does not hold it.
std::optional<QString> ShownWord(const SheetWordList& list, const QString& stored);
// The stored word of a text shown in the current language (exact comparison); none when no
// word of the list shows so.
std::optional<QString> StoredWord(const SheetWordList& list, const QString& shown);
// The position of a word in the list by its shown text; -1 when none.
int ShownWordIndex(const SheetWordList& list, const QString& shown);
// Every word of the list as the current language shows it.
QStringList ShownWords(const SheetWordList& list);

// "None" as shown and as stored.
QString ShownNone(const QString& stored);
QString StoredNone(const QString& shown);

namespace SheetWords {
const SheetWordList& TrueFalse();         // "True", "False"
const SheetWordList& Align();             // "Left", "Right", "Center"
const SheetWordList& MultiLineAlign();    // the three above and their "Multi-Line" forms
const SheetWordList& IntegerDigits();     // "Auto", "1" .. "9"
const SheetWordList& DecimalDigits();     // "0" .. "9"
const SheetWordList& CompileAs();         // "Auto", "N16", "N32"
const SheetWordList& CompileAsShown();    // also "N64", which is shown and accepted when typed
const SheetWordList& DataType();          // "Signed", "Unsigned", "Float": the codes 0, 1, 2
const SheetWordList& CharSpacing();       // "Default", "Shrink"
const SheetWordList& NumberVpTypes();     // "VP_N16", "VP_N32", "VP_N64"
const SheetWordList& StringVpTypes();     // "VP_STR", "VP_N16"
const SheetWordList& TrueFalseAuto();     // "True", "False", "True(Auto)"
const SheetWordList& IconCompileAs();     // "Auto", "I16", "I32"
const SheetWordList& N16VpType();         // "VP_N16"
const SheetWordList& IconVpTypes();       // "VP_N16", "VP_N32"
const SheetWordList& ClockFormats();      // the eleven date and time formats, "HH:mm:ss" .. "ss"
const SheetWordList& TimeFormats();       // "HH:mm:ss", "mm:ss", "ss"
const SheetWordList& ProgressBarModes();  // "Color Mode", "Icon Mode"
const SheetWordList& ProgressBarDirections(); // "L->R", "R->L", "Up->Dn", "Dn->Up"
const SheetWordList& ProgressBarVpTypes(); // "VP_N16"
const SheetWordList& Pixels();            // "1 Pixel" .. "4 Pixel"
const SheetWordList& BitmapShowTypes();   // "Show All", "Foreground Color(1)", "Background Color(0)": 0, 1, 2
} // namespace SheetWords
