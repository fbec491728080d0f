/*
 * Builds the Bit Icon property grid, whose element shows one of two icons depending on a single
 * bit of a VP. The loader fills the transparency, VP, icon, bit-position and preview rows from the
 * element and also stores the preview value parsed from its text. The applier handles transparency
 * rows first, then this sheet's own keys; the icon and preview rows refit the element to its icons
 * and post a geometry refresh. The bit position is kept within 0..15 for a VP whose name starts
 * with the 16-bit prefix and within 0..31 otherwise, with a line written to the output log
 * whenever a value is cut.
 */
#include "properties/BitIconSheet.h"

#include "common/OutputLog.h"
#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "platform/Saturating.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/SheetGeometry.h"
#include "properties/TransparencyRows.h"
#include "properties/VpRows.h"

namespace {

// A VP name starting with this prefix is treated as 16-bit by both FittedBitPosition and the
// VP-address check.
const QString k16BitPrefix = QStringLiteral("0x08");
constexpr int kHighest16Bit = 15;
constexpr int kHighest32Bit = 31;

// The automatic-colour flag is the option; the key colour is chosen from the list only, and a
// typed text that is none of the options changes nothing.
const TransparencyRules kTransparency{AutoColourFlag::Option, false, OtherTransparentText::ChangesNothing};

// The bit position the VP holds: a 16-bit VP ends at bit 15, any other at bit 31 (a VP of
// another kind, or none, still needs a bit the module can test). Values are compared unsigned.
int FittedBitPosition(int typed, const QString& vpName)
{
    // Comparing as unsigned makes a negative position fail the range test, so -1 becomes
    // 4294967295 and is cut to 31, or to 15 for a 16-bit VP.
    const quint32 v = quint32(typed);
    // The 16-bit test comes first, so a 16-bit VP with 20 gets 15 and only the 0..15 message.
    if (vpName.startsWith(k16BitPrefix) && v > quint32(kHighest16Bit)) {
        WriteOutputLine(ui().strOutBitPositionRange015);
        return kHighest16Bit;
    }
    if (v > quint32(kHighest32Bit)) {
        WriteOutputLine(ui().strOutBitPositionRange031);
        return kHighest32Bit;
    }
    return typed;
}

void ShowIconName(PropGrid& grid, int key, const QString& name)
{
    // The row shows the element's stored name, with the no-reference marker shown as "None".
    if (PropItem* row = FindRow(grid, key))
        row->setText(ShownNone(name));
}

} // namespace

void AddBitIconGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, TransparencyRows(kTransparency)});
    // The bit-position spin allows 0..31; a 16-bit VP is narrowed only when a value is applied.
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::IconVpTypes(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeSpinRow(PropKey::kBitPosition, &UiTexts::strPropBitPosition, 0, 0, kHighest32Bit),
        MakeListRow(PropKey::kIcon1, &UiTexts::strPropICON1, kNoReference),
        MakeListRow(PropKey::kIcon0, &UiTexts::strPropICON0, kNoReference),
    }});
    // The preview character is 0 or 1, choosing which of the two icons the editor draws.
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeSpinRow(PropKey::kCharacter, &UiTexts::strPropCharacter, 0, 0, 1),
    }});
}

void LoadBitIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTransparencyRows(grid, element, kTransparency);
    if (const CProjectManager* project = pane.Project()) {
        // VP and icon rows are filled only when a project is open.
        LoadVpRows(grid, element, SheetWords::IconVpTypes(), *project);
        LoadIconRow(grid, PropKey::kIcon1, element.iconName, *project);
        LoadIconRow(grid, PropKey::kIcon0, element.iconName2, *project);
    }
    // The bit position is kept in the element's vpWidth field.
    ShowInt(grid, PropKey::kBitPosition, element.vpWidth);
    // Loading writes previewValue into the element: it is the leading integer of the element's
    // text, saturated to int.
    element.previewValue = SaturateToInt(LeadingInteger(element.text, NumberBlanks::C));
    ShowInt(grid, PropKey::kCharacter, element.previewValue);
}

void ApplyBitIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    // Transparency rows are handled and redrawn by ApplyTransparencyRow itself.
    if (ApplyTransparencyRow(pane, row, element, kTransparency))
        return;
    const float zoom = edit.host->ZoomFactor();
    switch (row.key()) {
    case PropKey::kIcon1: {
        const QString name = StoredNone(row.text());
        // Clearing ICON_1 fits the element to its remaining icon; a named icon goes through
        // PlaceOnIcon and then takes the automatic key colour.
        if (name == kNoReference) {
            element.iconName = name;
            element.FitToIcon(*edit.project, zoom);
        } else {
            PlaceOnIcon(pane, element, name);
            TakeAutomaticColour(*edit.grid, element, kTransparency);
        }
        // The element is refitted to both icons whatever ICON_1 became, so it takes the larger
        // size.
        element.FitToBitIcons(*edit.project, zoom);
        // The row is shown again from the element, so it displays whatever name the element ended
        // up holding.
        ShowIconName(*edit.grid, PropKey::kIcon1, element.iconName);
        PostGeometryRefresh(pane, element);
        break;
    }
    case PropKey::kIcon0:
        element.iconName2 = StoredNone(row.text());
        element.FitToBitIcons(*edit.project, zoom);
        PostGeometryRefresh(pane, element);
        break;
    case PropKey::kVpAddress:
        ApplyVpRow(row, element, SheetWords::IconVpTypes(), *edit.project);
        // The position stays; the user is told that a 16-bit VP has no such bit.
        if (element.vpWidth > kHighest16Bit && element.vpName.startsWith(k16BitPrefix))
            WriteOutputLine(ui().strOutBitPositionRange015);
        break;
    case PropKey::kVpResource:
        ApplyVpRow(row, element, SheetWords::IconVpTypes(), *edit.project);
        break;
    case PropKey::kBitPosition: {
        // A cut position is written back to the row so the grid matches the stored value.
        const int position = FittedBitPosition(row.integer(), element.vpName);
        if (position != row.integer())
            row.setInt(position);
        element.vpWidth = quint16(position);
        break;
    }
    case PropKey::kCharacter:
        element.previewValue = row.integer();
        // The preview is stored as decimal text, the same form the loader parses back.
        element.text = QString::asprintf("%d", element.previewValue);
        element.FitToBitIcons(*edit.project, zoom);
        PostGeometryRefresh(pane, element);
        break;
    default:
        pane.ApplyShared(row, element);
        return;
    }
    edit.host->RedrawArea(element);
}
