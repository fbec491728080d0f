/*
 * Builds the main window's resource tree, property pane and page document manager, gives the tree
 * and the pane to the window's docks, and plugs PaneServices and DocumentServices into the window
 * as its FramePanes and FrameDocuments. Signals from the page documents and the tree are routed to
 * window slots, to modal page dialogs and to a pane reload. The tree's Project Properties and Set
 * Password commands are registered here. The destructor unplugs the services first, deletes the
 * page windows, and only then drops the document manager and hands empty views back to the docks.
 */
#include "app/ui/FrameWiring.h"

#include <QDockWidget>
#include <QMdiArea>

#include "app/ui/CanvasElementHost.h"
#include "app/ui/DlgProjectConfig.h"
#include "app/ui/DlgSetPwd.h"
#include "app/ui/FrameServices.h"
#include "app/ui/MainFrame.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "project/ProjectManager.h"
#include "properties/ui/PropertiesWnd.h"
#include "resources/LockCommands.h"
#include "resources/VpLabels.h"
#include "resources/ui/DlgPageEvent.h"
#include "resources/ui/DlgVPInfo.h"
#include "resources/ui/FileView.h"

namespace {

// The property pane and the resource tree as the main window asks for them.
class PaneServices : public FramePanes {
public:
    PaneServices(PropertiesWnd& properties, CFileView& tree) : m_properties(properties), m_tree(tree) {}

    void RefreshElementGeometry(CObject* element, int kind) override
    {
        // Only page elements have geometry in the pane; any other CObject is ignored.
        if (auto* pageElement = dynamic_cast<CPageElement*>(element))
            m_properties.RefreshElementGeometry(pageElement, kind);
    }
    void RefillFontLists() override { m_properties.RefillFontLists(); }
    void ReloadProperties() override { m_properties.pane().Reload(); }
    void RelabelVpItems(bool modbus) override { RelabelAllVPItems(m_tree.Tree(), modbus); }
    void Relabel() override
    {
        m_properties.Relabel();
        m_tree.RelabelCategoryRoots();
    }
    void ObjectRemoved(CObject* object) override { m_properties.ObjectRemoved(object); }

private:
    PropertiesWnd& m_properties;
    CFileView& m_tree;
};

// The open page documents as the main window asks for them.
class DocumentServices : public FrameDocuments {
public:
    explicit DocumentServices(PageDocumentManager& documents) : m_documents(documents) {}

    bool IsElementOpen(const CObject* element) const override { return m_documents.IsElementOpen(element); }
    void RerenderPages() override { m_documents.RerenderPages(); }
    void Relabel() override { m_documents.Relabel(); }

private:
    PageDocumentManager& m_documents;
};

} // namespace

CFrameWiring::CFrameWiring(CMainFrame& frame, CProjectManager& project, CFontLibrary& fonts,
                           const ElementLimits& limits)
    : m_frame(frame)
    , m_project(project)
    , m_resourceView(new CFileView(project))
    , m_propertiesView(new PropertiesWnd(limits))
    , m_documents(std::make_unique<PageDocumentManager>(*frame.MdiArea(), project, &fonts, &frame, &frame))
{
    // The element host needs the document manager, so it is made in the body, after m_documents
    // exists.
    m_elementHost = std::make_unique<CanvasElementHost>(*m_documents, frame);

    // The tree asks the window for the left Ctrl state through this query on each use, not once.
    m_resourceView->SetLeftCtrlQuery([&frame] { return frame.IsLeftControlDown(); });
    m_resourceView->SetImageView(frame.ImageView());
    frame.SetResourceTreeView(m_resourceView);

    PropertiesPane& pane = m_propertiesView->pane();
    pane.SetProject(&project);
    pane.SetElementHost(m_elementHost.get());
    pane.SetFontLibrary(&fonts);
    pane.SetMessageBoxes(&frame);
    frame.SetPropertiesView(m_propertiesView); // also the project's property pane

    QObject::connect(m_documents.get(), &PageDocumentManager::toolModeChanged, &frame, &CMainFrame::SetToolMode);
    QObject::connect(m_documents.get(), &PageDocumentManager::pageActivated, &frame,
                     [&frame] { frame.OnPageActivated(); });
    QObject::connect(m_documents.get(), &PageDocumentManager::propertyPaneRequested, &frame,
                     [&frame] { frame.PropertiesDock()->show(); });

    // The page menu's dialogs, modal over the main window.
    QObject::connect(m_documents.get(), &PageDocumentManager::pageFunctionRequested, &frame,
                     [&frame, &project](CWorkArea* page) {
                         // Each page dialog is built on the stack and runs modally inside the
                         // slot, for the page the signal names.
                         CDlgPageEvent dialog(*page, project, &frame);
                         dialog.exec();
                     });
    QObject::connect(m_documents.get(), &PageDocumentManager::pageVpValuesRequested, &frame,
                     [&frame, &project](CWorkArea* page) {
                         CDlgVPInfo dialog(*page, project, &frame);
                         dialog.exec();
                     });

    // The tree's commands changed the project's lists: the pane shows its object again.
    QObject::connect(m_resourceView, &CFileView::propertiesReloadRequested, m_propertiesView,
                     [pane = &m_propertiesView->pane()] { pane->Reload(); });

    // Project Properties on the tree runs the project settings dialog.
    m_resourceView->Commands().Register(TreeCommand::kProjectProperties, [&frame, &project](CResourceTree&, CTreeNode&) {
        CDlgProjectConfig::Run(project, &frame);
    });
    // The tree's Set Password asks with this window's lock dialog.
    m_resourceView->Commands().Register(
        TreeCommand::kSetPassword, [&frame, view = m_resourceView](CResourceTree& tree, CTreeNode& lock) {
            // The view pointer is captured so the command reads the tree's current command context
            // at run time. The password is written only when the dialog is accepted.
            CDlgSetPwd dialog(view->CommandContext().project->password, &frame);
            if (dialog.exec() == QDialog::Accepted)
                SetPasswordCommand(tree, lock, dialog.Password(), view->CommandContext());
        });

    // The services are plugged in last, after every pane and manager they forward to exists.
    m_panes = std::make_unique<PaneServices>(*m_propertiesView, *m_resourceView);
    m_documentServices = std::make_unique<DocumentServices>(*m_documents);
    frame.SetPanes(m_panes.get());
    frame.SetDocuments(m_documentServices.get());
    // The panes were made after the window took its language.
    m_panes->Relabel();
}

CFrameWiring::~CFrameWiring()
{
    // Null plugs the window back onto its do-nothing services, so no window call reaches these
    // services while their panes are torn down.
    m_frame.SetPanes(nullptr);
    m_frame.SetDocuments(nullptr);
    // No page becomes active while the others go.
    QObject::disconnect(m_frame.MdiArea(), nullptr, m_documents.get(), nullptr);
    // Page windows are deleted directly rather than closed, so Qt sends them no close event.
    for (PageFrame* page : m_documents->Frames())
        delete page;
    // The active canvas may refer to one of the pages just deleted, so it is cleared before the
    // manager goes.
    m_project.activeCanvas = nullptr;
    m_documents.reset();
    // These calls delete the tree and property widgets now in the docks and put empty views in
    // their place. SetPropertiesView(nullptr) also clears the project's property pane.
    m_frame.SetResourceTreeView(nullptr);
    m_frame.SetPropertiesView(nullptr);
}
