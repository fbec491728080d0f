#include "properties/VpRows.h"

#include "editor/PageElement.h"
#include "project/ProjectManager.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/SheetDef.h"

void FillAddressOfType(PropItem& row, const SheetWordList& types, const QString& vpType, const QString& vpName,
                       const CProjectManager& project)
{
    row.clearOptions();
    row.addOption(ui().strPropNone);
    if (!ShownWord(types, vpType))
        return;
    if (vpType == QStringLiteral("VP_STR"))
        FillStrAddressOptions(row, vpName, project);
    else if (vpType == QStringLiteral("VP_N16"))
        FillN16AddressOptions(row, vpName, project);
    else if (vpType == QStringLiteral("VP_N32"))
        FillN32AddressOptions(row, vpName, project);
}

int WidthOfVpType(const QString& type)
{
    if (type == QStringLiteral("VP_N16") || type == QStringLiteral("16 bit number"))
        return 16;
    if (type == QStringLiteral("VP_N32") || type == QStringLiteral("32 bit number"))
        return 32;
    if (type == QStringLiteral("VP_N64") || type == QStringLiteral("64 bit number"))
        return 64;
    return 0;
}

QString CanonicalVpType(const QString& type)
{
    switch (WidthOfVpType(type)) {
    case 16: return QStringLiteral("VP_N16");
    case 32: return QStringLiteral("VP_N32");
    case 64: return QStringLiteral("VP_N64");
    default: return type;
    }
}

void FillVpRow(PropItem& row, int width, const QString& vpName, const CProjectManager& project)
{
    row.clearOptions();
    row.addOption(ui().strPropNone);
    switch (width) {
    case 16: FillN16AddressOptions(row, vpName, project); break;
    case 32: FillN32AddressOptions(row, vpName, project); break;
    case 64: FillN64AddressOptions(row, vpName, project); break;
    default: break;
    }
}

void LoadVpRows(PropGrid& grid, const CPageElement& element, const SheetWordList& types,
                const CProjectManager& project)
{
    if (PropItem* row = FindRow(grid, PropKey::kVpResource))
        row->setText(element.vpType);
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress))
        FillAddressOfType(*row, types, element.vpType, element.vpName, project);
}

bool ApplyVpRow(PropItem& row, CPageElement& element, const SheetWordList& types, const CProjectManager& project)
{
    switch (row.key()) {
    case PropKey::kVpResource:
        if (const auto word = StoredWord(types, row.text())) {
            element.vpType = *word;
            if (PropGrid* grid = row.grid())
                if (PropItem* address = FindRow(*grid, PropKey::kVpAddress))
                    FillAddressOfType(*address, types, element.vpType, element.vpName, project);
        }
        return true;
    case PropKey::kVpAddress:
        element.vpName = StoredAddressText(row.text(), project);
        return true;
    default:
        return false;
    }
}
