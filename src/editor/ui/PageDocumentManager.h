#pragma once
// The open pages of the editor: each page is a document shown in its own window (PageFrame) in
// the main window's MDI area. The manager opens and creates pages, saves and closes them for the
// project (IOpenPages), keeps the active page canvas, arms the element tools and re-renders every
// open page when the fonts change.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "project/OpenPages.h"

class CFontLibrary;
class CObject;
class CProjectManager;
class CWorkArea;
class EditorHost;
class IUserNotifier;
#include "editor/ui/PageCanvas.h"
class PageDocument;
class PageFrame;
class PageView;
class QMdiArea;
class QMdiSubWindow;

class PageDocumentManager : public QObject, public IOpenPages {
    Q_OBJECT
public:
    // `host` (the main window) gives the zoom and shows properties; `notifier` shows the
    // messages of failed opens and saves. The manager is the project's open pages while it lives.
    PageDocumentManager(QMdiArea& area, CProjectManager& project, const CFontLibrary* fonts, EditorHost* host,
                        IUserNotifier* notifier, QObject* parent = nullptr);
    ~PageDocumentManager() override;

    CProjectManager& Project() const { return m_project; }
    const CFontLibrary* FontLibrary() const { return m_fonts; }

    // Opens the page file in a new window: the window, or none when the file cannot be read
    // (a message says so).
    PageFrame* OpenPage(const QString& pageFilePath);
    // A new page window named by the project's last new page name.
    PageFrame* NewPage();

    QList<PageFrame*> Frames() const { return m_frames; }
    PageFrame* FindFrame(const QString& title) const;
    // The page of the open document with the title; none when no open page has it.
    CWorkArea* FindOpenPageWorkArea(const QString& title) const;
    PageCanvas* ActiveCanvas() const { return m_activeCanvas; }
    // Brings the open page with the title to the front; false when no open page has it.
    bool RaisePage(const QString& title) override;

    // The main window's tool mode: the armed element tool (0 the selection arrow).
    void SetToolMode(int kind);
    // A tool command: the tool is armed and the active page's elements are deselected.
    void ArmTool(int kind);
    // The active page takes the zoom factor.
    void ApplyZoom(float factor);
    // Every element of every open page selects its font again and every page is repainted
    // (the main window's re-render message).
    void RerenderPages();
    // The element labels of every open page follow the UI language.
    void Relabel();
    // Whether an element (or pop-up companion), or a page, is still open: a posted message may
    // outlive it.
    bool IsElementOpen(const CObject* element) const;
    bool IsCanvasOpen(const CWorkArea* page) const;
    // The view of the page scrolls its canvas back to the middle (after a zoom).
    void Rescroll(CWorkArea* page);

    // ---- what the page windows call ----
    // Saves the document's page; a failure is shown with the page's name and gives false.
    bool SaveDocument(PageDocument& document);
    // A view got the focus: its canvas becomes the active page canvas.
    void Activate(PageView& view);
    void ShowPageProperties(PageCanvas& canvas);
    // A page window closes: the page is saved; when that fails a close the user asked for is
    // refused (false). Otherwise the page is reset and the window may go.
    bool FrameClosing(PageFrame& frame, bool cannotCancel);

    // ---- IOpenPages ----
    QStringList OpenPageTitles() const override;
    bool SavePage(const QString& title) override;
    void ClosePage(const QString& title) override;
    const CWorkArea* FindPage(const QString& title) const override { return FindOpenPageWorkArea(title); }
    bool OpenPageFile(const QString& pageFilePath) override { return OpenPage(pageFilePath) != nullptr; }
    bool OpenNewPage() override { return NewPage() != nullptr; }
    bool RenamePage(const QString& oldTitle, const QString& newTitle) override;
    CWorkArea* FindPageToChange(const QString& title) override { return FindOpenPageWorkArea(title); }
    void ReloadBackgrounds() override;

Q_SIGNALS:
    void toolModeChanged(int kind);
    // The active page changed (the main window derives its zoom and refreshes its panes).
    void pageActivated(PageCanvas* canvas);
    void propertyPaneRequested();
    void pageFunctionRequested(CWorkArea* page);
    void pageVpValuesRequested(CWorkArea* page);
    void pasteRequested(CWorkArea* page);

private:
    PageFrame* ShowDocument(std::unique_ptr<PageDocument> document);
    PageFrame* FrameOf(const CWorkArea* page) const;
    void OnSubWindowActivated(QMdiSubWindow* window);
    void ShowMessage(const QString& text) const;

    QMdiArea& m_area;
    CProjectManager& m_project;
    const CFontLibrary* m_fonts;
    EditorHost* m_host;
    IUserNotifier* m_notifier;
    QList<PageFrame*> m_frames;
    QPointer<PageCanvas> m_activeCanvas;
};
