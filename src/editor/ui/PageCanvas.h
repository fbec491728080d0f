#pragma once
// The page canvas: the window a page is edited on. It paints the page image (every element at
// module resolution) stretched to the zoom, runs the rubber band that creates elements with the
// armed tool or selects them, opens the page and element menus, shows the armed tool's cursor and
// reports the colour under the cursor to the status bar. Elements have no windows of their own:
// the canvas hit-tests them in its own stacking order and runs their input (selection, moves,
// resizes, group drags, pop-up companions) as press/move/release steps (PageCanvasInput.cpp).
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "editor/PageRendering.h"
#include "pictures/PixelRect.h"

#include <QMenu>

#include <vector>

class CFontLibrary;
class CMultiRectTracker;
class CPageElement;
class CPageRepeal;
class CProjectManager;
class CWorkArea;
class IClipboardPort;
class QPainter;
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
    // The element's preview takes its font (its font name changed).
    void SelectFont(const CPageElement& element);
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
    // The element menu while it is open.
    QMenu* ElementMenu() const { return m_elementMenu; }

    // ---- elements: selection, commands, undo ----
    CPageRepeal& UndoRecords() const;
    CMultiRectTracker& Group() const;
    // The element (or shown pop-up companion) a press at a canvas point meets, topmost first;
    // none on the bare page.
    CPageElement* ElementAt(const QPoint& at) const;
    // Selects the element alone and shows it in the property pane.
    void SelectAlone(CPageElement& element);
    // The element command (move 1-4, deselect 256, select 257, align 258-261, refresh 262,
    // centre 263-264) with its value; the element is redrawn.
    void ElementCommand(CPageElement& element, int code, int value);
    // Arrow keys: the selected elements move one step (1 left, 2 right, 3 up, 4 down).
    void MoveSelected(int direction);
    // The Delete key: every selected element goes, as one undo step; the page is shown.
    void DeleteSelected();
    // The element menu's Delete: the element goes as one undo step; the page is shown.
    void DeleteElement(CPageElement& element);
    // "Add Touch Key": a Touch Key of the element's size over it.
    void AddTouchKeyOver(CPageElement& element);
    // "Select Next" at the point of the last element menu.
    void SelectNext();
    // Ctrl+Z: the newest step is undone. False when there was nothing to undo.
    bool UndoLastStep();
    // Ctrl+V and "Paste": the clipboard's elements land on the page as one undo step.
    void Paste(const IClipboardPort& port);
    // Tab (Shift+Tab backward): the next element of the list is selected alone; past the end
    // the page is shown with nothing selected.
    void CycleSelection(bool backward);
    // A key's pop-up pair made anew (style as the touch function gives it), or taken away.
    void CreatePipPair(CPageElement& key, int style);
    void DeletePipPair(CPageElement& key);
    // Whether a move, resize or pan started by the mouse is running. EndDrag (Esc) ends a move
    // where its outlines are and cancels a resize.
    bool Dragging() const { return m_drag != Drag::None; }
    void EndDrag();

Q_SIGNALS:
    void propertyPaneRequested();                 // "Properties": show the pane when hidden
    void pageFunctionRequested(CWorkArea* page);  // "Page Function"
    void pageVpValuesRequested(CWorkArea* page);  // "Set VP Value"
    void pasteRequested(CWorkArea* page);         // "Paste" ran (the clipboard's elements are pasted)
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
    // Element input.
    virtual void ElementPressed(CPageElement& element, const QPoint& at, Qt::KeyboardModifiers modifiers);
    virtual void CompanionPressed(CPageElement& companion, const QPoint& at, Qt::KeyboardModifiers modifiers);
    virtual void ElementRightPressed(CPageElement& element, const QPoint& at, const QPoint& globalPosition);
    virtual void OpenElementMenu(CPageElement& element, const QPoint& globalPosition);

private:
    enum class Drag { None, Move, Resize, Pan };
    struct DragState {
        CPageElement* element = nullptr; // the pressed element
        int handle = -1;
        QPoint press;
        PixelRect tracker;               // resize: the tracker, relative to the element
        PixelRect undoRect;
        bool companion = false;
        bool sizeRules = true;           // a group's handle drag resizes without the kind's rules
        bool finishSelection = false;    // the press's last selection step runs at the end
        int panX = 0;
        int panY = 0;
    };
    void BeginMove(CPageElement& element, const QPoint& at);
    void BeginResize(CPageElement& element, int handle, const QPoint& at);
    void FinishDrag(const QPoint& at, bool released);
    void FinishMove();
    void FinishResize();
    void Pan(const QPoint& at);
    void FinishPress(CPageElement& element);
    // A press on a selected element of a multi-selection: the group element under it is dragged
    // with the group, or resized alone by its handle.
    void TrackGroupPress(const QPoint& at);
    void ShowPair(CPageElement& key);
    void Raise(CPageElement& element);
    void ShowElementProperties(CPageElement& element);
    void ShowPageProperties();
    // Tells the host whether the selection holds two or more elements (nothing with none).
    void ReportMultipleSelection();
    void PostGeometry(int message, CPageElement& element);
    void DrawDragOutlines(QPainter& painter) const;
    void SelectBand(const PixelRect& band);
    // Over a selected element with no tool armed: the cursor of its handle or of a move.
    void UpdateHandleCursor(const QPoint& at);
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
    QPointer<QMenu> m_elementMenu;
    QPoint m_lastMenuPoint; // canvas pixels
    std::vector<CPageElement*> m_zOrder; // hit-test order, topmost last
    Drag m_drag = Drag::None;
    DragState m_dragState;
};
