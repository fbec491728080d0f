#include "properties/PageSheet.h"

#include "editor/ElementKind.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"

namespace {

// The delay goes to the module as an unsigned 16-bit number.
constexpr int kMaxDelay = 0xFFFF;
constexpr int kDelaySpinHigh = 3600;

// "Color" follows the page: it can be edited only while the page has no picture.
void ShowPageColour(PropGrid& grid, const CWorkArea& page)
{
    if (PropItem* colour = FindRow(grid, PropKey::kPageColour)) {
        colour->setColour(page.backgroundColor);
        colour->setEnabled(page.backgroundName == kNoReference);
    }
}

// Lists the project's backgrounds and shows the page's, by its key; a renamed background's
// current name is taken into the page.
void LoadBackground(PropItem& row, CWorkArea& page, const CProjectManager& project)
{
    row.clearOptions();
    row.addOption(ui().strPropNone);
    const CUnit* match = nullptr;
    for (const auto& image : project.backgroundTable.pictures.Entries()) {
        row.addOption(image->name);
        if (!match && CTable::SameKey(image->name, page.backgroundName))
            match = image.get();
    }
    if (match && match->name != page.backgroundName)
        page.backgroundName = match->name;
    row.setText(match ? match->name : ShownNone(page.backgroundName));
}

// Lists the project's pages and shows the auto-jump target by its key; a target that is gone
// becomes "None".
void LoadTarget(PropItem& row, CWorkArea& page, const CProjectManager& project)
{
    const CUnit* match = FillPageOptions(row, page.linkedPage, project);
    if (!match)
        page.linkedPage = kNoReference;
    row.setText(match ? match->name : ui().strPropNone);
}

} // namespace

void AddPageGroups(SheetDef& def)
{
    SheetRow colour = MakeColourRow(PropKey::kPageColour, &UiTexts::strPropColor, Rgb(255, 255, 255));
    colour.otherLabel = QStringLiteral("Others...");
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, {
        colour,
        MakeListRow(PropKey::kBackgroundImage, &UiTexts::strPropBackgroundImage, kNoReference),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropAutoJump, {
        MakeListRow(PropKey::kTarget, &UiTexts::strPropTarget, kNoReference),
        MakeSpinRow(PropKey::kDelay, &UiTexts::strPropDelaySec, 0, 0, kDelaySpinHigh),
    }});
}

void LoadPageSheet(PropertiesPane& pane, PropGrid& grid, CWorkArea& page)
{
    pane.LoadShared(grid, page);
    ShowPageColour(grid, page);
    if (CProjectManager* project = pane.Project()) {
        if (PropItem* row = FindRow(grid, PropKey::kBackgroundImage))
            LoadBackground(*row, page, *project);
        if (PropItem* row = FindRow(grid, PropKey::kTarget))
            LoadTarget(*row, page, *project);
    }
    ShowInt(grid, PropKey::kDelay, page.autoJumpDelay);
}

void ApplyPageRow(PropertiesPane& pane, PropItem& row, CWorkArea& page)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    switch (row.key()) {
    case PropKey::kPageColour:
        page.SetBackgroundColor(row.colour());
        break;
    case PropKey::kBackgroundImage:
        if (row.text() == ui().strPropNone)
            page.SetBackgroundColor(page.backgroundColor);
        else
            page.SetBackgroundImage(row.text(), *edit.project);
        // A picture whose file is missing leaves a colour page.
        if (page.backgroundName == kNoReference)
            row.setText(ui().strPropNone);
        ShowPageColour(*edit.grid, page);
        break;
    case PropKey::kTarget:
        page.linkedPage = StoredNone(row.text());
        break;
    case PropKey::kDelay:
        if (row.integer() < 0 || row.integer() > kMaxDelay) {
            row.setInt(page.autoJumpDelay);
            return;
        }
        page.autoJumpDelay = row.integer();
        break;
    default:
        return;
    }
    edit.host->RedrawPage(page);
}
