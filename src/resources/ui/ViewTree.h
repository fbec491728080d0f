#pragma once
// The tree control of the resource pane. It reports clicks, right clicks and keys to the pane,
// which decides what they do, and owns the in-place rename: the edit box over an item's label and
// the rename-in-progress flag. Enter or a left click in the tree commits the rename, Escape
// cancels it, and so does every removal of the item and every reset of the tree.
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>

class QLineEdit;

class CViewTree : public QTreeView {
    Q_OBJECT
public:
    explicit CViewTree(QWidget* parent = nullptr);

    bool RenameInProgress() const { return m_renaming; }

    // ---- in-place rename ----
    static constexpr int kRenameMaxLength = 64;
    // Opens the edit over the item's label with the text and gives it the focus. A rename in
    // progress is forgotten.
    void BeginRename(const QModelIndex& index, const QString& text);
    // Commits: RenameCommitted with the item and the edit's text, then the edit closes. Nothing
    // without a rename in progress.
    void EndRename();
    // Closes the edit; nothing changes.
    void CancelRename();
    QLineEdit* RenameEdit() const { return m_renameEdit; }
    // The item under rename; invalid when none.
    QModelIndex RenameIndex() const { return m_renameIndex; }

    // A reset of the model (a cleared, loaded or new tree) cancels the rename.
    void reset() override;

Q_SIGNALS:
    // A left click at a point of the viewport (on an item or on empty space).
    void LeftClicked(const QPoint& viewportPos);
    // A context-menu request: from the mouse at a viewport point, or from the keyboard.
    void ContextMenuRequested(const QPoint& viewportPos, const QPoint& globalPos, bool fromMouse);
    // A key pressed while the tree has the focus, before the tree handles it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A rename was committed with the edit's text.
    void RenameCommitted(const QModelIndex& index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void CloseRenameEdit();

    bool m_renaming = false;
    QLineEdit* m_renameEdit = nullptr;
    QPersistentModelIndex m_renameIndex;
};
