/*
 * Holds the elements that move together and drags their outlines. The group is an ordered list of
 * element pointers plus a current element. BeginDrag copies each element's screenRect into m_rects
 * in group order, so m_rects[i] always belongs to m_group[i]. DragTo then shifts each outline on
 * its own, and EndDrag hands the result to ApplyGroupMove, which writes pageRect and screenRect
 * and adds the undo records. Calls follow the order BeginDrag, DragTo any number of times, then
 * EndDrag; DragTo and EndDrag do nothing and return false when no drag is running.
 */
#include "editor/MultiRectTracker.h"

#include <algorithm>

#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/Zoom.h"
#include "platform/Saturating.h"

namespace {

// Compares against the canvas width and height, not its left and top, so outlines are in
// canvas-relative pixels. An outline whose right edge equals the width still counts as inside.
bool InsideCanvas(const PixelRect& r, const PixelRect& canvas)
{
    return r.left >= 0 && r.top >= 0 && r.right <= canvas.Width() && r.bottom <= canvas.Height();
}

} // namespace

bool CMultiRectTracker::Contains(const CPageElement* element) const
{
    return std::find(m_group.begin(), m_group.end(), element) != m_group.end();
}

void CMultiRectTracker::ClearGroup()
{
    m_group.clear();
    m_current = nullptr;
    m_rects.clear();
    m_dragging = false;
}

void CMultiRectTracker::Add(CPageElement* element)
{
    if (!element)
        return;
    if (!Contains(element))
        m_group.push_back(element);
    m_current = element;
}

void CMultiRectTracker::Remove(const CPageElement* element)
{
    const auto it = std::find(m_group.begin(), m_group.end(), element);
    if (it == m_group.end())
        return;
    // Keeps m_rects parallel to m_group during a drag. Without this, every outline after the
    // removed one would pair with the wrong element.
    if (m_dragging && size_t(it - m_group.begin()) < m_rects.size())
        m_rects.erase(m_rects.begin() + (it - m_group.begin()));
    m_group.erase(it);
    if (m_current == element)
        m_current = nullptr;
}

void CMultiRectTracker::HoldAlone(CPageElement* element)
{
    ClearGroup();
    Add(element);
}

void CMultiRectTracker::BeginDrag(int x, int y)
{
    m_rects.clear();
    for (const CPageElement* element : m_group)
        m_rects.push_back(element->screenRect);
    m_dragging = true;
    m_lastX = x;
    m_lastY = y;
}

bool CMultiRectTracker::DragTo(int x, int y, const PixelRect& canvasRect)
{
    if (!m_dragging)
        return false;
    // The offset is taken from the last point, not from the press. For example, going from
    // (100,50) to (105,48) moves each outline 5 right and 2 up. An outline refused at an edge
    // keeps its place, and later moves start from there.
    const int dx = x - m_lastX;
    const int dy = y - m_lastY;
    bool changed = false;
    for (PixelRect& r : m_rects) {
        const PixelRect candidate{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        if (candidate == r || !InsideCanvas(candidate, canvasRect))
            continue;
        r = candidate;
        changed = true;
    }
    m_lastX = x;
    m_lastY = y;
    return changed;
}

bool CMultiRectTracker::EndDrag(CPageRepeal* recorder, float zoom)
{
    if (!m_dragging)
        return false;
    m_dragging = false;
    bool moved = false;
    // True as soon as any outline differs from its element's current screenRect.
    for (size_t i = 0; i < m_group.size() && i < m_rects.size(); ++i)
        moved = moved || m_rects[i] != m_group[i]->screenRect;
    if (moved)
        ApplyGroupMove(recorder, zoom);
    m_rects.clear();
    return moved;
}

void CMultiRectTracker::ApplyGroupMove(CPageRepeal* recorder, float zoom)
{
    // All elements share one step, so a single undo reverses the whole group move; the step is 0
    // without a recorder.
    const int step = recorder ? recorder->TakeStep() : 0;
    for (size_t i = 0; i < m_group.size() && i < m_rects.size(); ++i) {
        CPageElement& element = *m_group[i];
        // Captured before the move, so the key-move record holds the element's old rectangle in
        // module pixels.
        const PixelRect undoRect = element.pageRect;
        const PixelRect& to = m_rects[i];
        if (to != element.screenRect) {
            // The size in module pixels stays; only the corner follows the outline.
            const PixelRect corner = UnzoomRect({to.left, to.top, to.left, to.top}, zoom);
            element.screenRect = to;
            // SaturatingAdd keeps the right and bottom edges from overflowing when the corner is
            // near the integer limit.
            element.pageRect = {corner.left, corner.top, SaturatingAdd(corner.left, undoRect.Width()),
                                SaturatingAdd(corner.top, undoRect.Height())};
        }
        if (!recorder)
            continue;
        // Set for every group element, moved or not.
        recorder->recordNextResize = true;
        recorder->lastResized = nullptr;
        if (recorder->recordNextKeyMove)
            recorder->AddOperation(COperation::kKeyMove, step, &element, undoRect);
    }
    m_rects.clear();
}
