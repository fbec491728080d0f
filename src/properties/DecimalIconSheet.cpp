/*
 * Builds the Decimal Icon property grid, whose element draws a number with icons starting from a
 * first icon. The rows cover transparency, alignment and digits, the VP type and address, a
 * compile width, a disabled location-pointer row and a preview value. The loader both fills the
 * rows and rewrites the element's VP type into its canonical word. The applier changes the
 * element's fields per key, and the VP-type row refills the address list with VPs of the matching
 * width. Changing the first icon resizes the element to the icon's height and sets stateFlag.
 */
#include "properties/DecimalIconSheet.h"

#include <QSize>

#include <climits>

#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/Digits.h"
#include "platform/Saturating.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/TextRows.h"
#include "properties/TransparencyRows.h"
#include "properties/VpRows.h"

namespace {

// "True" and "False" only; a typed text that is neither changes nothing.
const TransparencyRules kTransparency{AutoColourFlag::None, true, OtherTransparentText::ChangesNothing};

// Maps the element's vpWidth to the Compile As word: 0 is Auto, 16 is I16, 32 is I32, and any
// other value shows "None".
QString CompileAsText(int widthWord)
{
    switch (widthWord) {
    case 0: return ui().strPropAuto;
    case 16: return QStringLiteral("I16");
    case 32: return QStringLiteral("I32");
    default: return ui().strPropNone;
    }
}

void FillVpAddress(PropGrid& grid, const CPageElement& element, const CProjectManager& project)
{
    // The address list holds only VPs of the width the VP type gives.
    LoadAddressRow(grid, AddressFillerOfWidth(WidthOfIconVpType(element.vpType)), element.vpName, &project);
}

// The element takes the first icon's height, its left, top and right kept, moved up onto the
// screen; an icon without a picture leaves it.
void ChangeFirstIcon(PropertiesPane& pane, CPageElement& element, const QString& shown)
{
    element.iconName = StoredNone(shown);
    if (element.iconName == kNoReference) {
        // stateFlag is 0 without a first icon and 1 once the element has been sized to one; an
        // icon without a picture leaves it unchanged.
        element.stateFlag = 0;
        return;
    }
    const CProjectManager& project = *pane.Project();
    const QSize size = project.GetIconSize(element.iconName);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const PixelRect& r = element.pageRect;
    // The width is kept and only the height follows the icon; KeptOnScreen then moves the rect up
    // or left if it would pass the screen's edge.
    const PixelRect sized = KeptOnScreen(r.left, r.top, r.Width(), size.height(), project.screenWidth,
                                         project.screenHeight);
    // The page rect is zoomed before MoveToRect, which works in host coordinates.
    pane.Host()->MoveToRect(element, ZoomRect(sized, pane.Host()->ZoomFactor()));
    element.stateFlag = 1;
}

// The preview value; a 16-bit VP shows it as the module reads it.
void ChangePreview(PropItem& row, CPageElement& element)
{
    qint64 value = row.integer();
    // Values within ±65536 keep their low 16 bits as a signed value, so 40000 becomes -25536 and
    // 65536 becomes 0. Values beyond that are set to -32768 or 32767.
    if (element.vpType == QStringLiteral("VP_N16")) {
        if (value < -65536)
            value = -32768;
        else if (value > 65536)
            value = 32767;
        else
            value = qint16(quint16(value & 0xFFFF));
        // The row is rewritten so it shows what the module will read.
        row.setInt(int(value));
    }
    element.text = QString::number(value);
}

} // namespace

void AddDecimalIconGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, TransparencyRows(kTransparency)});
    def.groups.push_back(NumberFormatGroup());
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::IconVpTypes(),
                          QStringLiteral("VP_N16"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeListRow(PropKey::kIcon, &UiTexts::strPropFirstIcon, kNoReference),
    }});
    // The location pointer is shown but cannot be edited.
    SheetRow location = MakeListRow(PropKey::kLocationPointer, &UiTexts::strPropLocationPointer, kNoReference);
    location.enabled = false;
    def.groups.push_back(SheetGroup{&UiTexts::strPropAdvance, {
        MakeWordRow(PropKey::kCompileAs, &UiTexts::strPropCompileAs, SheetWords::IconCompileAs(),
                    QStringLiteral("I16"), false),
        location,
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeSpinRow(PropKey::kCharacter, &UiTexts::strPropCharacter, 0, INT_MIN, INT_MAX),
    }});
}

void LoadDecimalIconSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTransparencyRows(grid, element, kTransparency);
    ShowWord(grid, PropKey::kAlign, SheetWords::Align(), element.align);
    LoadDigitRows(grid, element);

    // The element keeps its VP type in the current words.
    if (WidthOfIconVpType(element.vpType) != 0)
        element.vpType = CanonicalVpType(element.vpType);
    ShowText(grid, PropKey::kVpResource, ShownNone(element.vpType));

    ShowText(grid, PropKey::kCompileAs, CompileAsText(element.vpWidth));
    if (const CProjectManager* project = pane.Project()) {
        LoadIconRow(grid, PropKey::kIcon, element.iconName, *project);
        FillVpAddress(grid, element, *project);
        if (PropItem* row = FindRow(grid, PropKey::kLocationPointer))
            FillVpRow(*row, 16, element.mask, *project);
    }
    ShowInt(grid, PropKey::kCharacter, SaturateToInt(LeadingInteger(element.text, NumberBlanks::C)));
}

void ApplyDecimalIconRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    if (ApplyTransparencyRow(pane, row, element, kTransparency))
        return;
    const PixelRect before = element.pageRect;
    switch (row.key()) {
    case PropKey::kIcon:
        ChangeFirstIcon(pane, element, row.text());
        break;
    case PropKey::kAlign:
        // Text that matches no alignment word keeps the current alignment.
        element.align = StoredWord(SheetWords::Align(), row.text()).value_or(element.align);
        break;
    case PropKey::kIntegerDigits:
    case PropKey::kDecimalDigits:
        ApplyDigitRow(row, element);
        break;
    case PropKey::kVpResource:
        element.vpType = StoredNone(row.text());
        // The address list is refilled only for a VP type with a known width; otherwise it keeps
        // its old options.
        if (WidthOfIconVpType(element.vpType) != 0)
            FillVpAddress(*edit.grid, element, *edit.project);
        break;
    case PropKey::kVpAddress:
        element.vpName = StoredAddressText(row.text(), *edit.project);
        break;
    case PropKey::kCompileAs:
        if (const auto word = StoredWord(SheetWords::IconCompileAs(), row.text()))
            element.vpWidth = *word == QStringLiteral("Auto") ? 0 : quint16(word->mid(1).toInt());
        break;
    case PropKey::kCharacter:
        ChangePreview(row, element);
        break;
    default:
        pane.ApplyShared(row, element);
        return;
    }
    RedrawAfterEdit(pane, element, before);
}
