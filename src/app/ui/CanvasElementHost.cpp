/*
 * Gives the property pane access to elements that sit on open pages. Each call first finds the
 * open page frame whose element table holds the element, then acts through that frame's canvas.
 * Position changes are made by a DataOnlyElementHost set to the main window's current zoom, and
 * then the canvas is repainted.
 */
#include "app/ui/CanvasElementHost.h"

#include "editor/EditorHost.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"

CanvasElementHost::CanvasElementHost(PageDocumentManager& documents, const EditorHost& zoomSource)
    : m_documents(documents), m_zoomSource(zoomSource)
{
}

float CanvasElementHost::ZoomFactor() const
{
    return m_zoomSource.ZoomFactor();
}

// Scans the open frames in order and returns the canvas of the first one whose page holds the
// element.
PageCanvas* CanvasElementHost::CanvasOf(const CPageElement& element) const
{
    for (PageFrame* frame : m_documents.Frames())
        if (TableHoldsElement(frame->Document().Page().elements, element))
            return frame->View()->Canvas();
    return nullptr;
}

void CanvasElementHost::RedrawArea(CPageElement& element)
{
    if (PageCanvas* canvas = CanvasOf(element))
        canvas->Invalidate();
}

// The element is changed even when no open page holds it; in that case only the repaint is
// skipped. SetTop and MoveToRect work the same way.
void CanvasElementHost::SetLeft(CPageElement& element, int left)
{
    DataOnlyElementHost data;
    data.zoom = ZoomFactor();
    data.SetLeft(element, left);
    RedrawArea(element);
}

void CanvasElementHost::SetTop(CPageElement& element, int top)
{
    DataOnlyElementHost data;
    data.zoom = ZoomFactor();
    data.SetTop(element, top);
    RedrawArea(element);
}

void CanvasElementHost::MoveToRect(CPageElement& element, const PixelRect& screenRect)
{
    DataOnlyElementHost data;
    data.zoom = ZoomFactor();
    data.MoveToRect(element, screenRect);
    RedrawArea(element);
}

// Returns the table itself inside the page document, not a copy; null when no open page holds the
// element.
CElementTable* CanvasElementHost::PageOf(const CPageElement& element)
{
    for (PageFrame* frame : m_documents.Frames()) {
        CElementTable& table = frame->Document().Page().elements;
        if (TableHoldsElement(table, element))
            return &table;
    }
    return nullptr;
}

void CanvasElementHost::CreatePipPair(CPageElement& key, int style)
{
    if (PageCanvas* canvas = CanvasOf(key))
        canvas->CreatePipPair(key, style);
}

// Unlike CreatePipPair, a key on no open page still loses its pair, through the element's own
// DeletePipPair.
void CanvasElementHost::DeletePipPair(CPageElement& key)
{
    if (PageCanvas* canvas = CanvasOf(key))
        canvas->DeletePipPair(key);
    else
        key.DeletePipPair();
}

void CanvasElementHost::SelectFont(CPageElement& element)
{
    if (PageCanvas* canvas = CanvasOf(element))
        canvas->SelectFont(element);
}

// Pages are matched by address, and every frame that shows the page is repainted, not only the
// first.
void CanvasElementHost::RedrawPage(CWorkArea& page)
{
    for (PageFrame* frame : m_documents.Frames())
        if (&frame->Document().Page() == &page)
            frame->View()->Canvas()->Invalidate();
}
