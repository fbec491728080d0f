/*
 * Builds the Bitmap property grid: foreground and background colour rows, a show-type word, and
 * the bitmap VP. Choosing a VP sizes the element to that VP's width and height from the address
 * table, pulling it back inside the screen. ApplyBitmapRow gets the host and project straight from
 * the pane, does nothing when either is missing, and redraws only after one of its own keys has
 * been applied.
 */
#include "properties/BitmapSheet.h"

#include "editor/PageElement.h"
#include "project/Address.h"
#include "project/AddressTable.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ColourRows.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetGeometry.h"
#include "properties/VpRows.h"

namespace {

// The element takes the size of its bitmap VP, moved back at the screen's right and bottom
// edges; a VP not found or without a size leaves it.
void FitToVp(PropertiesPane& pane, CPageElement& element, const CProjectManager& project)
{
    // The width and height are taken from the bitmap address's extra1 and extra2; if either is 0
    // the element keeps its size.
    const CAddress* vp = project.addressTable.FindBitmapAddress(element.vpName);
    if (!vp || vp->extra1 == 0 || vp->extra2 == 0)
        return;
    PixelRect r = element.pageRect;
    r.right = r.left + vp->extra1;
    // At the right edge the element is moved left rather than cut. With a screen width of 320,
    // left 250 and a width of 100, right would be 350, so it becomes left 220, right 320.
    if (r.right > project.screenWidth) {
        r.left = project.screenWidth - vp->extra1;
        r.right = project.screenWidth;
    }
    // The bottom edge works the same way, using extra2 and the screen height.
    r.bottom = r.top + vp->extra2;
    if (r.bottom > project.screenHeight) {
        r.top = project.screenHeight - vp->extra2;
        r.bottom = project.screenHeight;
    }
    MoveElementTo(pane, element, r);
}

} // namespace

void AddBitmapGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, {
        MakeColourRow(PropKey::kFontColour, &UiTexts::strPropForegroundColor1, Rgb(0, 0, 0)),
        MakeColourRow(PropKey::kBackgroundColour, &UiTexts::strPropBackgroundColor0, Rgb(255, 255, 255)),
        MakeWordRow(PropKey::kShowType, &UiTexts::strPropShowType, SheetWords::BitmapShowTypes(),
                    QStringLiteral("Show All"), true),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPBitmap, kNoReference),
    }});
}

void LoadBitmapSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadColourRows(grid, element);
    const SheetWordList& showTypes = SheetWords::BitmapShowTypes();
    // option is an index into the show-type words; a value outside the list leaves the row's
    // default text.
    if (PropItem* row = FindRow(grid, PropKey::kShowType); row && element.option >= 0 &&
                                                           element.option < int(showTypes.size()))
        row->setText(showTypes[size_t(element.option)].In(ui()));
    // The address options are filled with bitmap addresses, and the current VP name is shown.
    LoadAddressRow(grid, &FillBitmapAddressOptions, element.vpName, pane.Project());
}

void ApplyBitmapRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    if (!host || !project)
        return;
    switch (row.key()) {
    case PropKey::kFontColour:
    case PropKey::kBackgroundColour:
        ApplyColourRow(row, element);
        break;
    case PropKey::kShowType:
        // A text that matches no show type gives a negative index and leaves option unchanged.
        if (const int type = ShownWordIndex(SheetWords::BitmapShowTypes(), row.text()); type >= 0)
            element.option = type;
        break;
    case PropKey::kVpAddress:
        // The shown address text is turned back into the stored VP name before fitting.
        element.vpName = StoredAddressText(row.text(), *project);
        FitToVp(pane, element, *project);
        break;
    default:
        pane.ApplyShared(row, element);
        return;
    }
    host->RedrawArea(element);
}
