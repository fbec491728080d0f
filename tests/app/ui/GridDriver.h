#pragma once
// Drives the property pane's shown grid as a user does: a click on a row's value opens its
// editor, a list row's option is picked, a text is typed and Enter pressed. With it, a recorder
// of the message boxes the pane asks for, and the drag on a page canvas that draws an element
// with the armed tool.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "project/UserNotifier.h"
#include "properties/SheetDef.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/PropertiesWnd.h"

class RecordingBoxes : public IUserNotifier {
public:
    QStringList shown;
    void ShowMessage(const QString& text) override { shown << text; }
};

// Drags from one canvas point to the other, as a user draws an element with a tool.
inline void DragOnCanvas(QWidget* canvas, QPoint from, QPoint to)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

// Drags from the point over 180 x 40 canvas pixels.
inline void DragOnCanvas(QWidget* canvas, QPoint from)
{
    DragOnCanvas(canvas, from, from + QPoint(180, 40));
}

class GridDriver {
public:
    explicit GridDriver(PropertiesWnd& pane) : m_pane(pane) {}

    PropGridView* view() const { return m_pane.shownView(); }
    PropItem* row(int key) const { return FindRow(*view()->grid(), key); }

    // Clicks the row's value; the editor that opens, null when none does.
    QWidget* OpenEditor(int key) const
    {
        const QModelIndex value = view()->gridModel()->indexOf(row(key), 1);
        view()->scrollTo(value);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(value).center());
        return view()->openEditor();
    }

    // Picks an option of a list row.
    void Choose(int key, const QString& option) const
    {
        auto* combo = qobject_cast<QComboBox*>(OpenEditor(key));
        ASSERT_NE(combo, nullptr) << key;
        const int index = combo->findText(option);
        ASSERT_GE(index, 0) << option.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QCoreApplication::processEvents();
    }

    // Types into a text or number row and presses Enter; the edit is handled, then what it
    // asked for.
    void Type(int key, const QString& text) const
    {
        QWidget* editor = OpenEditor(key);
        ASSERT_NE(editor, nullptr) << key;
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            edit = editor->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << key;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private:
    PropertiesWnd& m_pane;
};
