/*
 * Builds the page-database records for elements that show text and numbers. Each record is a
 * zero-filled RecordWriter of its kind's size, filled at fixed byte offsets. Number Variable and
 * Timer share one head (id, font, alignment, page number, geometry, colours, VP address) and then
 * differ in a few bytes. Every record takes its page number and its font lookup from the CFWBin
 * passed in.
 */
#include "compiler/VariableRecords.h"

#include "compiler/FWBin.h"
#include "compiler/PageDatabase.h"
#include "compiler/RecordFields.h"
#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "project/PageBuildProject.h"

namespace {

using RecordField::FontByte;
using RecordField::Rgb565;
using RecordField::TransparencyFlag;
using RecordField::VpAddress;

constexpr quint8 kShrinkFlag = 0x80;
constexpr qint16 kShrinkSpacing = -1;
constexpr int kNumberLayoutLength = 8;
constexpr int kStaticTextLength = 127;
constexpr int kTimerVpWidth = 32;

// The first character of the mask (low byte), 0 for no mask.
quint8 MaskByte(const QString& mask)
{
    // Only the first character of the mask is used.
    return mask.isEmpty() ? 0 : quint8(mask[0].unicode() & 0xFF);
}

// Colours and transparency at `offset`: font colour, background colour, transparency flag.
void WriteColours(RecordWriter& record, int offset, const CPageElement& element)
{
    // Takes six bytes. Each colour is cut to 16 bits by Rgb565, so an element colour of 0x000000FF
    // (full red) gives 0xF800.
    record.U16(offset, Rgb565(element.foreColor))
        .U16(offset + 2, Rgb565(element.backColor))
        .U16(offset + 4, TransparencyFlag(element.transparent));
}

// The shared head of the Number Variable and Timer records.
RecordWriter NumberRecordHead(const CPageElement& element, const CFWBin& bin)
{
    // Timers use the Number Variable size too. Byte 1, bytes 4 to 13 and everything from byte 36
    // on are left for the caller or stay zero.
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kNumberVariable));
    record.U8(0, quint32(element.id))
        .U8(2, FontByte(element.fontName, bin.Project()))
        .U8(3, quint32(AlignmentToCode(element.align)))
        .U16(14, bin.PageNumber())
        .Geometry(16, element.pageRect);
    WriteColours(record, 24, element);
    record.U32(32, VpAddress(element.vpName));
    return record;
}

} // namespace

int TimerFormatCode(const QString& format)
{
    // Only exact, case-sensitive matches count, so "hh:mm:ss" or "H:mm:ss" gives 0.
    if (format == QLatin1String("HH:mm:ss"))
        return 3;
    if (format == QLatin1String("mm:ss"))
        return 1;
    return 0;
}

QByteArray BuildStringVariableRecord(const CPageElement& element, const CFWBin& bin)
{
    quint32 align = quint32(AlignmentToCode(element.align));
    // A spacing of -1 is marked in the alignment byte's top bit, so alignment code 1 becomes 0x81.
    if (element.spacing == kShrinkSpacing)
        align |= kShrinkFlag;
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kStringVariable));
    // Byte 5 is not written and stays zero.
    record.U8(0, quint32(element.id))
        .U8(1, MaskByte(element.mask))
        .U8(2, FontByte(element.fontName, bin.Project()))
        .U8(3, align)
        .U8(4, quint32(element.option))
        .U16(6, bin.PageNumber())
        .Geometry(8, element.pageRect);
    WriteColours(record, 16, element);
    record.U32(24, VpAddress(element.vpName));
    return record.Take();
}

QByteArray BuildStaticStringRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kStaticString));
    // The text field spans bytes 3 to 129, and bytes 130 and 131 stay zero before the page number.
    record.U8(0, quint32(element.id))
        .U8(1, FontByte(element.fontName, bin.Project()))
        .U8(2, quint32(AlignmentToCode(element.align)))
        .EscapedText(3, kStaticTextLength, element.iconName2) // the static text; `text` is the preview
        .U16(132, bin.PageNumber())
        .Geometry(134, element.pageRect);
    WriteColours(record, 142, element);
    return record.Take();
}

QByteArray BuildNumberVariableRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record = NumberRecordHead(element, bin);
    // Bytes 4 to 11 hold up to 8 low bytes of the number format text; a shorter text leaves the
    // rest zero.
    record.U8(1, MaskByte(element.mask))
        .LowBytes(4, element.GetNumberFormatText(), kNumberLayoutLength)
        .U8(12, quint32(element.GetVPWidth()))
        .U32(40, 0xFFFFFFFFu);
    return record.Take();
}

QByteArray BuildTimerRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record = NumberRecordHead(element, bin);
    // A Timer's VP width is always 32. Its mask byte, its format-text bytes and bytes 40 to 43
    // stay zero.
    record.U8(12, kTimerVpWidth).U8(13, quint32(TimerFormatCode(element.format)));
    return record.Take();
}

QByteArray BuildRealTimeClockRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kRealTimeClock));
    // The format byte comes from ClockFormatToCode, not from TimerFormatCode.
    record.U8(0, quint32(element.id))
        .U8(1, FontByte(element.fontName, bin.Project()))
        .U8(2, quint32(ClockFormatToCode(element.format)))
        .U16(4, bin.PageNumber())
        .Geometry(6, element.pageRect);
    WriteColours(record, 14, element);
    return record.Take();
}
