#pragma once
// Paints the rows of a property grid (group rows bold and shaded, modified values bold,
// disabled rows greyed, colour swatches) and makes the in-place editor of a row's kind: a
// line edit, a pick-only or editable list, a spin, or the colour editor.
#include <QStyledItemDelegate>

class PropGridView;

class PropGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PropGridDelegate(PropGridView* view);

    // The value an editor holds, in its row's kind.
    static QVariant valueOf(QWidget* editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The view commits the value itself, after the editor is closed.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Commits and closes the editor (a pick in a list, a colour choice).
    void commitAndClose(QWidget* editor) const;

    PropGridView* m_view;
};
