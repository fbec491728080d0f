// The in-place edit list as a user meets it: double clicks, typing, Enter, Esc, clicks elsewhere
// and scrolling.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <tuple>
#include <vector>

#include "resources/ui/ExListCtrl.h"

namespace {

// Builds a dialog holding the list and a second edit box, so a click or a focus move away from the
// list has somewhere to go; commits keeps every row, column and text the list reports.
class ExListCtrlTest : public ::testing::Test {
protected:
    void Make(CExListCtrl::Style style = CExListCtrl::Style::Plain)
    {
        dialog = std::make_unique<QDialog>();
        list = new CExListCtrl(dialog.get(), style);
        other = new QLineEdit(dialog.get());
        auto* layout = new QVBoxLayout(dialog.get());
        layout->addWidget(list);
        layout->addWidget(other);
        list->setColumnCount(2);
        // 40 rows of 2 columns, each cell "r<row>c<column>" (row 3 column 1 reads "r3c1"); 40 rows
        // in a 300-pixel dialog leave rows below the view to scroll to.
        list->setRowCount(40);
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 2; ++column)
                list->setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        list->SetCommitCallback([this](int row, int column, const QString& text) {
            commits.emplace_back(row, column, text);
        });
        dialog->resize(300, 300);
        dialog->show();
        // Clicks and focus only reach a window that is shown and active; these ASSERTs stop the
        // test before any input if it is not.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QPoint CellCenter(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    void DoubleClick(int row, int column)
    {
        // The single click makes the cell current and selected before the double click asks for
        // the edit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCenter(row, column));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCenter(row, column));
    }

    // Opens the edit of a cell and types the text over the selected old one.
    void EditAndType(int row, int column, const QString& text)
    {
        DoubleClick(row, column);
        // A cell that did not open fails here, under the caller's ASSERT_NO_FATAL_FAILURE, before
        // keys go to an editor that is not open.
        ASSERT_TRUE(list->IsEditing());
        QTest::keyClicks(list->Editor(), text);
    }

    QString Cell(int row, int column) const { return list->item(row, column)->text(); }

    std::unique_ptr<QDialog> dialog;
    CExListCtrl* list = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::tuple<int, int, QString>> commits;
};

TEST_F(ExListCtrlTest, ADoubleClickEditsOnlyTheAllowedCell)
{
    ASSERT_NO_FATAL_FAILURE(Make());
    DoubleClick(2, 1);
    EXPECT_FALSE(list->IsEditing()); // editing is off until the owner enables it

    // Row -1 allows any row, limited to column 1; further down, EnableEditing(5, -1) allows row 5
    // in any column.
    list->EnableEditing(-1, 1);
    DoubleClick(3, 0);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(list->item(3, 1)->isSelected()); // the whole row

    DoubleClick(3, 1);
    ASSERT_TRUE(list->IsEditing());
    CListEdit* editor = list->Editor();
    EXPECT_EQ(editor->text(), "r3c1");
    EXPECT_EQ(editor->selectedText(), "r3c1");
    EXPECT_TRUE(editor->hasFocus());
    // The editor covers the cell with two extra pixels above and below.
    EXPECT_EQ(editor->geometry(), list->visualRect(list->model()->index(3, 1)).adjusted(0, -2, 0, 2));

    // Enter with the text unchanged: the edit ends and nothing is committed.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(dialog->isVisible()); // Enter reached no button

    list->EnableEditing(5, -1);
    DoubleClick(4, 1);
    EXPECT_FALSE(list->IsEditing());
    DoubleClick(5, 0);
    EXPECT_TRUE(list->IsEditing());
}

TEST_F(ExListCtrlTest, EnterAClickElsewhereOrAScrollCommitsAChangedText)
{
    ASSERT_NO_FATAL_FAILURE(Make());
    list->EnableEditing(-1, 1);

    ASSERT_NO_FATAL_FAILURE(EditAndType(1, 1, QStringLiteral("Start")));
    // Keypad Enter commits as Return does.
    QTest::keyClick(list->Editor(), Qt::Key_Enter);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits.back(), std::make_tuple(1, 1, QStringLiteral("Start")));
    EXPECT_EQ(Cell(1, 1), "Start");
    // EditedRow and EditedColumn still name the cell after its edit has ended.
    EXPECT_EQ(list->EditedRow(), 1);
    EXPECT_EQ(list->EditedColumn(), 1);

    ASSERT_NO_FATAL_FAILURE(EditAndType(2, 1, QStringLiteral("Clicked")));
    QTest::mouseClick(other, Qt::LeftButton);
    // Moving the focus to the other box is what ends this edit.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(list->IsEditing());
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits.back(), std::make_tuple(2, 1, QStringLiteral("Clicked")));

    // The commit comes before the list scrolls, while the cell is still the edited one.
    ASSERT_NO_FATAL_FAILURE(EditAndType(0, 1, QStringLiteral("Scrolled")));
    // Set after the edit opened, this callback checks that the cell still holds its old text when
    // it runs, so the list writes the cell only after the callback returns.
    list->SetCommitCallback([this](int row, int column, const QString& text) {
        commits.emplace_back(row, column, text);
        EXPECT_EQ(Cell(0, 1), "r0c1"); // written after the callback
    });
    // Scrolling alone ends the edit and commits, so commits reaches three.
    list->verticalScrollBar()->setValue(10);
    EXPECT_FALSE(list->IsEditing());
    ASSERT_EQ(commits.size(), 3u);
    EXPECT_EQ(commits.back(), std::make_tuple(0, 1, QStringLiteral("Scrolled")));
    EXPECT_EQ(Cell(0, 1), "Scrolled");
}

TEST_F(ExListCtrlTest, EscCancelsTheEditAndLeavesTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(Make());
    list->EnableEditing(-1, 1);
    ASSERT_NO_FATAL_FAILURE(EditAndType(1, 1, QStringLiteral("Nope")));
    QTest::keyClick(list->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Cell(1, 1), "r1c1");
    EXPECT_TRUE(dialog->isVisible());
    // Focus goes back to the list, not to the hidden editor.
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(ExListCtrlTest, TheLabelEditingStyleEditsColumnZero)
{
    ASSERT_NO_FATAL_FAILURE(Make(CExListCtrl::Style::LabelEditing));
    // The LabelEditing style enables editing without EnableEditing, for column 0 only; column 1
    // stays closed.
    EXPECT_TRUE(list->EditingEnabled());
    DoubleClick(1, 1);
    EXPECT_FALSE(list->IsEditing());
    ASSERT_NO_FATAL_FAILURE(EditAndType(1, 0, QStringLiteral("Label")));
    QTest::keyClick(list->Editor(), Qt::Key_Return);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits.back(), std::make_tuple(1, 0, QStringLiteral("Label")));
}

TEST_F(ExListCtrlTest, AnEditWhoseRowOrListIsGoneCommitsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Make());
    list->EnableEditing(-1, 1);
    ASSERT_NO_FATAL_FAILURE(EditAndType(3, 1, QStringLiteral("Lost")));
    // The row under the edit is removed; row 4 moves up into its place, so Cell(3, 1) reads "r4c1"
    // and the typed text is written nowhere.
    list->removeRow(3);
    list->EndEdit();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Cell(3, 1), "r4c1");

    bool called = false;
    list->SetCommitCallback([&called](int, int, const QString&) { called = true; });
    ASSERT_NO_FATAL_FAILURE(EditAndType(2, 1, QStringLiteral("Closing")));
    // The editor loses its focus while the list is being deleted, and the callback must not run.
    delete list; // the box loses its focus while the list goes
    EXPECT_FALSE(called);
}

} // namespace
