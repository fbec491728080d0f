#pragma once
// Access-key markers that a window shows as plain characters. A marker ("&R" in "&Red") becomes
// an access key in a button, a group box, a tab, a menu or a label with a buddy; anywhere else (a
// label without a buddy, a window title, an item of a list, tree, table or combo box) the "&" is
// drawn as it is. "&&" and a lone "&" before a blank are meant as text.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTableWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWidget>

inline bool HasAccessKeyMarker(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (!text[i + 1].isSpace())
            return true;
    }
    return false;
}

inline void CollectTreeItemMarkers(const QTreeWidgetItem* item, QStringList& found)
{
    for (int column = 0; column < item->columnCount(); ++column)
        if (HasAccessKeyMarker(item->text(column)))
            found << item->text(column);
    for (int child = 0; child < item->childCount(); ++child)
        CollectTreeItemMarkers(item->child(child), found);
}

// Every text of the window and of the windows and widgets inside it that shows a marker as text.
inline QStringList MarkersShownAsText(const QWidget* window)
{
    QStringList found;
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() && HasAccessKeyMarker(widget->windowTitle()))
            found << widget->windowTitle();
        if (auto* label = qobject_cast<const QLabel*>(widget)) {
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (!label->buddy() && !rich && HasAccessKeyMarker(label->text()))
                found << label->text();
        } else if (auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int row = 0; row < list->count(); ++row)
                if (HasAccessKeyMarker(list->item(row)->text()))
                    found << list->item(row)->text();
        } else if (auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            CollectTreeItemMarkers(tree->invisibleRootItem(), found);
        } else if (auto* table = qobject_cast<const QTableWidget*>(widget)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem* item = table->item(row, column); item && HasAccessKeyMarker(item->text()))
                        found << item->text();
        } else if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int index = 0; index < combo->count(); ++index)
                if (HasAccessKeyMarker(combo->itemText(index)))
                    found << combo->itemText(index);
        }
    }
    return found;
}
