/*
 * Reads the DGUS real-time clocks and clock-setting keys from their CSV files and turns them into
 * page elements. Each reader maps column numbers to record fields and fills the derived fields in
 * a per-row callback; each converter runs ConvertRecords with a lambda that sets up one element.
 * The Import functions bind a folder, a reader and a converter for RunPageStep. Virtual and touch
 * clock keys share one record type and the one converter ConvertRtcKeys, differing in element
 * kind, title width and whether a pressed look is set.
 */
#include "dgus/ClockConversions.h"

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

// The clock files give only left and top, so every clock gets this fixed box.
constexpr int kClockBoxWidth = 10; // a clock without a font
constexpr int kClockBoxHeight = 16;
constexpr int kPipRtcTitle = 4;    // the pop-up pair's variant for the clock keyboard
constexpr int kInputLength = 127;
constexpr int kNoKeyLinkPage = 0xFFFF;
constexpr int kPressedLookLimit = 1000;
constexpr int kTouchTitleBox = 10;   // a touch key's title without a font
// Title widths in characters.
constexpr int kVirtualKeyTitleChars = 20;
constexpr int kTouchKeyTitleChars = 19;

// Where the virtual keys go: rows from the first place, one key width apart.
constexpr PixelRect kFirstVirtualKey{250, 5, 270, 25};
constexpr int kVirtualKeyStep = 20;

// An empty field leaves the record's format as it is.
void TakeFormat(const QString& field, DwRtcVar& record)
{
    if (!field.isEmpty())
        record.format = ConvertRtcFormat(field);
}

// The window keeps the area's size at the window's corner: area 100 to 300 by 50 to 150 with the
// window at (20, 30) gives right 220 and bottom 130. The sum is taken in 64 bits and then
// saturated to int.
void ComputeWindow(DwVpkRtc& r)
{
    r.windowRight = SaturateToInt(qint64(r.windowLeft) + r.areaRight - r.areaLeft);
    r.windowBottom = SaturateToInt(qint64(r.windowTop) + r.areaBottom - r.areaTop);
}

// The key's clock keyboard: the pop-up window where it shows, and the title where the typed
// value shows, with a font of the DGUS size `titleChars` characters wide.
void SetClockKeyboard(DwConversionContext& context, CPageElement& key, const DwVpkRtc& r, int titleChars)
{
    // Either part is set only when the key holds it.
    if (CPageElement* window = key.popupWindow.get()) {
        const DwPopup popup{{r.windowLeft, r.windowTop, r.windowRight, r.windowBottom}, r.areaLeft, r.areaTop};
        SetPopupWindow(context, *window, popup, r.keyboardPage, r.place);
    }
    if (CPageElement* title = key.popupTitle.get()) {
        title->foreColor = r.textColor;
        title->transparent = -1;
        title->vpName = kKeyboardBufferVp;
        PixelRect rect{r.titleLeft, r.titleTop, r.titleRight, r.titleBottom};
        // Without a font for the size, the title keeps the record's corners. With one, the left
        // edge is measured back from the right: right 300, 20 characters of width 8 gives left
        // 140, and the bottom is the top plus the font height.
        if (const std::optional<DwLadderFont> font = FontLadder(context.standardFonts, r.charSize)) {
            title->fontName = font->name;
            rect.left = SaturateToInt(qint64(r.titleRight) - qint64(titleChars) * font->width);
            rect.bottom = SaturateToInt(qint64(r.titleTop) + font->height);
        }
        title->pageRect = rect;
    }
}

// Both key kinds: a key that pops up the clock keyboard, its number as its id.
void ConvertRtcKeys(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkRtc>& list, int kind,
                    int titleChars)
{
    // Only touch keys read a pressed look.
    const bool touchKey = kind == ElementKind::kTouchKey;
    ConvertRecords(context, page, list, kind, [&](const DwVpkRtc& r, CPageElement& key) {
        StartKey(key, kind, r.Box());
        TakeKeyNumberAsId(context, page, key, r.keyNumber, r.place);
        if (touchKey)
            SetPressedLook(context, key, r.pressedLook, kPressedLookLimit, r.place);
        key.mode = kInputLength;
        key.touchFunction = QStringLiteral("PIP RTC");
        const int screenWidth = context.project.ScreenWidth();
        const int screenHeight = context.project.ScreenHeight();
        // The keyboard is set only when the pair is made and the key has a pop-up; the key still
        // gets its VP name either way.
        if (key.CreatePipPair(kPipRtcTitle, screenWidth, screenHeight, 1.0f) == 1 && key.hasPopup == 1)
            SetClockKeyboard(context, key, r, titleChars);
        SetDgusVpName(context, key, r.vp, r.place);
    });
}

} // namespace

// ---- VAR/DIG_RTC: Real Time Clocks ----

bool ReadDigRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwRtcVar>& list)
{
    using R = DwRtcVar;
    // The table is built once for all reads. Column 4 is read only into unused.
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::left}, {2, &R::top}, {3, ColourField(&R::textColor)}, {4, &R::unused}, {5, &R::charSize},
        {6, TakeFormat},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [](R& r) {
        // Saturation keeps a left near the int limit from overflowing.
        r.right = SaturateToInt(qint64(r.left) + kClockBoxWidth);
        r.bottom = SaturateToInt(qint64(r.top) + kClockBoxHeight);
        return true;
    });
}

void ConvertDigRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwRtcVar>& list)
{
    ConvertRecords(context, page, list, ElementKind::kRealTimeClock, [&context](const DwRtcVar& r, CPageElement& e) {
        e.foreColor = r.textColor;
        e.transparent = -1;
        e.format = r.format;
        SetTextBox(context, e, r.Box(), ClockFont(context.standardFonts, r.charSize), r.format.size());
    });
}

// ---- VPK/RTC and TPK/RTC: keys that set the clock ----

bool ReadVpkRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwVpkRtc>& list)
{
    using R = DwVpkRtc;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::keyNumber}, {3, &R::keyLinkPage}, {4, &R::titleRight}, {5, &R::titleTop},
        {6, ColourField(&R::textColor)}, {7, &R::flag}, {8, &R::charSize}, {11, &R::keyboardPage},
        {12, &R::areaLeft}, {13, &R::areaTop}, {14, &R::areaRight}, {15, &R::areaBottom}, {16, &R::windowLeft},
        {17, &R::windowTop},
    });
    // The place starts over at the first key on each file read and moves 20 pixels right per row.
    // Once its right edge passes the screen width, it wraps to the first column one row down. On a
    // 300-pixel screen the first two keys sit at 250 to 270 and 270 to 290, and the third at (250,
    // 25, 270, 45).
    PixelRect place = kFirstVirtualKey;
    const int screenWidth = context.project.ScreenWidth();
    return ReadCsvTable(path, list, ReportTo(context), columns, [&place, screenWidth](R& r) {
        // The virtual key files give no title left or bottom, so both are 0.
        r.titleLeft = 0;
        r.titleBottom = 0;
        ComputeWindow(r);
        r.SetBox(place);
        place = {place.left + kVirtualKeyStep, place.top, place.right + kVirtualKeyStep, place.bottom};
        if (place.right > screenWidth)
            place = {kFirstVirtualKey.left, place.top + kVirtualKeyStep, kFirstVirtualKey.right,
                     place.bottom + kVirtualKeyStep};
        return true;
    });
}

bool ReadTpkRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwVpkRtc>& list)
{
    using R = DwVpkRtc;
    static const auto columns = std::to_array<CsvColumn<R>>({
        {1, &R::left}, {2, &R::top}, {3, &R::right}, {4, &R::bottom}, {6, &R::pressedLook},
        {7, &R::titleRight}, {8, &R::titleTop}, {9, ColourField(&R::textColor)}, {10, &R::flag}, {11, &R::charSize},
        {14, &R::keyboardPage}, {15, &R::areaLeft}, {16, &R::areaTop}, {17, &R::areaRight}, {18, &R::areaBottom},
        {19, &R::windowLeft}, {20, &R::windowTop},
    });
    return ReadCsvTable(path, list, ReportTo(context), columns, [](R& r) {
        // Touch keys link to no page, and their title box is 10 pixels square, reaching left and
        // down from the title's right and top.
        r.keyLinkPage = kNoKeyLinkPage;
        r.titleLeft = SaturateToInt(qint64(r.titleRight) - kTouchTitleBox);
        r.titleBottom = SaturateToInt(qint64(r.titleTop) + kTouchTitleBox);
        ComputeWindow(r);
        return true;
    });
}

void ConvertVpkRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkRtc>& list)
{
    ConvertRtcKeys(context, page, list, ElementKind::kVirtualKey, kVirtualKeyTitleChars);
}

void ConvertTpkRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkRtc>& list)
{
    ConvertRtcKeys(context, page, list, ElementKind::kTouchKey, kTouchKeyTitleChars);
}

// ---- page steps ----

void ImportDigRtc(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    // RunPageStep reads the clock files with ReadDigRtcCsv and converts them with ConvertDigRtc;
    // the two key steps below do the same for their own folders.
    RunPageStep(context, page, pageNumber, L::kVarDigRtc, ReadDigRtcCsv, ConvertDigRtc);
}

void ImportVpkRtc(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kVpkRtc, ReadVpkRtcCsv, ConvertVpkRtc);
}

void ImportTpkRtc(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    RunPageStep(context, page, pageNumber, L::kTpkRtc, ReadTpkRtcCsv, ConvertTpkRtc);
}
