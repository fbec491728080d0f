/*
 * Hosts one page's view in an MDI sub-window that owns the page's document and is destroyed when
 * it closes. Each close is put to the manager through FrameClosing, and a refusal keeps the window
 * open. CloseWithoutCancel tells the manager that the next close cannot be cancelled.
 */
#include "editor/ui/PageFrame.h"

#include <QCloseEvent>

#include "common/ui/EditorPictures.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageView.h"

PageFrame::PageFrame(PageDocumentManager& manager, std::unique_ptr<PageDocument> document)
    : m_manager(&manager), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new PageView(manager, *m_document);
    setWidget(m_view);
    setWindowTitle(m_document->Title());
    setWindowIcon(EditorIcon(QStringLiteral("page-window")));
}

PageFrame::~PageFrame()
{
    // The view and its canvas look at the document: they go first.
    delete widget();
}

void PageFrame::CloseWithoutCancel()
{
    m_closeCannotCancel = true;
    close();
}

void PageFrame::closeEvent(QCloseEvent* event)
{
    // When the manager is gone the QPointer is null and the close goes ahead. After a refusal the
    // flag is cleared, so a later ordinary close can be cancelled again.
    if (m_manager && !m_manager->FrameClosing(*this, m_closeCannotCancel)) {
        m_closeCannotCancel = false;
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
