/*
 * Looks up per-kind display data in one static table: the English kind name, a pointer to the UI
 * text used as the label prefix, and the outline colour of the label box. Each public function
 * searches the table by kind code and falls back to an empty string or to false for codes the
 * table does not list.
 */
#include "editor/ElementKind.h"

#include "common/Multilingual.h"

namespace {

// One row per element kind; FindKind returns the first row whose kind matches.
struct KindInfo {
    int kind;
    const char* name;        // GetElementKindName
    QString UiTexts::*labelPrefix; // UI text of the label prefix; none when the label stays empty
    // The outline is read only when hasOutline is true; the progress bar row sets it false, so its
    // 0 is never handed out.
    bool hasOutline;
    quint32 outline;
};

// Colours use Rgb's 0x00BBGGRR layout, so Rgb(255, 255, 0) stores 0x0000FFFF. Rows with an empty
// name still carry outlines, and the kDrawPad row also carries a label prefix.
const KindInfo kKinds[] = {
    {ElementKind::kTouchKey, "Touch Key", &UiTexts::strTipTouchKey, true, Rgb(255, 255, 0)},
    {ElementKind::kStringVariable, "String Variable", &UiTexts::strTipStringVariable, true, Rgb(0, 132, 0)},
    {ElementKind::kStaticString, "Static String", &UiTexts::strTipStaticString, true, Rgb(182, 230, 254)},
    {ElementKind::kNumberVariable, "Number Variable", &UiTexts::strTipNumberVariable, true, Rgb(180, 50, 50)},
    {ElementKind::kRealTimeClock, "Real Time Clock", nullptr, true, Rgb(240, 0, 0)},
    {ElementKind::kAnimation, "Animation", &UiTexts::strTipAnimation, true, Rgb(0, 80, 121)},
    {ElementKind::kStaticIcon, "Static Icon", &UiTexts::strTipStaticIcon, true, Rgb(100, 100, 100)},
    {ElementKind::kBitmap, "Bitmap", &UiTexts::strTipBitmap, true, Rgb(20, 50, 255)},
    {ElementKind::kGraph, "Graph", &UiTexts::strTipGraph, true, Rgb(200, 200, 200)},
    {ElementKind::kPopupTitle, "", nullptr, true, Rgb(197, 237, 235)},
    {ElementKind::kPopupWindow, "", nullptr, true, Rgb(197, 237, 235)},
    {ElementKind::kDrawPad, "", &UiTexts::strTipDrawPad, true, Rgb(10, 100, 200)},
    {ElementKind::kProgressBar, "Progress Bar", &UiTexts::strTipProgressBar, false, 0},
    {ElementKind::kIndexedIcon, "Indexed Icon", &UiTexts::strTipIndexedIcon, true, Rgb(150, 10, 10)},
    {ElementKind::kDecimalIcon, "Decimal Icon", &UiTexts::strTipDecimalIcon, true, Rgb(180, 30, 30)},
    {ElementKind::kVirtualKey, "Virtual Key", &UiTexts::strTipVirtualKey, true, Rgb(200, 200, 0)},
    {ElementKind::kTimer, "Timer", nullptr, true, Rgb(150, 0, 100)},
    {ElementKind::kBitIcon, "Bit Icon", &UiTexts::strTipBitIcon, true, Rgb(160, 50, 50)},
    {ElementKind::kQrCode, "QR Code", &UiTexts::strTipQRCode, true, Rgb(0, 132, 0)},
    {ElementKind::kTachometer, "Tachometer", &UiTexts::strTipTachometer, true, Rgb(0, 121, 121)},
};

// A linear search; codes the table lacks, such as kSelectionTool, kAll and kPage, give null.
const KindInfo* FindKind(int kind)
{
    for (const KindInfo& info : kKinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

} // namespace

QString GetElementKindName(int kind)
{
    const KindInfo* info = FindKind(kind);
    // Codes with no row give a default-constructed QString.
    return info ? QString::fromLatin1(info->name) : QString();
}

QString LabelPrefix(int kind)
{
    const KindInfo* info = FindKind(kind);
    // labelPrefix points to a UiTexts member that is read from the object ui() returns, so the
    // text follows the current UI language. A null member pointer (104, 113, 114, 124) gives an
    // empty result.
    return info && info->labelPrefix ? ui().*(info->labelPrefix) : QString();
}

bool KindOutlineColor(int kind, quint32* color)
{
    const KindInfo* info = FindKind(kind);
    // On false, *color is left untouched and callers keep their own value; it is written only on
    // success.
    if (!info || !info->hasOutline)
        return false;
    *color = info->outline;
    return true;
}
