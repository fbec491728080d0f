#pragma once
// The tree control of the resource pane. It reports clicks, right clicks and keys to the pane,
// which decides what they do, and holds the rename-in-progress flag that the in-place rename
// sets while its edit is open.
#include <QPoint>
#include <QTreeView>

class CViewTree : public QTreeView {
    Q_OBJECT
public:
    explicit CViewTree(QWidget* parent = nullptr);

    bool RenameInProgress() const { return m_renaming; }
    void SetRenameInProgress(bool renaming) { m_renaming = renaming; }

Q_SIGNALS:
    // A left click at a point of the viewport (on an item or on empty space).
    void LeftClicked(const QPoint& viewportPos);
    // A context-menu request: from the mouse at a viewport point, or from the keyboard.
    void ContextMenuRequested(const QPoint& viewportPos, const QPoint& globalPos, bool fromMouse);
    // A key pressed while the tree has the focus, before the tree handles it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_renaming = false;
};
