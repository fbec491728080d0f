/*
 * Implements DataOnlyElementHost, which edits element rectangles and pop-up pairs without a
 * window, and TableHoldsElement, which it uses to find an element's page. Moves keep pageRect in
 * module pixels and screenRect as its zoomed copy. A pop-up pair is deleted through the page table
 * when one holds the key, and directly on the key otherwise.
 */
#include "properties/ElementHost.h"

#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "platform/Saturating.h"

void DataOnlyElementHost::SetLeft(CPageElement& element, int left)
{
    PixelRect& r = element.pageRect;
    // The width is read from the old rectangle before it is replaced, and SaturatingAdd keeps the
    // new right edge from overflowing when left is near the int limit.
    r = PixelRect{left, r.top, SaturatingAdd(left, r.Width()), r.bottom};
    element.screenRect = ZoomRect(r, zoom);
}

void DataOnlyElementHost::SetTop(CPageElement& element, int top)
{
    PixelRect& r = element.pageRect;
    r = PixelRect{r.left, top, r.right, SaturatingAdd(top, r.Height())};
    element.screenRect = ZoomRect(r, zoom);
}

void DataOnlyElementHost::MoveToRect(CPageElement& element, const PixelRect& screenRect)
{
    element.screenRect = screenRect;
    // The canvas rectangle is the one given; the module rectangle is derived from it by undoing
    // the zoom.
    element.pageRect = UnzoomRect(screenRect, zoom);
}

CElementTable* DataOnlyElementHost::PageOf(const CPageElement& element)
{
    for (CWorkArea* page : pages)
        if (page && TableHoldsElement(page->elements, element))
            return &page->elements;
    return nullptr;
}

void DataOnlyElementHost::CreatePipPair(CPageElement& key, int style)
{
    DeletePipPair(key);
    key.CreatePipPair(style, screenWidth, screenHeight, zoom);
}

void DataOnlyElementHost::DeletePipPair(CPageElement& key)
{
    // Through the page's table when there is one: it tells the host the companions go.
    if (CElementTable* table = PageOf(key))
        table->DeletePipPair(key);
    else
        key.DeletePipPair();
}

bool TableHoldsElement(const CElementTable& table, const CPageElement& element)
{
    for (const auto& e : table.Elements()) {
        // Pop-up companions count too: a title or window is found through the key that owns it.
        if (e.get() == &element || e->popupTitle.get() == &element || e->popupWindow.get() == &element)
            return true;
    }
    return false;
}
