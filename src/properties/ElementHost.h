#pragma once
// What the property pane does to an element besides its data: the element window's redraw,
// moves and resizes, and finding the open page that holds it. The page canvas implements it;
// DataOnlyElementHost changes only the data, as the page model does without a window.
#include <vector>

#include "pictures/PixelRect.h"

class CElementTable;
class CPageElement;
class CWorkArea;

class ElementHost {
public:
    virtual ~ElementHost() = default;

    // Canvas pixels per module pixel.
    virtual float ZoomFactor() const = 0;
    // Repaints the canvas area the element covers now.
    virtual void RedrawArea(CPageElement& element) = 0;
    // Moves the element to a left or top edge in module pixels, keeping its size.
    virtual void SetLeft(CPageElement& element, int left) = 0;
    virtual void SetTop(CPageElement& element, int top) = 0;
    // Gives the element a rectangle in canvas pixels.
    virtual void MoveToRect(CPageElement& element, const PixelRect& screenRect) = 0;
    // The elements of the open page that holds the element (a pop-up companion: its key's
    // page); null when the element is on no open page.
    virtual CElementTable* PageOf(const CPageElement& element) = 0;
    // A key's touch function became a pop-up function of the style (1 PIP Keyboard, 2 PIP Menu,
    // 3 PIP Number Keyboard, 4 PIP RTC): the key gets a new pop-up pair, shown on its page.
    virtual void CreatePipPair(CPageElement& key, int style) = 0;
    // The touch function stopped being a pop-up function: the key's pair goes (if it has one).
    virtual void DeletePipPair(CPageElement& key) = 0;
    // The element's preview takes its (new) font.
    virtual void SelectFont(CPageElement& element) = 0;
    // The page's canvas repaints (its background changed).
    virtual void RedrawPage(CWorkArea& page) = 0;
};

// Changes the element data only (no window), over the pages it is given.
class DataOnlyElementHost : public ElementHost {
public:
    float zoom = 1.0f;
    int screenWidth = 0; // the project's screen, for the default places of a pop-up pair
    int screenHeight = 0;
    std::vector<CWorkArea*> pages;

    float ZoomFactor() const override { return zoom; }
    void RedrawArea(CPageElement&) override {}
    void SetLeft(CPageElement& element, int left) override;
    void SetTop(CPageElement& element, int top) override;
    void MoveToRect(CPageElement& element, const PixelRect& screenRect) override;
    CElementTable* PageOf(const CPageElement& element) override;
    void CreatePipPair(CPageElement& key, int style) override;
    void DeletePipPair(CPageElement& key) override;
    void SelectFont(CPageElement&) override {}
    void RedrawPage(CWorkArea&) override {}
};

// Whether the table holds the element, or a key of it owns it as a pop-up companion.
bool TableHoldsElement(const CElementTable& table, const CPageElement& element);
