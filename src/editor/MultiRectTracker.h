#pragma once
// The group of elements that move together on a page canvas, and the drag that moves them: each
// element's outline follows the mouse on its own and stops at the canvas edges, so a group pushed
// against an edge loses its formation while the others keep moving. The canvas feeds the mouse
// in and paints the outlines (DragRects) while the drag runs.
#include <vector>

#include "pictures/PixelRect.h"

class CPageElement;
class CPageRepeal;

class CMultiRectTracker {
public:
    const std::vector<CPageElement*>& Group() const { return m_group; }
    CPageElement* Current() const { return m_current; }
    bool Contains(const CPageElement* element) const;

    // The group becomes empty.
    void ClearGroup();
    // Appends the element (once) and makes it the current one.
    void Add(CPageElement* element);
    // Takes the element out of the group (and out of a drag in progress).
    void Remove(const CPageElement* element);
    // The group holds the element alone.
    void HoldAlone(CPageElement* element);

    // ---- the drag, in canvas pixels ----
    // Starts dragging every group element's outline from the press point.
    void BeginDrag(int x, int y);
    bool Dragging() const { return m_dragging; }
    // The cursor moved: each outline takes the cursor's offset from the last point unless that
    // would put it outside the canvas. True when an outline changed.
    bool DragTo(int x, int y, const PixelRect& canvasRect);
    // The drag ends (release, Esc or the right button) with the outlines where they are: the
    // group moves there when anything moved (ApplyGroupMove). True when something moved.
    bool EndDrag(CPageRepeal* recorder, float zoom);
    // The outlines of the drag in progress, in group order.
    const std::vector<PixelRect>& DragRects() const { return m_rects; }

    // Moves each group element to its outline; with the recorder, one step with a key-move
    // record per element while the next keyboard move records.
    void ApplyGroupMove(CPageRepeal* recorder, float zoom);
    void ClearRects() { m_rects.clear(); }

private:
    std::vector<CPageElement*> m_group;
    CPageElement* m_current = nullptr;
    std::vector<PixelRect> m_rects;
    bool m_dragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
};
