#pragma once
// Driving a property grid view as a user does: a click opens a row's editor, an option is
// picked from its list, a value is typed and Enter pressed. And a recorder of the message boxes
// the pane asks for, and the drag on a page canvas that draws an element with the armed tool.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "project/UserNotifier.h"
#include "properties/SheetDef.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"

class RecordingBoxes : public IUserNotifier {
public:
    QStringList shown;
    void ShowMessage(const QString& text) override { shown << text; }
};

// Drags from the point over 180 x 40 canvas pixels, as a user draws an element with a tool.
inline void DragOnCanvas(QWidget* canvas, QPoint from)
{
    const QPoint to = from + QPoint(180, 40);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

inline PropItem* GridRow(PropGridView* view, int key)
{
    return FindRow(*view->grid(), key);
}

// Clicks the row's value; the editor that opens, null when none does.
inline QWidget* OpenRowEditor(PropGridView* view, int key)
{
    const QModelIndex index = view->gridModel()->indexOf(GridRow(view, key), 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return view->openEditor();
}

// Picks an option of a list row.
inline void ChooseOption(PropGridView* view, int key, const QString& option)
{
    auto* combo = qobject_cast<QComboBox*>(OpenRowEditor(view, key));
    ASSERT_NE(combo, nullptr) << key;
    const int index = combo->findText(option);
    ASSERT_GE(index, 0) << option.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
    QCoreApplication::processEvents();
}

// Types into a text or number row and presses Enter; then the edit is handled, and what it
// asked for.
inline void TypeIntoRow(PropGridView* view, int key, const QString& text)
{
    QWidget* editor = OpenRowEditor(view, key);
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
