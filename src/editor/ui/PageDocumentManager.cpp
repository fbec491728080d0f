/*
 * Creates, shows, finds, saves and closes the page windows of the MDI area, and stands as the
 * project's open-pages interface while it exists. Each opened or new PageDocument is handed to a
 * PageFrame that is recorded in m_frames, and the canvas signals of that frame are forwarded as
 * this manager's own. Activation by the MDI area or by a view records the active canvas both here
 * and in the project. Closing a frame saves its page, clears both active-page pointers when they
 * refer to that page, resets the page and drops the frame. Tool, font, label and background
 * changes are applied to every open frame.
 */
#include "editor/ui/PageDocumentManager.h"

#include <QFileInfo>
#include <QMdiArea>

#include "common/Multilingual.h"
#include "editor/CanvasGeometry.h"
#include "editor/EditorHost.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "project/ArchiveError.h"
#include "project/ProjectManager.h"
#include "project/UserNotifier.h"

PageDocumentManager::PageDocumentManager(QMdiArea& area, CProjectManager& project, const CFontLibrary* fonts,
                                         EditorHost* host, IUserNotifier* notifier, QObject* parent)
    : QObject(parent), m_area(area), m_project(project), m_fonts(fonts), m_host(host), m_notifier(notifier)
{
    // The project reaches open pages through this object until the destructor sets it back to
    // null.
    m_project.SetOpenPages(this);
    connect(&m_area, &QMdiArea::subWindowActivated, this, &PageDocumentManager::OnSubWindowActivated);
}

PageDocumentManager::~PageDocumentManager()
{
    m_project.SetOpenPages(nullptr);
}

void PageDocumentManager::ShowMessage(const QString& text) const
{
    if (m_notifier)
        m_notifier->ShowMessage(text);
}

PageFrame* PageDocumentManager::OpenPage(const QString& pageFilePath)
{
    // The document is read before any window exists, so a failed read leaves nothing to clean up
    // but the unique_ptr.
    auto document = std::make_unique<PageDocument>(m_project);
    try {
        document->Open(pageFilePath);
    } catch (const ArchiveError&) {
        ShowMessage(uiFormat(ui().strCheckPageNotOpened, qUtf8Printable(QFileInfo(pageFilePath).fileName())));
        return nullptr;
    }
    return ShowDocument(std::move(document));
}

PageFrame* PageDocumentManager::NewPage()
{
    auto document = std::make_unique<PageDocument>(m_project);
    document->NewPage();
    return ShowDocument(std::move(document));
}

PageFrame* PageDocumentManager::ShowDocument(std::unique_ptr<PageDocument> document)
{
    // The host is set before the frame is built and before InitialUpdate, so the page can reach
    // the host as soon as it is shown.
    document->Page().SetHost(m_host);
    auto* frame = new PageFrame(*this, std::move(document));
    m_frames.append(frame);
    m_area.addSubWindow(frame);
    frame->resize(CanvasGeometry::FrameSize(m_project.screenWidth, m_project.screenHeight));
    frame->View()->InitialUpdate();
    PageCanvas* canvas = frame->View()->Canvas();
    // Canvas requests are forwarded unchanged, so listeners connect to this manager once instead
    // of to each canvas.
    connect(canvas, &PageCanvas::propertyPaneRequested, this, &PageDocumentManager::propertyPaneRequested);
    connect(canvas, &PageCanvas::pageFunctionRequested, this, &PageDocumentManager::pageFunctionRequested);
    connect(canvas, &PageCanvas::pageVpValuesRequested, this, &PageDocumentManager::pageVpValuesRequested);
    connect(canvas, &PageCanvas::pasteRequested, this, &PageDocumentManager::pasteRequested);
    frame->show();
    return frame;
}

PageFrame* PageDocumentManager::FindFrame(const QString& title) const
{
    // The first frame with an equal title wins. Titles are compared as they stand, so two
    // documents with the same title cannot be told apart here.
    for (PageFrame* frame : m_frames)
        if (frame->Document().Title() == title)
            return frame;
    return nullptr;
}

CWorkArea* PageDocumentManager::FindOpenPageWorkArea(const QString& title) const
{
    PageFrame* frame = FindFrame(title);
    return frame ? &frame->Document().Page() : nullptr;
}

bool PageDocumentManager::RaisePage(const QString& title)
{
    PageFrame* frame = FindFrame(title);
    if (!frame)
        return false;
    m_area.setActiveSubWindow(frame);
    frame->raise();
    return true;
}

void PageDocumentManager::SetToolMode(int kind)
{
    m_project.currentTool = kind;
    // Every open canvas updates its cursor, not only the active one, because the tool is shared
    // through the project.
    for (PageFrame* frame : m_frames)
        if (PageCanvas* canvas = frame->View()->Canvas())
            canvas->UpdateCursor();
    Q_EMIT toolModeChanged(kind);
}

void PageDocumentManager::ArmTool(int kind)
{
    SetToolMode(kind);
    // The m_activeCanvas QPointer becomes null when its canvas is destroyed, so a closed page is
    // skipped here.
    if (m_activeCanvas)
        m_activeCanvas->DeselectAll(nullptr);
}

void PageDocumentManager::ApplyZoom(float factor)
{
    if (m_activeCanvas)
        m_activeCanvas->ApplyZoom(factor);
}

void PageDocumentManager::RerenderPages()
{
    for (PageFrame* frame : m_frames)
        if (PageCanvas* canvas = frame->View()->Canvas())
            canvas->ReselectFonts();
}

void PageDocumentManager::ReloadBackgrounds()
{
    for (PageFrame* frame : m_frames) {
        CWorkArea& page = frame->Document().Page();
        // Each page reloads its background under its current name, which picks up changed image
        // files.
        page.SetBackgroundImage(page.backgroundName, m_project);
        if (PageCanvas* canvas = frame->View()->Canvas())
            canvas->Invalidate();
    }
}

void PageDocumentManager::Relabel()
{
    for (PageFrame* frame : m_frames)
        if (PageCanvas* canvas = frame->View()->Canvas())
            canvas->Relabel();
}

PageFrame* PageDocumentManager::FrameOf(const CWorkArea* page) const
{
    for (PageFrame* frame : m_frames)
        if (&frame->Document().Page() == page)
            return frame;
    return nullptr;
}

bool PageDocumentManager::IsCanvasOpen(const CWorkArea* page) const
{
    // A null page counts as not open, without searching.
    return page && FrameOf(page);
}

bool PageDocumentManager::IsElementOpen(const CObject* element) const
{
    if (!element)
        return false;
    for (PageFrame* frame : m_frames) {
        for (const auto& e : frame->Document().Page().elements.Elements()) {
            // Only the pointers are compared, so this check can be asked about an element that may
            // already be gone. Pop-up companions count as open through their key.
            if (e.get() == element || e->popupTitle.get() == element || e->popupWindow.get() == element)
                return true;
        }
    }
    return false;
}

void PageDocumentManager::Rescroll(CWorkArea* page)
{
    if (PageFrame* frame = FrameOf(page))
        frame->View()->CentreCanvas();
}

bool PageDocumentManager::SaveDocument(PageDocument& document)
{
    if (document.SavePage())
        return true;
    // A page with no title is named in the message by its page name.
    const QString name = document.Title().isEmpty() ? document.Page().pageName : document.Title();
    ShowMessage(uiFormat(ui().strCheckPageNotSaved, qUtf8Printable(name)));
    return false;
}

void PageDocumentManager::Activate(PageView& view)
{
    PageCanvas* canvas = view.Canvas();
    if (!canvas)
        return;
    // The change is worked out before the assignment, so pageActivated fires only when another
    // canvas becomes active, not when the same view is focused again.
    const bool changed = m_activeCanvas != canvas;
    m_activeCanvas = canvas;
    m_project.activeCanvas = &canvas->Page();
    // With an element selected the pane shows that element already.
    if (canvas->Page().elements.CountSelected() == 0)
        ShowPageProperties(*canvas);
    if (changed)
        Q_EMIT pageActivated(canvas);
}

void PageDocumentManager::ShowPageProperties(PageCanvas& canvas)
{
    if (m_host)
        m_host->ShowProperties(ElementKind::kPage, &canvas.Page());
}

void PageDocumentManager::OnSubWindowActivated(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<PageFrame*>(window);
    // Sub-windows that are not frames of this manager, and views that have not finished starting,
    // are ignored.
    if (frame && m_frames.contains(frame) && frame->View()->Started())
        Activate(*frame->View());
}

bool PageDocumentManager::FrameClosing(PageFrame& frame, bool cannotCancel)
{
    if (m_host)
        m_host->ShowProperties(0, nullptr);
    PageDocument& document = frame.Document();
    // When the save fails, only a close that cannot be cancelled goes on; the page is then reset
    // without being saved.
    if (!SaveDocument(document) && !cannotCancel)
        return false;
    CWorkArea& page = document.Page();
    // Both active pointers are cleared before the reset, so neither goes on referring to the
    // emptied page.
    if (m_project.activeCanvas == &page)
        m_project.activeCanvas = nullptr;
    if (m_activeCanvas && &m_activeCanvas->Page() == &page)
        m_activeCanvas = nullptr;
    page.Reset(m_project.FormatVersion());
    m_frames.removeOne(&frame);
    return true;
}

QStringList PageDocumentManager::OpenPageTitles() const
{
    QStringList titles;
    for (PageFrame* frame : m_frames)
        if (frame->View()->Started())
            titles << frame->Document().Title();
    return titles;
}

bool PageDocumentManager::SavePage(const QString& title)
{
    PageFrame* frame = FindFrame(title);
    return frame && SaveDocument(frame->Document());
}

void PageDocumentManager::ClosePage(const QString& title)
{
    if (PageFrame* frame = FindFrame(title))
        frame->CloseWithoutCancel();
}

bool PageDocumentManager::RenamePage(const QString& oldTitle, const QString& newTitle)
{
    PageFrame* frame = FindFrame(oldTitle);
    if (!frame)
        return false;
    // The document and the window title are both changed, so FindFrame finds the frame under the
    // new title afterwards.
    frame->Document().Rename(newTitle);
    frame->setWindowTitle(newTitle);
    return true;
}
