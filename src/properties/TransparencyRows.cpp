/*
 * Manages the Transparent and Transparent Color rows under TransparencyRules. autoFlag picks the
 * element field, vpWidth or option, that records "True(Auto)", and when it is None that word is
 * not offered. forcedOpaque greys both rows, makes the element opaque and white on load, and turns
 * away edits. otherText decides what a Transparent text outside the list does. HasAutomaticColour
 * is the shared test that loading, applying and TakeAutomaticColour use before showing or
 * detecting the automatic colour.
 */
#include "properties/TransparencyRows.h"

#include "editor/PageElement.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"

namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kTrueAuto = QStringLiteral("True(Auto)");

const SheetWordList& Words(const TransparencyRules& rules)
{
    return rules.autoFlag == AutoColourFlag::None ? SheetWords::TrueFalse() : SheetWords::TrueFalseAuto();
}

int AutoFlagOf(const CPageElement& element, AutoColourFlag flag)
{
    switch (flag) {
    // The borrowed field holds 1 for "True(Auto)" and 0 otherwise; with no auto flag it reads as
    // 0.
    case AutoColourFlag::VpWidth: return element.vpWidth;
    case AutoColourFlag::Option: return element.option;
    case AutoColourFlag::None: break;
    }
    return 0;
}

void SetAutoFlag(CPageElement& element, AutoColourFlag flag, int value)
{
    switch (flag) {
    // vpWidth is 16-bit, so the value is narrowed before it is stored.
    case AutoColourFlag::VpWidth: element.vpWidth = quint16(value); break;
    case AutoColourFlag::Option: element.option = value; break;
    case AutoColourFlag::None: break;
    }
}

bool HasAutomaticColour(const CPageElement& element, const TransparencyRules& rules)
{
    // For example, a transparent element whose borrowed field is 1 loads as "True(Auto)", and the
    // same element with 0 loads as "True".
    return rules.autoFlag != AutoColourFlag::None && element.transparent == kTransparentFlag
           && AutoFlagOf(element, rules.autoFlag) == 1;
}

void ShowTransparentWord(PropGrid& grid, const TransparencyRules& rules, const QString& stored)
{
    ShowWord(grid, PropKey::kTransparent, Words(rules), stored);
}

void ShowColour(PropGrid& grid, const CPageElement& element)
{
    if (PropItem* row = FindRow(grid, PropKey::kTransparentColour))
        row->setColour(element.backColor);
}

// The flags a "Transparent" text sets; false when it sets none.
bool SetFlags(CPageElement& element, const QString& shown, const TransparencyRules& rules)
{
    // A shown text that is not in the list becomes an empty word, which matches none of the three
    // words below.
    const QString word = StoredWord(Words(rules), shown).value_or(QString());
    if (word == kTrue || word == kTrueAuto) {
        element.transparent = kTransparentFlag;
        // "True" stores 0 in the auto field; "True(Auto)" stores 1 and also detects the colour
        // straight away.
        SetAutoFlag(element, rules.autoFlag, word == kTrueAuto ? 1 : 0);
        if (word == kTrueAuto)
            element.DetectTransparentColor();
        return true;
    }
    // "False", or any unknown text when otherText allows it, makes the element opaque and clears
    // the auto field.
    if (word != kFalse && rules.otherText == OtherTransparentText::ChangesNothing)
        return false;
    element.transparent = kOpaqueFlag;
    SetAutoFlag(element, rules.autoFlag, 0);
    return true;
}

} // namespace

std::vector<SheetRow> TransparencyRows(const TransparencyRules& rules)
{
    std::vector<SheetRow> rows{
        MakeWordRow(PropKey::kTransparent, &UiTexts::strPropTransparent, Words(rules), kFalse, rules.allowEdit),
        MakeColourRow(PropKey::kTransparentColour, &UiTexts::strPropTransparentColor, CPageElement::kWhite),
    };
    for (SheetRow& row : rows)
        row.enabled = !rules.forcedOpaque;
    return rows;
}

void LoadTransparencyRows(PropGrid& grid, CPageElement& element, const TransparencyRules& rules)
{
    if (rules.forcedOpaque) {
        element.transparent = kOpaqueFlag;
        element.backColor = CPageElement::kWhite;
    }
    // A flag that is neither transparent nor opaque shows "False" only when an auto field exists;
    // otherwise the row keeps its text.
    if (element.transparent == kTransparentFlag)
        ShowTransparentWord(grid, rules, HasAutomaticColour(element, rules) ? kTrueAuto : kTrue);
    else if (element.transparent == kOpaqueFlag || rules.autoFlag != AutoColourFlag::None)
        ShowTransparentWord(grid, rules, kFalse);
    ShowColour(grid, element);
}

bool ApplyTransparencyRow(PropertiesPane& pane, PropItem& row, CPageElement& element, const TransparencyRules& rules)
{
    ElementHost* host = pane.Host();
    PropGrid* grid = row.grid();
    // When the element is forced opaque, both rows return false, so edits to them are not stored
    // here.
    if (!host || !grid || rules.forcedOpaque)
        return false;
    switch (row.key()) {
    case PropKey::kTransparentColour:
        element.backColor = row.colour();
        // Picking a colour makes an opaque element transparent without auto. For example, an
        // opaque element given red becomes transparent with its auto field at 0, and the row then
        // shows "True".
        if (element.transparent != kTransparentFlag) {
            element.transparent = kTransparentFlag;
            SetAutoFlag(element, rules.autoFlag, 0);
            ShowTransparentWord(*grid, rules, kTrue);
        }
        break;
    case PropKey::kTransparent:
        // The colour row is refreshed only after "True(Auto)", when SetFlags has just detected a
        // new colour.
        if (SetFlags(element, row.text(), rules) && HasAutomaticColour(element, rules))
            ShowColour(*grid, element);
        break;
    default:
        return false;
    }
    host->RedrawArea(element);
    return true;
}

void TakeAutomaticColour(PropGrid& grid, CPageElement& element, const TransparencyRules& rules)
{
    // This does nothing unless the element is transparent with its auto field set to 1.
    if (!HasAutomaticColour(element, rules))
        return;
    element.DetectTransparentColor();
    ShowColour(grid, element);
}
