/*
 * Reads the DGUS touch-key (Tpk) and virtual-key (Vpk) CSV tables of one page and turns each
 * record into a key element. Each kind has a reader, which maps column numbers to fields and then
 * runs a per-line step: computing the pop-up window, deriving digit counts or placing the key.
 * Each kind also has a converter, which starts each key from the record's box and fills the kind's
 * fields. An Import page step joins the two through ImportKind and RunPageStep. DGUS gives virtual
 * keys no place, so their readers lay them out in rows with KeyRows and need the screen width.
 */
#include "dgus/KeyConversions.h"

#include <array>

#include "common/WorkFolderLayout.h"
#include "dgus/RecordCsv.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "platform/Saturating.h"
#include "project/PageProject.h"

namespace L = WorkFolderLayout;

namespace {

// Touch keys check both the pressed look and the page link against this limit. Standard keys with
// a target page at or above it take their key code instead.
constexpr int kPageLimit = 1000;       // a page number from here on links nowhere
// This is used instead of 1000 as the pressed-look limit of standard touch keys.
constexpr int kStandardLookLimit = 0xFF00;
// This is used instead of 1000 as the page-link limit of virtual text keys.
constexpr int kVirtualTextLinkLimit = 0xFF00;
// These are passed as the variant to CreatePipPair and also pick the touch-function text. Any
// value other than kMenuPair counts as a keyboard.
constexpr int kKeyboardPair = 1;       // pop-up pair variants
constexpr int kMenuPair = 2;
// This is the report mode that every return key gets.
constexpr int kReturnValueReport = 4;  // "Up,VP Address+Value"
constexpr quint16 kTextVpWidth = 128;  // "STR"
constexpr int kTitleOption = 127;
// This is the width and height of a number title box when no standard font fits. For example,
// titleX 200 and titleY 50 give the box (190, 50, 200, 60).
constexpr int kNoTitleBox = 10;        // a number title without a standard font

// ---- reading ----

void ResetArea(DwPopupColumns& popup)
{
    // The area starts at zero on each line, before the line's columns are taken.
    popup.areaLeft = popup.areaTop = popup.areaRight = popup.areaBottom = 0;
}

// The window shows the area at its place: (x, y, x + width, y + height). Touch keys cut the place
// to 16 bits and the area's corner too.
void ComputePopup(DwPopupColumns& popup, bool sixteenBitPlace)
{
    // The 16-bit cut wraps the value: popX 70000 becomes 4464, and -1 becomes 65535.
    const qint64 x = sixteenBitPlace ? quint16(popup.popX) : popup.popX;
    const qint64 y = sixteenBitPlace ? quint16(popup.popY) : popup.popY;
    // The window has the place as its corner and the area's size. For example, place (100, 50) and
    // area (10, 20, 110, 80) give the window (100, 50, 200, 110). The sums are made in 64 bits and
    // then saturated to int.
    popup.window = {SaturateToInt(x), SaturateToInt(y), SaturateToInt(x + popup.areaRight - popup.areaLeft),
                    SaturateToInt(y + popup.areaBottom - popup.areaTop)};
    popup.areaX = sixteenBitPlace ? quint16(popup.areaLeft) : popup.areaLeft;
    popup.areaY = sixteenBitPlace ? quint16(popup.areaTop) : popup.areaTop;
}

// Reads a file whose lines give a pop-up area besides the table's columns.
template <class Record, class Compute>
bool ReadPopupTable(const QString& path, std::vector<Record>& list, const DwProblemSink& report,
                    std::span<const CsvColumn<std::type_identity_t<Record>>> columns, Compute compute)
{
    // Each line is reset, then filled from its columns, then computed. The lambda always returns
    // true, so the compute step never rejects a line.
    return ReadCsvRecords(path, list, report, [&](const QString& text, Record& record) {
        ResetArea(record);
        TakeCsvColumns(text, record, columns);
        compute(record);
        return true;
    });
}

// Sets virtual keys in rows from the top left of the page, since DGUS gives them no place. A key
// that would end right of the screen starts the next row; menu keys are tested before they are
// set, the others on the next key's rectangle after the step (so the first is never tested).
class KeyRows {
public:
    // first is the first key's rectangle; step is added to left and right after each key. After a
    // wrap, left and right become rowLeft and rowRight, and top and bottom move down by rowDown.
    // testOwn picks whether the width test runs before a key is set or after the step.
    struct Layout {
        PixelRect first;
        int step;      // to the right
        int rowLeft;   // the first key of a further row
        int rowRight;
        int rowDown;
        bool testOwn;
    };

    // The width is held unsigned so that a negative right edge, read as unsigned, always counts as
    // beyond the screen and forces a wrap.
    KeyRows(const Layout& layout, int screenWidth) : m_layout(layout), m_width(quint32(screenWidth)), m_next(layout.first) {}

    // Trace for the standard layout with width 40: key 1 gets (5, 10, 20, 20), and next becomes
    // (25, 10, 40, 20), which fits. Key 2 gets that rectangle. Next becomes (45, 10, 60, 20),
    // where 60 > 40, so it wraps to (5, 30, 25, 40).
    void Place(DwBoxRecord& record)
    {
        // For menu keys even the first key is tested: with width 20, the first key (5, 5, 25, 25)
        // wraps to (5, 30, 25, 50) before it is set.
        if (m_layout.testOwn)
            WrapIfBeyond();
        record.SetBox(m_next);
        // The saturating adds keep a long row from overflowing int. The resulting large right edge
        // then forces a wrap.
        m_next.left = SaturatingAdd(m_next.left, m_layout.step);
        m_next.right = SaturatingAdd(m_next.right, m_layout.step);
        if (!m_layout.testOwn)
            WrapIfBeyond();
    }

private:
    void WrapIfBeyond()
    {
        if (quint32(m_next.right) <= m_width)
            return;
        // A wrap moves down from the current row, so rows keep stacking by rowDown each time.
        m_next = {m_layout.rowLeft, SaturatingAdd(m_next.top, m_layout.rowDown), m_layout.rowRight,
                  SaturatingAdd(m_next.bottom, m_layout.rowDown)};
    }

    Layout m_layout;
    quint32 m_width;
    PixelRect m_next;
};

// The three layouts are for menu PIP keys, standard keys and text keys. Only the menu layout tests
// a key before setting it.
constexpr KeyRows::Layout kMenuKeyRows{{5, 5, 25, 25}, 25, 5, 25, 25, true};
constexpr KeyRows::Layout kStandardKeyRows{{5, 10, 20, 20}, 20, 5, 25, 20, false};
constexpr KeyRows::Layout kTextKeyRows{{400, 5, 410, 15}, 20, 2, 17, 17, false};

// ---- converting ----

// Every record becomes a key of the kind with the record's rectangle; then `fill` sets the
// kind's fields.
template <class Record, class Fill>
void ConvertEach(DwConversionContext& context, CWorkArea& page, std::vector<Record>& list, int kind, Fill fill)
{
    // StartKey gives the key its kind and the record's box before fill runs, so fill can override
    // anything StartKey set.
    ConvertRecords(context, page, list, kind, [&](const Record& record, CPageElement& key) {
        StartKey(key, kind, record.Box());
        fill(key, record);
    });
}

// The pressed look and the page link of a touch key, both below 1000.
template <class Record>
void SetLookAndLink(DwConversionContext& context, CPageElement& key, const Record& record)
{
    // Both the pressed look and the page link use the 1000 limit here.
    SetPressedLook(context, key, record.pressedLook, kPageLimit, record.place);
    SetPageLink(context, key, record.targetPage, kPageLimit, record.place);
}

// The key pops up the area of the keyboard or menu page through its pop-up pair.
void OpenPopup(DwConversionContext& context, CPageElement& key, int variant, const DwPopup& popup, int popupPage,
               const DwCsvPlace& place)
{
    key.touchFunction = QString::fromLatin1(variant == kMenuPair ? "PIP Menu" : "PIP Keyboard");
    // The pair is sized to the project's screen. SetPopupWindow then places the window from the
    // record's computed pop-up area.
    key.CreatePipPair(variant, context.project.ScreenWidth(), context.project.ScreenHeight(), 1.0f);
    SetPopupWindow(context, *key.popupWindow, popup, popupPage, place);
    // A menu shows no title: its title element is shrunk to a 1x1 box and flagged with noTitle.
    if (variant == kMenuPair) {
        key.popupTitle->pageRect = {0, 0, 1, 1};
        key.popupTitle->noTitle = 1;
    }
}

// The title of a keyboard: a preview text over the buffer VP, transparent, with "*" as its mask
// when the key hides what is typed. The standard font of the size, when there is one.
std::optional<DwLadderFont> SetKeyboardTitle(DwConversionContext& context, CPageElement& title, const QString& preview,
                                             bool masked, int fontSize)
{
    title.text = preview;
    title.vpName = kKeyboardBufferVp;
    // Every keyboard title is transparent and gets the same option value.
    title.transparent = -1;
    title.option = kTitleOption;
    if (masked)
        title.mask = QStringLiteral("*");
    // When FontLadder finds no standard font for the size, fontName is left as it is, and the
    // empty optional lets callers fall back to the record's own bounds.
    const std::optional<DwLadderFont> font = FontLadder(context.standardFonts, fontSize);
    if (font)
        title.fontName = font->name;
    return font;
}

// A text title from its left, top and right: as high as its font, or down to its bottom.
void SetTextTitle(DwConversionContext& context, CPageElement& title, const DwTextTitle& record)
{
    const auto font = SetKeyboardTitle(context, title, QStringLiteral("ABCD"), record.maskFlag == 1, record.fontSize);
    // For example, titleTop 40 with a 24-high font gives bottom 64. Without a font, titleBottom
    // from the CSV is used.
    const int bottom = font ? SaturatingAdd(record.titleTop, font->height) : record.titleBottom;
    title.pageRect = {record.titleLeft, record.titleTop, record.titleRight, bottom};
}

// A page step: the kind's file of the page, when it exists, read and converted.
template <class Record, class Read>
void ImportKind(DwConversionContext& context, CWorkArea& page, int pageNumber, const char* folder, Read read,
                void (*convert)(DwConversionContext&, CWorkArea&, std::vector<Record>&))
{
    // This adapts the three-argument reader to RunPageStep by binding a problem sink that reports
    // to this context.
    const auto readReporting = [&read](DwConversionContext& c, const QString& path, std::vector<Record>& list) {
        return read(path, list, ReportTo(c));
    };
    RunPageStep(context, page, pageNumber, folder, readReporting, convert);
}

} // namespace

// ---- readers ----

bool ReadTpkStandardCsv(const QString& path, std::vector<DwStandardTpk>& list, const DwProblemSink& report)
{
    using R = DwStandardTpk;
    // Each pair maps a CSV column number to a record field. Columns not listed, such as 8 here,
    // are not taken.
    static const auto columns = std::to_array<CsvColumn<R>>({{1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom},
                                                      {5, &R::targetPage}, {6, &R::pressedLook}, {7, &R::keyCode}});
    return ReadCsvTable(path, list, report, columns);
}

bool ReadTpkReturnCsv(const QString& path, std::vector<DwReturnTpk>& list, const DwProblemSink& report)
{
    using R = DwReturnTpk;
    static const auto columns = std::to_array<CsvColumn<R>>({{1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom},
                                                      {5, &R::targetPage}, {6, &R::pressedLook}, {7, &R::vp},
                                                      {9, &R::value}});
    return ReadCsvTable(path, list, report, columns);
}

bool ReadTpkIncCsv(const QString& path, std::vector<DwAdjustTpk>& list, const DwProblemSink& report)
{
    using R = DwAdjustTpk;
    static const auto columns = std::to_array<CsvColumn<R>>({{1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom},
                                                       {5, &R::targetPage}, {6, &R::pressedLook}, {7, &R::vp},
                                                       {9, &R::direction}, {10, &R::wrap}, {11, &R::step},
                                                       {12, &R::minimum}, {13, &R::maximum}});
    return ReadCsvTable(path, list, report, columns);
}

bool ReadTpkTextCsv(const QString& path, std::vector<DwTextTpk>& list, const DwProblemSink& report)
{
    using R = DwTextTpk;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom}, {5, &R::targetPage}, {6, &R::pressedLook},
        {7, &R::vp}, {8, &R::inputColumn}, {11, &R::fontSize}, {15, &R::titleLeft}, {16, &R::titleTop},
        {18, &R::titleRight}, {19, &R::titleBottom}, {21, &R::keyboardPage}, {22, &R::areaLeft}, {23, &R::areaTop},
        {24, &R::areaRight}, {25, &R::areaBottom}, {26, &R::popX}, {27, &R::popY}, {28, &R::maskFlag},
    });
    return ReadPopupTable(path, list, report, columns, [](R& record) {
        // inputLength is twice the input column, cut to 8 bits: 20 gives 40, while 200 gives 400,
        // which wraps to 144.
        record.inputLength = quint8(2 * record.inputColumn);
        // Touch-key pop-ups cut both the place and the area corner to 16 bits.
        ComputePopup(record, true);
    });
}

bool ReadTpkVarCsv(const QString& path, std::vector<DwVarTpk>& list, const DwProblemSink& report)
{
    using R = DwVarTpk;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom}, {5, &R::targetPage}, {6, &R::pressedLook},
        {7, &R::vp}, {8, &R::vpType}, {9, &R::integerDigits}, {10, &R::decimalColumn}, {11, &R::titleX},
        {12, &R::titleY}, {15, &R::fontSize}, {17, &R::maskFlag}, {19, &R::keyboardPage}, {20, &R::areaLeft},
        {21, &R::areaTop}, {22, &R::areaRight}, {23, &R::areaBottom}, {24, &R::popX}, {25, &R::popY},
    });
    return ReadPopupTable(path, list, report, columns, [](R& record) {
        // A decimal column of 0 means no decimals. Any other value n gives n + 1, so 2 gives 3.
        record.decimalDigits = record.decimalColumn == 0 ? 0 : quint8(record.decimalColumn + 1);
        ComputePopup(record, true);
    });
}

bool ReadTpkPipCsv(const QString& path, std::vector<DwPipTpk>& list, const DwProblemSink& report)
{
    using R = DwPipTpk;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom}, {5, &R::targetPage}, {6, &R::pressedLook},
        {7, &R::vp}, {9, &R::menuPage}, {10, &R::areaLeft}, {11, &R::areaTop}, {12, &R::areaRight},
        {13, &R::areaBottom}, {14, &R::popX}, {15, &R::popY},
    });
    return ReadPopupTable(path, list, report, columns, [](R& record) { ComputePopup(record, true); });
}

bool ReadVpkPipCsv(const QString& path, std::vector<DwVpkPip>& list, int screenWidth, const DwProblemSink& report)
{
    using R = DwVpkPip;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::keyNumber}, {3, &R::targetPage}, {4, &R::vp}, {6, &R::menuPage}, {7, &R::areaLeft},
        {8, &R::areaTop}, {9, &R::areaRight}, {10, &R::areaBottom}, {11, &R::popX}, {12, &R::popY},
    });
    KeyRows rows(kMenuKeyRows, screenWidth);
    // Virtual PIP keys keep full-width places. Each key is then placed in menu rows in file order.
    return ReadPopupTable(path, list, report, columns, [&rows](R& record) {
        ComputePopup(record, false);
        rows.Place(record);
    });
}

bool ReadVpkStandardCsv(const QString& path, std::vector<DwVpkStandard>& list, int screenWidth,
                        const DwProblemSink& report)
{
    using R = DwVpkStandard;
    // Standard virtual keys read only these three columns. Their box comes wholly from the row
    // layout.
    static const auto columns = std::to_array<CsvColumn<R>>({{1, &R::keyNumber}, {3, &R::targetPage}, {4, &R::keyCode}});
    KeyRows rows(kStandardKeyRows, screenWidth);
    return ReadCsvTable(path, list, report, columns, [&rows](R& record) {
        rows.Place(record);
        return true;
    });
}

bool ReadVpkTextCsv(const QString& path, std::vector<DwVpkText>& list, int screenWidth, const DwProblemSink& report)
{
    using R = DwVpkText;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::keyNumber}, {3, &R::targetPage}, {4, &R::vp}, {5, &R::inputLength}, {8, &R::fontSize},
        {12, &R::titleLeft}, {13, &R::titleTop}, {15, &R::titleRight}, {16, &R::titleBottom},
        {18, &R::keyboardPage}, {19, &R::windowLeft}, {20, &R::windowTop}, {21, &R::windowRight},
        {22, &R::windowBottom}, {23, &R::xPop}, {24, &R::yPop}, {25, &R::maskFlag},
    });
    KeyRows rows(kTextKeyRows, screenWidth);
    return ReadCsvTable(path, list, report, columns, [&rows](R& record) {
        // Virtual text keys take the window directly from their columns, and the area corner from
        // xPop and yPop, instead of calling ComputePopup.
        record.window = {record.windowLeft, record.windowTop, record.windowRight, record.windowBottom};
        record.areaX = record.xPop;
        record.areaY = record.yPop;
        rows.Place(record);
        return true;
    });
}

// ---- converters ----

void ConvertTpkStandard(DwConversionContext& context, CWorkArea& page, std::vector<DwStandardTpk>& list)
{
    // The pressed look uses the wider look limit. The target page decides between link and key
    // code: 12 links to page 12, while 1200 applies keyCode.
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwStandardTpk& record) {
        SetPressedLook(context, key, record.pressedLook, kStandardLookLimit, record.place);
        if (record.targetPage < kPageLimit)
            SetPageLink(context, key, record.targetPage, kPageLimit, record.place);
        else
            ApplyKeyCode(key, record.keyCode);
    });
}

void ConvertTpkReturn(DwConversionContext& context, CWorkArea& page, std::vector<DwReturnTpk>& list)
{
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwReturnTpk& record) {
        SetLookAndLink(context, key, record);
        SetDgusVpName(context, key, record.vp, record.place);
        key.touchFunction = QStringLiteral("VP := Value");
        // The value is stored as text in iconName2: 5 becomes "5".
        key.iconName2 = QString::number(record.value);
        key.reportMode = kReturnValueReport;
    });
}

void ConvertTpkInc(DwConversionContext& context, CWorkArea& page, std::vector<DwAdjustTpk>& list)
{
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwAdjustTpk& record) {
        // Any nonzero direction adds. For example, direction 1 with wrap 1 gives "VP := VP +
        // Value, Loop".
        const bool adds = record.direction != 0;
        key.touchFunction = QString::fromLatin1(adds ? "VP := VP + Value" : "VP := VP - Value");
        if (record.wrap != 0)
            key.touchFunction += QStringLiteral(", Loop");
        key.maxValue64 = record.maximum;
        key.minValue64 = record.minimum;
        // The step is stored as text in iconName2, and the limits go only to the 64-bit fields.
        key.iconName2 = QString::number(record.step);
        SetDgusVpName(context, key, record.vp, record.place);
        SetLookAndLink(context, key, record);
    });
}

void ConvertTpkText(DwConversionContext& context, CWorkArea& page, std::vector<DwTextTpk>& list)
{
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwTextTpk& record) {
        SetLookAndLink(context, key, record);
        // mode already holds twice the input column from the reader.
        key.mode = record.inputLength;
        // With a negative keyboard page, the key keeps only its look, link and mode: it gets no
        // pop-up, title, VP name or VP width.
        if (record.keyboardPage < 0)
            return;
        OpenPopup(context, key, kKeyboardPair, record, record.keyboardPage, record.place);
        SetTextTitle(context, *key.popupTitle, record);
        SetDgusVpName(context, key, record.vp, record.place);
        key.vpWidth = kTextVpWidth;
    });
}

namespace {

// A number key's VP width, number type and limits by the DGUS VP type.
void SetNumberType(CPageElement& key, int vpType)
{
    // VP types other than 0 and 1 set only the 64-bit width. The format and limits stay as
    // StartKey left them.
    if (vpType != 0 && vpType != 1) {
        key.vpWidth = 64;
        return;
    }
    // Type 0 is a 16-bit unsigned value from 0 to 65535. Type 1 is 32 bits with a maximum of
    // 0x7FFFFFFF.
    const qint32 maximum = vpType == 0 ? 0xFFFF : 0x7FFFFFFF;
    key.vpWidth = vpType == 0 ? 16 : 32;
    key.format = QStringLiteral("Unsigned");
    key.minValue = 0;
    key.maxValue = maximum;
    key.minValue64 = 0;
    key.maxValue64 = maximum;
}

} // namespace

void ConvertTpkVar(DwConversionContext& context, CWorkArea& page, std::vector<DwVarTpk>& list)
{
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwVarTpk& record) {
        SetLookAndLink(context, key, record);
        // For example, 3 integer digits with a decimal column of 2 give 3 + 3 = 6.
        const int digits = record.integerDigits + record.decimalDigits;
        key.mode = digits;
        SetDgusVpName(context, key, record.vp, record.place);
        // The VP name and number type are set even when the key opens no keyboard.
        SetNumberType(key, record.vpType);
        if (record.keyboardPage < 0)
            return;
        OpenPopup(context, key, kKeyboardPair, record, record.keyboardPage, record.place);
        CPageElement& title = *key.popupTitle;
        const auto font = SetKeyboardTitle(context, title, QStringLiteral("1234"), record.maskFlag == 0, record.fontSize);
        title.align = QStringLiteral("Right");
        // The title is right-aligned and ends at titleX. For example, 6 digits in a 12-wide,
        // 24-high font give the box (titleX - 72, titleY, titleX, titleY + 24).
        const qint64 width = font ? qint64(digits) * font->width : kNoTitleBox;
        const int height = font ? font->height : kNoTitleBox;
        title.pageRect = {SaturateToInt(record.titleX - width), record.titleY, record.titleX,
                          SaturatingAdd(record.titleY, height)};
    });
}

void ConvertTpkPip(DwConversionContext& context, CWorkArea& page, std::vector<DwPipTpk>& list)
{
    ConvertEach(context, page, list, ElementKind::kTouchKey, [&](CPageElement& key, const DwPipTpk& record) {
        SetLookAndLink(context, key, record);
        // With a negative menu page, the key keeps only its look and link, and gets no pop-up and
        // no VP name.
        if (record.menuPage < 0)
            return;
        OpenPopup(context, key, kMenuPair, record, record.menuPage, record.place);
        SetDgusVpName(context, key, record.vp, record.place);
    });
}

void ConvertVpkPip(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkPip>& list)
{
    ConvertEach(context, page, list, ElementKind::kVirtualKey, [&](CPageElement& key, const DwVpkPip& record) {
        // Virtual keys take their key number as the element's id, and their box from the reader's
        // row layout.
        TakeKeyNumberAsId(context, page, key, record.keyNumber, record.place);
        SetPageLink(context, key, record.targetPage, kPageLimit, record.place);
        // The pop-up is set up for every record, whatever menuPage holds.
        OpenPopup(context, key, kMenuPair, record, record.menuPage, record.place);
        SetDgusVpName(context, key, record.vp, record.place);
    });
}

void ConvertVpkStandard(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkStandard>& list)
{
    ConvertEach(context, page, list, ElementKind::kVirtualKey, [&](CPageElement& key, const DwVpkStandard& record) {
        TakeKeyNumberAsId(context, page, key, record.keyNumber, record.place);
        if (record.targetPage < kPageLimit)
            SetPageLink(context, key, record.targetPage, kPageLimit, record.place);
        else
            ApplyKeyCode(key, record.keyCode);
    });
}

void ConvertVpkText(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkText>& list)
{
    ConvertEach(context, page, list, ElementKind::kVirtualKey, [&](CPageElement& key, const DwVpkText& record) {
        TakeKeyNumberAsId(context, page, key, record.keyNumber, record.place);
        // The page link is checked against 0xFF00 here, not 1000.
        SetPageLink(context, key, record.targetPage, kVirtualTextLinkLimit, record.place);
        // The reader kept the raw column, so the doubling happens here: an inputLength of 8 gives
        // mode 16.
        key.mode = 2 * record.inputLength;
        key.vpWidth = kTextVpWidth;
        OpenPopup(context, key, kKeyboardPair, record, record.keyboardPage, record.place);
        SetTextTitle(context, *key.popupTitle, record);
        SetDgusVpName(context, key, record.vp, record.place);
    });
}

// ---- page steps ----

void ImportTpkStandard(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    // Each step reads the kind's file from its own work-folder location in WorkFolderLayout.
    ImportKind<DwStandardTpk>(context, page, pageNumber, L::kTpkStandard, ReadTpkStandardCsv, ConvertTpkStandard);
}

void ImportTpkReturn(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwReturnTpk>(context, page, pageNumber, L::kTpkReturn, ReadTpkReturnCsv, ConvertTpkReturn);
}

void ImportTpkInc(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwAdjustTpk>(context, page, pageNumber, L::kTpkInc, ReadTpkIncCsv, ConvertTpkInc);
}

void ImportTpkText(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwTextTpk>(context, page, pageNumber, L::kTpkText, ReadTpkTextCsv, ConvertTpkText);
}

void ImportTpkVar(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwVarTpk>(context, page, pageNumber, L::kTpkVar, ReadTpkVarCsv, ConvertTpkVar);
}

void ImportTpkPip(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwPipTpk>(context, page, pageNumber, L::kTpkPip, ReadTpkPipCsv, ConvertTpkPip);
}

namespace {

// The virtual-key readers place the keys within the project's screen width.
template <class Record>
auto WithScreenWidth(const DwConversionContext& context,
                     bool (*read)(const QString&, std::vector<Record>&, int, const DwProblemSink&))
{
    // The screen width is read once, when the step builds its reader, and is shared by every row
    // of that table.
    const int width = context.project.ScreenWidth();
    return [read, width](const QString& path, std::vector<Record>& list, const DwProblemSink& report) {
        return read(path, list, width, report);
    };
}

} // namespace

void ImportVpkPip(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwVpkPip>(context, page, pageNumber, L::kVpkPip, WithScreenWidth(context, ReadVpkPipCsv), ConvertVpkPip);
}

void ImportVpkStandard(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwVpkStandard>(context, page, pageNumber, L::kVpkStandard, WithScreenWidth(context, ReadVpkStandardCsv),
                              ConvertVpkStandard);
}

void ImportVpkText(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    ImportKind<DwVpkText>(context, page, pageNumber, L::kVpkText, WithScreenWidth(context, ReadVpkTextCsv),
                          ConvertVpkText);
}
