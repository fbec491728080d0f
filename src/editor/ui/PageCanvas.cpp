/*
 * Keeps a page image rendered at module resolution and stretches it over the widget at paint time.
 * Every change goes through Invalidate, which fits elements to their pictures, marks the image
 * stale and schedules a paint; RenderIfNeeded then renders once. Start must run first: it sets the
 * page bounds that ApplyZoom sizes the canvas from, makes every element's window and applies the
 * zoom. Presses reach the element under the cursor or, on the bare page, the rubber band or the
 * page menu. On release the band creates an element with the armed tool or selects.
 */
#include "editor/ui/PageCanvas.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include "common/Multilingual.h"
#include "editor/CanvasGeometry.h"
#include "editor/EditorHost.h"
#include "editor/ElementGeometry.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "editor/ui/QtClipboardPort.h"
#include "editor/ui/ToolCursors.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"

namespace {

// The kinds that get a font selected when their window is made.
bool IsTextKind(int kind)
{
    using namespace ElementKind;
    return kind == kNumberVariable || kind == kStringVariable || kind == kRealTimeClock || kind == kStaticString ||
           kind == kTimer;
}

// The element and its pop-up companions.
template <typename F>
void ForElementAndCompanions(CPageElement& element, F f)
{
    // Companions are visited only when hasPopup is exactly 1, and null ones are skipped, so
    // callers need not check either.
    f(element);
    if (element.hasPopup == 1)
        for (CPageElement* companion : {element.popupTitle.get(), element.popupWindow.get()})
            if (companion)
                f(*companion);
}

DrawingContext MakeDrawingContext(const CProjectManager& project, const CWorkArea& page)
{
    DrawingContext context;
    context.screenWidth = project.screenWidth;
    context.screenHeight = project.screenHeight;
    context.icons = &project.iconTable.pictures;
    context.iconsFolder = project.GetIconsPath();
    context.animations = &project.animationTable;
    context.animationsFolder = project.GetAnimationsPath();
    context.backgroundsFolder = project.GetBackgroundsPath();
    // Only the low 24 bits go to the drawing; a background path is added only when
    // backgroundIsPicture is 1.
    context.pageColor = page.backgroundColor & 0xFFFFFF;
    if (page.backgroundIsPicture == 1)
        context.pageBackgroundPath = page.backgroundPath;
    return context;
}

// An element whose window is made takes the size of its pictures: an Indexed Icon the largest of
// its range, a Bit Icon the larger of its two, Static Icons and Tachometers their icon's.
void FitToPicturesOnCreation(CPageElement& element, const CProjectManager& project, float zoom)
{
    // Every other kind, not only Static Icons and Tachometers, goes to FitToIcon.
    switch (element.kind) {
    case ElementKind::kIndexedIcon: element.FitToIconRange(project, zoom); break;
    case ElementKind::kBitIcon: element.FitToBitIcons(project, zoom); break;
    default: element.FitToIcon(project, zoom); break;
    }
}

} // namespace

PageCanvas::PageCanvas(CWorkArea& page, CProjectManager& project, const CFontLibrary* fonts, QWidget* parent)
    : QWidget(parent), m_page(page), m_project(project), m_fonts(fonts)
{
    // Mouse tracking brings move events without a pressed button, which the handle cursor and the
    // colour report need. The opaque-paint attribute matches paintEvent, which covers the whole
    // widget with the image.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PageCanvas::~PageCanvas() = default;

float PageCanvas::Zoom() const
{
    return m_page.Host() ? m_page.Host()->ZoomFactor() : 1.0f;
}

void PageCanvas::Start()
{
    // The bounds are the module screen size; ApplyZoom sizes the canvas from them later, so Start
    // must come before any zoom change.
    m_pageBounds = {0, 0, m_project.screenWidth, m_project.screenHeight};
    m_canvasRect = CanvasGeometry::CanvasRect(m_project.screenWidth, m_project.screenHeight, Zoom());
    setFixedSize(m_canvasRect.Width(), m_canvasRect.Height());
    if (m_page.backgroundIsPicture == 1)
        m_page.SetBackgroundImage(m_page.backgroundName, m_project);
    // The canvas begins with no undo step and an empty group before any element gets its window.
    m_page.undoRecords.Clear();
    m_page.group.ClearGroup();
    m_page.StartEditing();
    for (const auto& element : m_page.elements.Elements())
        CreateElementWindow(*element);
    // Runs after the windows exist, so every screenRect, companions included, is recomputed and
    // the view is asked to rescroll.
    ApplyZoom(Zoom());
    UpdateCursor();
}

void PageCanvas::ZoomElement(CPageElement& element, float factor)
{
    ForElementAndCompanions(element, [factor](CPageElement& e) { e.screenRect = ZoomRect(e.pageRect, factor); });
}

void PageCanvas::ApplyZoom(float factor)
{
    m_canvasRect = CanvasGeometry::CanvasRect(m_pageBounds.Width(), m_pageBounds.Height(), factor);
    PostWindowMessage(m_project.MainFrame(), WindowMessage::kRescrollView, qintptr(&m_page));
    // The size is clamped in 64 bits to 1 through QWIDGETSIZE_MAX, so a zero or huge canvas
    // rectangle still gives a valid fixed size.
    setFixedSize(int(std::clamp<qint64>(m_canvasRect.Width(), 1, QWIDGETSIZE_MAX)), int(std::clamp<qint64>(m_canvasRect.Height(), 1, QWIDGETSIZE_MAX)));
    for (const auto& element : m_page.elements.Elements())
        ZoomElement(*element, factor);
    Invalidate();
}

void PageCanvas::DeselectAll(CPageElement* keep)
{
    for (const auto& element : m_page.elements.Elements()) {
        // keep stays selected and in the group; unselected elements are passed over.
        if (element.get() == keep || !element->selected)
            continue;
        // Deselecting a key hides its pop-up pair with it.
        ForElementAndCompanions(*element, [](CPageElement& e) { e.selected = false; });
        m_page.group.Remove(element.get()); // the group holds selected elements only
    }
    m_page.undoRecords.recordNextKeyMove = true;
    Invalidate();
}

void PageCanvas::RefreshSelected()
{
    Invalidate();
}

void PageCanvas::CreateElementWindow(CPageElement& element)
{
    const float zoom = Zoom();
    // The screen rectangle is set first, and the picture fit gets the same zoom.
    element.screenRect = ZoomRect(element.pageRect, zoom);
    element.SetKindDefaults();
    FitToPicturesOnCreation(element, m_project, zoom);
    // Set after SetKindDefaults, so only a mode still 0 after the defaults becomes 100.
    if (element.kind == ElementKind::kAnimation && element.mode == 0)
        element.mode = 100; // play speed
    if (element.hasPopup == 1) {
        for (CPageElement* companion : {element.popupTitle.get(), element.popupWindow.get()}) {
            if (!companion)
                continue;
            companion->screenRect = ZoomRect(companion->pageRect, zoom);
            companion->SetKindDefaults();
            // Companions record the key as their owner.
            companion->owner = &element;
        }
    }
    if (IsTextKind(element.kind))
        m_fonts.Select(element);
    // The pop-up title gets its font only while the key shows a title (noTitle 0).
    if (element.hasPopup == 1 && element.popupTitle && element.noTitle == 0)
        m_fonts.Select(*element.popupTitle);
    // Visibility is set here from the project's kind filter and mode.
    element.shown = CanvasGeometry::ShownByKindFilter(element.kind, m_project.kindFilter, m_project.kindFilterMode);
    Raise(element);
    Invalidate();
}

void PageCanvas::DestroyElementWindow(CPageElement& element)
{
    ForElementAndCompanions(element, [this](CPageElement& e) {
        m_fonts.Forget(e);
        // A drag on the element or one of its companions is stopped, so no later mouse event works
        // on an element that is going.
        if (m_dragState.element == &e) {
            m_drag = Drag::None;
            m_dragState = {};
        }
    });
    // Only the element itself leaves the hit-test order.
    std::erase(m_zOrder, &element);
    element.owner = nullptr;
    Invalidate();
}

void PageCanvas::ReselectFonts()
{
    for (const auto& element : m_page.elements.Elements())
        ForElementAndCompanions(*element, [this](CPageElement& e) { m_fonts.Select(e); });
    Invalidate();
}

void PageCanvas::SelectFont(const CPageElement& element)
{
    m_fonts.Select(element);
}

void PageCanvas::Relabel()
{
    for (const auto& element : m_page.elements.Elements()) {
        ForElementAndCompanions(*element, [](CPageElement& e) { e.RefreshLabel(); });
    }
    Invalidate();
}

void PageCanvas::Invalidate()
{
    // Pictures resize their elements before the page is painted, never while it is.
    FitPageToPictures(m_page, m_project, Zoom());
    // Only marks the image stale; several changes before one paint cost one render.
    m_dirty = true;
    update();
}

void PageCanvas::RenderIfNeeded()
{
    // A null image is rendered even when not dirty, which covers the first paint or PageImage
    // call.
    if (!m_dirty && !m_pageImage.isNull())
        return;
    m_pageImage = RenderPage(m_page, MakeDrawingContext(m_project, m_page), m_fonts);
    m_dirty = false;
}

const QImage& PageCanvas::PageImage()
{
    RenderIfNeeded();
    return m_pageImage;
}

void PageCanvas::UpdateCursor()
{
    setCursor(ToolCursor(m_project.currentTool));
}

void PageCanvas::paintEvent(QPaintEvent*)
{
    RenderIfNeeded();
    QPainter painter(this);
    // When the widget and image sizes agree the image is drawn unscaled; otherwise it is stretched
    // over the whole widget with smooth filtering.
    if (size() == m_pageImage.size()) {
        painter.drawImage(0, 0, m_pageImage);
        // Outlines go after the image so they lie on top of it.
        DrawDragOutlines(painter);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_pageImage);
    DrawDragOutlines(painter);
}

// ---- mouse ----

void PageCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // While a drag runs, presses reach neither elements nor the band; buttons other than the right
    // one do nothing.
    if (m_drag != Drag::None) {
        // The right button ends a move where the outlines are and cancels a resize.
        if (event->button() == Qt::RightButton)
            EndDrag();
        return;
    }
    // Any press while the band runs, another left one included, cancels it without selecting or
    // creating.
    if (m_banding) {
        // Another button while the band runs cancels it.
        CancelBand();
        return;
    }
    if (CPageElement* element = ElementAt(at)) {
        // A right press on a companion goes to ElementRightPressed like any element; a middle
        // press on an element does nothing.
        const bool companion = ElementKind::IsPopupCompanion(element->kind);
        if (event->button() == Qt::LeftButton && companion)
            CompanionPressed(*element, at, event->modifiers());
        else if (event->button() == Qt::LeftButton)
            ElementPressed(*element, at, event->modifiers());
        else if (event->button() == Qt::RightButton)
            ElementRightPressed(*element, at, event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // On the bare page the left button shows the page properties, clears the selection and
        // starts a band.
        if (m_page.Host())
            m_page.Host()->ShowProperties(ElementKind::kPage, &m_page);
        DeselectAll(nullptr);
        StartBand(event->position().toPoint());
    } else if (event->button() == Qt::RightButton) {
        // Over a selection the right button only deselects; the page menu opens only when nothing
        // is selected.
        if (m_page.elements.CountSelected() > 0)
            DeselectAll(nullptr);
        else
            OpenPageMenu(event->globalPosition().toPoint());
    }
}

void PageCanvas::enterEvent(QEnterEvent*)
{
    UpdateCursor();
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // The main window arms tools too: the cursor follows whoever armed the last one.
    UpdateCursor();
    const QPoint at = event->position().toPoint();
    UpdateHandleCursor(at);
    if (m_banding && m_band)
        m_band->setGeometry(QRect(m_bandOrigin, at).normalized());
    // DragTo tells whether the group moved; a plain update repaints without rendering the page
    // image again.
    if (m_drag == Drag::Move && m_page.group.DragTo(at.x(), at.y(), m_canvasRect))
        update();
    if (m_drag == Drag::Resize && m_dragState.element) {
        // The tracker is recomputed from the press point on every move, not accumulated: a press
        // at (10, 10) and a move to (25, 4) give (15, -6) from the element's starting tracker. The
        // last argument is false for companions.
        const QPoint d = at - m_dragState.press;
        m_dragState.tracker =
            ElementGeometry::DraggedTrackerRect(ElementGeometry::StartTrackerRect(m_dragState.element->screenRect),
                                                m_dragState.handle, d.x(), d.y(), !m_dragState.companion);
        update();
    }
    // Panning needs the left button and Ctrl down on each move; letting Ctrl go stops panning
    // without ending the drag.
    if (m_drag == Drag::Pan && (event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ControlModifier))
        Pan(at);
    ReportCursor(at);
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release ends a drag; other releases leave it running.
    if (m_drag != Drag::None && event->button() == Qt::LeftButton) {
        FinishDrag(event->position().toPoint(), true);
        return;
    }
    if (!m_banding || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The band is hidden and the mouse released before the band is acted on. Its rectangle is
    // normalised, so dragging from (50, 50) to (10, 20) gives (10, 20, 50, 50).
    CancelBand();
    FinishBand(CanvasGeometry::Normalised({m_bandOrigin.x(), m_bandOrigin.y(), at.x(), at.y()}));
}

void PageCanvas::StartBand(const QPoint& at)
{
    m_banding = true;
    m_bandOrigin = at;
    // One band is made on first use and reused; as a child of the canvas it goes with it.
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(at, QSize()));
    m_band->show();
    grabMouse(); // the band stays on the canvas until the button is released
}

void PageCanvas::CancelBand()
{
    m_banding = false;
    if (m_band)
        m_band->hide();
    releaseMouse();
}

void PageCanvas::FinishBand(const PixelRect& band)
{
    const int tool = m_project.currentTool;
    // With the selection tool the band selects, is reported in canvas pixels and the tool stays
    // armed.
    if (tool == ElementKind::kSelectionTool) {
        SelectBand(band);
        Q_EMIT selectionBandDrawn(band);
        return;
    }
    if (!CanvasGeometry::BandCreatesElement(band))
        return; // too small: the tool stays armed
    // Only a return of 1 gets a window, made for the last element of the list. Once the band is
    // large enough the tool goes back to selection either way.
    if (m_page.elements.InsertNewElement(tool, &m_page, band, m_project) == 1)
        CreateElementWindow(*m_page.elements.Elements().back());
    m_project.currentTool = ElementKind::kSelectionTool;
    UpdateCursor();
}

void PageCanvas::OpenPageMenu(const QPoint& globalPosition)
{
    // m_pageMenu is a QPointer and the menu deletes itself on close, so the pointer is null by
    // then and this delete does nothing; an open menu is replaced.
    delete m_pageMenu;
    m_pageMenu = new QMenu(this);
    m_pageMenu->setAttribute(Qt::WA_DeleteOnClose);
    m_pageMenu->addAction(ui().strPropProperties, this, [this] {
        Q_EMIT propertyPaneRequested();
        if (m_page.Host())
            m_page.Host()->ShowProperties(ElementKind::kPage, &m_page);
    });
    m_pageMenu->addAction(ui().strTipPaste, this, [this] {
        // Paste runs before the signal, so receivers see the pasted elements.
        Paste(QtClipboardPort());
        Q_EMIT pasteRequested(&m_page);
    });
    m_pageMenu->addAction(ui().strCtxPageFunction, this, [this] { Q_EMIT pageFunctionRequested(&m_page); });
    m_pageMenu->addAction(ui().strCtxSetVPValue, this, [this] { Q_EMIT pageVpValuesRequested(&m_page); });
    m_pageMenu->popup(globalPosition);
}

void PageCanvas::ReportCursor(const QPoint& at)
{
    const QImage& image = PageImage();
    const float zoom = Zoom();
    // The canvas point over the zoom, truncated, is the image pixel: at 1.5, canvas (301, 149)
    // reads pixel (200, 99). Points outside the image report nothing.
    const QPoint pixel(int(float(at.x()) / zoom), int(float(at.y()) / zoom));
    if (!image.rect().contains(pixel))
        return;
    // The canvas point is packed by CursorWord and the colour converted by ToBgr.
    PostWindowMessage(m_project.MainFrame(), WindowMessage::kCursorInfo, CanvasGeometry::CursorWord(at.x(), at.y()),
                      qintptr(ToBgr(image.pixel(pixel))));
}
