/*
 * Turns the option texts that elements store into the module's numeric codes. Each kind of option
 * has a constant table of text and code pairs, searched from the top. Font names are resolved
 * through the project's font library instead, with a fixed fallback id when no font is found.
 */
#include "editor/ElementCodes.h"

#include "project/PageProject.h"

namespace {

// One row of a table: the exact text and its code. Several texts may share a code: the four PIP
// texts all give 12.
struct TextCode {
    const char* text;
    int code;
};

constexpr TextCode kTouchFunctions[] = {
    {"None", 0},
    {"Keyboard Number", 1},
    {"Keyboard English", 2},
    {"Adjust Backlight", 3},
    {"Adjust RTC", 4},
    {"Slider Single", 5},
    {"Slider Dual", 6},
    {"Listing", 7},
    {"Listing with slider button", 8},
    {"Keyboard Password", 9},
    {"Project Selector", 10},
    {"Keyboard Chinese", 11},
    {"PIP Keyboard", 12},
    {"PIP Menu", 12},
    {"PIP Number Keyboard", 12},
    {"PIP Area", 12},
    {"PIP RTC", 13},
    {"VP := Value", 128},
    {"VP := VP + Value", 129},
    {"VP := VP - Value", 130},
    {"VP := VP * Value", 131},
    {"VP := VP / Value", 132},
    {"VP := Concatenate(VP,Value)", 133},
    {"VP := DelLastChar(VP)", 134},
    {"BUFF := VP", 135},
    {"VP := BUFF", 136},
    {"Enter", 137},
    {"Esc", 138},
    {"CapLock", 139},
    {"Buf := Con(Buff,Cap/Nom(Byte0/Byte1))", 140},
    {"Byte0(VP) := Byte0(Value)", 141},
    {"Byte1(VP) := Byte0(Value)", 142},
    {"Byte2(VP) := Byte0(Value)", 143},
    {"Byte3(VP) := Byte0(Value)", 144},
    {"bit0(VP) := LSB(Value)", 145},
    {"bit1(VP) := LSB(Value)", 146},
    {"bit2(VP) := LSB(Value)", 147},
    {"bit3(VP) := LSB(Value)", 148},
    {"bit4(VP) := LSB(Value)", 149},
    {"bit5(VP) := LSB(Value)", 150},
    {"bit6(VP) := LSB(Value)", 151},
    {"bit7(VP) := LSB(Value)", 152},
    {"*VP := *VP XOR Value", 153},
    {"*VP := Value,Enter", 154},
    {"Move Cursor Left", 155},
    {"Move Cursor Right", 156},
    {"VP := VP + Value, Loop", 157},
    {"VP := VP - Value, Loop", 158},
};

constexpr TextCode kAlignments[] = {
    {"Left", 0},
    {"Center", 1},
    {"Right", 2},
    {"Multi-Line Left", 3},
    {"Multi-Line Center", 4},
    {"Multi-Line Right", 5},
};

constexpr TextCode kClockFormats[] = {
    {"HH:mm:ss", 0},
    {"YYYY-MM-dd", 1},
    {"YYYY-MM-dd HH:mm:ss", 2},
    {"W YYYY-MM-dd", 3},
    {"W YYYY-MM-dd HH:mm:ss", 4},
    {"YYYY", 5},
    {"MM", 6},
    {"DD", 7},
    {"HH", 8},
    {"mm", 9},
    {"ss", 10},
};

// Rows are checked in table order and the first exact match wins, with no case folding and no
// trimming. A miss gives 0, so "None", "Left", "HH:mm:ss" and an unknown text all give the same
// result.
template <size_t N>
int LookUp(const TextCode (&table)[N], const QString& text)
{
    for (const TextCode& entry : table)
        if (text == QLatin1String(entry.text))
            return entry.code;
    return 0;
}

// The id given for an empty font name and for any name the project does not know.
constexpr int kFallbackFontId = 6;

} // namespace

int TouchFunctionToCode(const QString& text)
{
    return LookUp(kTouchFunctions, text);
}

int AlignmentToCode(const QString& text)
{
    return LookUp(kAlignments, text);
}

int ClockFormatToCode(const QString& text)
{
    return LookUp(kClockFormats, text);
}

int FontNameToId(const QString& fontName, const PageProject& project)
{
    // Unassigned font slots have empty names: an empty name must not find one of them.
    if (fontName.isEmpty())
        return kFallbackFontId;
    // The kNoFont result of the lookup becomes the fallback id; any other id is returned unchanged
    // as an int.
    const quint16 id = project.FindFontIdByName(fontName);
    return id == PageProject::kNoFont ? kFallbackFontId : int(id);
}
