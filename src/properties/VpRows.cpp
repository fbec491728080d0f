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
