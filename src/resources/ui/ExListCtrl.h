#pragma once
// A report list whose cells are edited in place: a double click on an allowed cell lays an edit
// box over it; Enter, a click elsewhere (the box loses the focus) or a vertical scroll ends the
// edit, writes a changed text into the cell and hands it to the owner's commit callback first.
// Esc ends the edit without a commit. Qt's own edit triggers stay off.
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableWidget>

#include <functional>

class CExListCtrl;

// A report list: whole rows selected one at a time, grid lines, no row numbers, and none of
// Qt's own edit triggers.
void SetUpReportList(QTableWidget& list);
// The row of a report list's selection; -1 when none is selected.
int SelectedRow(const QTableWidget& list);

// The edit box of a CExListCtrl, laid over the edited cell.
class CListEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CListEdit(CExListCtrl& list);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CExListCtrl& m_list;
};

class CExListCtrl : public QTableWidget {
    Q_OBJECT
public:
    // A changed cell: its row, its column and the new text. Called before the cell takes it.
    using CommitCallback = std::function<void(int row, int column, const QString& text)>;

    // LabelEditing stands for a list made with the built-in label-editing style: it edits
    // column 0 of any row until its owner sets other restrictions.
    enum class Style { Plain, LabelEditing };

    explicit CExListCtrl(QWidget* parent = nullptr, Style style = Style::Plain);
    ~CExListCtrl() override;

    // ---- set by the owner ----
    void SetCommitCallback(CommitCallback callback) { m_commit = std::move(callback); }
    // Enables in-place editing, restricted to one row and one column (-1: any).
    void EnableEditing(int onlyRow, int onlyColumn);
    void DisableEditing() { m_editingEnabled = false; }
    bool EditingEnabled() const { return m_editingEnabled; }
    int OnlyRow() const { return m_onlyRow; }
    int OnlyColumn() const { return m_onlyColumn; }

    // ---- the edit ----
    // Opens the edit box over the cell, when editing is enabled and the cell allowed.
    bool BeginEdit(int row, int column);
    // Ends the edit in progress: a changed text is committed and written into the cell.
    void EndEdit();
    // Ends the edit in progress without a commit.
    void CancelEdit();
    bool IsEditing() const;
    // The edit box; none before the first edit.
    CListEdit* Editor() const { return m_editor; }
    // The cell of the last edit (-1 before the first); kept after the edit ended.
    int EditedRow() const { return m_editedRow; }
    int EditedColumn() const { return m_editedColumn; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CListEdit* CreateEditor();

    CommitCallback m_commit;
    bool m_editingEnabled = false;
    int m_onlyRow = -1;
    int m_onlyColumn = -1;
    int m_editedRow = -1;
    int m_editedColumn = -1;
    // The edited cell as the model knows it: invalid once its row is gone.
    QPersistentModelIndex m_editedCell;
    QPointer<CListEdit> m_editor;
    bool m_ending = false;
};
