/*
 * A single-selection tree view that reports clicks, context-menu requests and keys as signals, and
 * that hosts its own in-place rename. The rename state is a flag plus a persistent index.
 * BeginRename sets both and shows a line edit on the viewport, EndRename emits the commit and
 * closes the edit, and CancelRename only closes it. Enter and Escape arrive through an event
 * filter.
 */
#include "resources/ui/ViewTree.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "resources/NodeKind.h"

CViewTree::CViewTree(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    // Qt's own editors never open; renaming goes only through the line edit below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(NodeImage::kSize, NodeImage::kSize));
    setContextMenuPolicy(Qt::DefaultContextMenu);

    m_renameEdit = new QLineEdit(viewport());
    m_renameEdit->setObjectName(QStringLiteral("RenameEdit153"));
    m_renameEdit->setMaxLength(kRenameMaxLength);
    m_renameEdit->hide();
    m_renameEdit->installEventFilter(this);
}

// ---------------------------------------------------------------- in-place rename

void CViewTree::BeginRename(const QModelIndex& index, const QString& text)
{
    if (!index.isValid())
        return;
    scrollTo(index);
    // Over the label's text, room for 64 characters.
    const QRect item = visualRect(index);
    const int textLeft = item.left() + iconSize().width() + 4;
    // Room for 64 average characters: if 'a' advances 7 pixels, the edit is 448 pixels wide.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('a')) * kRenameMaxLength;
    m_renameEdit->setGeometry(textLeft, item.top(), width, std::max(item.height(), m_renameEdit->sizeHint().height()));
    m_renameEdit->setText(text);
    m_renameEdit->selectAll();
    m_renameIndex = index;
    m_renaming = true;
    m_renameEdit->show();
    m_renameEdit->setFocus();
}

void CViewTree::EndRename()
{
    if (!m_renaming)
        return;
    // The index and text are copied first because CloseRenameEdit clears both, and the signal is
    // sent after closing, so a receiver sees no rename in progress. If the item has gone, its
    // persistent index is invalid and nothing is sent.
    const QModelIndex index = m_renameIndex;
    const QString text = m_renameEdit->text();
    CloseRenameEdit();
    if (index.isValid())
        Q_EMIT RenameCommitted(index, text);
}

void CViewTree::CancelRename()
{
    if (m_renaming)
        CloseRenameEdit();
}

void CViewTree::CloseRenameEdit()
{
    m_renaming = false;
    m_renameIndex = QPersistentModelIndex();
    // Checked before hiding, since hiding moves the focus away; the tree takes the focus back only
    // when the edit had it.
    const bool hadFocus = m_renameEdit->hasFocus();
    m_renameEdit->hide();
    m_renameEdit->clear();
    if (hadFocus)
        setFocus();
}

bool CViewTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_renameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndRename();
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelRename();
            return true;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void CViewTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The item under rename, or a folder above it, goes: the rename goes with it.
    for (QModelIndex index = m_renameIndex; m_renaming && index.isValid(); index = index.parent()) {
        // Checks the renamed item, then each of its ancestors. For example, with the item under
        // folder F at root row 1, removing root rows 0 to 1 matches at F. This runs before the
        // base call, while the indexes still resolve.
        if (index.parent() == parent && index.row() >= start && index.row() <= end)
            CancelRename();
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void CViewTree::reset()
{
    CancelRename();
    QTreeView::reset();
}

// ---------------------------------------------------------------- mouse and keys

void CViewTree::mousePressEvent(QMouseEvent* event)
{
    // The right button selects only through the context menu: a right click on empty space
    // keeps the selection.
    if (event->button() == Qt::RightButton) {
        // The press never reaches the base view, so neither the selection nor the current item
        // changes.
        event->accept();
        return;
    }
    // A left click in the tree commits a rename first.
    if (event->button() == Qt::LeftButton)
        EndRename();
    QTreeView::mousePressEvent(event);
}

void CViewTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // Emitted after the base handler, so the selection already reflects the click.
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
    // Every key is reported first, including Ctrl+C, which the view then swallows.
    Q_EMIT KeyDown(event->key(), event->modifiers());
    // The item view would put the item's label on the clipboard; Ctrl+C is a tree command.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
