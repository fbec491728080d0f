/*
 * Builds the Number Variable grid's extra groups, loads an element into them, and writes row edits
 * back into it. element.mode holds the Data Type as an index into the DataType word list.
 * FloatAllowed decides from the VP and compile width whether Float is offered. CheckDataType
 * repeats that test after a VP or width edit and moves a float element back to Signed when Float
 * is no longer allowed.
 */
#include "properties/NumberVariableSheet.h"

#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/TextRows.h"
#include "properties/VpRows.h"

namespace {

// Index of Float in the DataType list, which element.mode indexes.
constexpr int kFloatType = 2;
// A VP name starting with this prefix counts as 16-bit in CheckDataType.
const QString k16BitPrefix = QStringLiteral("0x08");

void FillDataTypes(PropItem& row, bool floatAllowed)
{
    const QStringList words = ShownWords(SheetWords::DataType());
    row.clearOptions();
    for (int i = 0; i < words.size(); ++i)
        if (i != kFloatType || floatAllowed)
            row.addOption(words[i]);
}

// An unlisted width shows the localized None here.
QString CompileAsText(int widthWord)
{
    switch (widthWord) {
    case 0: return ui().strPropAuto;
    case 16: return QStringLiteral("N16");
    case 32: return QStringLiteral("N32");
    case 64: return QStringLiteral("N64");
    default: return ui().strPropNone;
    }
}

// After the VP or the compile width changed: "Float" offered as the rule says, and a float
// that is no longer allowed falls back to signed.
void CheckDataType(PropGrid& grid, CPageElement& element)
{
    PropItem* row = FindRow(grid, PropKey::kDataType);
    if (!row)
        return;
    // Loading judges 16-bit by the width of the VP type, while this check uses the VP name's
    // prefix.
    const bool allowed = FloatAllowed(element.vpName, element.vpWidth, element.vpName.startsWith(k16BitPrefix));
    FillDataTypes(*row, allowed);
    if (element.mode == kFloatType && !allowed) {
        element.mode = 0;
        row->setText(ui().strPropSigned);
    }
}

} // namespace

// For example, with no VP Float is allowed; width 32 or 64 allows it; width 16 forbids it; Auto
// allows it unless the VP is 16-bit.
bool FloatAllowed(const QString& vpName, int widthWord, bool vpIs16Bit)
{
    if (vpName == kNoReference)
        return true;
    if (widthWord != 0 && widthWord != 16)
        return true;
    return widthWord == 0 && !vpIs16Bit;
}

void AddNumberVariableGroups(SheetDef& def)
{
    // Text style rows join the second group, so def must already hold at least two groups. The
    // groups appended after it keep their order: number format, Content, Advance, preview.
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(true))
        style.rows.push_back(std::move(row));
    def.groups.push_back(NumberFormatGroup());
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::NumberVpTypes(),
                          QStringLiteral("VP_N32"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropAdvance, {
        MakeWordRow(PropKey::kCompileAs, &UiTexts::strPropCompileAs, SheetWords::CompileAs(), QStringLiteral("Auto"),
                    false),
        MakeWordRow(PropKey::kDataType, &UiTexts::strPropDataType, SheetWords::DataType(), QStringLiteral("Signed"),
                    false),
    }});
    def.groups.push_back(CharacterPreviewGroup(QStringLiteral("123")));
}

void LoadNumberVariableSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
    LoadDigitRows(grid, element);

    // The element keeps its VP type in the current words.
    element.vpType = CanonicalVpType(element.vpType);
    // The VP type's width picks which addresses fill VP Address, and width 16 tells the float rule
    // the VP is 16-bit.
    const int width = WidthOfVpType(element.vpType);
    ShowText(grid, PropKey::kVpResource, ShownNone(element.vpType));
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress); row && pane.Project())
        FillVpRow(*row, width, element.vpName, *pane.Project());

    ShowText(grid, PropKey::kCompileAs, CompileAsText(element.vpWidth));
    if (PropItem* row = FindRow(grid, PropKey::kDataType)) {
        FillDataTypes(*row, FloatAllowed(element.vpName, element.vpWidth, width == 16));
        // A mode outside the list leaves the row's text unchanged.
        if (element.mode >= 0 && element.mode < int(SheetWords::DataType().size()))
            row->setText(SheetWords::DataType()[size_t(element.mode)].In(ui()));
    }
}

void ApplyNumberVariableRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    PropGrid* grid = row.grid();
    if (!host || !grid)
        return;
    // Text rows are handled first and return without the redraw at the end.
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    switch (row.key()) {
    case PropKey::kVpResource:
        element.vpType = StoredNone(row.text());
        // A type of width 0 leaves the address options unchanged. The stored VP name is kept even
        // if it no longer fits the new type.
        if (const int width = WidthOfVpType(element.vpType); width && pane.Project())
            if (PropItem* address = FindRow(*grid, PropKey::kVpAddress))
                FillVpRow(*address, width, element.vpName, *pane.Project());
        break;
    case PropKey::kVpAddress:
        // Without a project the edit is dropped and nothing is redrawn.
        if (!pane.Project())
            return;
        element.vpName = StoredAddressText(row.text(), *pane.Project());
        CheckDataType(*grid, element);
        break;
    case PropKey::kIntegerDigits:
    case PropKey::kDecimalDigits:
        ApplyDigitRow(row, element);
        break;
    case PropKey::kCompileAs:
        if (const auto word = StoredWord(SheetWords::CompileAsShown(), row.text()))
            element.vpWidth = *word == QStringLiteral("Auto") ? 0 : quint16(word->mid(1).toInt());
        CheckDataType(*grid, element);
        break;
    case PropKey::kDataType:
        // Unknown text gives -1 and leaves the mode unchanged.
        if (const int code = ShownWordIndex(SheetWords::DataType(), row.text()); code >= 0)
            element.mode = code;
        break;
    default:
        // Other rows go to the shared handler and return before the redraw below.
        pane.ApplyShared(row, element);
        return;
    }
    host->RedrawArea(element);
}
