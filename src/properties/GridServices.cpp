/*
 * Fills the property rows' option lists from the project: VP addresses by kind, icon and
 * background pictures, pages and fonts. It also turns a shown VP text back into its stored form.
 * Every VP filler goes through FillAddressOptionsOf, which both adds the options and selects the
 * match, in register form when the project's display mode is Modbus. StoredAddressText is the
 * reverse step, used when a row is applied.
 */
#include "properties/GridServices.h"

#include "common/Multilingual.h"
#include "fonts/FontLibrary.h"
#include "project/AddressTable.h"
#include "project/AddressText.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/Unit.h"
#include "project/VpMemory.h"
#include "properties/PropItem.h"

namespace {

void FillAddressOptions(PropItem& row, const QString& key, const CAddressTable::AddressList& list,
                        const CProjectManager& project)
{
    // With no match, the row is set to the current "None" rather than left as it was.
    if (!FillAddressOptionsOf(row, key, {&list}, project))
        row.setText(ui().strPropNone);
}

void FillPictureOptions(PropItem& row, const QString& key, const CTable& table)
{
    QString shown = ui().strPropNone;
    bool selected = false;
    for (const auto& picture : table.Entries()) {
        // Only the first picture whose file name matches the key is selected, but every picture is
        // still listed.
        if (!selected && CTable::SameKey(picture->fileName, key)) {
            selected = true;
            shown = picture->name;
        }
        row.addOption(picture->name);
    }
    row.setText(shown);
}

} // namespace

bool FillAddressOptionsOf(PropItem& row, const QString& key,
                          std::initializer_list<const CAddressTable::AddressList*> lists,
                          const CProjectManager& project)
{
    // Read once, so the options and the selected text share one form: register form in Modbus
    // display mode, the linear text otherwise.
    const bool wordForm = project.iniFlags.addressDisplayMode == VpMemory::kModbusDisplay;
    const CAddress* selected = nullptr;
    for (const CAddressTable::AddressList* list : lists) {
        for (const auto& vp : *list) {
            // The first match across all the lists is kept; later matches are still added as
            // options.
            if (!selected && AddressText::SameKey(vp->text, key))
                selected = vp.get();
            row.addOption(wordForm ? vp->GetWordAddressText() : vp->text);
        }
    }
    if (selected)
        row.setText(wordForm ? LinearToWordAddressText(selected->text) : selected->text);
    return selected != nullptr;
}

void FillN16AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N16Addresses(), project);
}

void FillN32AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N32Addresses(), project);
}

void FillN64AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N64Addresses(), project);
}

void FillStrAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.StrAddresses(), project);
}

void FillGraphAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key.left(8).toLower(), project.addressTable.GraphAddresses(), project);
}

void FillBitmapAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.BitmapAddresses(), project);
}

QString StoredAddressText(const QString& shown, const CProjectManager& project)
{
    // The row's "None" is in the current language, so the comparison is made there and the result
    // is stored as kNoReference.
    if (shown == ui().strPropNone)
        return kNoReference;
    if (project.iniFlags.addressDisplayMode == VpMemory::kModbusDisplay)
        return WordToLinearAddressText(shown);
    return shown;
}

void FillIconOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillPictureOptions(row, key, project.iconTable.pictures);
}

void FillBackgroundOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillPictureOptions(row, key, project.backgroundTable.pictures);
}

const CUnit* FillPageOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    // Unlike the VP and picture fillers, this one clears the row and adds "None" itself.
    row.clearOptions();
    row.addOption(ui().strPropNone);
    const CUnit* match = nullptr;
    for (const auto& page : project.pagesTable.Pages().Entries()) {
        row.addOption(page->name);
        // Every page is listed; only the first page whose file name matches is returned.
        if (!match && CTable::SameKey(page->fileName, key))
            match = page.get();
    }
    return match;
}

void FillFontOptions(PropItem& row, const std::vector<FontLibraryInfo>& systemFonts,
                     const std::vector<FontLibraryInfo>& slots, bool keyboardFlag)
{
    row.clearOptions();
    auto addNamed = [&row](const std::vector<FontLibraryInfo>& fonts) {
        // Fonts with an empty name are skipped.
        for (const FontLibraryInfo& font : fonts)
            if (!font.fontName.isEmpty())
                row.addOption(font.fontName);
    };
    // The built-in fonts come before the slot fonts, and only when keyboardFlag is set.
    if (keyboardFlag)
        addNamed(systemFonts);
    addNamed(slots);
    row.setAllowEdit(false);
}
