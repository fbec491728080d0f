/*
 * Builds the fixed-size records of picture and graphic elements, each with a RecordWriter sized
 * from PageDatabase. Each field is written at a fixed byte offset from the element, the bin's page
 * number and background, and the project. A transparent Static, Indexed or Bit Icon has its icon
 * baked over the page background and names the generated file instead of the project icon. A
 * Tachometer generates its frames after entering the project's generated-icon turn. A builder that
 * rejects an element writes a line and returns an empty array.
 */
#include "compiler/PictureRecords.h"

#include "common/HexEscapes.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/FWBin.h"
#include "compiler/PageDatabase.h"
#include "compiler/RecordFields.h"
#include "editor/CompiledIcons.h"
#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "pictures/Rgb565Image.h"
#include "pictures/TachometerMaker.h"
#include "platform/Digits.h"
#include "platform/PathComponent.h"
#include "platform/Saturating.h"
#include "project/NoReference.h"
#include "project/PageBuildProject.h"

namespace {

using RecordField::Rgb565;
using RecordField::Rgb888;
using RecordField::TransparencyFlag;
using RecordField::VpAddress;

// An icon name shorter than this has no key, and its picture field stays unwritten. It is also the
// shortest Decimal Icon mask that gets written.
constexpr int kPictureKeyLength = 6;
constexpr int kNumberLayoutLength = 8;
constexpr int kVpTextLength = 8;
constexpr int kNoIcon = -1;
// Written as a Bit Icon's number when baking its icon fails.
constexpr quint16 kNoIconNumber = 0xFFFF;
constexpr quint8 kPages2Head[] = {0xEE, 0x28, 0x00};
constexpr int kBitIconTag = 1;
constexpr int kQrCodeTag = 2;

// Keeps the two's-complement low word; for example, -1 gives 0xFFFFFFFF.
quint32 Low32(qint64 value)
{
    return quint32(quint64(value) & 0xFFFFFFFFu);
}

bool IsTransparent(const CPageElement& element)
{
    // Only -1 counts as transparent here; the record's flag byte comes from TransparencyFlag
    // instead.
    return element.transparent == -1;
}

bool HasPictureKey(const QString& name)
{
    return name.size() >= kPictureKeyLength;
}

// "DI%04d" followed by the extension: the file of a generated icon.
QString GeneratedIconFile(int id, const char* extension)
{
    // For example, id 7 with ".bin" gives "DI0007.bin"; the width is a minimum, so an id above
    // 9999 gives five digits.
    return QStringLiteral("DI%1").arg(id, 4, 10, QLatin1Char('0')) + QLatin1String(extension);
}

// "DI", characters 3 to 6 of an icon name and ".bin": the module file of a project icon.
QString ProjectIconFile(const QString& name)
{
    // For example, "IC0012" gives "DI0012.bin"; a name shorter than six characters gives a shorter
    // key, which is why callers test HasPictureKey first.
    return QStringLiteral("DI") + name.mid(2, 4) + QStringLiteral(".bin");
}

// A WARNING or ERROR line naming the page and element, with one more value.
template <class Value>
void WriteElementLine(const QString& format, const CFWBin& bin, const CPageElement& element, Value value)
{
    WriteOutputLine(uiFormat(format, qUtf8Printable(bin.PageName()), qUtf8Printable(ElementTitle(element)), value));
}

// The icon picture (".bmp") of an icon name in the working copy; empty for none.
QString IconBmpPath(const PageBuildProject& project, const QString& name)
{
    if (name == kNoReference || name.isEmpty())
        return {};
    const QString file = project.IconFileName(name);
    // Gives no path when the project has no file name or when IsSinglePathComponent rejects the
    // name.
    if (file.isEmpty() || !IsSinglePathComponent(file))
        return {};
    return project.IconsFolder() + file + QStringLiteral(".bmp");
}

// The bar rectangle: in icon modes narrowed by half the icon on each side along the bar, held
// at length 0 (with a WARNING line) when the icon is larger than the bar. An edge that would
// pass the int range stops at it; the bar is then held at length 0 as well.
PixelRect ProgressBarRect(const CPageElement& element, const CFWBin& bin)
{
    PixelRect rect = element.pageRect;
    // Only modes 4 to 7 use an icon; 4 and 5 run horizontally and 6 and 7 vertically.
    if (element.mode < 4 || element.mode > 7)
        return rect;
    const QSize icon = bin.Project().IconSize(element.iconName);
    const bool horizontal = element.mode < 6;
    // Example: a horizontal bar from 100 to 300 with a 20-wide icon gives half 10, so the bar runs
    // from 110 to 290.
    const int half = (horizontal ? icon.width() : icon.height()) / 2;
    int& from = horizontal ? rect.left : rect.top;
    int& to = horizontal ? rect.right : rect.bottom;
    from = SaturatingAdd(from, half);
    to = SaturatingAdd(to, -qint64(half));
    // Example: a 300-wide icon on a bar from 100 to 300 gives from 250 and to 150, so to is set to
    // 250 and a WARNING line is written.
    if (to < from) {
        to = from;
        WriteElementLine(ui().strCheckProgressBarIconTooLarge, bin, element, 0);
    }
    return rect;
}

// The number of a Bit Icon's icon: baked over the page background for a transparent element,
// else the icon's own; 0 for a name without an icon key.
quint16 BitIconNumber(const CPageElement& element, const QString& name, const CFWBin& bin)
{
    if (!HasPictureKey(name))
        return 0;
    // Opaque: the number comes from the four characters after the first two, read by LeadingDigits
    // with the limit 9999.
    if (!IsTransparent(element))
        return quint16(LeadingDigits(QStringView(name).sliced(2, 4), 9999));
    // Transparent: the icon is baked over the page background, and a negative id becomes 0xFFFF.
    const int id = element.BakeIconOnBackground(name, bin.BackgroundFile(), bin.BackgroundColor(), bin.Project(),
                                                bin.PageName());
    return id < 0 ? kNoIconNumber : quint16(id);
}

// Builds the common head of a "Pages2.bin" record: tag, the three head bytes, page number, element
// id, the VP address at 12 and the geometry at 16. Callers fill the fields from offset 24 on.
RecordWriter Pages2Record(int tag, const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::kPages2RecordSize);
    record.U8(0, quint32(tag));
    for (int i = 0; i < 3; ++i)
        record.U8(1 + i, kPages2Head[i]);
    record.U16(4, bin.PageNumber())
        .U16(6, quint32(element.id))
        .U32(12, VpAddress(element.vpName))
        .Geometry(16, element.pageRect);
    return record;
}

// A rotation centre coordinate, held within the maker's range (with a WARNING line).
int RotationCentre(int coordinate, const CPageElement& element, const CFWBin& bin)
{
    // A centre beyond kMaxCentre in either direction is held at the bound, and the WARNING line
    // names the held value.
    const int held = std::clamp(coordinate, -TachometerSweepInfo::kMaxCentre, TachometerSweepInfo::kMaxCentre);
    if (held != coordinate)
        WriteElementLine(ui().strCheckTachometerCentreOutOfRange, bin, element, held);
    return held;
}

TachometerSweepInfo TachometerSettings(const CPageElement& element, const CFWBin& bin, quint16 stepCount)
{
    TachometerSweepInfo info;
    // Any reportMode other than the angle-open mode gives rotation.
    info.mode = element.reportMode == TachometerSweepInfo::kAngleOpenMode ? TachometerSweepInfo::kAngleOpenMode
                                                                         : TachometerSweepInfo::kRotationMode;
    // Spacing 0 means anticlockwise; any other value means clockwise.
    info.direction = element.spacing == 0 ? TachometerSweepInfo::kAnticlockwise : TachometerSweepInfo::kClockwise;
    // The start and end angles are the low 16 bits of the 32-bit limits, while the step count
    // comes from the 64-bit limits.
    info.startAngle = quint16(element.minValue);
    info.endAngle = quint16(element.maxValue);
    info.stepCount = stepCount;
    info.transparentMode = TachometerTransparentMode(element.format);
    info.centreX = RotationCentre(element.param1, element, bin);
    info.centreY = RotationCentre(element.param2, element, bin);
    info.frameWidth = element.pageRect.Width();
    info.frameHeight = element.pageRect.Height();
    info.pointerKeyColor = element.foreColor;
    info.outputFolder = bin.Project().ModuleOutputFolder();
    return info;
}

// The Tachometer's frames: the first frame's id, or -1 when none were made.
int MakeTachometerFrames(const CPageElement& element, const CFWBin& bin)
{
    PageBuildProject& project = bin.Project();
    const QString dial = IconBmpPath(project, element.iconName);
    const QString pointer = IconBmpPath(project, element.iconName2);
    // Unsigned 64-bit subtraction cannot overflow. Example: min 0 and max 360 give 360. Missing
    // pictures or a zero range give no frames and no WARNING line.
    const quint32 range = quint32(quint64(element.maxValue64) - quint64(element.minValue64)); // no overflow
    if (dial.isEmpty() || pointer.isEmpty() || range == 0)
        return kNoIcon;
    // Only the low 16 bits count: a range of 65536 gives 0 steps and a WARNING line, while 65537
    // gives 1 step.
    const quint16 stepCount = quint16(range & 0xFFFF);
    if (stepCount == 0) {
        WriteElementLine(ui().strCheckTachometerNoSteps, bin, element, 0);
        return kNoIcon;
    }
    TachometerSweepInfo info = TachometerSettings(element, bin, stepCount);
    // Waits for the page's turn before any frame id is taken, so frame ids follow page order.
    project.EnterGeneratedIcons();
    // The maker draws its frame ids from this source, each one taken for this page and element.
    const FrameIdSource nextId = [&] { return TakeGeneratedIconId(project, 0, bin.PageName(), element); };
    CTachometerMaker maker;
    // Opaque: frames are drawn from the dial and pointer alone; transparent: they are drawn over
    // the page background.
    if (!IsTransparent(element))
        return maker.GenerateFrames(info, dial, pointer, nextId);
    // The background is loaded at the project's screen size, then passed with the page background
    // colour and the element's back colour.
    const Rgb565Image background = LoadRgb565Screen(bin.BackgroundFile(), project.ScreenWidth(), project.ScreenHeight());
    return maker.GenerateFramesOnBackground(info, dial, pointer, element.pageRect, &background,
                                            bin.BackgroundColor(), element.backColor, nextId);
}

} // namespace

int DecimalIconWidth(const CPageElement& element)
{
    switch (element.vpWidth) {
    // Auto: a VP name starting with the lower-case "0x08" gives 16, and any other name gives 32.
    case 0: return element.vpName.startsWith(QLatin1String("0x08")) ? 16 : 32;
    case 16:
    case 32: return element.vpWidth;
    // Any other width gives 0, which BuildDecimalIconRecord rejects.
    default: return 0;
    }
}

int QrVersion(int modules)
{
    switch (modules) {
    case 29:
    case 37:
    case 45:
    case 73:
    // Example: 29 gives 3, 37 gives 5, 45 gives 7, 73 gives 14 and 109 gives 23.
    case 109: return (modules - 17) / 4;
    default: return -1;
    }
}

quint32 BitMask(int position)
{
    // Example: position 5 gives 0x20. A negative position or one of 32 or more gives 0, never an
    // out-of-range shift.
    return position >= 0 && position < 32 ? 1u << position : 0u;
}

QByteArray BuildAnimationRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kAnimation));
    record.U8(0, quint32(element.id)).U8(1, element.loopPlay ? 1 : 0);
    // Writes the picture name from offset 2 only when the icon name carries a key.
    if (HasPictureKey(element.iconName))
        record.PictureFileName(2, element.iconName, QLatin1StringView(".Bin"));
    // Writes the page number at 16, left and top at 18 and 20, and the mode as a 32-bit word at
    // 28.
    record.U16(16, bin.PageNumber())
        .U16(18, quint32(element.pageRect.left))
        .U16(20, quint32(element.pageRect.top))
        .U32(28, quint32(element.mode));
    return record.Take();
}

QByteArray BuildStaticIconRecord(const CPageElement& element, const CFWBin& bin)
{
    bin.WarnMissingIcon(element, element.iconName);
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kStaticIcon));
    record.U8(0, quint32(element.id));
    if (HasPictureKey(element.iconName)) {
        if (IsTransparent(element)) {
            // When baking fails (negative id), the name field stays unwritten while the rest of
            // the record is still filled in.
            const int id = element.BakeIconOnBackground(element.iconName, bin.BackgroundFile(), bin.BackgroundColor(),
                                                        bin.Project(), bin.PageName());
            if (id >= 0)
                record.LowBytes(1, GeneratedIconFile(id, ".Bin"), 10);
        } else {
            // Opaque: names the project icon's module file.
            record.LowBytes(1, ProjectIconFile(element.iconName), 10);
        }
    }
    record.U16(14, bin.PageNumber())
        .U16(16, quint32(element.pageRect.left))
        .U16(18, quint32(element.pageRect.top))
        .U16(20, Rgb565(element.backColor))
        .U16(22, TransparencyFlag(element.transparent));
    return record.Take();
}

QByteArray BuildBitmapRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kBitmap));
    record.U8(0, quint32(element.id))
        .U8(1, element.orientation == QLatin1String("Vertical") ? 1 : 0)
        .U16(4, bin.PageNumber())
        .Geometry(6, element.pageRect)
        .U16(14, Rgb565(element.backColor))
        .U16(16, Rgb565(element.foreColor))
        .U16(18, quint32(element.option))
        .U32(20, VpAddress(element.vpName));
    return record.Take();
}

QByteArray BuildGraphRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kGraph));
    record.U8(0, quint32(element.id))
        .U8(1, quint32(element.param1) * 16u + quint32(element.param2))
        .U16(4, bin.PageNumber())
        .Geometry(6, element.pageRect)
        .U16(14, Rgb565(element.foreColor))
        .U16(16, quint32(element.maxValue))
        .U16(18, quint32(element.minValue))
        .U32(20, VpAddress(element.vpName));
    return record.Take();
}

QByteArray BuildDrawPadRecord(const CPageElement& element, const CFWBin& bin)
{
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kDrawPad));
    record.U8(0, quint32(element.id))
        .U16(2, bin.PageNumber())
        .Geometry(4, element.pageRect)
        .U32(12, VpAddress(element.vpName));
    return record.Take();
}

QByteArray BuildProgressBarRecord(const CPageElement& element, const CFWBin& bin)
{
    bin.WarnMissingIcon(element, element.iconName);
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kProgressBar));
    record.U8(0, quint32(element.id)).U8(1, quint32(element.mode));
    if (HasPictureKey(element.iconName))
        record.LowBytes(3, ProjectIconFile(element.iconName), 10);
    record.U16(16, bin.PageNumber())
        .Geometry(18, ProgressBarRect(element, bin))
        .U16(26, quint32(element.param1))
        .U16(28, quint32(element.param2))
        .U32(32, Rgb888(element.barColor1))
        .U32(36, Rgb888(element.barColor2))
        .U32(40, Rgb888(element.gapColor))
        .U32(44, Rgb888(element.backColor))
        .U32(48, quint32(element.maxValue))
        .U32(52, quint32(element.minValue))
        .U32(56, VpAddress(element.vpName));
    return record.Take();
}

QByteArray BuildIndexedIconRecord(const CPageElement& element, const CFWBin& bin)
{
    bin.WarnMissingIcon(element, element.iconName);
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kIndexedIcon));
    // Starts as the element's rectangle and is replaced by the baked rectangle only when baking
    // succeeds.
    PixelRect rect = element.pageRect;
    record.U8(0, quint32(element.id)).U8(2, TransparencyFlag(element.transparent));
    if (HasPictureKey(element.iconName)) {
        if (IsTransparent(element)) {
            PixelRect baked;
            // Bakes the whole icon range over the background, returning the first id and filling
            // in the baked rectangle.
            const int first = element.BakeIconRangeOnBackground(bin.BackgroundFile(), bin.BackgroundColor(), &baked,
                                                                bin.Project(), bin.PageName());
            // A negative id or one above kMaxIconId leaves the name unwritten and keeps the
            // element's rectangle.
            if (first >= 0 && first <= kMaxIconId) {
                record.LowBytes(3, GeneratedIconFile(first, ".bin"), 10);
                rect = baked;
            }
        } else {
            record.LowBytes(3, ProjectIconFile(element.iconName), 10);
        }
    }
    record.U16(16, bin.PageNumber())
        .Geometry(18, rect)
        .U32(28, VpAddress(element.vpName))
        .U32(32, quint32(element.maxValue))
        .U32(36, quint32(element.minValue));
    return record.Take();
}

QByteArray BuildDecimalIconRecord(const CPageElement& element, const CFWBin& bin)
{
    const int width = DecimalIconWidth(element);
    // Rejected before any missing-icon warning, so an unsupported width gives only this line.
    if (width == 0) {
        WriteElementLine(ui().strCheckDecimalIconWidthUnsupported, bin, element, int(element.vpWidth));
        return {};
    }
    bin.WarnMissingIcon(element, element.iconName);
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kDecimalIcon));
    record.U8(0, quint32(element.id))
        .U8(1, Rgb565(element.backColor) & 0xFF)
        .U8(2, TransparencyFlag(element.transparent));
    if (HasPictureKey(element.iconName))
        record.PictureFileName(3, element.iconName, QLatin1StringView(".Bin"));
    record.U8(15, quint32(AlignmentToCode(element.align)))
        .LowBytes(16, element.GetNumberFormatText(), kNumberLayoutLength)
        .U8(25, quint32(width))
        .U16(26, bin.PageNumber())
        .Geometry(28, element.pageRect)
        .U32(36, VpAddress(element.vpName));
    // A mask of at least 6 characters has its first 8 characters at most read as hex into offset
    // 48; a shorter mask leaves that field unwritten.
    if (element.mask.size() >= kPictureKeyLength)
        record.U32(48, HexTextToInt(QStringView(element.mask).first(std::min<qsizetype>(element.mask.size(), kVpTextLength))));
    return record.Take();
}

QByteArray BuildBitIconRecord(const CPageElement& element, const CFWBin& bin)
{
    // iconName2 fills the number at 28 and iconName fills the one at 30, and they are warned about
    // in that order.
    bin.WarnMissingIcon(element, element.iconName2);
    bin.WarnMissingIcon(element, element.iconName);
    RecordWriter record = Pages2Record(kBitIconTag, element, bin);
    // vpWidth serves as the bit position here, not as a VP width.
    record.U32(24, BitMask(element.vpWidth))
        .U16(28, BitIconNumber(element, element.iconName2, bin))
        .U16(30, BitIconNumber(element, element.iconName, bin));
    return record.Take();
}

QByteArray BuildQrCodeRecord(const CPageElement& element, const CFWBin& bin)
{
    // param1 holds the size in modules.
    const int version = QrVersion(element.param1);
    if (version < 0) {
        WriteElementLine(ui().strCheckQrSizeInvalid, bin, element, element.param1);
        return {};
    }
    RecordWriter record = Pages2Record(kQrCodeTag, element, bin);
    // Writes the mode at 24 and the version at 26.
    record.U16(24, quint32(element.mode)).U16(26, quint32(version));
    return record.Take();
}

QByteArray BuildTachometerRecord(const CPageElement& element, const CFWBin& bin)
{
    bin.WarnMissingIcon(element, element.iconName);
    bin.WarnMissingIcon(element, element.iconName2);
    RecordWriter record(PageDatabase::RecordSize(ElementKind::kTachometer));
    record.U8(0, quint32(element.id)).U8(2, TransparencyFlag(element.transparent));
    // The frames are generated before the fields from 16 on are written; -1 leaves the name
    // unwritten.
    const int first = MakeTachometerFrames(element, bin);
    if (first >= 0)
        record.LowBytes(3, GeneratedIconFile(first, ".bin"), 10);
    record.U16(16, bin.PageNumber())
        .Geometry(18, element.pageRect)
        .U32(28, VpAddress(element.vpName))
        .U32(32, Low32(element.maxValue64))
        .U32(36, Low32(element.minValue64));
    return record.Take();
}
