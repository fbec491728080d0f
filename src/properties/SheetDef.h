#pragma once
// The definition of a property grid as data: its groups and rows in build order. The builder
// makes the rows from it in English; appliers recognise a row by its key.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "common/Multilingual.h"
#include "properties/PropItem.h"
#include "properties/SheetWords.h"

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
    kPageColour,
    kBackgroundImage,
    kTarget,
    kDelay,
    kFontColour,
    kBackgroundColour,
    kTransparent,
    kMask,
    kAlign,
    kIntegerDigits,
    kDecimalDigits,
    kVpResource,
    kVpAddress,
    kCompileAs,
    kDataType,
    kCharacter,
    kCharSpacing,
    kLength,
    kStaticText,
    kPressEffect,
    kPicture,
    kTargetPage,
    kCallKeyboard,
    kCallOperation,
    kCallKey,
    kAttributes,
    kMinValue,
    kMaxValue,
    kInputLength,
    kTitleValue,
    kReturnValue,
    kMonitorVp,
    kMonitorValue,
    kPopAreaPage,
    kTransparentColour,
    kBitPosition,
    kIcon1,
    kIcon0,
    kScale,
    kQrSize,
    kBackIcon,
    kForeIcon,
    kTransparentMode,
    kForeTransparentColour,
    kRotationMode,
    kDirection,
    kStartAngle,
    kEndAngle,
    kCentrePoint,
    kCentreX,
    kCentreY,
    // the picture elements' rows
    kIcon, // the icon, or the first icon of a run
    kLocationPointer,
    kLoopPlay,
    kPlaySpeed,
    kAnimation,
    kTimeFormat,
    kMode,
    kBarColour1,
    kBarColour2,
    kGapColour,
    kGapWidth,
    kStepWidth,
    kDotWidth,
    kDotHeight,
    kShowType,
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
    // A fixed option list: the builder offers its English words.
    const SheetWordList* words = nullptr;
    // The language switch rebuilds the options from `words` in the new language. Off for the
    // lists that a loader or the project fills.
    bool onSwitch = false;
    // A colour row's button to the colour dialog.
    QString otherLabel = QStringLiteral("other...");
    // A Name row: the kind name's UI text.
    QString UiTexts::*kindName = nullptr;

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
    // Whether a language switch relabels the grid; a grid that keeps its builder's English
    // labels still shows "None" in the current language.
    bool relabel = true;
};

// The automatic colour of the colour rows: the application's button face (0xF0F0F0 without a
// GUI application).
std::uint32_t ButtonFaceColour();

// Makes the grid's groups and rows from the definition, English labels, and switches the
// marking of modified values on. Colour rows draw their automatic colour ("Default") in the
// button face colour.
void BuildGrid(PropGrid& grid, const SheetDef& def, std::uint32_t buttonFace = ButtonFaceColour());

// ---- row makers of the sheets ----
// A text row.
SheetRow MakeTextRow(int key, QString UiTexts::*label, const QString& initial);
// A list of the words, showing the stored word `initial`; `allowEdit` lets the user type. The
// language switch rebuilds its options in the new language.
SheetRow MakeWordRow(int key, QString UiTexts::*label, const SheetWordList& words, const QString& initial,
                     bool allowEdit);
// A list of the words that its loader fills: the language switch leaves its options alone.
SheetRow MakeLoadedWordRow(int key, QString UiTexts::*label, const SheetWordList& words, const QString& initial,
                           bool allowEdit);
// A list the loader fills from the project, built with the one option `initial`; no typing.
SheetRow MakeListRow(int key, QString UiTexts::*label, const QString& initial);
// A number with spin buttons from low to high.
SheetRow MakeSpinRow(int key, QString UiTexts::*label, int initial, int low, int high);
// A colour row with "other..." and "Default".
SheetRow MakeColourRow(int key, QString UiTexts::*label, std::uint32_t initial);

// The first row of the grid with the key, groups within groups included; null when none has it.
PropItem* FindRow(const PropGrid& grid, int key);

// Shows the stored word in the row with the key; a word the list does not hold leaves the shown
// value.
void ShowWord(PropGrid& grid, int key, const SheetWordList& words, const QString& stored);

// Shows the number in the row with the key.
void ShowInt(PropGrid& grid, int key, int value);

// Shows the text in the row with the key.
void ShowText(PropGrid& grid, int key, const QString& text);

// The row shows the value it stands for (a clamped entry is corrected); the value.
int ShowClamped(PropItem& row, int value);

// Enables or disables the row with the key.
void EnableRow(PropGrid& grid, int key, bool enabled);

// The definitions of the pane's 23 grids, by grid index (grid 0 has no rows). The ID spins
// end below the element limits.
std::vector<SheetDef> PaneSheets(const ElementLimits& limits);
