/*
 * Maps element kinds and touch functions to record kinds and builder functions for the page
 * compiler. The tables are constant arrays searched in order, and a lookup that finds nothing
 * returns null, so the caller adds no record. An element kind can give a different record kind, as
 * a Timer does.
 */
#include "compiler/ElementRecordRules.h"

#include "compiler/KeyRecords.h"
#include "compiler/PageDatabase.h"
#include "compiler/PictureRecords.h"
#include "compiler/VariableRecords.h"
#include "editor/ElementKind.h"

namespace {

using namespace ElementKind;
namespace Kind = PageDatabase::RecordKind;

// Element kinds in the order of the page compiler's dispatch; a Timer compiles into a Number
// Variable record.
constexpr ElementRecordRule kElementRules[] = {
    {kTouchKey, kTouchKey, BuildTouchKeyRecord},
    {kStringVariable, kStringVariable, BuildStringVariableRecord},
    {kStaticString, kStaticString, BuildStaticStringRecord},
    {kNumberVariable, kNumberVariable, BuildNumberVariableRecord},
    {kRealTimeClock, kRealTimeClock, BuildRealTimeClockRecord},
    {kAnimation, kAnimation, BuildAnimationRecord},
    {kStaticIcon, kStaticIcon, BuildStaticIconRecord},
    {kBitmap, kBitmap, BuildBitmapRecord},
    {kGraph, kGraph, BuildGraphRecord},
    {kDrawPad, kDrawPad, BuildDrawPadRecord},
    {kProgressBar, kProgressBar, BuildProgressBarRecord},
    {kIndexedIcon, kIndexedIcon, BuildIndexedIconRecord},
    {kDecimalIcon, kDecimalIcon, BuildDecimalIconRecord},
    {kVirtualKey, kVirtualKey, BuildVirtualKeyRecord},
    {kTimer, kNumberVariable, BuildTimerRecord},
    {kBitIcon, Kind::kBitIcon, BuildBitIconRecord},
    {kQrCode, Kind::kQrCode, BuildQrCodeRecord},
    {kTachometer, kTachometer, BuildTachometerRecord},
};

// Only keys with one of these three touch functions get a title record; the match is on the exact
// text.
constexpr PopupTitleRule kPopupTitleRules[] = {
    {"PIP Keyboard", Kind::kPipKeyboardTitle, BuildPipKeyboardTitleRecord},
    {"PIP RTC", Kind::kPipRtcTitle, BuildPipRtcTitleRecord},
    {"PIP Number Keyboard", Kind::kPipNumberKeyboardTitle, BuildPipNumberKeyboardTitleRecord},
};

// The pop-up window has a single builder, whatever the key's touch function.
constexpr RecordBuilder kPopupWindowBuilder = BuildPopupWindowRecord;

} // namespace

// A linear search that returns the first rule with this kind; kinds absent from the table give
// nullptr.
const ElementRecordRule* FindElementRecordRule(int elementKind)
{
    for (const ElementRecordRule& rule : kElementRules)
        if (rule.elementKind == elementKind)
            return &rule;
    return nullptr;
}

// The comparison is exact and case-sensitive, so a touch function spelled differently finds no
// title rule.
const PopupTitleRule* FindPopupTitleRule(const QString& touchFunction)
{
    for (const PopupTitleRule& rule : kPopupTitleRules)
        if (touchFunction == QLatin1String(rule.touchFunction))
            return &rule;
    return nullptr;
}

RecordBuilder PopupWindowRecordBuilder()
{
    return kPopupWindowBuilder;
}
