/*
 * Defines, loads and applies the String Variable grid: text style and alignment rows, character
 * spacing, the VP resource and address, and the length. The element's vpWidth picks the VP kind: 0
 * for string VPs and 16 for 16-bit ones. The address row is refilled from vpWidth whenever the
 * resource changes. The spacing row is disabled for fonts counted as built-in, and choosing such a
 * font resets the element's spacing to 0.
 */
#include "properties/StringVariableSheet.h"

#include "editor/ElementCodes.h"
#include "editor/PageElement.h"
#include "fonts/FontLibrary.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/TextRows.h"
#include "properties/VpRows.h"

namespace {

// Stored in element.spacing for "Shrink"; "Default" is stored as 0.
constexpr qint16 kShrinkFlag = -1;
// Serves as both the length row's default and its maximum; applied lengths are cut to it.
constexpr int kMaxLength = 127;

// The module's own fonts keep their spacing.
bool IsBuiltInFontId(int id)
{
    // Ids 3 through 15 inclusive count as built-in.
    return id >= 3 && id <= 15;
}

void ShowCharSpacing(PropItem& row, bool builtIn, qint16 flag)
{
    // A built-in font always shows "Default", whatever flag the element holds.
    row.setEnabled(!builtIn);
    row.setText(!builtIn && flag == kShrinkFlag ? ui().strPropShrink : ui().strDlgDefault);
}

// "VP Address" lists "None" and the string or 16-bit VPs, showing the element's.
void FillVpAddress(PropItem& row, int widthWord, const QString& vpName, const CProjectManager& project)
{
    // Any width other than 0 gets the 16-bit options; the loader calls this only for 0 or 16.
    FillAddressRow(row, widthWord == 0 ? &FillStrAddressOptions : &FillN16AddressOptions, vpName, project);
}

} // namespace

void AddStringVariableGroups(SheetDef& def)
{
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(true))
        style.rows.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        AlignRow(SheetWords::MultiLineAlign()),
        MakeWordRow(PropKey::kCharSpacing, &UiTexts::strPropCharSpacing, SheetWords::CharSpacing(),
                    QStringLiteral("Default"), false),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::StringVpTypes(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeSpinRow(PropKey::kLength, &UiTexts::strPropLength, kMaxLength, 0, kMaxLength),
    }});
    def.groups.push_back(CharacterPreviewGroup(QStringLiteral("Abc")));
}

void LoadStringVariableSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::MultiLineAlign());
    if (PropItem* row = FindRow(grid, PropKey::kCharSpacing); row && pane.Fonts()) {
        const int id = pane.Fonts()->FindFontIdByName(element.fontName);
        // A font the library cannot find is treated like a built-in one, so its spacing row is
        // disabled.
        ShowCharSpacing(*row, id == CFontLibrary::kNoFont || IsBuiltInFontId(id), element.spacing);
    }
    if (PropItem* row = FindRow(grid, PropKey::kVpResource)) {
        row->clearOptions();
        for (const QString& word : ShownWords(SheetWords::StringVpTypes()))
            row->addOption(word);
        // Any width other than 0 or 16 shows an empty resource.
        row->setText(element.vpWidth == 0 ? QStringLiteral("VP_STR")
                     : element.vpWidth == 16 ? QStringLiteral("VP_N16") : QString());
    }
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress); row && pane.Project())
        if (element.vpWidth == 0 || element.vpWidth == 16)
            FillVpAddress(*row, element.vpWidth, element.vpName, *pane.Project());
    ShowInt(grid, PropKey::kLength, element.option);
}

void ApplyStringVariableRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    // The project is checked only in the cases that need it, so style rows still apply without
    // one.
    if (!edit.host || !edit.grid)
        return;
    if (row.key() == PropKey::kFont) {
        ChangeFont(pane, element, row.text());
        PropItem* spacing = FindRow(*edit.grid, PropKey::kCharSpacing);
        if (!edit.project || !spacing)
            return;
        // Here the id comes from FontNameToId against the project; only ids in the built-in range
        // disable the row.
        const bool builtIn = IsBuiltInFontId(FontNameToId(element.fontName, *edit.project));
        spacing->setEnabled(!builtIn);
        if (builtIn) {
            ShowCharSpacing(*spacing, true, element.spacing);
            // Reset after the row is shown, so a shrunk element goes back to default spacing.
            element.spacing = 0;
        }
        return;
    }
    if (ApplyTextRow(pane, row, element, SheetWords::MultiLineAlign()))
        return;
    switch (row.key()) {
    case PropKey::kCharSpacing:
        // Unrecognised text leaves the spacing unchanged, but the element is still redrawn below.
        if (const auto word = StoredWord(SheetWords::CharSpacing(), row.text()))
            element.spacing = *word == QStringLiteral("Shrink") ? kShrinkFlag : 0;
        break;
    case PropKey::kVpResource: {
        const auto word = StoredWord(SheetWords::StringVpTypes(), row.text());
        if (!word || !edit.project)
            return;
        // Another kind of VP: the element is unbound.
        element.vpName = kNoReference;
        // Any stored word other than "VP_STR" selects the 16-bit kind.
        element.vpWidth = *word == QStringLiteral("VP_STR") ? 0 : 16;
        if (PropItem* address = FindRow(*edit.grid, PropKey::kVpAddress))
            FillVpAddress(*address, element.vpWidth, element.vpName, *edit.project);
        break;
    }
    case PropKey::kVpAddress:
        if (!edit.project)
            return;
        element.vpName = StoredAddressText(row.text(), *edit.project);
        break;
    case PropKey::kLength: {
        // Compared unsigned: a negative length counts as too long.
        int length = row.integer();
        // Example: -5 read as quint32 is above 127, so it becomes 127, as does 200; 50 is kept.
        if (quint32(length) > quint32(kMaxLength)) {
            length = kMaxLength;
            row.setInt(length);
        }
        element.option = length;
        break;
    }
    default:
        // Rows this sheet does not own go to the shared applier, returning before the redraw
        // below.
        pane.ApplyShared(row, element);
        return;
    }
    edit.host->RedrawArea(element);
}
