// The grid view as a user meets it: a click on a value opens the row kind's editor, keys and
// focus commit or cancel, the spin keeps typed values, handlers may rebuild rows under an open
// editor, and the rows are drawn as the grid describes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "properties/PropGrid.h"
#include "properties/ui/ColourEditor.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/SpinEditor.h"

namespace {

// Fixture: each test gets a fresh window that holds a PropGridView over a two-group grid, plus a
// line edit that can take the focus away from the view. Every propertyChanged is recorded together
// with the value the item had when the signal came.
class PropGridViewTest : public ::testing::Test {
protected:
    // Parent of the layout, the view and the line edit, so those widgets go when the fixture goes.
    QWidget window;
    PropGridView* view = nullptr;
    QLineEdit* elsewhere = nullptr;
    PropGrid grid;
    // Each entry holds a QVariant taken at signal time, so a later edit of the same item leaves
    // earlier entries as they were.
    std::vector<std::pair<PropItem*, QVariant>> changes;

    // Items returned by addSub and addGroup, kept so tests can reach rows directly; the grid's
    // groups hold the items themselves.
    PropItem *text = nullptr, *pick = nullptr, *editable = nullptr, *spin = nullptr, *number = nullptr,
             *colour = nullptr, *disabled = nullptr, *content = nullptr, *vp = nullptr;

    void SetUp() override
    {
        // General has one row per editor kind: plain text, a pick-only list, an editable list
        // whose value is not an option, a spin bounded 20..1024, a plain integer, a colour with
        // buttons, and a disabled row.
        auto general = PropItem::MakeGroup(QStringLiteral("General"));
        text = general->addSub(PropItem::MakeText(QStringLiteral("Name"), QStringLiteral("abc")));
        pick = general->addSub(PropItem::MakeText(QStringLiteral("Align"), QStringLiteral("Left")));
        for (const char* o : {"Left", "Right", "Center"})
            pick->addOption(QString::fromLatin1(o));
        // editable below has options but no such call, and it opens as an editable combo; this
        // call is what makes pick a pick-only list.
        pick->setAllowEdit(false);
        editable = general->addSub(PropItem::MakeText(QStringLiteral("Data Type"), QStringLiteral("Float")));
        editable->addOption(QStringLiteral("Signed"));
        editable->addOption(QStringLiteral("Unsigned"));
        spin = general->addSub(PropItem::MakeInt(QStringLiteral("Width"), 100));
        spin->setSpin(true, 20, 1024);
        number = general->addSub(PropItem::MakeInt(QStringLiteral("Length"), 5));
        colour = general->addSub(PropItem::MakeColour(QStringLiteral("Font Color"), 0x0000FF));
        colour->setColourButtons(QStringLiteral("other..."), QStringLiteral("Default"), 0xC0C0C0);
        disabled = general->addSub(PropItem::MakeText(QStringLiteral("Kind"), QStringLiteral("Touch Key")));
        disabled->setEnabled(false);
        grid.addGroup(std::move(general));

        // Content keeps VP Address at sub 0 and a nested Attributes group at sub 1; the rebuild
        // test removes and re-adds sub 1, so this order matters.
        auto c = PropItem::MakeGroup(QStringLiteral("Content"));
        vp = c->addSub(PropItem::MakeText(QStringLiteral("VP Address"), QStringLiteral("0x080010")));
        auto attributes = PropItem::MakeGroup(QStringLiteral("Attributes"));
        attributes->addSub(PropItem::MakeText(QStringLiteral("Min Value"), QStringLiteral("0")));
        c->addSub(std::move(attributes));
        content = grid.addGroup(std::move(c));

        // grid is the context object, so the lambda is disconnected when grid is destroyed.
        QObject::connect(&grid, &PropGrid::propertyChanged, &grid,
                         [this](PropItem* item) { changes.emplace_back(item, item->value()); });

        auto* layout = new QVBoxLayout(&window);
        view = new PropGridView(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(elsewhere);
        view->setGrid(&grid);
        window.resize(320, 420);
        window.show();
        window.activateWindow();
        // Key clicks and focus changes need an active window; an ASSERT in SetUp stops the test if
        // the window never activates.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Column 1 is the value cell and column 0 the label; visualRect gives viewport coordinates,
    // which is what a mouse click on the viewport takes.
    QRect ValueRect(PropItem* item) { return view->visualRect(view->gridModel()->indexOf(item, 1)); }
    QRect LabelRect(PropItem* item) { return view->visualRect(view->gridModel()->indexOf(item, 0)); }
    // Clicks the centre of the row's value cell and returns the editor the view then has open, or
    // nullptr when none opened.
    QWidget* ClickValue(PropItem* item)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ValueRect(item).center());
        return view->openEditor();
    }
};

TEST_F(PropGridViewTest, AClickOnAValueOpensTheEditorOfTheRowKind)
{
    // Each ClickValue on another row leaves that row's editor as the one open.
    EXPECT_NE(qobject_cast<QLineEdit*>(ClickValue(text)), nullptr);

    auto* pickCombo = qobject_cast<QComboBox*>(ClickValue(pick));
    ASSERT_NE(pickCombo, nullptr);
    EXPECT_FALSE(pickCombo->isEditable());
    EXPECT_EQ(pickCombo->currentText(), "Left");

    // A pick-only list shows a value that is not among its options, and leaving it changes nothing.
    pick->setText(QStringLiteral("Justify"));
    pickCombo = qobject_cast<QComboBox*>(ClickValue(pick));
    ASSERT_NE(pickCombo, nullptr);
    // Index -1: no option is selected for a value outside the list, and the value shows as
    // placeholder text instead.
    EXPECT_EQ(pickCombo->currentIndex(), -1);
    EXPECT_EQ(pickCombo->placeholderText(), "Justify");
    // Even a finish that commits leaves the text, because no option was ever chosen.
    view->finishEditing(true);
    EXPECT_EQ(pick->text(), "Justify");

    auto* editCombo = qobject_cast<QComboBox*>(ClickValue(editable));
    ASSERT_NE(editCombo, nullptr);
    EXPECT_TRUE(editCombo->isEditable());
    EXPECT_EQ(editCombo->currentText(), "Float"); // not among the options, shown as it is

    EXPECT_NE(qobject_cast<SpinEditor*>(ClickValue(spin)), nullptr);
    auto* plain = qobject_cast<QLineEdit*>(ClickValue(number));
    ASSERT_NE(plain, nullptr);
    // An integer row without spin gets a plain line edit carrying a validator.
    EXPECT_NE(plain->validator(), nullptr);
    auto* colourEditor = qobject_cast<ColourEditor*>(ClickValue(colour));
    ASSERT_NE(colourEditor, nullptr);
    EXPECT_NE(colourEditor->button(), nullptr);

    // A disabled row opens no editor at all.
    EXPECT_EQ(ClickValue(disabled), nullptr);
    EXPECT_TRUE(changes.empty()); // opening and switching editors changed nothing
}

TEST_F(PropGridViewTest, EnterCommitsOnceEscapeCancelsFocusOutCommits)
{
    QWidget* editor = ClickValue(text);
    ASSERT_NE(editor, nullptr);
    // Ctrl+A selects the existing text, so the typed text replaces it instead of appending.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Hello"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits after the key
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second.toString(), "Hello");
    // A commit closes the editor.
    EXPECT_EQ(view->openEditor(), nullptr);

    editor = ClickValue(text);
    QTest::keyClicks(editor, QStringLiteral("zzz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    // Escape adds no change and keeps the committed "Hello".
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(text->text(), "Hello");

    editor = ClickValue(number);
    ASSERT_NE(editor, nullptr);
    // The editor needs the focus so that moving the focus to elsewhere gives it a focus-out, which
    // is what commits here.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("-7"));
    elsewhere->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, number);
    // -7 goes through because the plain integer row has no range.
    EXPECT_EQ(number->integer(), -7);

    // Enter and F2 on the current row open its editor too.
    view->setFocus();
    view->setCurrentIndex(view->gridModel()->indexOf(text, 0));
    // The current index is the label column, yet F2 opens the value editor.
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_NE(qobject_cast<QLineEdit*>(view->openEditor()), nullptr);
    // finishEditing(false) closes without committing, so the count stays 2 through both openings.
    view->finishEditing(false);
    EXPECT_EQ(view->openEditor(), nullptr);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_NE(qobject_cast<QLineEdit*>(view->openEditor()), nullptr);
    view->finishEditing(false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PropGridViewTest, SpinKeepsATypedValueAndItsButtonsStopAtTheRange)
{
    auto* editor = qobject_cast<SpinEditor*>(ClickValue(spin));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // 15 lies below the spin minimum of 20, yet the typed value is kept as it is, not clamped.
    QTest::keyClicks(editor, QStringLiteral("15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits after the key
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(spin->integer(), 15);

    // setInt records no change: after the single Up step below, the count is 2, not 3.
    spin->setInt(1023);
    editor = qobject_cast<SpinEditor*>(ClickValue(spin));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Up); // each step commits
    EXPECT_EQ(spin->integer(), 1024);
    EXPECT_EQ(changes.size(), 2u);
    // At the maximum 1024, Up changes neither the value nor the count.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->value(), 1024);
    EXPECT_EQ(changes.size(), 2u);
    // A step of 5 from 1024 is clamped at the maximum as well.
    editor->stepBy(5);
    EXPECT_EQ(editor->value(), 1024);
}

TEST_F(PropGridViewTest, PickInAListCommitsAndAColourChoiceCommits)
{
    auto* combo = qobject_cast<QComboBox*>(ClickValue(pick));
    ASSERT_NE(combo, nullptr);
    // setCurrentIndex alone is not a user pick; activated is emitted by hand as a user pick would
    // emit it, and that commits index 2, "Center".
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(pick->text(), "Center");

    auto* editor = qobject_cast<ColourEditor*>(ClickValue(colour));
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    ColourPopup* popup = editor->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // The palette opens below the editor: its top in global coordinates is at or below the
    // editor's bottom edge.
    EXPECT_GE(popup->mapToGlobal(QPoint(0, 0)).y(), editor->mapToGlobal(QPoint(0, editor->height())).y());
    // The colour the row has already: no change.
    auto* red = popup->findChild<QToolButton*>(QStringLiteral("colour13"));
    ASSERT_NE(red, nullptr);
    QTest::mouseClick(red, Qt::LeftButton);
    EXPECT_EQ(changes.size(), 1u);

    editor = qobject_cast<ColourEditor*>(ClickValue(colour));
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    // The automatic button stores PropItem::kAutoColour as the row's colour.
    QTest::mouseClick(editor->popup()->findChild<QPushButton*>(QStringLiteral("automatic")), Qt::LeftButton);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(colour->colour(), PropItem::kAutoColour);

    // "other..." goes through the colour dialog; a cancelled dialog changes nothing.
    std::optional<std::uint32_t> answer = std::nullopt;
    // The chooser stands in for the colour dialog; returning nullopt is a cancelled dialog.
    SetColourChooser([&](std::uint32_t, QWidget*) { return answer; });
    editor = qobject_cast<ColourEditor*>(ClickValue(colour));
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    QTest::mouseClick(editor->popup()->findChild<QPushButton*>(QStringLiteral("other")), Qt::LeftButton);
    EXPECT_EQ(changes.size(), 2u);
    answer = 0x00FF00;
    // After the cancelled dialog an editor may still be open; it is reused when it is, and a new
    // one is opened otherwise.
    editor = qobject_cast<ColourEditor*>(view->openEditor() ? view->openEditor() : ClickValue(colour));
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    QTest::mouseClick(editor->popup()->findChild<QPushButton*>(QStringLiteral("other")), Qt::LeftButton);
    // Restored before the ASSERT, so a failing check cannot leave installed a lambda that refers
    // to answer on this stack.
    SetColourChooser(nullptr);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(colour->colour(), 0x00FF00u);
}

TEST_F(PropGridViewTest, AColourEditorClosedUnderItsOpenPaletteTakesThePaletteAlong)
{
    auto* editor = qobject_cast<ColourEditor*>(ClickValue(colour));
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, so the test can see the deletion without
    // touching freed memory.
    const QPointer<ColourPopup> popup = editor->popup();
    ASSERT_FALSE(popup.isNull());
    const QPointer<QWidget> editorAlive = editor;

    // Leaving the row with the palette still open: the editor and its palette go together,
    // and the palette's going reaches no part of an editor already being destroyed.
    view->finishEditing(false);
    // Runs deleteLater deletions now, so the editor and palette are really gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editorAlive.isNull());
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(changes.empty());
    // Still the colour set in SetUp.
    EXPECT_EQ(colour->colour(), 0x0000FFu);
}

TEST_F(PropGridViewTest, AHandlerThatRebuildsTheAttributesUnderAnOpenEditorIsSafe)
{
    // This second connection runs after the fixture's recorder. On a change of vp it removes
    // Attributes (sub 1) and appends a new one holding Max Value, so the rows are rebuilt while
    // the edit is being committed.
    QObject::connect(&grid, &PropGrid::propertyChanged, &grid, [this](PropItem* item) {
        if (item != vp)
            return;
        content->removeSub(1);
        auto attributes = PropItem::MakeGroup(QStringLiteral("Attributes"));
        attributes->addSub(PropItem::MakeText(QStringLiteral("Max Value"), QStringLiteral("99")));
        content->addSub(std::move(attributes));
    });
    QWidget* editor = ClickValue(vp);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("0x080020"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits after the key
    // A second pass runs events that were posted while the first pass was handled.
    QApplication::processEvents();
    EXPECT_EQ(vp->text(), "0x080020");
    // The new group is at sub 1 again: removeSub(1) took the old one out, and addSub appends after
    // VP Address.
    PropItem* maxValue = content->sub(1)->sub(0);
    EXPECT_EQ(maxValue->name(), "Max Value");
    const QModelIndex shown = view->gridModel()->indexOf(maxValue, 1);
    // A valid visual rect means the new row is laid out and shown by the view.
    EXPECT_TRUE(view->visualRect(shown).isValid());
    EXPECT_EQ(shown.data().toString(), "99");
    // The next edit works on the new rows.
    EXPECT_NE(ClickValue(maxValue), nullptr);
}

// ---- drawing ----

int DarkPixels(const QImage& image, const QRect& rect)
{
    // Counts the pixels whose gray level is below 100 within the rectangle, bounds included; used
    // to measure how much ink is drawn.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

int DarkestGray(const QImage& image, const QRect& rect)
{
    // Lowest gray level in the rectangle, 255 when it is all white; a lower result means darker
    // ink.
    int darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST_F(PropGridViewTest, RowsAreDrawnAsTheGridDescribesThem)
{
    EXPECT_TRUE(view->header()->isHidden());
    // A text row named "General" with value "12", compared both with the group label and with the
    // modified row.
    auto same = grid.group(0)->addSub(PropItem::MakeText(QStringLiteral("General"), QStringLiteral("12")));
    auto modified = grid.group(0)->addSub(PropItem::MakeText(QStringLiteral("Modified"), QStringLiteral("0")));
    // Made with "0" and then set to "12", so it shows the same text as same but as a changed
    // value.
    modified->setText(QStringLiteral("12"));
    auto autoColour = grid.group(0)->addSub(PropItem::MakeColour(QStringLiteral("Background"), PropItem::kAutoColour));
    autoColour->setColourButtons(QStringLiteral("other..."), QStringLiteral("Default"), 0x00FF00);
    // Lets the view lay out the three new rows before the grab.
    QApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    ASSERT_FALSE(image.isNull());

    // A colour word 0x0000FF is red: the low byte is red.
    const QRect red = ValueRect(colour);
    // Sampled half a row height in from the cell's left edge, on its middle line, where the swatch
    // is drawn.
    const QColor swatch = image.pixelColor(red.left() + red.height() / 2, red.center().y());
    EXPECT_EQ(swatch, QColor(255, 0, 0));
    // The automatic colour draws the row's automatic colour and no text.
    const QRect automatic = ValueRect(autoColour);
    EXPECT_EQ(image.pixelColor(automatic.left() + automatic.height() / 2, automatic.center().y()), QColor(0, 255, 0));
    // The area right of the swatch (row height plus 4 pixels in, 1 pixel in on the other sides)
    // has no dark pixels, so no text is drawn.
    EXPECT_EQ(DarkPixels(image, automatic.adjusted(automatic.height() + 4, 1, -1, -1)), 0);

    // Bold for a changed value: the same text "12" is heavier.
    EXPECT_GT(DarkPixels(image, ValueRect(modified)), DarkPixels(image, ValueRect(same)) * 11 / 10);
    // A disabled row is greyed.
    EXPECT_GT(DarkestGray(image, LabelRect(disabled)), DarkestGray(image, LabelRect(text)) + 40);
    // A group row is shaded and bold: its label "General" is heavier than the row's "General".
    const QRect groupRect = view->visualRect(view->gridModel()->indexOf(grid.group(0), 0));
    // Two pixels inside the group label cell's right edge the fill is the palette's Button colour;
    // the next check shows that a normal label is not filled with it.
    EXPECT_EQ(image.pixelColor(groupRect.right() - 2, groupRect.center().y()),
              view->palette().color(QPalette::Button));
    EXPECT_NE(view->palette().color(QPalette::Button), image.pixelColor(LabelRect(same).right() - 3, LabelRect(same).center().y()));
    // The group rect is cut to the width of a normal label cell, so both counts cover areas of the
    // same width.
    EXPECT_GT(DarkPixels(image, groupRect.adjusted(0, 0, -(groupRect.width() - LabelRect(same).width()), 0)),
              DarkPixels(image, LabelRect(same)));
}

TEST_F(PropGridViewTest, GroupsCollapseAndExpand)
{
    PropItem* general = grid.group(0);
    const QModelIndex index = view->gridModel()->indexOf(general, 0);
    // Collapsing in the view reaches the item, and setExpanded on the item reaches the view, so
    // the two stay in step both ways.
    EXPECT_TRUE(view->isExpanded(index));
    view->collapse(index);
    EXPECT_FALSE(general->isExpanded());
    general->setExpanded(true);
    EXPECT_TRUE(view->isExpanded(index));
}

} // namespace
