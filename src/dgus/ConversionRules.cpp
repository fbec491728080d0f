/*
 * Turns values read from DGUS CSV records into fields of the new project's page elements: VP
 * names, page and background links, key functions from key codes, standard fonts from font sizes,
 * pop-up windows, and the setup and ids of new keys. Each rule writes straight into the
 * CPageElement it is given. It asks the DwConversionContext for page and background names, for the
 * project's limits and for reporting. A lookup that fails is reported through ReportAt at the
 * record's CSV place and does not stop the conversion. The three font functions share one table
 * walk, FontOf, which also marks the chosen standard font as used.
 */
#include "dgus/ConversionRules.h"

#include "common/ElementLimits.h"
#include "dgus/ConversionContext.h"
#include "editor/ElementKind.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"
#include "project/PageProject.h"

namespace {

// Base of the first number in a VP name; each VP word adds 2 to it.
constexpr int kN16Base = 0x080000;
// VP words run from 0 up to, but not including, this value.
constexpr qint64 kFirstVpOutside = 0x8000;
// Key codes from this value up set no key function.
constexpr int kNoKeyCode = 0xFF00;
// The key option that shows its pressed look as a cropped background.
constexpr int kShowCroppedBackground = 3;

// The key-code table: the exact codes, then the printable ASCII of the low byte.
enum class ValueText { Unchanged, Hex, Decimal }; // the whole code as "0x%04X" or "%d"
// What a key code gives a key: its touch-function text, how the code itself is written as the
// key's value, and whether the key's VP becomes the keyboard buffer.
struct KeyFunction {
    const char* touchFunction;
    ValueText value;
    bool bufferVp; // the key works on the keyboard's buffer VP
};

// Exact codes are matched first, and then the low byte alone decides. Code 0x0141 has low byte
// 0x41, which is printable, so it appends to the buffer. Code 0x000D has low byte 0x0D, so it
// writes the value 13 and enters. Codes 0xF5 and 0xF6 are not listed, so they reach the low-byte
// test and take its last case.
KeyFunction KeyFunctionOf(int code)
{
    switch (code) {
    case 0xF0: return {"Esc", ValueText::Unchanged, false};
    case 0xF1: return {"Enter", ValueText::Unchanged, false};
    case 0xF2:
    case 0xF3: return {"VP := DelLastChar(VP)", ValueText::Unchanged, true};
    case 0xF4: return {"CapLock", ValueText::Hex, false};
    case 0xF7: return {"Move Cursor Left", ValueText::Unchanged, false};
    case 0xF8: return {"Move Cursor Right", ValueText::Unchanged, false};
    default: break;
    }
    const int low = code & 0xFF;
    if (low >= 0x21 && low <= 0x7E)
        return {"Buf := Con(Buff,Cap/Nom(Byte0/Byte1))", ValueText::Hex, true};
    return {"*VP := Value,Enter", ValueText::Decimal, true};
}

// A row of the standard fonts: the largest size it takes, its entry (0 to 9 ASCII, 10 to 15
// Chinese) and its character size.
struct FontRow {
    int upTo;
    int entry;
    int width;
    int height;
};
// Rows are in rising upTo order, and FontOf takes the first row whose upTo the size does not
// exceed, so the order matters.
constexpr FontRow kAsciiTextFonts[] = {
    {16, 0, 8, 16},   {18, 1, 9, 18},   {22, 2, 10, 20},  {25, 3, 12, 24},  {30, 4, 14, 28},
    {40, 5, 16, 32},  {56, 6, 24, 48},  {68, 7, 32, 64},  {78, 8, 36, 72},  {136, 9, 64, 128},
};
constexpr FontRow kGbkTextFonts[] = {
    {16, 10, 16, 16}, {20, 11, 18, 18}, {25, 12, 24, 24}, {30, 13, 28, 28}, {40, 14, 32, 32}, {52, 15, 48, 48},
};
// Same entries and character sizes as the ASCII text rows, but with smaller size limits.
constexpr FontRow kClockFonts[] = {
    {8, 0, 8, 16},    {9, 1, 9, 18},    {10, 2, 10, 20},  {13, 3, 12, 24},  {15, 4, 14, 28},
    {20, 5, 16, 32},  {28, 6, 24, 48},  {34, 7, 32, 64},  {40, 8, 36, 72},  {70, 9, 64, 128},
};

// Walks the rows in order and takes the first row at or above the size; a size above the last row
// gives no font and marks nothing. For example, size 23 passes 16, 18 and 22 and stops at the row
// of 25: entry 3, 12 by 24.
template <std::size_t N>
std::optional<DwLadderFont> FontOf(const FontRow (&rows)[N], DwStandardFonts& fonts, int size)
{
    for (const FontRow& row : rows) {
        if (size <= row.upTo) {
            fonts.MarkUsed(row.entry);
            // Height goes before width to match DwLadderFont's member order.
            return DwLadderFont{fonts[row.entry].name, row.height, row.width};
        }
    }
    return std::nullopt;
}

} // namespace

void ReportAt(DwConversionContext& context, DwProblem::Kind kind, const DwCsvPlace& place, qint64 value,
              const QString& text)
{
    // The byte offset is -1 because a record's place knows only its line.
    context.Report(DwProblem{kind, place.file, place.line, -1, text, value});
}

QString DgusVpName(int vp)
{
    // For example, VP 0x0010 gives 0x080020_0x0010.
    return QString::asprintf("0x%06X_0x%04X", unsigned(kN16Base + 2 * vp), unsigned(vp));
}

bool IsDgusVpWord(qint64 vp)
{
    // Negative values and values from 0x8000 up are outside; taking qint64 lets a CSV value of any
    // width be checked before it is narrowed to int.
    return vp >= 0 && vp < kFirstVpOutside;
}

void SetDgusVpName(DwConversionContext& context, CPageElement& element, qint64 vp, const DwCsvPlace& place)
{
    // The int cast is made only after the range check, so it cannot cut the value.
    if (IsDgusVpWord(vp))
        element.vpName = DgusVpName(int(vp));
    else
        ReportAt(context, DwProblem::Kind::VpGetsNone, place, vp);
}

QString LinkedPageName(DwConversionContext& context, int page, const DwCsvPlace& place)
{
    const QString name = context.PageName(page);
    // The name is returned even when it is kNoReference, so the caller's field becomes that name.
    if (name == kNoReference)
        ReportAt(context, DwProblem::Kind::NoPage, place, page);
    return name;
}

void SetPageLink(DwConversionContext& context, CPageElement& element, int page, int limit, const DwCsvPlace& place)
{
    // A number at or above the limit leaves the link untouched and reports nothing.
    if (page < limit)
        element.targetPage = LinkedPageName(context, page, place);
}

void SetPressedLook(DwConversionContext& context, CPageElement& key, int picture, int limit, const DwCsvPlace& place)
{
    // At or above the limit the key is left exactly as it was, without a report.
    if (picture >= limit)
        return;
    key.iconName = context.BackgroundName(picture);
    // The icon name is assigned before this check, so a number with no background still leaves
    // kNoReference in it and the option unchanged.
    if (key.iconName == kNoReference)
        ReportAt(context, DwProblem::Kind::NoBackground, place, picture);
    else
        key.option = kShowCroppedBackground;
}

void ApplyKeyCode(CPageElement& key, int code)
{
    // Codes from kNoKeyCode up leave the function, value and VP as they were.
    if (code >= kNoKeyCode)
        return;
    const KeyFunction function = KeyFunctionOf(code);
    key.touchFunction = QString::fromLatin1(function.touchFunction);
    // Unchanged writes no value at all; Hex writes four hex digits of the whole code, for example
    // 0x0041 for code 0x41.
    if (function.value == ValueText::Hex)
        key.iconName2 = QString::asprintf("0x%04X", unsigned(code));
    else if (function.value == ValueText::Decimal)
        key.iconName2 = QString::number(code);
    if (function.bufferVp)
        key.vpName = kKeyboardBufferVp;
}

std::optional<DwLadderFont> FontLadder(DwStandardFonts& fonts, int fontSize)
{
    // The size is doubled and kept to its low 8 bits before the ASCII table walk. Font size 9
    // gives 18, entry 1. Size 130 gives 260 & 0xFF = 4, entry 0. Size 100 gives 200, which is
    // above 136, so there is no font.
    return AsciiTextFont(fonts, (2 * fontSize) & 0xFF);
}

std::optional<DwLadderFont> AsciiTextFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kAsciiTextFonts, fonts, size);
}

std::optional<DwLadderFont> GbkTextFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kGbkTextFonts, fonts, size);
}

std::optional<DwLadderFont> ClockFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kClockFonts, fonts, size);
}

void SetPopupWindow(DwConversionContext& context, CPageElement& window, const DwPopup& popup, int page,
                    const DwCsvPlace& place)
{
    window.pageRect = popup.window;
    // The area's left and top are kept in the window element's maxValue and minValue.
    window.maxValue = popup.areaX;
    window.minValue = popup.areaY;
    window.targetPage = LinkedPageName(context, page, place);
}

void StartKey(CPageElement& key, int kind, const PixelRect& rect)
{
    key.pageRect = rect;
    key.format = QStringLiteral("Signed");
    // Only a Virtual Key gets option 1; any other kind gets the text instead and keeps its option.
    if (kind == ElementKind::kVirtualKey)
        key.option = 1;
    else
        key.text = QStringLiteral("Touch Key");
}

void TakeKeyNumberAsId(DwConversionContext& context, CWorkArea& page, CPageElement& key, int number,
                       const DwCsvPlace& place)
{
    // The range check runs before any reservation, so an out-of-range number never touches the id
    // table; the report carries the id the key keeps.
    if (number < 0 || number >= context.project.Limits().ForKind(key.kind)) {
        ReportAt(context, DwProblem::Kind::KeyNumberBeyondLimit, place, number, QString::number(key.id));
        return;
    }
    // A nonzero result leaves the key with its first id and gives no report.
    if (page.elements.ReserveId(key.kind, number) != 0)
        return;
    // The old id is released only after the number is reserved, so a failed reservation never
    // costs the key its id.
    page.elements.ReleaseElementId(key.kind, key.id);
    key.id = number;
    // Runs only when the id has actually changed.
    key.RefreshLabel();
}
