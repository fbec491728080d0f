// Element input on an open page as a user meets it: clicks, drags, handles, menus and keys.
#include "editor/ui/PageWindowFixture.h"

#include <QMenu>
#include <QMouseEvent>

#include "editor/ElementGeometry.h"
#include "editor/ElementKind.h"
#include "editor/MultiRectTracker.h"
#include "editor/PageRepeal.h"
#include "editor/Zoom.h"
#include "editor/ui/ControlKeySides.h"

namespace {

using namespace ElementKind;

// Fixture over PageWindowTest whose helpers place elements on the main page, open it and drive the
// canvas with QTest mouse and key events in canvas pixels. frame, canvas and page stay null until
// OpenWith runs, so every test calls it before At or the input helpers.
class ElementInputTest : public PageWindowTest {
protected:
    // Opens the main page with the elements (ids 1, 2, ... in order) at the zoom.
    void OpenWith(std::vector<std::unique_ptr<CPageElement>> elements, float zoom = 1.0f)
    {
        // Set before Open so the page opens at this zoom; HandleAt reads the same value when it
        // converts handles to canvas pixels.
        host.zoom = zoom;
        // Ids follow list order from 1 and replace any id Element set, so Three() yields ids 1, 2
        // and 3 from left to right.
        int id = 1;
        for (auto& e : elements)
            e->id = id++;
        AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
        frame = Open();
        ASSERT_TRUE(frame);
        canvas = CanvasOf(frame);
        page = &frame->Document().Page();
    }

    // Indexes the page's element list as it stands, so after a delete, a paste or an added touch
    // key the same index can refer to a different element.
    CPageElement& At(size_t i) const { return *page->elements.Elements()[i]; }

    // Integer centre of screenRect, which is in canvas pixels at the current zoom; at zoom 2 the
    // rectangle {20, 20, 220, 120} gives (120, 70).
    static QPoint Middle(const CPageElement& e)
    {
        return {(e.screenRect.left + e.screenRect.right) / 2, (e.screenRect.top + e.screenRect.bottom) / 2};
    }

    QPoint HandleAt(const CPageElement& e, int handle) const
    {
        // Handles are computed from pageRect in page pixels and then zoomed, so the point follows
        // the zoom; handle indexes the returned list and must be one of the ElementGeometry handle
        // constants.
        const PixelRect h = ZoomRect(ElementGeometry::SelectionHandles(e.pageRect)[size_t(handle)], host.zoom);
        return {(h.left + h.right) / 2, (h.top + h.bottom) / 2};
    }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(canvas, Qt::LeftButton, modifiers, at);
    }

    // A single move straight to the target, so the canvas sees one move between the press and the
    // release.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(canvas, key, modifiers);
    }

    // A shortcut with the left Ctrl key held.
    void LeftControl(Qt::Key key)
    {
        // The bare Control press and release carry the left key's scan code and symbol, and this
        // is what lets the canvas treat the following shortcut as a left-Ctrl one. PageCanvasTest
        // shows that the same keys with the right Ctrl arm no tool.
        SendControl(QEvent::KeyPress);
        QTest::keyClick(canvas, key, Qt::ControlModifier);
        SendControl(QEvent::KeyRelease);
    }

    void SendControl(QEvent::Type type)
    {
        // The press reports ControlModifier and the release reports no modifier; the native
        // modifiers are 0.
        QKeyEvent event(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier,
                        ControlKeySides::kLeftScanCode, ControlKeySides::kLeftSymbol, 0);
        QCoreApplication::sendEvent(canvas, &event);
    }

    // Runs from (1, 1) to (799, 479) in canvas pixels and starts outside the elements these tests
    // place, so the press opens a band. At zoom 1 the band spans the whole 800 x 480 page except
    // for a one-pixel margin.
    void SelectAllByBand() { Drag({1, 1}, {799, 479}); }

    // Returns the action texts in menu order, and the tests compare them whole against lists of
    // ui() strings, so an added or reordered action fails those checks.
    QStringList MenuTexts(QMenu* menu) const
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

    // Three 100 x 50 string variables in one row with gaps between them, so each element's Middle
    // hits only that element.
    static std::vector<std::unique_ptr<CPageElement>> Three()
    {
        std::vector<std::unique_ptr<CPageElement>> list;
        list.push_back(Element(kStringVariable, {10, 10, 110, 60}));
        list.push_back(Element(kStringVariable, {200, 10, 300, 60}));
        list.push_back(Element(kStringVariable, {400, 10, 500, 60}));
        return list;
    }

    // All three are set by OpenWith; page is the document's page inside frame.
    PageFrame* frame = nullptr;
    PageCanvas* canvas = nullptr;
    CWorkArea* page = nullptr;
};

TEST_F(ElementInputTest, ClicksSelectAndControlClicksToggleTheGroup)
{
    OpenWith(Three());
    Click(Middle(At(0)));
    EXPECT_TRUE(At(0).selected);
    // host.shown records each property-pane request as a kind and an object; a single selected
    // element shows itself.
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{kStringVariable, &At(0)}));

    SelectAllByBand();
    EXPECT_EQ(page->elements.CountSelected(), 3);
    EXPECT_EQ(canvas->Group().Group().size(), 3u);
    // A selection of several elements shows kind 0 with no object.
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{0, nullptr}));
    // Emptied so that the checks below see only what the Ctrl-clicks report.
    host.shown.clear();
    // A Ctrl-click on a selected element takes it out of both the selection and the group, which
    // leaves two.
    Click(Middle(At(1)), Qt::ControlModifier);
    EXPECT_FALSE(At(1).selected);
    EXPECT_EQ(page->elements.CountSelected(), 2);
    EXPECT_FALSE(canvas->Group().Contains(&At(1)));
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{0, nullptr}));
    // Down to one: the pane shows the clicked element and the group empties.
    Click(Middle(At(2)), Qt::ControlModifier);
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{kStringVariable, &At(2)}));
    EXPECT_TRUE(canvas->Group().Group().empty());
}

TEST_F(ElementInputTest, DraggingMovesByTheMouseOffsetAndUndoPutsItBack)
{
    OpenWith(Three(), 2.0f);
    CPageElement& e = At(0);
    const QPoint from = Middle(e);
    // At zoom 2 the middle is (120, 70). Moving 40 by 20 canvas pixels is 20 by 10 page pixels, so
    // {10, 10, 110, 60} becomes {30, 20, 130, 70}.
    Drag(from, from + QPoint(40, 20));
    EXPECT_EQ(e.pageRect, (PixelRect{30, 20, 130, 70}));
    EXPECT_TRUE(e.selected);
    // The move is reported to the main frame as a kRefreshElementGeometry2 message.
    EXPECT_FALSE(mainFrame.Of(WindowMessage::kRefreshElementGeometry2).empty());
    // One undo restores pageRect, and screenRect is recomputed at zoom 2 as {20, 20, 220, 120}.
    LeftControl(Qt::Key_Z);
    EXPECT_EQ(e.pageRect, (PixelRect{10, 10, 110, 60}));
    EXPECT_EQ(e.screenRect, (PixelRect{20, 20, 220, 120}));
}

TEST_F(ElementInputTest, HandleResizesFollowTheContentRules)
{
    std::vector<std::unique_ptr<CPageElement>> list;
    list.push_back(Element(kStringVariable, {10, 10, 110, 60}));
    list.push_back(Element(kQrCode, {200, 10, 300, 110}));
    list.push_back(Element(kBitmap, {400, 10, 500, 110}));
    OpenWith(std::move(list));
    CPageElement& text = At(0);
    // Selecting the element first makes its handles the ones the drags below grab.
    Click(Middle(text));
    Drag(HandleAt(text, ElementGeometry::kRight), HandleAt(text, ElementGeometry::kRight) + QPoint(30, 0));
    EXPECT_EQ(text.pageRect.left, 10);
    EXPECT_EQ(text.pageRect.right, 110 - 1 + 30); // the tracker starts one pixel inside
    // A resize dragged past the canvas stops at its edge.
    Drag(HandleAt(text, ElementGeometry::kBottomRight), {2000, 2000});
    // At zoom 1 the canvas is 800 x 480, so the right and bottom edges end at its width and
    // height.
    EXPECT_EQ(text.pageRect.right, 800);
    EXPECT_EQ(text.pageRect.bottom, 480);

    // Esc cancels a resize under way.
    const PixelRect textBefore = text.pageRect;
    // The press and the move start a left-edge resize. Esc arrives while the button is still down,
    // and the later release must not apply the resize.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, HandleAt(text, ElementGeometry::kLeft));
    QTest::mouseMove(canvas, HandleAt(text, ElementGeometry::kLeft) - QPoint(5, 0));
    Key(Qt::Key_Escape);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, HandleAt(text, ElementGeometry::kLeft) - QPoint(5, 0));
    EXPECT_EQ(text.pageRect, textBefore);

    const PixelRect qrBefore = At(1).pageRect;
    Click(Middle(At(1)));
    // The QR code element keeps its rectangle after a bottom-right handle drag of 30 by 30.
    Drag(HandleAt(At(1), ElementGeometry::kBottomRight), HandleAt(At(1), ElementGeometry::kBottomRight) + QPoint(30, 30));
    EXPECT_EQ(At(1).pageRect, qrBefore);
}

TEST_F(ElementInputTest, AGroupPushedAgainstAnEdgeLosesItsFormation)
{
    std::vector<std::unique_ptr<CPageElement>> list;
    // The two left edges are 90 pixels apart, and At(0) can move at most 10 pixels left before it
    // reaches the edge.
    list.push_back(Element(kStringVariable, {10, 100, 60, 150}));
    list.push_back(Element(kStringVariable, {100, 100, 150, 150}));
    OpenWith(std::move(list));
    SelectAllByBand();
    ASSERT_EQ(canvas->Group().Group().size(), 2u);
    // Before the drag, (67, 100) lies between the two elements and is not black, so a black pixel
    // there later can only come from an outline.
    EXPECT_NE(Opaque(canvas->grab().toImage().pixel(67, 100)), Opaque(qRgb(0, 0, 0)));
    const QPoint from = Middle(At(1));
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    // Eight moves of 5 pixels take the mouse 40 pixels left of the press.
    for (int dx = 5; dx <= 40; dx += 5)
        QTest::mouseMove(canvas, from - QPoint(dx, 0));
    EXPECT_TRUE(canvas->Dragging());
    // The outlines are drawn where the elements will go; the elements stay until the drag ends.
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(Opaque(shown.pixel(67, 100)), Opaque(qRgb(0, 0, 0))); // the top edge of the second outline
    EXPECT_EQ(At(1).pageRect.left, 100);
    Key(Qt::Key_Escape); // ends at the last outlines
    EXPECT_FALSE(canvas->Dragging());
    // The release after Esc applies nothing more. At(0) went 10 pixels left to 0 while At(1) went
    // the full 40 to 60, so the gap between the left edges shrinks from 90 to 60.
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from - QPoint(40, 0));
    EXPECT_EQ(At(0).pageRect.left, 0);  // stopped at the edge
    EXPECT_EQ(At(1).pageRect.left, 60); // followed the mouse
    // One undo restores both elements, so the group move is a single step.
    LeftControl(Qt::Key_Z);
    EXPECT_EQ(At(0).pageRect.left, 10);
    EXPECT_EQ(At(1).pageRect.left, 100);

    // The right button ends a drag the same way.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(canvas, from + QPoint(0, 30));
    // The right press, 30 pixels below the start, ends the drag there and puts At(1)'s top at 100
    // + 30 = 130.
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, from + QPoint(0, 30));
    EXPECT_FALSE(canvas->Dragging());
    EXPECT_EQ(At(1).pageRect.top, 130);
}

TEST_F(ElementInputTest, ArrowRunsMoveTheSelectionAndUndoAsOneStep)
{
    OpenWith(Three(), 0.5f);
    // At zoom 0.5 the canvas is 400 x 240, so the band's end lies outside it; At(0) and At(2) both
    // move below, so both were selected.
    SelectAllByBand();
    // Three presses add 6 page pixels, so 10 becomes 16 and 400 becomes 406, and one undo reverts
    // all three.
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(At(0).pageRect.left, 16); // two module pixels a step at 0.5
    EXPECT_EQ(At(2).pageRect.left, 406);
    LeftControl(Qt::Key_Z);
    EXPECT_EQ(At(0).pageRect.left, 10);
    EXPECT_EQ(At(2).pageRect.left, 400);
}

TEST_F(ElementInputTest, DeleteKeyAndDeleteCommandEachMakeOneUndoStep)
{
    OpenWith(Three());
    SelectAllByBand();
    // The Ctrl-click removes At(1), which leaves At(0) and At(2) selected.
    Click(Middle(At(1)), Qt::ControlModifier); // two stay selected
    Key(Qt::Key_Delete);
    ASSERT_EQ(page->elements.Elements().size(), 1u);
    EXPECT_EQ(canvas->Group().Group().size(), 0u);
    // With the selected elements gone, the pane shows the page itself.
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{kPage, page}));
    LeftControl(Qt::Key_Z);
    ASSERT_EQ(page->elements.Elements().size(), 3u);
    // The undo puts the elements back in their old order, so index 2 is again the element at 400.
    EXPECT_EQ(At(2).pageRect.left, 400);

    Click(Middle(At(2)));
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, Middle(At(2)));
    ASSERT_TRUE(canvas->ElementMenu());
    // Index 2 is Delete in a string variable's menu, as the menu test below lists.
    canvas->ElementMenu()->actions()[2]->trigger(); // Delete
    ASSERT_EQ(page->elements.Elements().size(), 2u);
    // Nothing left in the group is the deleted element at 400.
    for (CPageElement* e : canvas->Group().Group())
        EXPECT_NE(e->pageRect.left, 400);
    LeftControl(Qt::Key_Z);
    EXPECT_EQ(page->elements.Elements().size(), 3u);
    LeftControl(Qt::Key_Z); // the re-creation goes again
    EXPECT_EQ(page->elements.Elements().size(), 2u);
}

TEST_F(ElementInputTest, ElementMenusByKindAndThePageMenuForOthers)
{
    std::vector<std::unique_ptr<CPageElement>> list;
    list.push_back(Element(kTouchKey, {10, 10, 110, 60}));
    list.push_back(Element(kStringVariable, {200, 10, 300, 60}));
    OpenWith(std::move(list));
    Click(Middle(At(0)));
    // A selected touch key gets Select Next, Delete and Properties, without the Add Touch Key item
    // that a string variable shows.
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, Middle(At(0)));
    ASSERT_TRUE(canvas->ElementMenu());
    EXPECT_EQ(MenuTexts(canvas->ElementMenu()),
              (QStringList{ui().strCtxSelectNext, ui().strCtxDelete, ui().strPropProperties}));
    canvas->ElementMenu()->close();
    // An unselected element while another is selected: the page menu.
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, Middle(At(1)));
    EXPECT_TRUE(canvas->PageMenu());
    canvas->PageMenu()->close();

    Click(Middle(At(1)));
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, Middle(At(1)));
    ASSERT_TRUE(canvas->ElementMenu());
    EXPECT_EQ(MenuTexts(canvas->ElementMenu()),
              (QStringList{ui().strCtxSelectNext, ui().strCtxAddTouchKey, ui().strCtxDelete, ui().strPropProperties}));
    // Adding a touch key appends it as element 2 with the string's rectangle and deselects the
    // string.
    canvas->ElementMenu()->actions()[1]->trigger(); // Add Touch Key
    ASSERT_EQ(page->elements.Elements().size(), 3u);
    CPageElement& key = At(2);
    EXPECT_EQ(key.kind, kTouchKey);
    EXPECT_EQ(key.pageRect, At(1).pageRect);
    EXPECT_FALSE(At(1).selected);
    // The string is still found first at its middle, although the new key comes later in the list.
    EXPECT_EQ(canvas->ElementAt(Middle(At(1))), &At(1)); // the element stays on top
}

TEST_F(ElementInputTest, SelectNextAndTabWalkTheElements)
{
    std::vector<std::unique_ptr<CPageElement>> list;
    list.push_back(Element(kStringVariable, {10, 10, 110, 60}));
    list.push_back(Element(kStringVariable, {20, 20, 120, 70}));
    list.push_back(Element(kStringVariable, {30, 30, 130, 80}));
    OpenWith(std::move(list));
    // (50, 50) lies inside all three overlapping rectangles, and the click picks At(2), the last
    // one in the list.
    Click({50, 50});
    ASSERT_TRUE(At(2).selected); // the topmost
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, {50, 50});
    ASSERT_TRUE(canvas->ElementMenu());
    // Select Next from the last element wraps round to At(0).
    canvas->ElementMenu()->actions()[0]->trigger(); // Select Next
    EXPECT_TRUE(At(0).selected);
    EXPECT_FALSE(At(2).selected);

    canvas->DeselectAll(nullptr);
    std::vector<int> order;
    // Starting from no selection, each Tab records the selected index, or -1 when nothing is
    // selected.
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        int selected = -1;
        for (int j = 0; j < 3; ++j)
            if (At(size_t(j)).selected)
                selected = j;
        order.push_back(selected);
    }
    // Tab walks 0, 1 and 2, then passes the end to no selection, and the pane then shows the page.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{kPage, page}));
    // Backtab from no selection starts at the last element and then steps back to 1, with one
    // element selected each time.
    Key(Qt::Key_Backtab);
    EXPECT_TRUE(At(2).selected);
    Key(Qt::Key_Backtab);
    EXPECT_TRUE(At(1).selected);
    EXPECT_EQ(page->elements.CountSelected(), 1);
}

TEST_F(ElementInputTest, PopupPairsShowWithTheirKeyAndPan)
{
    std::vector<std::unique_ptr<CPageElement>> list;
    list.push_back(Element(kTouchKey, {10, 10, 110, 60}));
    OpenWith(std::move(list));
    CPageElement& key = At(0);
    // CreatePipPair gives the key a popup title and a popup window, reached through popupTitle and
    // popupWindow.
    canvas->CreatePipPair(key, 1);
    CPageElement& title = *key.popupTitle;
    CPageElement& window = *key.popupWindow;
    EXPECT_NE(canvas->ElementAt(Middle(window)), &window); // hidden while the key is not selected
    Click(Middle(key));
    EXPECT_EQ(canvas->ElementAt(Middle(window)), &window);

    // Clicking the window selects it while the key stays selected, and the pane shows the window
    // with kind 114.
    Click(Middle(window));
    EXPECT_TRUE(window.selected);
    EXPECT_TRUE(key.selected);
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{114, &window}));
    // With title.mode set to 3, clicking the title shows it with kind 115 and deselects the
    // window.
    title.mode = 3;
    Click(Middle(title));
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{115, &title}));
    EXPECT_FALSE(window.selected);

    // Ctrl-drag in the window pans the linked page under it, within the screen.
    window.maxValue = 100;
    window.minValue = 100;
    const QPoint from = Middle(window);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, from);
    // Built by hand so that each move carries the held left button and the Ctrl modifier.
    const auto move = [&](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                          Qt::ControlModifier);
        QCoreApplication::sendEvent(canvas, &event);
    };
    // An offset of (-30, 20) takes maxValue from 100 to 130 and minValue from 100 to 80; each
    // value has its axis offset subtracted.
    move(from + QPoint(-30, 20));
    EXPECT_EQ(window.maxValue, 130);
    EXPECT_EQ(window.minValue, 80);
    move(from + QPoint(-1000, 1000)); // past the ends: the position stays
    EXPECT_EQ(window.maxValue, 130);
    EXPECT_EQ(window.minValue, 80);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, from);
    EXPECT_EQ(window.pageRect, (PixelRect{266, 195, 532, 400}));
    EXPECT_FALSE(mainFrame.Of(WindowMessage::kRefreshElementGeometry).empty());

    // Deselecting the key hides the pair again.
    Click({700, 450});
    EXPECT_NE(canvas->ElementAt(Middle(window)), &window);
}

} // namespace

namespace {

TEST_F(ElementInputTest, CopyAndPasteAreOneUndoStep)
{
    OpenWith(Three());
    SelectAllByBand();
    Click(Middle(At(1)), Qt::ControlModifier);
    // At(0) and At(2) are selected when copying. The paste adds two elements, making 5, and At(3)
    // is the copy of At(0) in the same place.
    LeftControl(Qt::Key_C);
    LeftControl(Qt::Key_V);
    ASSERT_EQ(page->elements.Elements().size(), 5u);
    EXPECT_EQ(At(3).pageRect, At(0).pageRect); // pasted where they were copied from
    // One undo removes both pasted elements.
    LeftControl(Qt::Key_Z);
    EXPECT_EQ(page->elements.Elements().size(), 3u);
}

TEST_F(ElementInputTest, HandlesShowResizeCursors)
{
    OpenWith(Three());
    Click(Middle(At(0)));
    QTest::mouseMove(canvas, HandleAt(At(0), ElementGeometry::kRight));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(canvas, HandleAt(At(0), ElementGeometry::kBottomRight));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    // An element that is not selected has no handles, and the cursor over it must not be the move
    // cursor.
    QTest::mouseMove(canvas, Middle(At(2))); // not selected
    EXPECT_NE(canvas->cursor().shape(), Qt::SizeAllCursor);
}

} // namespace
