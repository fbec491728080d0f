/*
 * Turns each kind of DGUS variable display on a page into editor elements, and the page animations
 * into auto-jump links. For each kind, a reader loads the page's CSV file into records through
 * ReadCsvTable. Its per-record lambda fills the box fields the file lacks from icon picture sizes,
 * the screen size or fixed offsets, and drops a record with a report when it can't have an area.
 * The converter then hands the records to ConvertRecords, whose lambda sets the fields of the
 * element made for each record. The page steps pair each reader and converter with the layout name
 * of its file. The animation step writes into the context's next-page table, which outlives a
 * single page.
 */
#include "dgus/DisplayConversions.h"

#include <algorithm>
#include <array>

#include "common/WorkFolderLayout.h"
#include "dgus/ConversionContext.h"
#include "dgus/RecordCsv.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "platform/Saturating.h"
#include "project/NoReference.h"
#include "project/PageProject.h"

namespace L = WorkFolderLayout;

namespace {

// Right and bottom of a Number Variable's box are left and top plus this; SetTextBox replaces them
// when a font is found.
constexpr int kDataBoxSize = 10;      // a number without a font
// Cap on the digit count a Number Variable's text box is sized for.
constexpr int kMaxDataDigits = 5;
constexpr int kWideDigitWidth = 60;   // digit pictures from this width show one digit less
constexpr int kKnoblessBarHeight = 40;
// Library whose digit pictures get a transparent element with back colour 0.
constexpr int kTransparentDigitLibrary = 25;
constexpr int kNewQrModules = 45;     // what a new QR Code gets
constexpr int kSliderIconMode = 4;
constexpr int kDirectTextMode = 1;
constexpr int kAutoTransparentColor = 1;

// The VP name of a display, set only for a VP other than 0.
void SetDisplayVp(DwConversionContext& context, CPageElement& element, int vp, const DwCsvPlace& place)
{
    // VP 0 leaves the element's VP name untouched.
    if (vp != 0)
        SetDgusVpName(context, element, vp, place);
}

// Size of the icon picture of this library and index as the context reads it; the readers treat an
// empty size as a missing picture.
QSize IconSize(const DwConversionContext& context, int library, int index)
{
    return context.IconPictureSize(DgusIconFile(library, index));
}

void ReportMissingPicture(DwConversionContext& context, int library, int index, const DwCsvPlace& place)
{
    ReportAt(context, DwProblem::Kind::PictureMissing, place, 0, DgusIconFile(library, index));
}

// Bit width of a DGUS variable type. Only type 4 depends on the caller: 32 for number variables
// and 16 for art-digit ones. Any type outside 0 to 6 gives 0.
int WidthOfType(int varType, bool type4IsWide)
{
    switch (varType) {
    case 0: case 2: case 3: case 5: return 16;
    case 1: case 6: return 32;
    case 4: return type4IsWide ? 32 : 16;
    default: return 0;
    }
}

// 0 gives Left, 1 gives Right, and any other code, e.g. 2 or 255, gives Center.
QString AlignmentOfCode(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Left");
    case 1: return QStringLiteral("Right");
    default: return QStringLiteral("Center");
    }
}

} // namespace

int DataVarWidth(int varType)
{
    return WidthOfType(varType, true);
}

int ArtVarWidth(int varType)
{
    return WidthOfType(varType, false);
}

// ---- VAR/TEXT: String Variables ----

bool ReadVarTextCsv(DwConversionContext& context, const QString& path, std::vector<DwTextVar>& list)
{
    using R = DwTextVar;
    // Static, so the column table is built on the first call and shared by later ones.
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::left}, {3, &R::top}, {4, ColourField(&R::textColor)}, {5, &R::left}, {6, &R::top},
        {7, &R::right}, {8, &R::bottom}, {9, &R::textLength}, {10, &R::fontField}, {11, &R::gbkSelector},
        {12, &R::gbkSize}, {13, &R::asciiSize}, {14, &R::flags}, {15, &R::more1}, {16, &R::more2},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [&context](R& r) {
        // A box of zero width or height is dropped. For example, left 10 and right 10 is rejected
        // whatever its height.
        if (r.right != r.left && r.bottom != r.top)
            return true;
        ReportAt(context, DwProblem::Kind::ElementHasNoArea, r.place);
        return false;
    });
}

void ConvertVarText(DwConversionContext& context, CWorkArea& page, std::vector<DwTextVar>& list)
{
    // The text is a fixed sample. The element's width, height and font come from the box read and
    // the font chosen below.
    ConvertRecords(context, page, list, ElementKind::kStringVariable, [&context](const DwTextVar& r, CPageElement& e) {
        e.pageRect = r.Box();
        e.text = QStringLiteral("Abc");
        e.foreColor = r.textColor;
        e.transparent = -1;
        e.option = r.textLength;
        e.mode = kDirectTextMode;
        e.align = QStringLiteral("Left");
        e.vpWidth = 16;
        SetDisplayVp(context, e, r.vp, r.place);
        DwStandardFonts& fonts = context.standardFonts;
        // gbkSelector 0 picks the ASCII font by asciiSize, and any other value the GBK font by
        // gbkSize. With no matching font, the element keeps the font name it has.
        const std::optional<DwLadderFont> font =
            r.gbkSelector == 0 ? AsciiTextFont(fonts, r.asciiSize) : GbkTextFont(fonts, r.gbkSize);
        if (font)
            e.fontName = font->name;
    });
}

// ---- VAR/DATA: Number Variables ----

bool ReadVarDataCsv(DwConversionContext& context, const QString& path, std::vector<DwDataVar>& list)
{
    using R = DwDataVar;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::left}, {3, &R::top}, {4, ColourField(&R::textColor)}, {5, &R::unused},
        {6, &R::charSize}, {7, &R::alignment}, {8, &R::integerDigits}, {9, &R::decimalDigits}, {10, &R::varType},
    });
    // Every record is kept. The file gives no size, so the box is a 10 by 10 square at left, top,
    // summed in 64 bits before SaturateToInt so the addition can't overflow int.
    return ReadCsvTable(path, list, ReportTo(context), columns, [](R& r) {
        r.right = SaturateToInt(qint64(r.left) + kDataBoxSize);
        r.bottom = SaturateToInt(qint64(r.top) + kDataBoxSize);
        return true;
    });
}

void ConvertVarData(DwConversionContext& context, CWorkArea& page, std::vector<DwDataVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kNumberVariable, [&context](const DwDataVar& r, CPageElement& e) {
        e.text = QStringLiteral("123");
        e.foreColor = r.textColor;
        e.transparent = -1;
        e.vpType = QStringLiteral("VP_N16");
        e.integerDigits = QStringLiteral("Auto");
        e.align = AlignmentOfCode(r.alignment);
        e.decimalDigits = QString::number(r.decimalDigits);
        // Type 4 counts as 32 bits for number variables.
        e.vpWidth = quint16(DataVarWidth(r.varType));
        SetDisplayVp(context, e, r.vp, r.place);
        // Digits the box is sized for: integer plus decimal digits, low 8 bits, at most 5. For
        // example, 3 + 2 gives 5, and 4 + 3 gives 7, which is cut to 5.
        const int digits = std::min((r.integerDigits + r.decimalDigits) & 0xFF, kMaxDataDigits);
        // With a font for the char size, the box becomes digits times the font's width wide and
        // one font height high; either way, it is held within the screen.
        SetTextBox(context, e, r.Box(), FontLadder(context.standardFonts, r.charSize), digits);
    });
}

// ---- VAR/WORDART: Decimal Icons ----

bool ReadWordArtCsv(DwConversionContext& context, const QString& path, std::vector<DwArtVar>& list)
{
    using R = DwArtVar;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::locationPointer}, {3, &R::right}, {4, &R::top}, {5, &R::library}, {6, &R::firstIcon},
        {7, &R::unused}, {8, &R::integerDigits}, {9, &R::decimalDigits}, {10, &R::varType}, {11, &R::alignment},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [&context](R& r) {
        // The digit after the first one gives the size: the first may be a narrow sign.
        const int digitIndex = r.firstIcon + 1;
        const QSize digit = IconSize(context, r.library, digitIndex);
        const int w = digit.width();
        const int n = w < kWideDigitWidth ? r.integerDigits : r.integerDigits - 1;
        // Left lies n digit widths and half a width left of the right end. For example, right 200
        // with 3 digits of width 20 gives 200 - 60 - 10 = 130, while width 64 counts only 2
        // digits: 200 - 128 - 32 = 40.
        r.left = SaturateToInt(qint64(r.right) - qint64(n) * w - w / 2);
        r.bottom = SaturateToInt(qint64(r.top) + digit.height());
        // Checked after the box is computed. An empty picture has width 0, which makes left equal
        // right, so the missing picture is reported ahead of the no-area case.
        if (digit.isEmpty()) {
            ReportMissingPicture(context, r.library, digitIndex, r.place);
            return false;
        }
        // Reached only when n digit widths plus half a width come to 0 pixels.
        if (r.left == r.right) {
            ReportAt(context, DwProblem::Kind::ElementHasNoArea, r.place);
            return false;
        }
        return true;
    });
}

void ConvertWordArt(DwConversionContext& context, CWorkArea& page, std::vector<DwArtVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kDecimalIcon, [&context](const DwArtVar& r, CPageElement& e) {
        e.pageRect = r.Box();
        e.iconName = DgusIconName(context, r.library, r.firstIcon, r.place);
        // 0 integer digits is written as Auto; any other count is written as its number.
        e.integerDigits = r.integerDigits == 0 ? QStringLiteral("Auto") : QString::number(r.integerDigits);
        e.decimalDigits = QString::number(r.decimalDigits);
        e.vpType = QStringLiteral("VP_N16");
        SetDisplayVp(context, e, r.vp, r.place);
        if (r.library == kTransparentDigitLibrary) {
            e.backColor = 0;
            e.transparent = -1;
        }
        e.vpWidth = quint16(ArtVarWidth(r.varType));
        // Only alignment 1 is Right. 0 and every other value are Left, unlike the Center fallback
        // of Number Variables.
        e.align = r.alignment == 1 ? QStringLiteral("Right") : QStringLiteral("Left");
        // The location pointer word becomes the mask, as a VP name or 0xFFFF.
        e.mask = DgusLocationPointer(context, r.locationPointer, r.place);
    });
}

// ---- VAR/SLIDER: Progress Bars with a knob ----

bool ReadSliderCsv(DwConversionContext& context, const QString& path, std::vector<DwSliderVar>& list)
{
    using R = DwSliderVar;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::startValue}, {3, &R::endValue}, {4, &R::left}, {5, &R::right}, {6, &R::iconIndex},
        {7, &R::top}, {8, &R::unused1}, {9, &R::unused2}, {10, &R::library}, {11, &R::unused3}, {12, &R::unused4},
    });
    // No check lambda: every parsed row becomes a record, even one whose knob picture is missing.
    return ReadCsvTable(path, list, ReportTo(context), columns);
}

void ConvertSlider(DwConversionContext& context, CWorkArea& page, std::vector<DwSliderVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kProgressBar, [&context](const DwSliderVar& r, CPageElement& e) {
        // The bar is as tall as the knob picture, or 40 pixels when the picture's height is 0 or
        // less. Its width runs from left to right as read.
        const int knobHeight = IconSize(context, r.library, r.iconIndex).height();
        e.pageRect = {r.left, r.top, r.right, r.top + (knobHeight > 0 ? knobHeight : kKnoblessBarHeight)};
        e.text = QStringLiteral("100");
        e.minValue = r.startValue;
        e.maxValue = r.endValue;
        e.param2 = 0;
        e.mode = kSliderIconMode;
        SetDisplayVp(context, e, r.vp, r.place);
        // A knob icon missing from the icon list gives kNoReference with a warning.
        e.iconName = DgusIconName(context, r.library, r.iconIndex, r.place);
    });
}

// ---- VAR/ICON and VAR/BIT: Indexed Icons ----

bool ReadVarIconCsv(DwConversionContext& context, const QString& path, std::vector<DwIconVar>& list)
{
    using R = DwIconVar;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::left}, {3, &R::top}, {4, &R::minValue}, {5, &R::maxValue}, {6, &R::library},
        {7, &R::firstIcon}, {8, &R::lastIcon}, {9, &R::displayMode},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [&context](R& r) {
        QSize size = IconSize(context, r.library, r.firstIcon);
        // When the first icon has no width, the record switches to the last icon, and minValue
        // becomes maxValue.
        if (size.width() == 0) {
            size = IconSize(context, r.library, r.lastIcon);
            r.firstIcon = r.lastIcon;
            r.minValue = r.maxValue;
        }
        r.right = SaturateToInt(qint64(r.left) + size.width());
        r.bottom = SaturateToInt(qint64(r.top) + size.height());
        // Still empty after the fallback, the record is dropped. The picture is reported under
        // firstIcon, which is the last icon if the fallback ran.
        if (!size.isEmpty())
            return true;
        ReportMissingPicture(context, r.library, r.firstIcon, r.place);
        return false;
    });
}

void ConvertVarIcon(DwConversionContext& context, CWorkArea& page, std::vector<DwIconVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kIndexedIcon, [&context](const DwIconVar& r, CPageElement& e) {
        e.pageRect = r.Box();
        e.text = QStringLiteral("0");
        SetDisplayVp(context, e, r.vp, r.place);
        e.iconName = DgusIconName(context, r.library, r.firstIcon, r.place);
        // kNoReference marks an icon missing from the icon list.
        const bool listed = e.iconName != kNoReference;
        // Without the icon the columns cross over.
        e.minValue = listed ? r.minValue : r.maxValue;
        e.maxValue = listed ? r.maxValue : r.minValue;
        // Display mode 0 makes the element transparent, with the icon picture's transparent colour
        // as back colour and kAutoTransparentColor stored in vpWidth.
        if (r.displayMode == 0) {
            e.transparent = -1;
            e.vpWidth = kAutoTransparentColor;
            e.backColor = context.IconTransparentColor(DgusIconFile(r.library, r.firstIcon));
        }
    });
}

bool ReadVarBitCsv(DwConversionContext& context, const QString& path, std::vector<DwBitIcon>& list)
{
    using R = DwBitIcon;
    // Columns 3 to 6 are not read.
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::vp}, {2, &R::secondValue}, {7, &R::library}, {8, &R::further1}, {9, &R::further2},
        {10, &R::iconIndex}, {11, &R::further3}, {12, &R::x}, {13, &R::y},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [&context](R& r) {
        const QSize size = IconSize(context, r.library, r.iconIndex);
        r.left = r.x;
        r.top = r.y;
        // x and y are 16-bit, so the sums are not saturated as in the other readers.
        r.right = r.x + size.width();
        r.bottom = r.y + size.height();
        if (!size.isEmpty())
            return true;
        ReportMissingPicture(context, r.library, r.iconIndex, r.place);
        return false;
    });
}

void ConvertVarBit(DwConversionContext& context, CWorkArea& page, std::vector<DwBitIcon>& list)
{
    ConvertRecords(context, page, list, ElementKind::kIndexedIcon, [&context](const DwBitIcon& r, CPageElement& e) {
        e.pageRect = r.Box();
        e.text = QStringLiteral("0");
        SetDisplayVp(context, e, r.vp, r.place);
        e.iconName = DgusIconName(context, r.library, r.iconIndex, r.place);
        // Both ends of the value range are 1 when the icon is listed and 0 when it is not; an
        // unlisted icon gives the range 0 to 0.
        const int value = e.iconName != kNoReference ? 1 : 0;
        e.minValue = value;
        e.maxValue = value;
    });
}

// ---- VAR/GRAPHIC: Draw Pads ----

bool ReadGraphicCsv(DwConversionContext& context, const QString& path, std::vector<DwBasicGraphic>& list)
{
    using R = DwBasicGraphic;
    static const auto columns =
        std::to_array<CsvColumn<R>>({{1, &R::vp}, {2, &R::left}, {3, &R::top}, {4, &R::right}, {5, &R::bottom}});
    // Every row is kept, and the box is taken as read.
    return ReadCsvTable(path, list, ReportTo(context), columns);
}

void ConvertGraphic(DwConversionContext& context, CWorkArea& page, std::vector<DwBasicGraphic>& list)
{
    ConvertRecords(context, page, list, ElementKind::kDrawPad, [&context](const DwBasicGraphic& r, CPageElement& e) {
        e.pageRect = r.Box();
        SetDisplayVp(context, e, r.vp, r.place);
    });
}

// ---- VAR/QR: QR Codes ----

namespace {

// The largest square from the code's corner that reaches the right or the bottom edge.
int QrSide(const DwConversionContext& context, const DwQrCodeVar& r)
{
    // For example, an 800 by 480 screen with the code at (700, 100) gives min(100, 380) = 100. A
    // corner on or past an edge gives 0 or less.
    return std::min(context.project.ScreenWidth() - r.x, context.project.ScreenHeight() - r.y);
}

} // namespace

bool ReadVarQrCsv(DwConversionContext& context, const QString& path, std::vector<DwQrCodeVar>& list)
{
    using R = DwQrCodeVar;
    static const auto columns = std::to_array<CsvColumn<R>>({{1, &R::vp}, {2, &R::x}, {3, &R::y}, {4, &R::scale}});
    return ReadCsvTable(path, list, ReportTo(context), columns, [&context](R& r) {
        // Only a code with at least one pixel of room is kept, and the report names its corner as
        // (x, y).
        if (QrSide(context, r) > 0)
            return true;
        ReportAt(context, DwProblem::Kind::QrCodeHasNoRoom, r.place, 0, QStringLiteral("(%1, %2)").arg(r.x).arg(r.y));
        return false;
    });
}

void ConvertVarQr(DwConversionContext& context, CWorkArea& page, std::vector<DwQrCodeVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kQrCode, [&context](const DwQrCodeVar& r, CPageElement& e) {
        const int side = QrSide(context, r);
        e.pageRect = {r.x, r.y, r.x + side, r.y + side};
        // The text is numbered by the element's id.
        e.text = QStringLiteral("QR Code %1").arg(e.id);
        // The scale column becomes the mode, while the module count is always the fixed value of a
        // new QR Code.
        e.mode = r.scale;
        e.param1 = kNewQrModules;
        SetDisplayVp(context, e, r.vp, r.place);
    });
}

// ---- VAR/ANI_IMAGE: auto-jump chains ----

bool ReadAniImageCsv(DwConversionContext& context, const QString& path, std::vector<DwAniPage>& list)
{
    using R = DwAniPage;
    static const auto columns =
        std::to_array<CsvColumn<R>>({{2, &R::firstPage}, {3, &R::lastPage}, {4, &R::last}});
    return ReadCsvTable(path, list, ReportTo(context), columns);
}

namespace {

bool InPageTable(int page)
{
    // Valid indexes of the context's next-page table, 0 to kPageCount - 1.
    return page >= 0 && page < DwConversionContext::kPageCount;
}

// One entry of the next-page table; an entry of a page the project has that would name a page
// it lacks is cleared instead.
void SetNextPage(DwConversionContext& context, const std::vector<bool>& pages, int page, int next,
                 const DwCsvPlace& place)
{
    // Pages outside the table are ignored, with no report.
    if (!InPageTable(page))
        return;
    const bool nextExists = InPageTable(next) && pages[std::size_t(next)];
    // Only a page the project has is checked. An entry for a page the project lacks takes next as
    // given.
    if (pages[std::size_t(page)] && !nextExists) {
        ReportAt(context, DwProblem::Kind::AnimationLinkMissingPage, place, next, context.PageName(page));
        // 0 stands for no link in the table.
        next = 0;
    }
    // The table lives in the context, so entries set from one page's file stay for every page
    // converted later. A later range overwrites an earlier entry.
    context.nextPage[std::size_t(page)] = next;
}

} // namespace

void ConvertAniImage(DwConversionContext& context, CWorkArea& page, int pageNumber, std::vector<DwAniPage>& list)
{
    // Marks which page numbers the project has, from the context's page list; ids outside the
    // table are left out.
    std::vector<bool> pages(DwConversionContext::kPageCount, false);
    for (const DwNamedEntry& entry : context.pages)
        if (InPageTable(entry.id))
            pages[std::size_t(entry.id)] = true;
    for (const DwAniPage& r : list) {
        // Reversed ranges are skipped.
        if (r.firstPage > r.lastPage)
            continue;
        // Each page of the range to the next; the last page's entry, when it has one, back to
        // the first.
        for (int i = r.firstPage; i < r.lastPage && InPageTable(i); ++i)
            SetNextPage(context, pages, i, i + 1, r.place);
        // For example, range 3 to 5 sets 3 to 4 and 4 to 5 in the loop, then 5 back to 3. A range
        // 7 to 7 links page 7 to itself. The loop stops at the first page outside the table.
        if (InPageTable(r.lastPage))
            SetNextPage(context, pages, r.lastPage, r.firstPage, r.place);
    }
    // The records are used up here, as every converter empties its list.
    list.clear();
    if (!InPageTable(pageNumber))
        return;
    // The page's link is read after its own file's ranges are applied, so it may also come from a
    // file read for an earlier page.
    const int next = context.nextPage[std::size_t(pageNumber)];
    if (next == 0)
        return;
    // For example, next 12 gives PG0012, jumped to after a delay of 1.
    page.linkedPage = QString::asprintf("PG%04d", next);
    page.autoJumpDelay = 1;
}

// ---- page steps ----

void ImportVarText(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    // Each page step hands RunPageStep the layout name of its CSV file, together with its reader
    // and converter.
    RunPageStep(context, page, pageNumber, L::kVarText, ReadVarTextCsv, ConvertVarText);
}

void ImportVarData(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarData, ReadVarDataCsv, ConvertVarData);
}

void ImportWordArt(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarWordArt, ReadWordArtCsv, ConvertWordArt);
}

void ImportSlider(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarSlider, ReadSliderCsv, ConvertSlider);
}

void ImportVarIcon(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarIcon, ReadVarIconCsv, ConvertVarIcon);
}

void ImportVarBit(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarBit, ReadVarBitCsv, ConvertVarBit);
}

void ImportGraphic(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarGraphic, ReadGraphicCsv, ConvertGraphic);
}

void ImportVarQr(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVarQr, ReadVarQrCsv, ConvertVarQr);
}

void ImportAniImage(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    std::vector<DwAniPage> list;
    // The read result is not checked, and the conversion below runs with whatever records the list
    // holds.
    ReadAniImageCsv(context, PageCsvPath(context.workFolder, QLatin1String(L::kVarAniImage), pageNumber), list);
    // The page links to its entry whether or not it has a file.
    ConvertAniImage(context, page, pageNumber, list);
}
