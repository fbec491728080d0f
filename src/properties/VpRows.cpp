/*
 * Fills and applies the "VP Resource" and "VP Address" rows. A VP type word or a bit width selects
 * an AddressFiller. FillAddressRow resets the row to "None" and lets that filler, when there is
 * one, append the project's VPs of its kind. WidthOfVpType and CanonicalVpType map both the VP_
 * words and the older "N bit number" texts onto 16, 32 or 64. ApplyVpRow stores a chosen type and
 * refills the grid's address row to match, so the address list follows the resource row.
 */
#include "properties/VpRows.h"

#include "editor/PageElement.h"
#include "project/ProjectManager.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/SheetDef.h"

namespace {

// Only VP_STR, VP_N16 and VP_N32 get a filler here; VP_N64 or any other text gives null, which
// leaves only "None" in the list.
AddressFiller AddressFillerOfType(const QString& vpType)
{
    if (vpType == QStringLiteral("VP_STR"))
        return &FillStrAddressOptions;
    if (vpType == QStringLiteral("VP_N16"))
        return &FillN16AddressOptions;
    if (vpType == QStringLiteral("VP_N32"))
        return &FillN32AddressOptions;
    return nullptr;
}

} // namespace

AddressFiller AddressFillerOfWidth(int width)
{
    switch (width) {
    case 16: return &FillN16AddressOptions;
    case 32: return &FillN32AddressOptions;
    case 64: return &FillN64AddressOptions;
    default: return nullptr;
    }
}

void FillAddressRow(PropItem& row, AddressFiller fill, const QString& vpName, const CProjectManager& project)
{
    row.clearOptions();
    // Clearing first means a refill never keeps options from a previous type, and "None" is always
    // the first option.
    row.addOption(ui().strPropNone);
    if (fill)
        fill(row, vpName, project);
}

void LoadAddressRow(PropGrid& grid, AddressFiller fill, const QString& vpName, const CProjectManager* project)
{
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress); row && project)
        FillAddressRow(*row, fill, vpName, *project);
}

void FillAddressOfType(PropItem& row, const SheetWordList& types, const QString& vpType, const QString& vpName,
                       const CProjectManager& project)
{
    // A type that the grid's word list does not offer gets no filler, even when the type has a
    // filler of its own.
    FillAddressRow(row, ShownWord(types, vpType) ? AddressFillerOfType(vpType) : nullptr, vpName, project);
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

// Example: "32 bit number" gives width 32 and returns "VP_N32"; "VP_STR" has width 0 and comes
// back unchanged.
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
    FillAddressRow(row, AddressFillerOfWidth(width), vpName, project);
}

void LoadVpRows(PropGrid& grid, const CPageElement& element, const SheetWordList& types,
                const CProjectManager& project)
{
    ShowText(grid, PropKey::kVpResource, element.vpType);
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress))
        FillAddressOfType(*row, types, element.vpType, element.vpName, project);
}

bool ApplyVpRow(PropItem& row, CPageElement& element, const SheetWordList& types, const CProjectManager& project)
{
    switch (row.key()) {
    case PropKey::kVpResource:
        // Text that is not one of the words stores nothing and leaves the address list as it is;
        // the function still returns true, because the row belongs to this applier.
        if (const auto word = StoredWord(types, row.text())) {
            element.vpType = *word;
            // The address row is refilled with the element's current vpName, so the VP is kept
            // even when the new type's list does not contain it.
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
