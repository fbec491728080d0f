#include "properties/GridServices.h"

#include "common/Multilingual.h"
#include "fonts/FontLibrary.h"
#include "project/AddressTable.h"
#include "project/AddressText.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/VpMemory.h"
#include "properties/PropItem.h"

namespace {

void FillAddressOptions(PropItem& row, const QString& key, const CAddressTable::AddressList& list, int displayMode)
{
    const bool wordForm = displayMode == VpMemory::kModbusDisplay;
    QString shown = ui().strPropNone;
    bool selected = false;
    for (const auto& vp : list) {
        if (!selected && AddressText::SameKey(vp->text, key)) {
            selected = true;
            shown = vp->text;
        }
        row.addOption(wordForm ? vp->GetWordAddressText() : vp->text);
    }
    if (selected && wordForm)
        shown = LinearToWordAddressText(shown);
    row.setText(shown);
}

} // namespace

void FillN16AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N16Addresses(), project.iniFlags.addressDisplayMode);
}

void FillN32AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N32Addresses(), project.iniFlags.addressDisplayMode);
}

void FillN64AddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.N64Addresses(), project.iniFlags.addressDisplayMode);
}

void FillStrAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.StrAddresses(), project.iniFlags.addressDisplayMode);
}

void FillGraphAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key.left(8).toLower(), project.addressTable.GraphAddresses(),
                       project.iniFlags.addressDisplayMode);
}

void FillBitmapAddressOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    FillAddressOptions(row, key, project.addressTable.BitmapAddresses(), project.iniFlags.addressDisplayMode);
}

QString StoredAddressText(const QString& shown, const CProjectManager& project)
{
    if (shown == ui().strPropNone)
        return kNoReference;
    if (project.iniFlags.addressDisplayMode == VpMemory::kModbusDisplay)
        return WordToLinearAddressText(shown);
    return shown;
}

void FillIconOptions(PropItem& row, const QString& key, const CProjectManager& project)
{
    QString shown = ui().strPropNone;
    bool selected = false;
    for (const auto& icon : project.iconTable.pictures.Entries()) {
        if (!selected && CTable::SameKey(icon->fileName, key)) {
            selected = true;
            shown = icon->name;
        }
        row.addOption(icon->name);
    }
    row.setText(shown);
}

void FillFontOptions(PropItem& row, const std::vector<FontLibraryInfo>& systemFonts,
                     const std::vector<FontLibraryInfo>& slots, bool keyboardFlag)
{
    row.clearOptions();
    auto addNamed = [&row](const std::vector<FontLibraryInfo>& fonts) {
        for (const FontLibraryInfo& font : fonts)
            if (!font.fontName.isEmpty())
                row.addOption(font.fontName);
    };
    if (keyboardFlag)
        addNamed(systemFonts);
    addNamed(slots);
    row.setAllowEdit(false);
}
