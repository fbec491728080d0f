/*
 * Helpers that the icon grids call. TransparencyWord gives the text of the stored transparency
 * state. PlaceOnIcon resizes the element to a chosen icon and keeps it on the screen before the
 * element fits itself. FillIconRow rebuilds an icon row's list, and DetectKeyColour finds the key
 * colour and shows it in its row.
 */
#include "properties/IconFit.h"

#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"

QString TransparencyWord(std::int16_t transparent, int autoFlag)
{
    if (transparent != kIconTransparent)
        return QStringLiteral("False");
    return autoFlag == 1 ? QStringLiteral("True(Auto)") : QStringLiteral("True");
}

void PlaceOnIcon(PropertiesPane& pane, CPageElement& element, const QString& iconName)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    if (!host || !project)
        return;
    element.iconName = iconName;
    const QSize size = project->GetIconSize(iconName);
    if (size.width() > 0 && size.height() > 0) {
        const PixelRect& r = element.pageRect;
        // Example: left 700 with a 200-wide icon on an 800-wide screen gives right 900, so left
        // becomes 600 and right 800.
        PixelRect sized{r.left, r.top, r.left + size.width(), r.top + size.height()};
        if (sized.right > project->screenWidth) {
            sized.left = project->screenWidth - size.width();
            sized.right = project->screenWidth;
        }
        if (sized.bottom > project->screenHeight) {
            sized.top = project->screenHeight - size.height();
            sized.bottom = project->screenHeight;
        }
        // The rectangle is in module pixels, but MoveToRect takes canvas pixels, so it is zoomed
        // first.
        host->MoveToRect(element, ZoomRect(sized, host->ZoomFactor()));
    }
    // This runs even when the icon has no readable size, so the element still fits to its icon
    // name.
    element.FitToIcon(*project, host->ZoomFactor());
}

void FillIconRow(PropGrid& grid, int key, const QString& name, const CProjectManager& project)
{
    if (PropItem* row = FindRow(grid, key)) {
        row->clearOptions();
        // The row is cleared and given "None" first because FillIconOptions only appends.
        row->addOption(ui().strPropNone);
        FillIconOptions(*row, name, project);
    }
}

void DetectKeyColour(PropGrid& grid, int colourKey, CPageElement& element)
{
    // The detected colour is stored in backColor first, and the row then shows that same value.
    element.DetectTransparentColor();
    if (PropItem* row = FindRow(grid, colourKey))
        row->setColour(element.backColor);
}

