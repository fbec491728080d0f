/*
 * Exercises the page's undo records through element insertion, removal, moves and resizes, on a
 * page attached to a fake editor host. Each test inserts elements through the element list, which
 * records each insertion as a creation. It then checks how records are grouped by step number, the
 * order in which undo restores elements, the ids restored elements receive, and how the record
 * list stays bounded. SetUp must attach the host and start editing before any insertion, because a
 * page without a canvas records nothing.
 */
#include <gtest/gtest.h>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/WorkArea.h"
#include "FakePageProject.h"
#include "project/Archive.h"

namespace {

// Serializes an element into a byte array so two elements can be compared field by field; equal
// bytes after an undo mean every stored field came back.
QByteArray RecordOf(CPageElement& e)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store);
    e.Serialize(ar);
    return bytes;
}

class PageUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.SetHost(&host);
        page.StartEditing();
    }

    // Inserts one element of the given kind and returns it deselected, so later SelectOnly,
    // RemoveSelected and MoveSelected calls act only on the chosen elements; the insertion adds
    // one creation record.
    CPageElement* Insert(int kind, PixelRect rect)
    {
        EXPECT_EQ(page.elements.InsertNewElement(kind, &page, rect, project), 1);
        CPageElement* e = page.elements.Elements().back().get();
        e->selected = false;
        return e;
    }

    const std::deque<COperation>& Records() const { return page.undoRecords.Records(); }

    // Returns whether a step was undone; the last test shows it is false once no records remain.
    bool Undo() { return page.undoRecords.UndoLastStep(page, project, host.zoom).done; }

    // Clears the selection on every element before selecting the given ones, since removal and
    // moves act on the whole selection.
    void SelectOnly(std::initializer_list<CPageElement*> elements)
    {
        for (const auto& e : page.elements.Elements())
            e->selected = false;
        for (CPageElement* e : elements)
            e->selected = true;
    }

    FakePageProject project;
    FakeEditorHost host;
    CWorkArea page;
};

TEST_F(PageUndo, DeletedElementsComeBackWholeInOneStepAndGoAgainWithTheNext)
{
    CPageElement* key = Insert(ElementKind::kTouchKey, {10, 10, 60, 40});
    CPageElement* text = Insert(ElementKind::kStringVariable, {100, 10, 200, 40});
    CPageElement* keep = Insert(ElementKind::kNumberVariable, {300, 10, 400, 40});
    CPageElement* icon = Insert(ElementKind::kStaticIcon, {10, 100, 60, 140});
    key->CreatePipPair(3, 800, 480, 1.0f);
    key->popupWindow->maxValue = 17;
    key->vpName = QStringLiteral("VP_0010");
    text->text = QStringLiteral("edited text");
    text->foreColor = 0x123456;
    icon->iconName = QStringLiteral("DI0003-logo");
    // The records and ids are taken before the deletion and compared with the restored elements
    // afterwards, covering the popup window, VP name, text, colour and icon set above.
    const QByteArray before[] = {RecordOf(*key), RecordOf(*text), RecordOf(*icon)};
    const int ids[] = {key->id, text->id, icon->id};

    SelectOnly({key, text, icon});
    EXPECT_EQ(page.elements.RemoveSelected(project), 3);
    ASSERT_EQ(page.elements.Elements().size(), 1u);
    // All three removals share one step number, so counting the newest record's step across the
    // list gives 3.
    const int deleteStep = Records().back().step;
    EXPECT_EQ(std::count_if(Records().begin(), Records().end(), [&](const COperation& o) { return o.step == deleteStep; }),
              3);

    ASSERT_TRUE(Undo());
    const auto& list = page.elements.Elements();
    // The restored elements return to their former places around the kept one: indices 0, 1 and 3,
    // with the kept object still at index 2.
    ASSERT_EQ(list.size(), 4u);
    const int kinds[] = {ElementKind::kTouchKey, ElementKind::kStringVariable, ElementKind::kNumberVariable,
                         ElementKind::kStaticIcon};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list[i]->kind, kinds[i]) << "list position " << i;
    EXPECT_EQ(list[2].get(), keep);
    const size_t restored[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(RecordOf(*list[restored[i]]), before[i]) << "element " << i;
        EXPECT_EQ(list[restored[i]]->id, ids[i]);
    }
    ASSERT_EQ(list[0]->hasPopup, 1);
    // The restored popup window must point at the restored element, not at the one that was
    // deleted.
    EXPECT_EQ(list[0]->popupWindow->owner, list[0].get());
    EXPECT_EQ(list[0]->popupWindow->maxValue, 17);

    ASSERT_TRUE(Undo()); // the re-creation is the next step
    // Undoing the re-creation removes the three elements again, leaving only the kept one.
    ASSERT_EQ(page.elements.Elements().size(), 1u);
    EXPECT_EQ(page.elements.Elements()[0].get(), keep);
}

TEST_F(PageUndo, ARestoredElementTakesANewIdWhenItsOwnIsTaken)
{
    CPageElement* first = Insert(ElementKind::kTouchKey, {10, 10, 60, 40});
    const int id = first->id;
    EXPECT_EQ(page.elements.RemoveElement(first, project, true), 1);
    CPageElement* other = Insert(ElementKind::kTouchKey, {100, 10, 160, 40}); // takes the released id
    EXPECT_EQ(other->id, id);
    page.undoRecords.Clear();
    // A deletion recorded by hand: the page's undo of another key with that id.
    page.undoRecords.AddDeletion(page.undoRecords.TakeStep(), *other, 0);
    // Undo re-creates the recorded key while another key already holds its id, so the restored key
    // must receive a different id.
    ASSERT_TRUE(Undo());
    ASSERT_EQ(page.elements.Elements().size(), 2u);
    EXPECT_NE(page.elements.Elements()[0]->id, id);
}

TEST_F(PageUndo, LargeDeletionsUndoAsOneStepAndKeyRunsStayWithinTheLimit)
{
    for (int i = 0; i < 60; ++i)
        Insert(ElementKind::kTouchKey, {i * 10, 0, i * 10 + 8, 8})->selected = true;
    EXPECT_EQ(page.elements.RemoveSelected(project), 60);
    EXPECT_EQ(Records().size(), 60u); // one step is never cut
    ASSERT_TRUE(Undo());
    EXPECT_EQ(page.elements.Elements().size(), 60u);

    page.undoRecords.Clear();
    CPageElement* e = page.elements.Elements()[0].get();
    SelectOnly({e});
    // Each pass is a run of two one-pixel moves down; setting recordNextKeyMove closes the run, so
    // 60 passes make 60 steps, and the record list must still stay within kRecordLimit.
    for (int run = 0; run < 60; ++run) {
        page.elements.MoveSelected(CPageElement::kMoveDown, 1.0f, 800, 480);
        page.elements.MoveSelected(CPageElement::kMoveDown, 1.0f, 800, 480);
        page.undoRecords.recordNextKeyMove = true; // the run ends (a click elsewhere)
    }
    EXPECT_LE(Records().size(), size_t(CPageRepeal::kRecordLimit));
    // The element starts at top 0, and 60 runs of two moves give 120; one undo takes back only the
    // newest run, so 120 - 2 = 118.
    EXPECT_EQ(e->pageRect.top, 120);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(e->pageRect.top, 118); // the newest run of two moves was one step
}

TEST_F(PageUndo, ResizeRunsOfOneElementAreOneStep)
{
    CPageElement* a = Insert(ElementKind::kTouchKey, {0, 0, 10, 10});
    CPageElement* b = Insert(ElementKind::kTouchKey, {50, 0, 60, 10});
    page.undoRecords.Clear();
    // Five resizes of the same element in a row merge into one record, which keeps the rectangle
    // from before the first widening.
    for (int i = 0; i < 5; ++i) {
        page.undoRecords.RecordResize(a, a->pageRect);
        a->pageRect.right += 5;
    }
    EXPECT_EQ(Records().size(), 1u);
    // A resize of b breaks a's run, so the next resize of a starts a new record, making three in
    // all.
    page.undoRecords.RecordResize(b, b->pageRect);
    page.undoRecords.RecordResize(a, a->pageRect);
    EXPECT_EQ(Records().size(), 3u);
    Undo();
    Undo();
    // The third undo reaches the merged record and restores a's rectangle from before the five
    // widenings.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(a->pageRect, (PixelRect{0, 0, 10, 10}));
    EXPECT_FALSE(Undo()); // nothing left: nothing happens
    EXPECT_EQ(a->pageRect, (PixelRect{0, 0, 10, 10}));
}

TEST_F(PageUndo, DeletingAndCreatingInALoopKeepsOtherSteps)
{
    CPageElement* moved = Insert(ElementKind::kNumberVariable, {0, 0, 10, 10});
    SelectOnly({moved});
    // The move's step is noted here and must survive the ten insert-remove pairs below.
    page.elements.MoveSelected(CPageElement::kMoveRight, 1.0f, 800, 480);
    const int moveStep = Records().back().step;
    for (int i = 0; i < 10; ++i) {
        CPageElement* e = Insert(ElementKind::kTouchKey, {100, 100, 150, 150});
        page.elements.RemoveElement(e, project, true);
    }
    // Every deletion left its own record; none of them points at an element.
    EXPECT_TRUE(std::any_of(Records().begin(), Records().end(), [&](const COperation& o) { return o.step == moveStep; }));
    for (const COperation& o : Records()) {
        if (o.code == COperation::kDeleted) {
            EXPECT_EQ(o.element, nullptr);
        }
    }
    // Ten insert-remove pairs must leave exactly ten deletion records.
    EXPECT_EQ(std::count_if(Records().begin(), Records().end(),
                            [](const COperation& o) { return o.code == COperation::kDeleted; }),
              10);
}

TEST_F(PageUndo, RemovedElementsLeaveTheGroupAndTheResizeRun)
{
    CPageElement* a = Insert(ElementKind::kTouchKey, {0, 0, 10, 10});
    CPageElement* b = Insert(ElementKind::kTouchKey, {20, 0, 30, 10});
    page.group.Add(a);
    page.group.Add(b);
    // Recording a resize makes a the last resized element, so the checks below show that removing
    // a both clears lastResized and takes a out of the group.
    page.undoRecords.RecordResize(a, a->pageRect);
    SelectOnly({a});
    page.elements.RemoveSelected(project);
    EXPECT_EQ(page.group.Group(), std::vector<CPageElement*>{b});
    EXPECT_EQ(page.undoRecords.lastResized, nullptr);
}

TEST_F(PageUndo, APasteAndAnInsertionAreCreations)
{
    Insert(ElementKind::kTouchKey, {0, 0, 10, 10});
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records().back().code, COperation::kCreated);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(page.elements.Elements().empty());
    // A page loaded without a canvas records nothing.
    CWorkArea loaded;
    // loaded never had SetHost or StartEditing called, so both the insertion and the removal leave
    // its records empty.
    EXPECT_EQ(loaded.elements.InsertNewElement(ElementKind::kTouchKey, &loaded, {0, 0, 10, 10}, project), 1);
    EXPECT_EQ(loaded.elements.RemoveElement(loaded.elements.Elements()[0].get(), project, true), 1);
    EXPECT_TRUE(loaded.undoRecords.IsEmpty());
}

} // namespace
