#pragma once
// The page canvas: the window a page is edited on. It paints the page image (every element at
// module resolution) stretched to the zoom, runs the rubber band that creates elements with the
// armed tool, opens the page menu, shows the armed tool's cursor and reports the colour under the
// cursor to the status bar. Element input (selection, moves, resizes) builds on its mouse
// handlers: each step is its own virtual function.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "editor/PageRendering.h"
#include "editor/PixelRect.h"

class CFontLibrary;
class CPageElement;
class CProjectManager;
class CWorkArea;
#include <QMenu>
class QRubberBand;

class PageCanvas : public QWidget {
    Q_OBJECT
public:
    PageCanvas(CWorkArea& page, CProjectManager& project, const CFontLibrary* fonts, QWidget* parent = nullptr);
    ~PageCanvas() override;

    CWorkArea& Page() const { return m_page; }
    CProjectManager& Project() const { return m_project; }
    // The zoom factor of the page views (1 without a host).
    float Zoom() const;

    // Sets the canvas up for its page: bounds, background picture, element windows, zoom.
    void Start();
    // The canvas becomes the page at the zoom, every element's screenRect follows.
    void ApplyZoom(float factor);
    // Deselects every selected element but `keep` (none: all).
    void DeselectAll(CPageElement* keep);
    // Redraws the selected elements.
    void RefreshSelected();
    // The element's window: its screen rectangle, kind defaults, picture fit, companions, font
    // and visibility by the kind filter. DestroyElementWindow takes them away again.
    void CreateElementWindow(CPageElement& element);
    void DestroyElementWindow(CPageElement& element);
    // Every element selects its font again and the page is repainted (the font library changed).
    void ReselectFonts();
    // The element labels follow the UI language.
    void Relabel();
    // The page changed: elements fit to their pictures now and the page image is made again at
    // the next paint.
    void Invalidate();
    // The page image as the next paint shows it, at module resolution.
    const QImage& PageImage();
    // The cursor follows the project's armed tool.
    void UpdateCursor();

    PixelRect PageBounds() const { return m_pageBounds; }
    PixelRect CanvasRect() const { return m_canvasRect; }
    // The page menu while it is open.
    QMenu* PageMenu() const { return m_pageMenu; }

Q_SIGNALS:
    void propertyPaneRequested();                 // "Properties": show the pane when hidden
    void pageFunctionRequested(CWorkArea* page);  // "Page Function"
    void pasteRequested(CWorkArea* page);         // "Paste"
    // A band drawn with no tool armed, in canvas pixels (normalised).
    void selectionBandDrawn(const PixelRect& band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

    // Steps of the mouse handling.
    virtual void StartBand(const QPoint& at);
    virtual void FinishBand(const PixelRect& band);
    virtual void OpenPageMenu(const QPoint& globalPosition);
    virtual void ReportCursor(const QPoint& at);

private:
    void CancelBand();
    void ZoomElement(CPageElement& element, float factor);
    void RenderIfNeeded();

    CWorkArea& m_page;
    CProjectManager& m_project;
    ElementFonts m_fonts;
    PixelRect m_pageBounds;
    PixelRect m_canvasRect;
    QImage m_pageImage;
    bool m_dirty = true;
    QRubberBand* m_band = nullptr;
    QPoint m_bandOrigin;
    bool m_banding = false;
    QPointer<QMenu> m_pageMenu;
};
