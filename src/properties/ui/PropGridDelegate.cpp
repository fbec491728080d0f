/*
 * Makes, fills and reads back the in-place editor of a property row, and paints both columns of
 * every row. createEditor picks the editor by the row's kind and tags it with that kind.
 * setEditorData loads the item's value, and the static valueOf reads it back by widget type. The
 * view reads valueOf after closing the editor, which is why setModelData does nothing. Lists and
 * colour editors commit and close on a single pick through commitAndClose; spins report each step
 * straight to the view.
 */
#include "properties/ui/PropGridDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

#include <climits>

#include "properties/PropItem.h"
#include "properties/ui/ColourEditor.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/SpinEditor.h"

namespace {

// Dynamic property holding the row's kind. valueOf has no index, so it uses this to tell an Int
// line edit from a Text one.
const char* const kKindProperty = "propKind";

// A text row is a list when it has options or takes no typing.
bool IsList(const PropItem& item)
{
    // Only Text rows qualify; a row with typing disallowed becomes a pick-only list even with no
    // options.
    return item.kind() == PropKind::Text && (!item.options().isEmpty() || !item.allowEdit());
}

} // namespace

PropGridDelegate::PropGridDelegate(PropGridView* view)
    : QStyledItemDelegate(view), m_view(view)
{
}

void PropGridDelegate::commitAndClose(QWidget* editor) const
{
    // Signals are non-const, but this is called from const code. commitData goes first so the view
    // can read the value before closeEditor ends the editor.
    auto* self = const_cast<PropGridDelegate*>(this);
    Q_EMIT self->commitData(editor);
    Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QWidget* PropGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const PropItem* item = PropGridModel::itemAt(index);
    // No editor for groups, disabled rows or the label column.
    if (!item || item->isGroup() || !item->isEnabled() || index.column() != 1)
        return nullptr;
    QWidget* editor = nullptr;
    switch (item->kind()) {
    case PropKind::Text:
        if (IsList(*item)) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(item->allowEdit());
            combo->addItems(item->options());
            // activated fires on a user pick, including the item already current, but not on
            // setEditorData's setCurrentIndex.
            connect(combo, &QComboBox::activated, this, [this, combo] { commitAndClose(combo); });
            editor = combo;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            editor = edit;
        }
        break;
    case PropKind::Int:
        if (item->hasSpin()) {
            auto* spin = new SpinEditor(item->spinLow(), item->spinHigh(), parent);
            // Steps go to the view's commitStep without closing the spin.
            connect(spin, &SpinEditor::stepped, m_view, [this, spin] { m_view->commitStep(spin); });
            editor = spin;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            // The validator still lets empty or partial text through, so valueOf checks the parse.
            edit->setValidator(new QIntValidator(INT_MIN, INT_MAX, edit));
            editor = edit;
        }
        break;
    case PropKind::Colour: {
        auto* colour = new ColourEditor(item->autoColour(), item->autoLabel(), item->otherLabel(), parent);
        // Only chosen is connected here; cancelled does not commit.
        connect(colour, &ColourEditor::chosen, this, [this, colour] { commitAndClose(colour); });
        editor = colour;
        break;
    }
    case PropKind::Group:
        break;
    }
    if (editor)
        editor->setProperty(kKindProperty, int(item->kind()));
    // Called even when no editor was made.
    m_view->editorOpened(editor);
    return editor;
}

void PropGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const PropItem* item = PropGridModel::itemAt(index);
    if (!item)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // -1 when no option matches, which clears the current item.
        const int at = combo->findText(item->text());
        combo->setCurrentIndex(at);
        // A value that is not among the options is shown as it is.
        if (combo->isEditable())
            combo->setEditText(item->text());
        else if (at < 0)
            combo->setPlaceholderText(item->text());
    } else if (auto* spin = qobject_cast<SpinEditor*>(editor)) {
        spin->setValue(item->integer());
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(item->displayText());
    } else if (auto* colour = qobject_cast<ColourEditor*>(editor)) {
        colour->setColour(item->colour());
    }
}

QVariant PropGridDelegate::valueOf(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A pick-only list with nothing chosen returns its placeholder, the row's original text,
        // so closing without a pick keeps the value.
        if (!combo->isEditable() && combo->currentIndex() < 0)
            return combo->placeholderText();
        return combo->currentText();
    }
    if (auto* spin = qobject_cast<SpinEditor*>(editor)) {
        // Takes in typed text that was not yet confirmed.
        spin->interpretText();
        return spin->value();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // In an Int row, empty or unparsable text gives an invalid QVariant rather than 0.
        if (PropKind(editor->property(kKindProperty).toInt()) == PropKind::Int) {
            bool ok = false;
            const int value = edit->text().toInt(&ok);
            return ok ? QVariant(value) : QVariant();
        }
        return edit->text();
    }
    if (auto* colour = qobject_cast<ColourEditor*>(editor))
        return uint(colour->colour());
    // Any other widget yields an invalid value.
    return QVariant();
}

void PropGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PropItem* item = PropGridModel::itemAt(index);
    if (!item)
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPalette& pal = opt.palette;

    // Group rows draw their name shaded in whichever column is being painted.
    if (item->isGroup()) {
        painter->fillRect(opt.rect, pal.color(QPalette::Button));
        QFont bold = opt.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(pal.color(QPalette::ButtonText));
        painter->drawText(opt.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, item->name());
        return;
    }

    const bool selected = opt.state & QStyle::State_Selected;
    painter->fillRect(opt.rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    painter->setPen(pal.color(QPalette::Mid));
    // Grid lines: one under every row, and one right of the label column.
    painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    if (index.column() == 0)
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());

    QColor textColour = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    // The disabled colour overrides the selection colour.
    if (!item->isEnabled())
        textColour = pal.color(QPalette::Disabled, QPalette::Text);
    QFont font = opt.font;
    if (index.data(PropGridModel::ModifiedRole).toBool())
        font.setBold(true);
    painter->setFont(font);
    painter->setPen(textColour);

    QRect textRect = opt.rect.adjusted(4, 0, -2, 0);
    if (index.column() == 0) {
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, item->name());
        return;
    }
    if (item->kind() == PropKind::Colour) {
        // A square inset 2 pixels. A 22-pixel row gives an 18-pixel swatch, with text starting 5
        // pixels to its right.
        const int side = opt.rect.height() - 4;
        const QRect swatch(opt.rect.left() + 2, opt.rect.top() + 2, side, side);
        painter->fillRect(swatch, ToQColor(item->colour(), item->autoColour()));
        painter->setPen(pal.color(QPalette::Text));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        painter->setPen(textColour);
        textRect.setLeft(swatch.right() + 5);
    }
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, item->displayText());
}

QSize PropGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are at least the font height plus 6.
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 6));
    return size;
}
