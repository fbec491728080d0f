/*
 * Maps each element kind, and each popup touch function, to the record kind it compiles into and
 * to the builder that writes that record. A null builder means the entry has no builder here.
 * Lookups scan their table in order and return the first match, or null when nothing matches.
 */
#include "build/ElementRecordRules.h"

#include "build/PageDatabase.h"
#include "build/VariableRecords.h"
#include "editor/ElementKind.h"

namespace {

using namespace ElementKind;
namespace Kind = PageDatabase::RecordKind;

// Element kinds in the order of the page compiler's dispatch; a Timer compiles into a Number
// Variable record.
constexpr ElementRecordRule kElementRules[] = {
    {kTouchKey, kTouchKey, nullptr},
    {kStringVariable, kStringVariable, BuildStringVariableRecord},
    {kStaticString, kStaticString, BuildStaticStringRecord},
    {kNumberVariable, kNumberVariable, BuildNumberVariableRecord},
    {kRealTimeClock, kRealTimeClock, BuildRealTimeClockRecord},
    {kAnimation, kAnimation, nullptr},
    {kStaticIcon, kStaticIcon, nullptr},
    {kBitmap, kBitmap, nullptr},
    {kGraph, kGraph, nullptr},
    {kDrawPad, kDrawPad, nullptr},
    {kProgressBar, kProgressBar, nullptr},
    {kIndexedIcon, kIndexedIcon, nullptr},
    {kDecimalIcon, kDecimalIcon, nullptr},
    {kVirtualKey, kVirtualKey, nullptr},
    {kTimer, kNumberVariable, BuildTimerRecord},
    {kBitIcon, Kind::kBitIcon, nullptr},
    {kQrCode, Kind::kQrCode, nullptr},
    {kTachometer, kTachometer, nullptr},
};

// Popup touch functions that produce a title record of their own kind.
constexpr PopupTitleRule kPopupTitleRules[] = {
    {"PIP Keyboard", Kind::kPipKeyboardTitle, nullptr},
    {"PIP RTC", Kind::kPipRtcTitle, nullptr},
    {"PIP Number Keyboard", Kind::kPipNumberKeyboardTitle, nullptr},
};

constexpr RecordBuilder kPopupWindowBuilder = nullptr;

} // namespace

// Linear scan over kElementRules; for example, a Timer finds the rule that gives a Number Variable
// record built by BuildTimerRecord, and a kind missing from the table gives null.
const ElementRecordRule* FindElementRecordRule(int elementKind)
{
    for (const ElementRecordRule& rule : kElementRules)
        if (rule.elementKind == elementKind)
            return &rule;
    return nullptr;
}

// The comparison is exact and case-sensitive against the three names in kPopupTitleRules; any
// other touch function gives null.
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
