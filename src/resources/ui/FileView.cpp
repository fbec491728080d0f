/*
 * Shows the project's resource tree in a CViewTree over a CResourceTreeModel built on m_tree, and
 * keeps m_tree as the holder of selection and expansion state. Changes made in the view (current
 * item, expand, collapse) are written into m_tree. Model signals push that state back into the
 * view while m_syncing is set, so the view's own resulting signals are not written back again.
 * Clicks, keys and context menus become command ids that m_commands dispatches against m_tree; the
 * handlers reach the project, clipboard, file dialogs and property reload through
 * m_commandContext. The main window's calls forward to free functions on m_tree and the project
 * settings.
 */
#include "resources/ui/FileView.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ui/QtClipboardPort.h"
#include "fonts/ui/DlgSelectFont.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/AnimationCommands.h"
#include "resources/DefaultTree.h"
#include "resources/LockCommands.h"
#include "resources/PageCommands.h"
#include "resources/PageFunctionCommand.h"
#include "resources/PictureCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/TreeInput.h"
#include "resources/TreeMenus.h"
#include "resources/TreeRename.h"
#include "resources/UsrBinCommands.h"
#include "resources/VpCommands.h"
#include "resources/VpLabels.h"
#include "resources/ui/DesktopFileDialogs.h"
#include "resources/ui/DlgPageEvent.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"
#include "resources/ui/VpDialogCommands.h"

namespace {

// Used only in the view's object name, which comes out as "ResourceTree4".
constexpr int kTreeControlId = 4;

// Only the key is mapped here; Ctrl arrives separately, so Ctrl+C reaches KeyCommand as TreeKey::C
// plus the leftCtrl flag, and every unlisted key becomes TreeKey::Other.
TreeKey TreeKeyOf(int key)
{
    switch (key) {
    case Qt::Key_F2:
        return TreeKey::F2;
    case Qt::Key_Delete:
        return TreeKey::Delete;
    case Qt::Key_C:
        return TreeKey::C;
    case Qt::Key_V:
        return TreeKey::V;
    default:
        return TreeKey::Other;
    }
}

// The default MenuPresenter. exec blocks until an item is chosen or the menu is dismissed; a
// dismissed menu gives null and so 0, which callers treat as no command. The ids are the action
// data that FillMenu sets.
int RunMenu(QMenu& menu, const QPoint& globalPos)
{
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

// m_model gets a reference to m_tree, which is declared before it and so already constructed.
CFileView::CFileView(CProjectManager& project, QWidget* parent)
    : QWidget(parent), m_project(project), m_presentMenu(RunMenu)
{
    m_model = new CResourceTreeModel(m_tree, this);
    m_view = new CViewTree(this);
    m_view->setObjectName(QStringLiteral("ResourceTree%1").arg(kTreeControlId));
    m_view->setModel(m_model);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1); // room for the frame painted around the tree
    layout->addWidget(m_view);
    // Focus given to the pane goes on to the tree view.
    setFocusProxy(m_view);
    // The viewport's Leave events and the view's FocusOut events reach eventFilter, which clears
    // the click tip on them.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);

    connect(m_view, &CViewTree::LeftClicked, this, &CFileView::OnLeftClicked);
    connect(m_view, &QTreeView::doubleClicked, this, &CFileView::OnDoubleClicked);
    connect(m_view, &CViewTree::ContextMenuRequested, this, &CFileView::OnContextMenu);
    connect(m_view, &CViewTree::KeyDown, this, &CFileView::OnKeyDown);
    // m_syncing is true only while this pane pushes m_tree's state into the view; the check keeps
    // that push from being written back into m_tree.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!m_syncing)
            m_tree.Select(m_model->NodeAt(current));
    });
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!m_syncing)
            m_tree.SetExpanded(m_model->NodeAt(index), true);
    });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!m_syncing)
            m_tree.SetExpanded(m_model->NodeAt(index), false);
    });
    // QScopedValueRollback restores m_syncing's previous value at the end of the lambda, so the
    // expanded or collapsed signal that setExpanded raises is ignored.
    connect(m_model, &CResourceTreeModel::ExpandedChanged, this, [this](const QModelIndex& index, bool expanded) {
        const QScopedValueRollback guard(m_syncing, true);
        m_view->setExpanded(index, expanded);
    });
    // An invalid index makes ApplyExpansion walk the whole tree from the root.
    connect(m_model, &CResourceTreeModel::TreeWasReset, this, [this] { ApplyExpansion({}); });
    connect(m_model, &CResourceTreeModel::TreeSelectionChanged, this, &CFileView::SyncSelectionToView);
    // Inserted rows start collapsed in a QTreeView, so each one, with its whole subtree, takes the
    // expansion recorded in its node.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        for (int row = first; row <= last; ++row)
            ApplyExpansion(m_model->index(row, 0, parent));
    });

    ShowCreationState(m_tree);

    // The pane owns the desktop clipboard and file dialogs; SetClipboardPort and SetFileDialogs
    // fall back to them when given null.
    m_desktopClipboard = std::make_unique<QtClipboardPort>();
    m_commandContext.project = &m_project;
    m_commandContext.clipboard = m_desktopClipboard.get();
    m_desktopFileDialogs = std::make_unique<CDesktopFileDialogs>(this);
    m_commandContext.fileDialogs = m_desktopFileDialogs.get();
    m_commandContext.reloadProperties = [this] { Q_EMIT propertiesReloadRequested(); };
    RegisterPageCommands(m_commands, m_commandContext);
    RegisterVpCommands(m_commands, m_commandContext);
    RegisterVpDialogCommands(m_commands, m_commandContext, this);
    RegisterPictureCommands(m_commands, m_commandContext);
    RegisterAnimationCommands(m_commands, m_commandContext);
    RegisterAskingCommands();
    RegisterUsrBinCommands(m_commands, m_commandContext);
    RegisterLockCommands(m_commands, m_commandContext);
    RegisterRenameCommands();
    // Select Font keeps the font library dialog's selected font; Close or Esc keep the old one.
    m_commands.Register(TreeCommand::kSelectFont, [this](CResourceTree& tree, CTreeNode& node) {
        CDlgSelectFont dialog(window());
        const bool chosen = dialog.exec() == QDialog::Accepted;
        // Only an accepted dialog passes a font name; a rejected one passes nullopt, which
        // SelectFontCommand receives as no choice.
        SelectFontCommand(tree, node, chosen ? std::optional<QString>(dialog.SelectedFontName()) : std::nullopt,
                          m_commandContext);
    });
    m_commands.Register(TreeCommand::kPageFunction, [this](CResourceTree&, CTreeNode& node) {
        // The callback runs the modal page event dialog for the page that PageFunctionCommand
        // hands it.
        PageFunctionCommand(node, m_commandContext, [this](CWorkArea& page) {
            CDlgPageEvent dialog(page, m_project, window());
            dialog.exec();
        });
    });
    connect(m_view, &CViewTree::RenameCommitted, this, &CFileView::OnRenameCommitted);
}

CFileView::~CFileView()
{
    // The view and the model go before the tree they show. The view's events stop reaching
    // this pane first: a view being destroyed is no longer one to ask for its viewport.
    m_view->viewport()->removeEventFilter(this);
    m_view->removeEventFilter(this);
    // Without these deletes the view and model, as children, would be deleted by ~QWidget, which
    // runs after the member m_tree is already destroyed.
    delete m_view;
    delete m_model;
}

bool CFileView::ProjectOpen() const
{
    // Any nonzero value counts as open.
    return m_project.projectOpen != 0;
}

bool CFileView::HasPassword() const
{
    // A project counts as password-protected when its password string is not empty.
    return !m_project.password.isEmpty();
}

// ---------------------------------------------------------------- main window calls

void CFileView::ClearProjectTree()
{
    ::ClearProjectTree(m_tree);
}

void CFileView::BuildDefaultTree()
{
    m_project.iniFlags.addressDisplayMode = VpMemory::kLinearDisplay;
    ::BuildDefaultTree(m_tree, m_project.projectName);
}

bool CFileView::LoadTreeFromXml(const QString& path)
{
    // The loader gets the UI language, the pre-upgrade version, whether a password is set, the
    // pages folder and the pages table; its result is returned unchanged.
    TreeLoadContext context;
    context.uiLanguage = CMultilingual::CurrentLanguage();
    context.preUpgradeVersion = m_project.preUpgradeVersion;
    context.hasPassword = HasPassword();
    context.pagesFolder = m_project.GetPagesPath();
    context.pages = &m_project.pagesTable;
    return ::LoadTreeFromXml(m_tree, path, context);
}

std::vector<TreeFileNode> CFileView::SnapshotForSave() const
{
    // The snapshot carries the current UI language and address display mode along with the nodes.
    return TreeFileSnapshot(m_tree, CMultilingual::CurrentLanguage(), m_project.iniFlags.addressDisplayMode);
}

bool CFileView::SaveTreeToXml(const QString& path)
{
    if (WriteTreeFile(SnapshotForSave(), path))
        return true;
    // The ERROR line names only the file name, not the full path.
    WriteOutputLine(uiFormat(ui().strCheckTreeFileNotWritten, qUtf8Printable(QFileInfo(path).fileName())));
    return false;
}

void CFileView::RelabelCategoryRoots()
{
    ::RelabelCategoryRoots(m_tree);
}

void CFileView::SetProjectRootLabel(const QString& projectName)
{
    ::SetProjectRootLabel(m_tree, projectName);
}

int CFileView::ToggleAddressDisplayMode()
{
    // mode refers to the project's own flag, so the change is stored in the project; the value
    // returned is the flag after the change.
    int& mode = m_project.iniFlags.addressDisplayMode;
    if (mode == VpMemory::kLinearDisplay) {
        mode = VpMemory::kModbusDisplay;
        RelabelAllVPItems(m_tree, true);
    } else if (mode == VpMemory::kModbusDisplay) {
        mode = VpMemory::kLinearDisplay;
        RelabelAllVPItems(m_tree, false);
    }
    return mode;
}

void CFileView::AddFirstPage()
{
    ::AddFirstPage(m_tree, m_commandContext);
}

void CFileView::AddAutoVP(CTreeNode* parent)
{
    ::AddAutoVP(m_tree, parent, m_commandContext);
}

// ---------------------------------------------------------------- page commands and rename

void CFileView::SetClipboardPort(IClipboardPort* port)
{
    // A null port switches back to the desktop clipboard owned by this pane.
    m_commandContext.clipboard = port ? port : m_desktopClipboard.get();
}

void CFileView::RegisterRenameCommands()
{
    using namespace TreeCommand;
    // Every rename id in the list gets the same handler, so each one opens the rename edit on the
    // node it is dispatched for.
    for (int id : {kStartRename, kRenameProject, kRenamePageFolder, kRenamePage, kRenameIconFolder, kRenameIcon,
                   kRenameBackgroundFolder, kRenameBackground, kRenameAnimation, kRenameVpFolder, kRenameVp,
                   kRenameBitmapVp})
        m_commands.Register(id, [this](CResourceTree&, CTreeNode& node) { BeginRename(node); });
}

void CFileView::BeginRename(CTreeNode& node)
{
    // Only a node that belongs to m_tree gets an editor; for any other node nothing happens.
    if (m_tree.Contains(&node))
        m_view->BeginRename(m_model->IndexOf(&node), RenameEditText(node.Kind(), node.Label()));
}

void CFileView::OnRenameCommitted(const QModelIndex& index, const QString& text)
{
    // An index whose node can no longer be found gives null, and the typed text is dropped.
    if (CTreeNode* node = m_model->NodeAt(index))
        CommitRename(m_tree, *node, text, m_commandContext);
}

// ---------------------------------------------------------------- mouse, keys, tips

void CFileView::SetTip(const QString& tip)
{
    m_tip = tip;
    // The tip also becomes the viewport's tooltip; an empty string removes it.
    m_view->viewport()->setToolTip(tip);
}

void CFileView::OnLeftClicked(const QPoint& viewportPos)
{
    if (!ProjectOpen())
        return;
    // The tip is cleared first, so a click on empty space leaves no tip.
    SetTip(QString());
    CTreeNode* node = m_model->NodeAt(m_view->indexAt(viewportPos));
    if (!node)
        return;
    m_tree.Select(node);
    SetTip(ClickTip(*node));
}

void CFileView::OnDoubleClicked(const QModelIndex&)
{
    // The command acts on the tree's selected node, not on the double-clicked index, and a kind
    // whose DoubleClickCommand is 0 does nothing.
    if (!ProjectOpen() || !m_tree.Selected())
        return;
    if (const int command = DoubleClickCommand(m_tree.Selected()->Kind()))
        m_commands.Dispatch(command, m_tree);
}

void CFileView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!ProjectOpen() || !m_tree.Selected())
        return;
    // Ctrl must be held. Without a query any Ctrl counts as the left one; with a query, right Ctrl
    // plus C gives leftCtrl false.
    const bool leftCtrl = (modifiers & Qt::ControlModifier) && (!m_leftCtrlDown || m_leftCtrlDown());
    // Whether a rename edit is open goes to KeyCommand, so the same key can map to a different
    // command, or none, while renaming.
    const int command = KeyCommand(TreeKeyOf(key), m_tree.Selected()->Kind(), leftCtrl, m_view->RenameInProgress());
    if (command)
        m_commands.Dispatch(command, m_tree);
}

void CFileView::OnContextMenu(const QPoint& viewportPos, const QPoint& globalPos, bool fromMouse)
{
    if (!ProjectOpen())
        return;
    QPoint menuPos = globalPos;
    // A mouse menu selects the node under the pointer, and a click on empty space shows no menu. A
    // keyboard menu opens at the bottom-left corner of the selected item.
    if (fromMouse) {
        CTreeNode* hit = m_model->NodeAt(m_view->indexAt(viewportPos));
        if (!hit)
            return;
        m_tree.Select(hit);
    } else if (m_tree.Selected()) {
        const QRect rect = m_view->visualRect(m_model->IndexOf(m_tree.Selected()));
        menuPos = m_view->viewport()->mapToGlobal(rect.bottomLeft());
    }
    // The view takes the focus before the menu opens.
    m_view->setFocus();
    const CTreeNode* selected = m_tree.Selected();
    if (!selected)
        return;
    // A node that has no menu for the current project and password state shows nothing.
    const std::optional<TreeMenu> content = PopupMenuFor(*selected, ProjectOpen(), HasPassword());
    if (!content)
        return;
    QMenu menu(this);
    FillMenu(menu, *content);
    if (const int command = m_presentMenu(menu, menuPos))
        m_commands.Dispatch(command, m_tree);
}

void CFileView::FillMenu(QMenu& menu, const TreeMenu& content) const
{
    for (const TreeMenuItem& item : content.items) {
        // A separator is added ahead of its item. The id goes into the action's data, where
        // RunMenu reads it, and a disabled item is shown but cannot be chosen.
        if (item.separatorBefore)
            menu.addSeparator();
        QAction* action = menu.addAction(item.text);
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
}

bool CFileView::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer leaving the viewport always clears the tip. The view losing the focus clears it
    // only while a project is open. The base result is returned, so no event is consumed.
    if (watched == m_view->viewport() && event->type() == QEvent::Leave)
        SetTip(QString());
    if (watched == m_view && event->type() == QEvent::FocusOut && ProjectOpen())
        SetTip(QString());
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- view state

void CFileView::ApplyExpansion(const QModelIndex& parent)
{
    // The guard stays set through the whole recursion. Nested guards restore true, and only the
    // outermost one restores false.
    const QScopedValueRollback guard(m_syncing, true);
    // The invalid root index has no node, so only its children are expanded or collapsed.
    if (const CTreeNode* node = m_model->NodeAt(parent))
        m_view->setExpanded(parent, node->Expanded());
    for (int row = 0; row < m_model->rowCount(parent); ++row)
        ApplyExpansion(m_model->index(row, 0, parent));
}

void CFileView::SyncSelectionToView(const QModelIndex& index)
{
    const QScopedValueRollback guard(m_syncing, true);
    // An invalid index clears the view's selection. The guard keeps the resulting currentChanged
    // from calling m_tree.Select again.
    if (index.isValid())
        m_view->setCurrentIndex(index);
    else
        m_view->selectionModel()->clearSelection();
}

void CFileView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark)); // the button-shadow colour
    // Moving only the top-left corner out by one pixel gives a one-pixel ring just outside the
    // view. For a view at (1,1) that is 100 pixels wide, the outline runs from x=0 to x=101,
    // inside the 1-pixel layout margin.
    painter.drawRect(m_view->geometry().adjusted(-1, -1, 0, 0));
}
