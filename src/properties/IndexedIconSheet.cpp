#include "properties/IndexedIconSheet.h"

#include <QSize>

#include <algorithm>
#include <climits>

#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/TransparencyRows.h"
#include "properties/VpRows.h"

namespace {

// "Transparent" can be typed; a text that is none of the options switches transparency off.
const TransparencyRules kTransparency{AutoColourFlag::VpWidth, true, OtherTransparentText::MeansFalse};

// The values of a run go to the module as 16-bit numbers.
constexpr int kMaxRunValue = 32767;
const QString kN16 = QStringLiteral("VP_N16");

void FillVpAddress(PropGrid& grid, const CPageElement& element, const CProjectManager& project)
{
    LoadAddressRow(grid, element.vpType == kN16 ? &FillN16AddressOptions : nullptr, element.vpName, &project);
}

// The run's first icon: the element takes its picture's size (the applier then fits it to the
// whole run). "None" empties the range.
void ChangeFirstIcon(PropertiesPane& pane, PropGrid& grid, CPageElement& element, const QString& shown)
{
    const QString name = StoredNone(shown);
    if (name != kNoReference) {
        PlaceOnIcon(pane, element, name);
        TakeAutomaticColour(grid, element, kTransparency);
    } else {
        element.iconName = name;
        element.minValue = 0;
        element.maxValue = 0;
        ShowInt(grid, PropKey::kMinValue, 0);
        ShowInt(grid, PropKey::kMaxValue, 0);
        element.FitToIcon(*pane.Project(), pane.Host()->ZoomFactor());
    }
}

// A maximum below 0 counts as 0, one above the 16-bit range as its end; below the minimum it
// takes the minimum with it.
void ChangeMaximum(PropGrid& grid, PropItem& row, CPageElement& element)
{
    const int value = ShowClamped(row, std::clamp(row.integer(), 0, kMaxRunValue));
    if (value < element.minValue) {
        element.minValue = value;
        ShowInt(grid, PropKey::kMinValue, value);
    }
    element.maxValue = value;
}

// A minimum below 0 counts as 0; above the maximum it takes the maximum with it, unless it is
// past the 16-bit range, which is refused with a message box.
void ChangeMinimum(PropertiesPane& pane, PropGrid& grid, PropItem& row, CPageElement& element)
{
    const int value = row.integer();
    if (value < 0) {
        row.setInt(0);
        element.minValue = 0;
    } else if (value > element.maxValue) {
        if (value > kMaxRunValue) {
            row.setInt(element.minValue);
            pane.RequestMessageBox(ui().strDlgRange032767);
            return;
        }
        element.minValue = value;
        element.maxValue = value;
        ShowInt(grid, PropKey::kMaxValue, value);
    } else {
        element.minValue = value;
    }
}

// The preview value, held inside the range.
void ChangePreview(PropItem& row, CPageElement& element)
{
    int value = row.integer();
    if (value > element.maxValue)
        value = element.maxValue;
    else if (value < element.minValue)
        value = element.minValue;
    row.setInt(value);
    element.previewValue = value;
    element.text = QString::number(value);
}

} // namespace

void AddIndexedIconGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, TransparencyRows(kTransparency)});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::N16VpType(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeListRow(PropKey::kIcon, &UiTexts::strPropFirstIcon, kNoReference),
        MakeSpinRow(PropKey::kMinValue, &UiTexts::strPropMinValue, 0, 0, kMaxRunValue),
        MakeSpinRow(PropKey::kMaxValue, &UiTexts::strPropMaxValue, 0, 0, kMaxRunValue),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeSpinRow(PropKey::kCharacter, &UiTexts::strPropCharacter, 0, 0, kMaxRunValue),
    }});
}

void LoadIndexedIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTransparencyRows(grid, element, kTransparency);
    // The element's own type text is shown as the only one the kind has.
    ShowText(grid, PropKey::kVpResource, kN16);
    if (const CProjectManager* project = pane.Project()) {
        FillVpAddress(grid, element, *project);
        LoadIconRow(grid, PropKey::kIcon, element.iconName, *project);
    }
    ShowInt(grid, PropKey::kMinValue, element.minValue);
    ShowInt(grid, PropKey::kMaxValue, element.maxValue);
    element.previewValue = int(LeadingDigits(element.text, INT_MAX));
    ShowInt(grid, PropKey::kCharacter, element.previewValue);
}

void ApplyIndexedIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    if (ApplyTransparencyRow(pane, row, element, kTransparency))
        return;
    const PixelRect before = element.pageRect;
    bool fitToRun = true;
    switch (row.key()) {
    case PropKey::kIcon:
        ChangeFirstIcon(pane, *edit.grid, element, row.text());
        break;
    case PropKey::kVpResource:
        element.vpType = StoredNone(row.text());
        FillVpAddress(*edit.grid, element, *edit.project);
        fitToRun = false;
        break;
    case PropKey::kVpAddress:
        element.vpName = StoredAddressText(row.text(), *edit.project);
        fitToRun = false;
        break;
    case PropKey::kMaxValue:
        ChangeMaximum(*edit.grid, row, element);
        break;
    case PropKey::kMinValue:
        ChangeMinimum(pane, *edit.grid, row, element);
        break;
    case PropKey::kCharacter:
        ChangePreview(row, element);
        break;
    default:
        pane.ApplyShared(row, element);
        return;
    }
    if (fitToRun)
        element.FitToIconRange(*edit.project, edit.host->ZoomFactor());
    RedrawAfterEdit(pane, element, before);
}
