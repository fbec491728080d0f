#pragma once
// The panes and page documents of the main window, made and connected at start-up: the resource
// tree in the left dock, the property pane in the right dock, the page windows in the MDI area,
// and what the window, the project and the pages tell each other through them.
#include <memory>

class CFileView;
class CFontLibrary;
class CMainFrame;
class CProjectManager;
class CanvasElementHost;
class FrameDocuments;
class FramePanes;
class PageDocumentManager;
class PropertiesWnd;
struct ElementLimits;

class CFrameWiring {
public:
    CFrameWiring(CMainFrame& frame, CProjectManager& project, CFontLibrary& fonts, const ElementLimits& limits);
    // Unplugs everything from the window and closes the page windows without saving them
    // (closing the project has saved them already).
    ~CFrameWiring();
    CFrameWiring(const CFrameWiring&) = delete;
    CFrameWiring& operator=(const CFrameWiring&) = delete;

    CFileView& ResourceView() const { return *m_resourceView; }
    PropertiesWnd& PropertiesView() const { return *m_propertiesView; }
    PageDocumentManager& Documents() const { return *m_documents; }

private:
    CMainFrame& m_frame;
    CProjectManager& m_project;
    CFileView* m_resourceView;
    PropertiesWnd* m_propertiesView;
    std::unique_ptr<PageDocumentManager> m_documents;
    std::unique_ptr<CanvasElementHost> m_elementHost;
    std::unique_ptr<FramePanes> m_panes;
    std::unique_ptr<FrameDocuments> m_documentServices;
};
