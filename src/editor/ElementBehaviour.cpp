// What an element does when the canvas, the main window or the property pane moves, aligns,
// selects or resizes it, and its pop-up pair.
#include <QImage>
#include <QImageReader>

#include <algorithm>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementGeometry.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "pictures/CornerKeyColor.h"
#include "project/NoReference.h"

namespace {

// Moves both edges together, so the width stays the same.
void ShiftHorizontally(PixelRect& r, int dx)
{
    r.left += dx;
    r.right += dx;
}

void ShiftVertically(PixelRect& r, int dy)
{
    r.top += dy;
    r.bottom += dy;
}

} // namespace

// Returns true only when the page rectangle changed; screenRect is then recomputed from it. A move
// that would leave the screen is refused, not clamped: with left at 2, a left move of 5 does
// nothing. Alignment and centring act only on a selected element.
bool CPageElement::HandleCommand(int code, int value, float zoom, int screenWidth, int screenHeight)
{
    using ElementGeometry::RoundHalfAway;
    const PixelRect before = pageRect;
    // Below zoom 1, a move value is divided by the zoom, so a step of 3 at zoom 0.5 moves 6 module
    // pixels. At zoom 1 or above the value is used as given.
    const int d = code >= kMoveLeft && code <= kMoveDown && zoom < 1.0f ? int(float(value) / zoom) : value;
    const int width = pageRect.Width();
    const int height = pageRect.Height();
    switch (code) {
    case kMoveLeft:
        if (pageRect.left >= d)
            ShiftHorizontally(pageRect, -d);
        break;
    case kMoveRight:
        if (pageRect.right + d <= screenWidth)
            ShiftHorizontally(pageRect, d);
        break;
    case kMoveUp:
        if (pageRect.top >= d)
            ShiftVertically(pageRect, -d);
        break;
    case kMoveDown:
        if (pageRect.bottom + d <= screenHeight)
            ShiftVertically(pageRect, d);
        break;
    case kDeselect:
        selected = false;
        return false;
    case kSelect:
        selected = true;
        return false;
    case kAlignLeft:
        return SetLeft(value, zoom);
    case kAlignTop:
        return SetTop(value, zoom);
    case kAlignRight:
        if (selected && value != pageRect.right)
            ShiftHorizontally(pageRect, value - pageRect.right);
        break;
    case kAlignBottom:
        if (selected && value != pageRect.bottom)
            ShiftVertically(pageRect, value - pageRect.bottom);
        break;
    case kCentreHorizontally:
        // Example: value 100 and width 51 give a left edge of 74.5, rounded half away to 75, and a
        // right edge of 126. The test uses width / 2 = 25, so the element then counts as centred.
        if (selected && value != pageRect.left + width / 2) {
            pageRect.left = RoundHalfAway(double(value) - double(width) / 2.0);
            pageRect.right = pageRect.left + width;
        }
        break;
    case kCentreVertically:
        if (selected && value != pageRect.top + height / 2) {
            pageRect.top = RoundHalfAway(double(value) - double(height) / 2.0);
            pageRect.bottom = pageRect.top + height;
        }
        break;
    default:
        return false; // refresh and unknown codes only redraw
    }
    screenRect = ZoomRect(pageRect, zoom);
    return pageRect != before;
}

// Takes a rectangle in canvas pixels and gets the page rectangle by unzooming it. An unchanged
// canvas rectangle returns early. Neither the selection nor the screen bounds are checked.
void CPageElement::MoveToRect(const PixelRect& canvasRect, float zoom)
{
    if (canvasRect == screenRect)
        return;
    screenRect = canvasRect;
    pageRect = UnzoomRect(canvasRect, zoom);
}

bool CPageElement::SetLeft(int x, float zoom)
{
    if (!selected || x == pageRect.left)
        return false;
    ShiftHorizontally(pageRect, x - pageRect.left);
    screenRect = ZoomRect(pageRect, zoom);
    return true;
}

bool CPageElement::SetTop(int y, float zoom)
{
    if (!selected || y == pageRect.top)
        return false;
    ShiftVertically(pageRect, y - pageRect.top);
    screenRect = ZoomRect(pageRect, zoom);
    return true;
}

// Replaces any existing pair with a title and a window in the middle third of the screen, both
// owned by this element and sharing its id. It always returns 1. Example: a 480 by 272 screen
// gives the title (160, 90, 320, 122) and the window (160, 125, 320, 225). Style 3 or 4 becomes
// the title's mode, and style 2 sets noTitle.
int CPageElement::CreatePipPair(int style, int screenWidth, int screenHeight, float zoom)
{
    DeletePipPair();
    const int w3 = screenWidth / 3;
    const int h3 = screenHeight / 3;
    auto title = std::make_unique<CPageElement>();
    title->kind = ElementKind::kPopupTitle;
    title->id = id;
    title->pageRect = {w3, h3, 2 * w3, h3 + 32};
    if (style == 3 || style == 4)
        title->mode = style;
    title->noTitle = style == 2 ? 1 : 0;
    auto window = std::make_unique<CPageElement>();
    window->kind = ElementKind::kPopupWindow;
    window->id = id;
    window->pageRect = {w3, h3 + 35, 2 * w3, h3 / 2 + 2 * h3};
    for (CPageElement* companion : {title.get(), window.get()}) {
        // The kind defaults are applied first, so the targetPage test below sees them.
        companion->SetKindDefaults();
        companion->screenRect = ZoomRect(companion->pageRect, zoom);
        companion->owner = this;
    }
    if (window->targetPage == kNoReference) {
        window->minValue = window->pageRect.top;
        window->maxValue = window->pageRect.left;
    }
    popupTitle = std::move(title);
    popupWindow = std::move(window);
    hasPopup = 1;
    return 1;
}

void CPageElement::DeletePipPair()
{
    // Only a pair marked by hasPopup 1 is released.
    if (hasPopup != 1)
        return;
    popupTitle.reset();
    popupWindow.reset();
    hasPopup = 0;
}

int CPageElement::SetQrSize(int modules, int scale, int screenWidth, int screenHeight, float zoom)
{
    // Two extra modules are added to the side: 21 modules at scale 4 give 92 pixels. The 64-bit
    // arithmetic keeps large inputs from overflowing before the screen check, and a side of zero
    // or less is refused.
    const qint64 side = qint64(scale) * (qint64(modules) + 2);
    const bool fits = pageRect.left >= 0 && pageRect.top >= 0 && side > 0 && pageRect.left + side <= screenWidth
                      && pageRect.top + side <= screenHeight;
    if (!fits) {
        WriteOutputLine(ui().strOutOutsideThePageArea);
        return 0;
    }
    const int s = int(side);
    // Going through MoveToRect updates both rectangles and keeps the top-left corner.
    MoveToRect(ZoomRect({pageRect.left, pageRect.top, pageRect.left + s, pageRect.top + s}, zoom), zoom);
    return 1;
}

void CPageElement::DetectTransparentColor()
{
    if (iconName == kNoReference || picturePath.isEmpty())
        return;
    const QImage picture = QImageReader(picturePath).read();
    if (picture.isNull())
        return;
    // The corners of the element's size, kept inside the picture.
    const int right = int(std::clamp<qint64>(pageRect.Width() - 1, 0, picture.width() - 1));
    const int bottom = int(std::clamp<qint64>(pageRect.Height() - 1, 0, picture.height() - 1));
    backColor = CornerKeyColor(picture, right, bottom);
}

void CPageElement::Renumber(int newId, float zoom)
{
    id = newId;
    screenRect = ZoomRect(pageRect, zoom);
    RefreshLabel();
    if (hasPopup != 1)
        return;
    // Virtual-key companions take the new id plus 128, so 5 becomes 133. Companions of other kinds
    // take the same id.
    const int companionId = kind == ElementKind::kVirtualKey ? newId + 128 : newId;
    for (CPageElement* companion : {popupTitle.get(), popupWindow.get()}) {
        if (!companion)
            continue;
        companion->id = companionId;
        companion->screenRect = ZoomRect(companion->pageRect, zoom);
        companion->RefreshLabel();
    }
}
