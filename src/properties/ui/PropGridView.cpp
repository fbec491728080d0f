/*
 * Shows a PropGridModel as a two-column tree and runs its single in-place editor. editValue opens
 * the delegate's editor, and editorOpened records that editor and its row. On commit, commitData
 * only stores the value, closeEditor closes the editor, and commitPending then hands the value to
 * the grid. Group expansion is kept in step both ways between the tree and each group's PropItem.
 */
#include "properties/ui/PropGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "properties/PropGrid.h"
#include "properties/ui/PropGridDelegate.h"
#include "properties/ui/PropGridModel.h"

PropGridView::PropGridView(QWidget* parent)
    : QTreeView(parent), m_model(new PropGridModel(this)), m_delegate(new PropGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing is opened only through editValue, from the mouse and key handlers below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(12);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 130);
    // A rebuild drops the tree's spans and expansion, so they are laid out again from the items.
    connect(m_model, &PropGridModel::rowsRebuilt, this, [this] { applyGroupLayout(); });
    // A rebuild closes the open editor; its value is then dropped.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
    });
    // Only the top-left index is read: when a group row's expanded flag changes in the item, the
    // tree follows it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        PropItem* item = PropGridModel::itemAt(topLeft);
        if (item && item->isGroup() && isExpanded(topLeft) != item->isExpanded())
            setExpanded(topLeft, item->isExpanded());
    });
    // Expanding or collapsing by hand is written back into the item, so applyGroupLayout restores
    // it after a rebuild.
    connect(this, &QTreeView::expanded, this, [](const QModelIndex& index) {
        if (PropItem* item = PropGridModel::itemAt(index))
            item->setExpanded(true);
    });
    connect(this, &QTreeView::collapsed, this, [](const QModelIndex& index) {
        if (PropItem* item = PropGridModel::itemAt(index))
            item->setExpanded(false);
    });
}

void PropGridView::setGrid(PropGrid* grid)
{
    // The open edit is committed before switching, because commitPending sends its value to
    // whatever grid() returns when it runs.
    finishEditing(true);
    m_model->setGrid(grid);
}

PropGrid* PropGridView::grid() const
{
    return m_model->grid();
}

void PropGridView::applyGroupLayout(const QModelIndex& parent)
{
    // Walks only group rows and recurses into each, so rows under a non-group row are never laid
    // out.
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        PropItem* item = PropGridModel::itemAt(index);
        if (!item || !item->isGroup())
            continue;
        setFirstColumnSpanned(row, parent, true);
        setExpanded(index, item->isExpanded());
        applyGroupLayout(index);
    }
}

// ---- editing ----

bool PropGridView::editValue(const QModelIndex& index)
{
    // Any column of the row leads to its value cell; groups and disabled rows lack the editable
    // flag.
    const QModelIndex value = index.sibling(index.row(), 1);
    if (!(m_model->flags(value) & Qt::ItemIsEditable))
        return false;
    finishEditing(true);
    setCurrentIndex(value);
    // AllEditTriggers lets edit() open the editor despite the view's NoEditTriggers.
    return edit(value, QAbstractItemView::AllEditTriggers, nullptr);
}

void PropGridView::editorOpened(QWidget* editor)
{
    m_editor = editor;
    m_editIndex = currentIndex();
}

void PropGridView::finishEditing(bool commit)
{
    // Kept in a local because closeEditor clears m_editor.
    QWidget* editor = m_editor;
    if (!editor)
        return;
    if (commit)
        commitData(editor);
    closeEditor(editor, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void PropGridView::commitData(QWidget* editor)
{
    // Only noted here: the value goes to the grid once the editor is closed.
    if (editor != m_editor)
        return;
    m_pendingValue = PropGridDelegate::valueOf(editor);
    m_pendingIndex = m_editIndex;
    m_hasPending = m_pendingValue.isValid();
}

void PropGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint)
{
    if (editor == m_editor)
        m_editor = nullptr;
    // The hint is always replaced by NoHint, so the base class neither reverts nor moves to
    // another cell.
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Runs after the editor is gone, so the grid's handler never sees an open editor.
    commitPending();
}

void PropGridView::commitPending()
{
    if (!m_hasPending)
        return;
    // Cleared before the handler runs, so a close reached again from inside it finds nothing
    // pending.
    m_hasPending = false;
    PropItem* item = PropGridModel::itemAt(m_pendingIndex);
    const QVariant value = m_pendingValue;
    m_pendingIndex = QPersistentModelIndex();
    PropGrid* target = grid();
    // The grid's handler may rebuild or remove rows; the model follows it, and nothing here
    // touches the row afterwards.
    if (item && target)
        target->commitFromUser(item, value);
}

// Sends the editor's value at once while the editor stays open, and only for the editor this view
// recorded.
void PropGridView::commitStep(QWidget* editor)
{
    if (editor != m_editor)
        return;
    PropItem* item = PropGridModel::itemAt(m_editIndex);
    PropGrid* target = grid();
    if (item && target)
        target->commitFromUser(item, PropGridDelegate::valueOf(editor));
}

// ---- input ----

void PropGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 1)
        editValue(index);
}

void PropGridView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // This happens only while no editor is open; if editValue opens nothing, the key falls through
    // to the tree.
    if (!m_editor && (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (editValue(currentIndex()))
            return;
    }
    QTreeView::keyPressEvent(event);
}

void PropGridView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ApplicationFontChange)
        setFont(QApplication::font());
    QTreeView::changeEvent(event);
}

void PropGridView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The margin of a group row is shaded like the row.
    if (PropItem* item = PropGridModel::itemAt(index); item && item->isGroup())
        painter->fillRect(rect, palette().color(QPalette::Button));
    QTreeView::drawBranches(painter, rect, index);
}
