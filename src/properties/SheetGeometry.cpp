/*
 * Moves an element to a page rectangle scaled by the host's zoom, then asks the project's main
 * window to refresh the element's geometry. MoveElementTo does both steps; PostGeometryRefresh
 * does only the second.
 */
#include "properties/SheetGeometry.h"

#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PropertiesPane.h"

void MoveElementTo(PropertiesPane& pane, CPageElement& element, const PixelRect& pageRect)
{
    ElementHost* host = pane.Host();
    if (!host || !pane.Project())
        return;
    host->MoveToRect(element, ZoomRect(pageRect, host->ZoomFactor()));
    PostGeometryRefresh(pane, element);
}

void PostGeometryRefresh(PropertiesPane& pane, CPageElement& element)
{
    // With no project nothing is posted; the message carries the element's address and its kind.
    if (CProjectManager* project = pane.Project())
        PostWindowMessage(project->MainFrame(), WindowMessage::kRefreshElementGeometry2, qintptr(&element),
                          element.kind);
}
