#pragma once
// The resource tree pane ("Project Resources"): the project's resources as one tree, with the
// popup menu of each node kind, the click tips and the keys of the tree. The main window puts it
// into its left dock and calls it when a project is created, opened, saved or closed and when
// the UI language or the address display mode changes. The commands of the tree register their
// handlers in Commands(); an id without a handler does nothing.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "resources/ResourceTree.h"
#include "resources/TreeCommandContext.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFile.h"

class CImageView;
class CProjectManager;
class CResourceTreeModel;
class CViewTree;
class IClipboardPort;
class ITreeFileDialogs;
class QMenu;
struct TreeMenu;

class CFileView : public QWidget {
    Q_OBJECT
public:
    explicit CFileView(CProjectManager& project, QWidget* parent = nullptr);
    ~CFileView() override;

    CResourceTree& Tree() { return m_tree; }
    CTreeCommands& Commands() { return m_commands; }
    CViewTree* TreeView() const { return m_view; }
    CResourceTreeModel* Model() const { return m_model; }

    // ---- what the main window calls ----
    // A project was closed (also before New and Open, and at exit): one bold "No Project" root.
    void ClearProjectTree();
    // New project: the default tree, labelled with the project name. The address display mode
    // becomes linear first, as the default tree's VP labels are linear.
    void BuildDefaultTree();
    // Open project: replaces the tree by the tree file at path (false, with an ERROR line, when
    // it cannot be read; the tree is then left as it was).
    bool LoadTreeFromXml(const QString& path);
    // Save: writes the tree file. False, with an ERROR line, when it could not be written (the
    // old file stays whole); the no-project tree writes nothing and is no failure.
    bool SaveTreeToXml(const QString& path);
    // What a save running on another thread writes with WriteTreeFile; taken here, on the UI
    // thread.
    std::vector<TreeFileNode> SnapshotForSave() const;
    // The UI language changed: the recorded category roots take its labels.
    void RelabelCategoryRoots();
    // Save As or a rename gave the project a new name.
    void SetProjectRootLabel(const QString& projectName);
    // The address display toggle: mode 2 becomes 1 and every VP label takes the Modbus form;
    // mode 1 becomes 2 and they take the linear form; other modes change nothing. Returns the
    // new mode.
    int ToggleAddressDisplayMode();
    // New project: the first page "PG0000" under the Pages root, with its page window.
    void AddFirstPage();
    // New project: a VP at the lowest free address of the kind of parent (a VP root or folder),
    // as "New VP(Auto)" makes it there.
    void AddAutoVP(CTreeNode* parent);

    // ---- page commands and rename ----
    // The clipboard the page commands copy to and paste from; the desktop's by default (null
    // restores it). Tests use one in memory.
    void SetClipboardPort(IClipboardPort* port);
    // The file choices of the commands; the desktop's file dialogs by default (null restores
    // them). Tests answer them.
    void SetFileDialogs(ITreeFileDialogs* dialogs);
    // What the commands work with, for the windows that register commands of their own.
    const TreeCommandContext& CommandContext() const { return m_commandContext; }
    // Opens the rename edit over the item with the part of its label the user may change.
    void BeginRename(CTreeNode& node);

    // ---- what the picture, Set ID and animation commands ask and show ----
    // The main window's picture preview window (none: a preview shows nothing).
    void SetImageView(CImageView* view);
    // The application's id-change warning flag, which the "Change ID" box writes (none: the
    // warning is always shown).
    void SetIdChangeWarningFlag(int* flag) { m_commandContext.idChangeWarning = flag; }
    // The project's Save, which the VP export runs first (the main window sets it).
    void SetSaveProject(std::function<bool()> save) { m_commandContext.saveProject = std::move(save); }

    // ---- keys and tips ----
    // Whether the Ctrl key that is down is the left one; the main window knows the key state.
    // Without a query any Ctrl counts as the left one.
    void SetLeftCtrlQuery(std::function<bool()> query) { m_leftCtrlDown = std::move(query); }
    // The tip of the last click (empty after the mouse left the tree or it lost the focus).
    QString TipText() const { return m_tip; }

    // Shows a popup menu at a screen point and returns the command id the user chose (0 for
    // none). Tests replace the default, which runs the menu.
    using MenuPresenter = std::function<int(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuPresenter(MenuPresenter presenter) { m_presentMenu = std::move(presenter); }

Q_SIGNALS:
    // A command changed what the property pane shows: it should show its current object again.
    void propertiesReloadRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ProjectOpen() const;
    bool HasPassword() const;
    void SetTip(const QString& tip);
    void OnLeftClicked(const QPoint& viewportPos);
    void OnDoubleClicked(const QModelIndex& index);
    void OnContextMenu(const QPoint& viewportPos, const QPoint& globalPos, bool fromMouse);
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FillMenu(QMenu& menu, const TreeMenu& content) const;
    void ApplyExpansion(const QModelIndex& parent);
    void SyncSelectionToView(const QModelIndex& index);
    void RegisterRenameCommands();
    void OnRenameCommitted(const QModelIndex& index, const QString& text);
    // The commands that ask the user first (FileViewCommands.cpp).
    void RegisterAskingCommands();
    void Preview(const CTreeNode& node);
    // "Change ID" (when warn and the warning is on), then "New ID": the accepted id, or none.
    std::optional<int> AskNewId(const CTreeNode& node, int maximum, bool warn);
    void EditAnimation(const CTreeNode& node);

    CProjectManager& m_project;
    CResourceTree m_tree;
    CTreeCommands m_commands;
    CResourceTreeModel* m_model = nullptr;
    CViewTree* m_view = nullptr;
    QString m_tip;
    std::function<bool()> m_leftCtrlDown;
    MenuPresenter m_presentMenu;
    bool m_syncing = false;
    std::unique_ptr<IClipboardPort> m_desktopClipboard;
    std::unique_ptr<ITreeFileDialogs> m_desktopFileDialogs;
    QPointer<CImageView> m_imageView;
    TreeCommandContext m_commandContext;
};
