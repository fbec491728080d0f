#pragma once
// The view of one property grid: a two-column tree (label, value) without header, groups
// spanning both columns. One in-place editor at a time, opened by a click on an enabled value,
// F2 or Enter. A commit closes the editor first, then hands the value to the grid, and reads
// the rows again after the grid's handler has returned.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

class PropGrid;
class PropGridModel;
class PropGridDelegate;

class PropGridView : public QTreeView {
    Q_OBJECT
public:
    explicit PropGridView(QWidget* parent = nullptr);

    void setGrid(PropGrid* grid);
    PropGrid* grid() const;
    PropGridModel* gridModel() const { return m_model; }

    // Ends the open edit: commit puts the editor's value into the row it was opened for.
    void finishEditing(bool commit);
    // The open in-place editor, if any.
    QWidget* openEditor() const { return m_editor; }
    // Opens the editor of a value cell (nothing for a group or disabled row).
    bool editValue(const QModelIndex& index);

    // The delegate's calls.
    void editorOpened(QWidget* editor);
    void commitStep(QWidget* editor);

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void applyGroupLayout(const QModelIndex& parent = QModelIndex());
    void commitPending();

    PropGridModel* m_model;
    PropGridDelegate* m_delegate;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editIndex;
    // The value an editor gave up while it closes.
    QPersistentModelIndex m_pendingIndex;
    QVariant m_pendingValue;
    bool m_hasPending = false;
};
