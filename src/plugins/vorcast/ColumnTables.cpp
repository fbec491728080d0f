/*
 * Turns the raw record of a DGUS control into one line of its kind's CSV file. kTables holds one
 * ControlTable per source and kind, naming the folder, the least record length, where the VP and
 * the icon library byte sit, and the columns in output order. FindControlTable picks the table,
 * and ControlCsvLine walks its columns, reading each field big-endian at its offset or converting
 * it. Reads are not bounds-checked here; the caller drops records shorter than the table's
 * minBytes before asking for a line. Only the right end of an art-digit number needs the
 * icon-width callback.
 */
#include "ColumnTables.h"

#include "BigEndian.h"
#include "platform/CodePage.h"

namespace vorcast {

namespace {

using S = Control::Source;
using F = Field;

// Columns 1-6 of every touch control: Xs, Ys, Xe, Ye, Pic_Next, Pic_On.
std::vector<Column> TouchArea(std::initializer_list<Column> more)
{
    // The six area words at 0x02 to 0x0C come first and the kind's own columns are appended after
    // them, so column 7 of every touch CSV line is the first entry of `more`.
    std::vector<Column> columns{{0x02, F::U16}, {0x04, F::U16}, {0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}};
    columns.insert(columns.end(), more);
    return columns;
}

// FindControlTable returns the first entry whose source and kind match, so each pair appears once.
// Touch kinds are the subtype byte of a code FExx or FDxx, and kTouchKey (-1) sends every plain
// key code to TPK/STANDARD.
const std::vector<ControlTable> kTables = {
    // Touch controls: a key code, or the subtype of a control with extension lines.
    {S::Touch, kTouchKey, "TPK/STANDARD", 16, -1, false, false, -1, TouchArea({{0x0E, F::U16}})},
    {S::Touch, 0x05, "TPK/RETURN", 32, 0x11, true, false, -1, TouchArea({{0x11, F::U16}, {0x13, F::U8}, {0x14, F::U16}})},
    {S::Touch, 0x02, "TPK/INC", 32, 0x11, true, false, -1,
     TouchArea({{0x11, F::U16}, {0x13, F::U8}, {0x14, F::U8}, {0x15, F::U8}, {0x16, F::U16}, {0x18, F::U16}, {0x1A, F::U16}})},
    {S::Touch, 0x00, "TPK/VAR", 64, 0x11, true, false, -1,
     TouchArea({{0x11, F::U16}, {0x13, F::U8}, {0x14, F::U8}, {0x15, F::U8}, {0x16, F::U16}, {0x18, F::U16}, {0x1A, F::U16},
                {0x1C, F::U8}, {0x1D, F::U8}, {0x1E, F::U8}, {0x1F, F::U8}, {0x21, F::U8}, {0x22, F::KeyboardPage, 0x21},
                {0x24, F::U16}, {0x26, F::U16}, {0x28, F::U16}, {0x2A, F::U16}, {0x2C, F::U16}, {0x2E, F::U16}, {0x31, F::U8},
                {0x32, F::I32}, {0x36, F::I32}})},
    {S::Touch, 0x06, "TPK/TEXT", 64, 0x11, false, true, -1,
     TouchArea({{0x11, F::U16}, {0x13, F::U8}, {0x14, F::U8}, {0x15, F::U8}, {0x16, F::U8}, {0x17, F::U8}, {0x18, F::U8},
                {0x19, F::U16}, {0x1B, F::U16}, {0x1D, F::U16}, {0x1F, F::U8}, {0x21, F::U16}, {0x23, F::U16}, {0x25, F::U8},
                {0x26, F::KeyboardPage, 0x25}, {0x28, F::U16}, {0x2A, F::U16}, {0x2C, F::U16}, {0x2E, F::U16}, {0x31, F::U16},
                {0x33, F::U16}, {0x35, F::U8}})},
    {S::Touch, 0x01, "TPK/PIP", 48, 0x11, true, false, -1,
     TouchArea({{0x11, F::U16}, {0x13, F::U8}, {0x14, F::U16}, {0x16, F::U16}, {0x18, F::U16}, {0x1A, F::U16}, {0x1C, F::U16},
                {0x1E, F::U16}, {0x21, F::U16}})},
    {S::Touch, 0x04, "TPK/RTC", 48, -1, false, false, -1,
     TouchArea({{0x14, F::U16}, {0x16, F::U16}, {0x18, F::U16}, {0x1A, F::U8}, {0x1B, F::U8}, {0x1C, F::U8}, {0x1D, F::U8},
                {0x1E, F::U16}, {0x21, F::U16}, {0x23, F::U16}, {0x25, F::U16}, {0x27, F::U16}, {0x29, F::U16}, {0x2B, F::U16}})},

    // Display controls: the type byte; the VP is the word at 0x06.
    {S::Display, 0x00, "VAR/ICON", 32, 0x06, true, false, 0x14,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U16}, {0x14, F::U8}, {0x10, F::U16},
      {0x12, F::U16}, {0x15, F::U8}}},
    {S::Display, 0x01, "VAR/ANI_ICON", 32, 0x06, false, false, 0x18,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0E, F::U16}, {0x10, F::U16}, {0x18, F::U8}, {0x12, F::U16},
      {0x14, F::U16}, {0x16, F::U16}, {0x19, F::U8}}},
    {S::Display, 0x02, "VAR/SLIDER", 32, 0x06, true, false, 0x16,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U16}, {0x10, F::U16}, {0x12, F::U16},
      {0x14, F::U8}, {0x15, F::U8}, {0x16, F::U8}, {0x17, F::U8}, {0x18, F::U8}}},
    {S::Display, 0x03, "VAR/WORDART", 32, 0x06, true, false, 0x0E,
     {{0x06, F::U16}, {0x02, F::SpPointer}, {0x08, F::WordArtRight}, {0x0A, F::U16}, {0x0E, F::U8}, {0x0C, F::U16},
      {0x0F, F::U8}, {0x10, F::U8}, {0x11, F::U8}, {0x12, F::U8}, {0x13, F::U8}}},
    {S::Display, 0x04, "VAR/ANI_IMAGE", 32, 0x06, false, false, -1,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}}},
    {S::Display, 0x06, "VAR/BIT", 32, 0x06, true, false, 0x0F,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U8}, {0x0D, F::U8}, {0x0E, F::U8}, {0x0F, F::U8},
      {0x10, F::U16}, {0x12, F::U16}, {0x14, F::U16}, {0x16, F::U16}, {0x18, F::U16}, {0x1A, F::U16}}},
    {S::Display, 0x10, "VAR/DATA", 32, 0x06, true, false, -1,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U8}, {0x0F, F::U8}, {0x10, F::Alignment},
      {0x11, F::U8}, {0x12, F::U8}, {0x13, F::U8}}},
    {S::Display, 0x11, "VAR/TEXT", 32, 0x06, false, true, -1,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U16}, {0x10, F::U16}, {0x12, F::U16},
      {0x14, F::U16}, {0x16, F::U16}, {0x18, F::U8}, {0x1C, F::GbkSelector}, {0x1B, F::U8}, {0x1B, F::U8}, {0x1C, F::U8},
      {0x1D, F::U8}, {0x1E, F::U8}}},
    {S::Display, 0x12, "VAR/DIG_RTC", 32, -1, false, false, -1,
     {{0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U8}, {0x0F, F::U8}, {0x10, F::ClockFormat}}},
    {S::Display, 0x21, "VAR/GRAPHIC", 32, 0x06, true, false, -1,
     {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}, {0x0E, F::U16}}},
    {S::Display, 0x25, "VAR/QR", 32, 0x06, true, false, -1, {{0x06, F::U16}, {0x08, F::U16}, {0x0A, F::U16}, {0x0C, F::U16}}},
};

// The alignment of a number: the low bits; 0 left, 1 right, 2 centre.
constexpr int kAlignMask = 0x03;
// The value of the alignment byte at 0x13 that marks a right-aligned art-digit number.
constexpr int kWordArtRightAligned = 1;
// Digit pictures from this width hold one integer digit less in the number's width.
constexpr qint64 kWideDigitWidth = 60;

// The column holds the right end of the number; for a left-aligned one it is worked out the way
// the import works the left end back from it: the integer digits and half a digit, sized by the
// icon after the first one (the first may be a narrow sign).
qint64 WordArtRight(const QByteArray& b, const IconWidthFn& iconWidth)
{
    // The word at 0x08 is the number's x as stored; for a right-aligned number it already is the
    // right end.
    const qint64 x = U16(b, 0x08);
    if (U8(b, 0x13) == kWordArtRightAligned)
        return x;
    // The digit width is that of icon (word at 0x0C) + 1 in the library named by byte 0x0E.
    // Without a callback, or for an icon that is not loaded, it is 0 and the result falls back to
    // x.
    const qint64 w = iconWidth ? iconWidth(U8(b, 0x0E), U16(b, 0x0C) + 1) : 0;
    const qint64 integerDigits = U8(b, 0x10);
    // At 60 pixels or wider, one integer digit fewer is counted.
    const qint64 digits = w < kWideDigitWidth ? integerDigits : integerDigits - 1;
    // A left-aligned number at x = 100 with 3 integer digits ends at 100 + 3*20 + 10 = 170 when
    // its digits are 20 wide, and at 100 + 2*64 + 32 = 260 when they are 64 wide.
    return x + digits * w + w / 2;
}

QByteArray ClockFormat(const QByteArray& b, qint64 at)
{
    // mid stops at the end of the record, so a record shorter than at + 16 gives fewer bytes; the
    // text ends at its first NUL.
    QByteArray text = b.mid(at, 16);
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    // Commas and line breaks are swapped for underscores in Unicode and the text is turned back
    // into the code page, so the format can split neither the cell nor the line.
    QString format = CodePage::ToUnicode(text);
    for (QChar& c : format)
        if (c == u',' || c == u'\n' || c == u'\r')
            c = u'_';
    return CodePage::FromUnicode(format);
}

} // namespace

const std::vector<ControlTable>& ControlTables()
{
    return kTables;
}

// Linear search; nullptr when no table has this source and kind, which the callers log and skip.
const ControlTable* FindControlTable(const Control& control)
{
    for (const ControlTable& table : kTables)
        if (table.source == control.source && table.kind == control.kind)
            return &table;
    return nullptr;
}

QByteArray ControlCsvLine(const ControlTable& table, const Control& control, const IconWidthFn& iconWidth)
{
    const QByteArray& b = control.bytes;
    QByteArray line;
    // Columns are joined with a comma before each one but the first; no line end is added.
    for (const Column& column : table.columns) {
        if (!line.isEmpty())
            line += ',';
        qint64 value = 0;
        switch (column.field) {
        case F::U8: value = U8(b, column.offset); break;
        case F::U16: value = U16(b, column.offset); break;
        // The double word is read unsigned and cast to 32-bit signed, so FF FF FF FF becomes -1.
        case F::I32: value = qint32(U32(b, column.offset)); break;
        case F::SpPointer: value = U16(b, column.offset) == 0xFFFF ? 0 : U16(b, column.offset); break;
        case F::KeyboardPage: value = U8(b, column.aux) == 0 ? -1 : U16(b, column.offset); break;
        // Only the low seven bits count: 0x80 gives 0, 0x81 gives 1.
        case F::GbkSelector: value = (U8(b, column.offset) & 0x7F) == 0 ? 0 : 1; break;
        case F::WordArtRight: value = WordArtRight(b, iconWidth); break;
        case F::Alignment: value = U8(b, column.offset) & kAlignMask; break;
        // The text is appended as it is; continue skips the number that is appended below for the
        // other fields.
        case F::ClockFormat: line += ClockFormat(b, column.offset); continue;
        }
        line += QByteArray::number(value);
    }
    return line;
}

} // namespace vorcast
