#include "resources/ui/ViewTree.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "resources/NodeKind.h"

CViewTree::CViewTree(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(NodeImage::kSize, NodeImage::kSize));
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void CViewTree::mousePressEvent(QMouseEvent* event)
{
    // The right button selects only through the context menu: a right click on empty space
    // keeps the selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CViewTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT LeftClicked(event->position().toPoint());
}

void CViewTree::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromMouse = event->reason() == QContextMenuEvent::Mouse;
    Q_EMIT ContextMenuRequested(event->pos(), event->globalPos(), fromMouse);
    event->accept();
}

void CViewTree::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyDown(event->key(), event->modifiers());
    // The item view would put the item's label on the clipboard; Ctrl+C is a tree command.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
