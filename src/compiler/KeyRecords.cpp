/*
 * Builds the fixed-size records of Touch Keys, Virtual Keys, pop-up windows and the Pip keyboard,
 * Pip RTC and Pip number keyboard titles. Each builder sizes a RecordWriter for its kind and
 * writes fields at fixed byte offsets, mixing the element's settings with the page number, pop-up
 * index and project lookups taken from the CFWBin compiling the page. It then takes the bytes. The
 * two short title kinds share their head through ShortTitleRecord.
 */
#include "compiler/KeyRecords.h"

#include "compiler/FWBin.h"
#include "compiler/PageDatabase.h"
#include "compiler/RecordFields.h"
#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "project/PageBuildProject.h"

namespace {

using RecordField::FontByte;
using RecordField::PageReference;
using RecordField::Rgb565;
using RecordField::TransparencyFlag;
using RecordField::VpAddress;
namespace Kind = PageDatabase::RecordKind;

constexpr int kPipRtcCode = 13;
constexpr int kPopupCode = 12;
constexpr int kTitleValueLength = 59;
constexpr int kPictureKeyLength = 6;
constexpr int kNumberLayoutLength = 8;
constexpr int kShowIcon = 2;
constexpr int kShowCroppedBackground = 3;

// Keeps the low 32 bits of the two's-complement value: -1 gives 0xFFFFFFFF and 0x100000005 gives
// 5.
quint32 Low32(qint64 value)
{
    return quint32(quint64(value) & 0xFFFFFFFFu);
}

// Only the low byte of the first character is kept, so '*' gives 0x2A and an empty mask gives 0.
quint8 MaskByte(const QString& mask)
{
    return mask.isEmpty() ? 0 : quint8(mask[0].unicode() & 0xFF);
}

// The pressed picture of a Touch Key at bytes 2 to 13, and the press effect byte.
void WritePressEffect(RecordWriter& record, const CPageElement& key, const CFWBin& bin)
{
    // Byte 0 is the option capped at 2, so options 3 and above are stored as 2 but still get a
    // cropped press picture. Option 2 writes the icon name only when it has at least six
    // characters. Options 0 and 1 write byte 0 alone.
    const int effect = key.option;
    record.U8(0, quint32(std::min(effect, kShowIcon)));
    if (effect == kShowIcon && key.iconName.size() >= kPictureKeyLength) {
        record.PictureFileName(2, key.iconName, QLatin1StringView(".Bin"));
    } else if (effect >= kShowCroppedBackground) {
        const int id = key.MakePressIcon(key.iconName, bin.Project(), bin.PageName());
        // A negative id leaves the name bytes as they are. Id 7 gives "DI0007.Bin", exactly the
        // ten bytes written.
        if (id >= 0)
            record.LowBytes(2, QStringLiteral("DI%1.Bin").arg(id, 4, 10, QLatin1Char('0')), 10);
    }
}

// The head that both title layouts of kinds 21 and 23 share; the page and below sit at 6.
RecordWriter ShortTitleRecord(int kind, const CPageElement& title, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(kind));
    record.U8(0, quint32(bin.PopupIndex()))
        .U8(2, FontByte(title.fontName, bin.Project()))
        .U16(6, bin.PageNumber())
        .Geometry(8, title.pageRect)
        .U16(16, Rgb565(title.foreColor))
        .U16(18, Rgb565(title.backColor))
        .U16(20, TransparencyFlag(title.transparent));
    return record;
}

} // namespace

int KeyFunctionCode(const QString& touchFunction)
{
    const int code = TouchFunctionToCode(touchFunction);
    // Touch function code 13 is stored as 12, the pop-up code; every other code passes through
    // unchanged.
    return code == kPipRtcCode ? kPopupCode : code;
}

QByteArray BuildTouchKeyRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kTouchKey));
    // The press effect fills byte 0 and the picture bytes first. The other fields avoid them: the
    // 59-byte title value runs from 15 to 73 and the geometry from 80 to 87.
    WritePressEffect(record, element, bin);
    record.U8(1, quint32(element.reportMode))
        .U8(14, quint32(KeyFunctionCode(element.touchFunction)))
        .EscapedText(15, kTitleValueLength, element.iconName2)
        .U8(76, quint32(element.id))
        .U8(77, quint32(element.GetNumberTypeCode()))
        .U16(78, bin.PageNumber())
        .Geometry(80, element.pageRect)
        .U16(88, PageReference(element.targetPage, bin.Project()))
        .U16(90, quint32(element.mode))
        .U16(92, quint32(bin.PopupIndex()))
        .U32(96, VpAddress(element.vpName))
        .U32(100, Low32(element.maxValue64))
        .U32(104, Low32(element.minValue64));
    return record.Take();
}

QByteArray BuildVirtualKeyRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kVirtualKey));
    // Compared with the Touch Key record, the id moves to 0 and the function and title value sit
    // one byte later. The option at 88 and the monitor VP at 96 push the target page, mode, pop-up
    // index, VP and value range further down.
    record.U8(0, quint32(element.id))
        .U8(15, quint32(KeyFunctionCode(element.touchFunction)))
        .EscapedText(16, kTitleValueLength, element.iconName2)
        .U8(77, quint32(element.GetNumberTypeCode()))
        .U16(78, bin.PageNumber())
        .Geometry(80, element.pageRect)
        .U16(88, quint32(element.option))
        .U16(90, PageReference(element.targetPage, bin.Project()))
        .U16(92, quint32(element.mode))
        .U16(94, quint32(bin.PopupIndex()))
        .U32(96, VpAddress(element.monitorVp))
        .U32(100, VpAddress(element.vpName))
        .U32(104, Low32(element.maxValue64))
        .U32(108, Low32(element.minValue64));
    return record.Take();
}

QByteArray BuildPopupWindowRecord(const CPageElement& window, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(Kind::kPopupWindow));
    // The window's rectangle is written as four separate words (width, height, left, top) rather
    // than through Geometry.
    record.U8(0, quint32(bin.PopupIndex()))
        .U16(2, bin.PageNumber())
        .U16(4, quint32(window.maxValue))
        .U16(6, quint32(window.minValue))
        .U16(8, quint32(window.pageRect.Width()))
        .U16(10, quint32(window.pageRect.Height()))
        .U16(12, quint32(window.pageRect.left))
        .U16(14, quint32(window.pageRect.top))
        .U16(16, PageReference(window.targetPage, bin.Project()));
    return record.Take();
}

QByteArray BuildPipKeyboardTitleRecord(const CPageElement& title, const CFWBin& bin)
{
    RecordWriter record = ShortTitleRecord(Kind::kPipKeyboardTitle, title, bin);
    // Fills bytes 1, 3 and 4, which the shared head leaves to each kind; the Pip RTC title leaves
    // them as constructed.
    record.U8(1, MaskByte(title.mask))
        .U8(3, quint32(AlignmentToCode(title.align)))
        .U8(4, quint32(title.mode));
    return record.Take();
}

QByteArray BuildPipRtcTitleRecord(const CPageElement& title, const CFWBin& bin)
{
    return ShortTitleRecord(Kind::kPipRtcTitle, title, bin).Take();
}

QByteArray BuildPipNumberKeyboardTitleRecord(const CPageElement& title, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(Kind::kPipNumberKeyboardTitle));
    // The 8-byte number layout takes bytes 4 to 11, so the VP width sits at 12 and the page and
    // geometry move to 14 and 16. The word at 40 is always all ones.
    record.U8(0, quint32(bin.PopupIndex()))
        .U8(1, MaskByte(title.mask))
        .U8(2, FontByte(title.fontName, bin.Project()))
        .U8(3, quint32(AlignmentToCode(title.align)))
        .LowBytes(4, title.GetNumberFormatText(), kNumberLayoutLength)
        .U8(12, quint32(title.GetVPWidth()))
        .U16(14, bin.PageNumber())
        .Geometry(16, title.pageRect)
        .U16(24, Rgb565(title.foreColor))
        .U16(26, Rgb565(title.backColor))
        .U16(28, TransparencyFlag(title.transparent))
        .U32(32, VpAddress(title.vpName))
        .U32(40, 0xFFFFFFFFu);
    return record.Take();
}
