#pragma once
// The window of one open page inside the main window's MDI area: the page view, sized to the
// screen with room for the surround. Closing it saves the page; a save that fails keeps a window
// the user closed open.
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

#include "editor/ui/PageDocumentManager.h"

class PageDocument;
class PageView;

class PageFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    PageFrame(PageDocumentManager& manager, std::unique_ptr<PageDocument> document);
    ~PageFrame() override;

    PageDocument& Document() const { return *m_document; }
    PageView* View() const { return m_view; }

    // Closes the window whatever the save gives (closes the project asks for).
    void CloseWithoutCancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<PageDocumentManager> m_manager;
    std::unique_ptr<PageDocument> m_document;
    PageView* m_view = nullptr;
    bool m_closeCannotCancel = false;
};
