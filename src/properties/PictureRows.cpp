/*
 * Helpers the picture elements' sheets share. LoadIconRow refills one row's options, KeptOnScreen
 * works out a rectangle in module pixels, ResizeOnScreen and PlaceOnIcon apply such a rectangle
 * through the pane's host after zooming it, and RedrawAfterEdit redraws and reports a changed
 * rectangle.
 */
#include "properties/PictureRows.h"

#include <algorithm>

#include "common/Multilingual.h"
#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/Saturating.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetGeometry.h"
#include "properties/VpRows.h"

void LoadIconRow(PropGrid& grid, int key, const QString& iconName, const CProjectManager& project)
{
    PropItem* row = FindRow(grid, key);
    if (!row)
        return;
    // Clearing first keeps a reload from appending a second copy of the list; "None" is always the
    // first option.
    row->clearOptions();
    row->addOption(ui().strPropNone);
    FillIconOptions(*row, iconName, project);
}

int WidthOfIconVpType(const QString& type)
{
    const int width = WidthOfVpType(type);
    // Unlike WidthOfVpType, any width besides 16 and 32 (8, say) comes back as 0.
    return width == 16 || width == 32 ? width : 0;
}

PixelRect KeptOnScreen(int left, int top, qint64 width, qint64 height, int screenWidth, int screenHeight)
{
    // The subtraction is done in qint64 so a huge width cannot overflow. Example: left 700, width
    // 200, screen 800 gives x 600 and right edge 800; a left of 100 stays 100. A size wider than
    // the screen makes x negative.
    const qint64 x = std::min<qint64>(left, screenWidth - width);
    const qint64 y = std::min<qint64>(top, screenHeight - height);
    return {SaturateToInt(x), SaturateToInt(y), SaturateToInt(x + width), SaturateToInt(y + height)};
}

bool ResizeOnScreen(PropertiesPane& pane, CPageElement& element, int width, int height)
{
    ElementHost* host = pane.Host();
    const CProjectManager* project = pane.Project();
    if (!host || !project || width <= 0 || height <= 0)
        return false;
    // The rectangle is built in module pixels and scaled by the host's zoom factor only when
    // handed to MoveToRect.
    const PixelRect sized = KeptOnScreen(element.pageRect.left, element.pageRect.top, width, height,
                                         project->screenWidth, project->screenHeight);
    host->MoveToRect(element, ZoomRect(sized, host->ZoomFactor()));
    return true;
}

void PlaceOnIcon(PropertiesPane& pane, CPageElement& element, const QString& iconName)
{
    ElementHost* host = pane.Host();
    const CProjectManager* project = pane.Project();
    if (!host || !project)
        return;
    // The name is stored before sizing so FitToIcon sees the new icon; a zero size makes
    // ResizeOnScreen return false, but FitToIcon still runs.
    element.iconName = iconName;
    const QSize size = project->GetIconSize(iconName);
    ResizeOnScreen(pane, element, size.width(), size.height());
    element.FitToIcon(*project, host->ZoomFactor());
}

void RedrawAfterEdit(PropertiesPane& pane, CPageElement& element, const PixelRect& before)
{
    if (ElementHost* host = pane.Host())
        host->RedrawArea(element);
    // `before` must be captured by the caller ahead of the edit; an unchanged rectangle skips the
    // geometry refresh.
    if (element.pageRect != before)
        PostGeometryRefresh(pane, element);
}
