/*
 * Provides a report-style table with one floating line edit for in-place cell editing. BeginEdit
 * places the hidden CListEdit over a cell within the allowed row and column and keeps that cell as
 * a persistent index. EndEdit hides the box; if the text changed and the cell still exists, it
 * calls the commit callback and then writes the text into the cell. Enter, a focus loss and
 * vertical scrolling end the edit, and Escape cancels it. m_ending stops the nested ends that
 * hiding the box or deleting the list would otherwise start.
 */
#include "resources/ui/ExListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

// ---------------------------------------------------------------- CListEdit

CListEdit::CListEdit(CExListCtrl& list)
    : QLineEdit(list.viewport()), m_list(list)
{
    // The box is a child of the viewport, so visualRect's viewport coordinates place it directly
    // over the cell.
    setFont(list.font());
    hide();
}

void CListEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here: the dialog's default button never sees it.
        m_list.EndEdit();
        m_list.setFocus();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Ends the edit only; the dialog stays open.
        m_list.CancelEdit();
        m_list.setFocus();
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CListEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus for a while; the edit goes on.
    if (event->reason() != Qt::PopupFocusReason)
        m_list.EndEdit();
}

// ---------------------------------------------------------------- CExListCtrl

void SetUpReportList(QTableWidget& list)
{
    list.setShowGrid(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setWordWrap(false);
    list.verticalHeader()->hide();
    list.horizontalHeader()->setHighlightSections(false);
}

int SelectedRow(const QTableWidget& list)
{
    const QList<QTableWidgetItem*> selected = list.selectedItems();
    // With single selection of whole rows, the first selected item's row is the selected row.
    return selected.isEmpty() ? -1 : selected.first()->row();
}

CExListCtrl::CExListCtrl(QWidget* parent, Style style)
    : QTableWidget(parent)
{
    SetUpReportList(*this);
    if (style == Style::LabelEditing)
        EnableEditing(-1, 0);
}

CExListCtrl::~CExListCtrl()
{
    // The box goes first, while this list is whole: its last lost focus commits nothing.
    m_ending = true;
    delete m_editor;
}

void CExListCtrl::EnableEditing(int onlyRow, int onlyColumn)
{
    m_editingEnabled = true;
    m_onlyRow = onlyRow;
    m_onlyColumn = onlyColumn;
    CreateEditor();
}

CListEdit* CExListCtrl::CreateEditor()
{
    if (!m_editor)
        m_editor = new CListEdit(*this);
    return m_editor;
}

bool CExListCtrl::IsEditing() const
{
    return m_editor && !m_editor->isHidden();
}

bool CExListCtrl::BeginEdit(int row, int column)
{
    // An out-of-range cell, or a list without editing enabled, starts nothing.
    if (!m_editingEnabled || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    // An open edit on another cell is committed before the new one starts.
    if (IsEditing())
        EndEdit();
    m_editedRow = row;
    m_editedColumn = column;
    if ((m_onlyColumn >= 0 && column != m_onlyColumn) || (m_onlyRow >= 0 && row != m_onlyRow))
        return false;
    if (!item(row, column))
        setItem(row, column, new QTableWidgetItem);
    const QModelIndex cell = model()->index(row, column);
    m_editedCell = QPersistentModelIndex(cell);
    CListEdit* editor = CreateEditor();
    // The box extends two pixels above and below the cell, e.g. a 20-pixel row gives a 24-pixel
    // box.
    editor->setGeometry(visualRect(cell).adjusted(0, -2, 0, 2));
    editor->setText(item(row, column)->text());
    editor->show();
    // Selecting all means the first keystroke replaces the old text.
    editor->selectAll();
    editor->setFocus(Qt::OtherFocusReason);
    viewport()->repaint();
    return true;
}

void CExListCtrl::EndEdit()
{
    if (m_ending || !IsEditing())
        return;
    // m_ending stays true until return: hiding the focused box triggers focusOutEvent, whose
    // EndEdit then returns at once.
    const QScopedValueRollback guard(m_ending, true);
    const QString text = m_editor->text();
    m_editor->hide();
    // A row removed meanwhile takes nothing.
    if (!m_editedCell.isValid())
        return;
    const int row = m_editedCell.row();
    const int column = m_editedCell.column();
    QTableWidgetItem* cell = item(row, column);
    // A missing cell or unchanged text calls no callback.
    if (!cell || cell->text() == text)
        return;
    if (m_commit)
        m_commit(row, column, text);
    // The callback may have changed the rows.
    if (m_editedCell.isValid())
        if (QTableWidgetItem* after = item(m_editedCell.row(), m_editedCell.column()))
            after->setText(text);
}

void CExListCtrl::CancelEdit()
{
    if (m_ending || !IsEditing())
        return;
    const QScopedValueRollback guard(m_ending, true);
    m_editor->hide();
}

void CExListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The list handles the click first: selection, and the owner's double-click handler, which
    // may set the callback and the restrictions.
    const QPersistentModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton)
        BeginEdit(index.row(), index.column());
}

void CExListCtrl::scrollContentsBy(int dx, int dy)
{
    // Vertical scrolling commits the open edit before the rows move; horizontal scrolling leaves
    // it open.
    if (dy != 0)
        EndEdit();
    QTableWidget::scrollContentsBy(dx, dy);
}
