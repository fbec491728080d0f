/*
 * Tests the page editor's input rules: handle resizing, size locks that depend on an element's
 * content, popup placement, QR sizing, transparent colour detection, move and align commands, band
 * selection and cycling selection at a point. Each test builds bare elements through Element,
 * drives a geometry function or an element or list method, and compares the resulting rectangles
 * or fields. Most tests are tables of cases that carry a name or handle into the failure message.
 * CapturedLines replaces the output sink while it lives, so the warnings a call prints can be
 * checked.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementGeometry.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "FakePageProject.h"

namespace {

using namespace ElementGeometry;

// Makes an element of the given kind whose page and screen rectangles are equal, as at zoom 1;
// tests that need another zoom pass it to the call under test.
std::unique_ptr<CPageElement> Element(int kind, PixelRect rect)
{
    auto e = std::make_unique<CPageElement>();
    e->kind = kind;
    e->pageRect = rect;
    e->screenRect = rect;
    return e;
}

// Captures output lines for its lifetime: the constructor installs itself as the sink and the
// destructor puts the previous sink back, so instances must be destroyed in reverse order of
// creation.
class CapturedLines : public IOutputSink {
public:
    CapturedLines() { m_previous = SetOutputSink(this); }
    ~CapturedLines() override { SetOutputSink(m_previous); }
    void AppendLine(const QString& text) override { lines << text; }
    QStringList lines;

private:
    IOutputSink* m_previous = nullptr;
};

// The tracker is relative to the element, so an edge moves to the element's origin plus the
// tracker's coordinate: for kTopLeft with {-10, -20}, left becomes 100 - 10 = 90 and top 100 - 20
// = 80, while the other edges stay put.
TEST(ElementInputRules, ResizeRectFollowsTheHandleWithinTheCanvas)
{
    const PixelRect current{100, 100, 200, 160};
    const PixelRect canvas{0, 0, 400, 300};
    struct Case {
        int handle;
        PixelRect tracker; // relative to the element
        PixelRect expected;
    };
    // The clamped cases ask for 100 - 150 = -50 on the left and 100 + 500 = 600 on the right; the
    // result is held to the canvas, 0 and 400.
    const Case cases[] = {
        {kTopLeft, {-10, -20, 99, 59}, {90, 80, 200, 160}},
        {kTopRight, {1, -20, 120, 59}, {100, 80, 220, 160}},
        {kBottomRight, {1, 1, 120, 80}, {100, 100, 220, 180}},
        {kBottomLeft, {-10, 1, 99, 80}, {90, 100, 200, 180}},
        {kTop, {1, -20, 99, 59}, {100, 80, 200, 160}},
        {kRight, {1, 1, 120, 59}, {100, 100, 220, 160}},
        {kBottom, {1, 1, 99, 80}, {100, 100, 200, 179}}, // bottom handle: top + the tracker's height
        {kLeft, {-10, 1, 99, 59}, {90, 100, 200, 160}},
        {kTopLeft, {-150, -150, 99, 59}, {0, 0, 200, 160}},       // clamped at 0
        {kBottomRight, {1, 1, 500, 500}, {100, 100, 400, 300}},   // clamped at the canvas
        {kLeft, {120, 1, 99, 59}, {199, 100, 200, 160}},          // a tracker turned over is normalised
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetResizeRect(current, c.tracker, c.handle, canvas), c.expected) << "handle " << c.handle;
}

// Each case proposes a rectangle and the result shows which sides the content fixes. Progress bar
// mode 4 takes the proposed left and right (90, 260) but keeps the old top and bottom (100, 150),
// and mode 6 does the reverse; a graph with a vp accepts a taller size but refuses a wider one.
TEST(ElementInputRules, ContentFixesSizes)
{
    using namespace ElementKind;
    const PixelRect old{100, 100, 200, 150};
    const PixelRect wider{100, 100, 260, 150};
    const PixelRect taller{100, 100, 200, 190};
    const PixelRect both{90, 90, 260, 190};
    struct Case {
        const char* name;
        int kind;
        std::function<void(CPageElement&)> set;
        PixelRect proposed;
        PixelRect expected;
    };
    // The progress bar and touch key cases call picture from inside their own lambdas, so picture
    // must stay alive as long as the cases array.
    const auto picture = [](CPageElement& e) { e.iconName = QStringLiteral("DI0001"); };
    const Case cases[] = {
        {"animation with a picture", kAnimation, picture, both, old},
        {"animation without a picture", kAnimation, [](CPageElement&) {}, both, both},
        {"progress bar mode 4, taller", kProgressBar, [&](CPageElement& e) { picture(e); e.mode = 4; }, both,
         {90, 100, 260, 150}},
        {"progress bar mode 6, wider", kProgressBar, [&](CPageElement& e) { picture(e); e.mode = 6; }, both,
         {100, 90, 200, 190}},
        {"qr code", kQrCode, [](CPageElement&) {}, wider, old},
        {"bitmap with a vp", kBitmap, [](CPageElement& e) { e.vpName = QStringLiteral("VP_0001"); }, taller, old},
        {"graph with a vp, taller", kGraph, [](CPageElement& e) { e.vpName = QStringLiteral("VP_0001"); }, taller,
         taller},
        {"graph with a vp, wider", kGraph, [](CPageElement& e) { e.vpName = QStringLiteral("VP_0001"); }, wider, old},
        {"touch key showing its picture moves only", kTouchKey,
         [&](CPageElement& e) { picture(e); e.option = 2; }, both, {90, 90, 190, 140}},
        {"decimal icon keeps its height", kDecimalIcon, picture, both, {90, 100, 260, 150}},
        {"string variable", kStringVariable, [](CPageElement&) {}, both, both},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh element at old, so a field set by one case cannot carry over to
        // the next.
        auto e = Element(c.kind, old);
        c.set(*e);
        EXPECT_EQ(ConstrainResize(*e, c.proposed, old), c.expected) << c.name;
    }
}

// AdjustPopPosition shifts the stored popup position by the moved edge and keeps it on the screen.
// Moving the top-left corner by -10 takes maxValue from 10 to 0 and minValue from 5 to 0; moving
// the left edge by +20 takes maxValue from 20 to 40.
TEST(ElementInputRules, PopPositionFollowsMovedEdgesAndStaysOnTheScreen)
{
    auto w = Element(ElementKind::kPopupWindow, {266, 195, 532, 400});
    w->maxValue = 10;
    w->minValue = 5;
    AdjustPopPosition(*w, {256, 185, 532, 400}, kTopLeft, 800, 480);
    EXPECT_EQ(w->maxValue, 0); // 10 - 10
    EXPECT_EQ(w->minValue, 0);
    w->maxValue = 600;
    // A right-edge drag makes the popup 600 - 266 = 334 wide, so a stored maxValue of 600 is
    // pulled back to 800 - 334 = 466.
    AdjustPopPosition(*w, {266, 195, 600, 400}, kRight, 800, 480); // width 334
    EXPECT_EQ(w->maxValue, 800 - 334);
    w->maxValue = 20;
    AdjustPopPosition(*w, {286, 195, 532, 400}, kLeft, 800, 480);
    EXPECT_EQ(w->maxValue, 40);
}

// On an 800 x 480 screen the pair spans x 266 to 532. The window starts 3 pixels below the title,
// and its left and top are stored in maxValue and minValue.
TEST(ElementInputRules, PopupPairSitsInTheMiddleThird)
{
    auto key = Element(ElementKind::kTouchKey, {0, 0, 50, 50});
    key->id = 7;
    EXPECT_EQ(key->CreatePipPair(1, 800, 480, 1.0f), 1);
    ASSERT_EQ(key->hasPopup, 1);
    EXPECT_EQ(key->popupTitle->pageRect, (PixelRect{266, 160, 532, 192}));
    EXPECT_EQ(key->popupWindow->pageRect, (PixelRect{266, 195, 532, 400}));
    EXPECT_EQ(key->popupWindow->maxValue, 266);
    EXPECT_EQ(key->popupWindow->minValue, 195);
    EXPECT_EQ(key->popupTitle->id, 7);
    EXPECT_EQ(key->popupWindow->owner, key.get());
    EXPECT_EQ(key->popupTitle->noTitle, 0);
    EXPECT_EQ(key->popupTitle->mode, 0);

    // Style 2 sets noTitle, and zoom 2 doubles every screen coordinate of the window, so 266
    // becomes 532 and 400 becomes 800.
    key->CreatePipPair(2, 800, 480, 2.0f);
    EXPECT_EQ(key->popupTitle->noTitle, 1);
    EXPECT_EQ(key->popupWindow->screenRect, (PixelRect{532, 390, 1064, 800}));
    for (int style : {3, 4}) {
        key->CreatePipPair(style, 800, 480, 1.0f);
        EXPECT_EQ(key->popupTitle->mode, style);
        EXPECT_EQ(key->popupTitle->noTitle, 0);
    }
    key->DeletePipPair();
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_FALSE(key->popupTitle);
}

// Filling English texts makes the captured warning comparable with a fixed string.
TEST(ElementInputRules, QrSizeThatLeavesThePageIsRefused)
{
    CMultilingual::FillAll(kLanguageEnglish);
    CapturedLines output;
    auto qr = Element(ElementKind::kQrCode, {700, 10, 800, 110});
    // These arguments give a side of 188 (the zoom 1 size seen in the last call), so a QR code
    // starting at x 700 would end at 888, past the 800 page. The call returns 0, the rectangle is
    // left unchanged and one warning is printed.
    EXPECT_EQ(qr->SetQrSize(45, 4, 800, 480, 1.0f), 0);
    EXPECT_EQ(qr->pageRect, (PixelRect{700, 10, 800, 110}));
    EXPECT_EQ(output.lines, QStringList{QStringLiteral("WARNING:Outside the page area!")});
    qr->pageRect = qr->screenRect = {-5, 10, 95, 110};
    EXPECT_EQ(qr->SetQrSize(10, 2, 800, 480, 1.0f), 0);
    EXPECT_EQ(qr->pageRect.left, -5);
    qr->pageRect = qr->screenRect = {100, 10, 200, 110};
    // At x 100 the 188-pixel code fits, so the call returns 1 and the screen rectangle is the page
    // rectangle scaled by 2.
    EXPECT_EQ(qr->SetQrSize(45, 4, 800, 480, 2.0f), 1);
    EXPECT_EQ(qr->pageRect, (PixelRect{100, 10, 288, 198}));
    EXPECT_EQ(qr->screenRect, (PixelRect{200, 20, 576, 396}));
}

TEST(ElementInputRules, TransparentColourFromTheCorners)
{
    QTemporaryDir dir;
    const QRgb a = qRgb(255, 0, 0), b = qRgb(0, 255, 0), c = qRgb(0, 0, 255), d = qRgb(9, 9, 9);
    struct Case {
        QRgb topLeft, topRight, bottomLeft, bottomRight;
        QRgb expected;
    };
    // A corner colour that appears twice wins, whichever corners share it. When all four differ,
    // as in {a, b, c, d}, the top-left colour is used.
    const Case cases[] = {
        {a, b, c, a, a}, {a, b, b, d, b}, {a, b, c, c, c}, {a, b, c, d, a}, {a, a, c, d, a},
    };
    int n = 0;
    for (const Case& t : cases) {
        QImage picture(10, 8, QImage::Format_RGB32);
        picture.fill(qRgb(200, 200, 200));
        picture.setPixel(0, 0, t.topLeft);
        picture.setPixel(9, 0, t.topRight);
        picture.setPixel(0, 7, t.bottomLeft);
        picture.setPixel(9, 7, t.bottomRight);
        // n is incremented here, so the failure message below prints the case index plus one.
        const QString path = dir.path() + QStringLiteral("/p%1.bmp").arg(n++);
        ASSERT_TRUE(picture.save(path, "BMP"));
        // The element is larger than its picture: the corners are read inside the picture.
        auto e = Element(ElementKind::kStaticIcon, {0, 0, 40, 30});
        e->iconName = QStringLiteral("DI0001");
        e->picturePath = path;
        e->DetectTransparentColor();
        // backColor holds red in the low byte, green in the next and blue in the third, the
        // reverse of QRgb's channel order.
        EXPECT_EQ(e->backColor, quint32(qRed(t.expected)) | quint32(qGreen(t.expected)) << 8 |
                                    quint32(qBlue(t.expected)) << 16)
            << "case " << n;
    }
    // When the picture file cannot be read, the existing backColor is kept.
    auto missing = Element(ElementKind::kStaticIcon, {0, 0, 40, 30});
    missing->iconName = QStringLiteral("DI0001");
    missing->picturePath = dir.path() + QStringLiteral("/gone.bmp");
    missing->backColor = 0x123456;
    missing->DetectTransparentColor();
    EXPECT_EQ(missing->backColor, 0x123456u);
}

TEST(ElementInputRules, ElementCommands)
{
    struct Case {
        const char* name;
        float zoom;
        int code;
        int value;
        PixelRect expected; // module pixels, from {100, 100, 150, 120}
    };
    // Move codes 1 to 4 scale the step by the zoom: one pixel at zoom 0.5 moves two module pixels.
    // A move that would leave the 800 x 480 screen is refused whole, not clamped: 101 up from top
    // 100 is refused, 361 down takes the bottom to 481. Align and centre codes use the value as a
    // module coordinate at any zoom: centring a 50-wide element on 301 puts its left at 301 - 25 =
    // 276.
    const Case cases[] = {
        {"left at 0.5 moves two", 0.5f, 1, 1, {98, 100, 148, 120}},
        {"right at 2 moves one", 2.0f, 2, 1, {101, 100, 151, 120}},
        {"up by 100", 1.0f, 3, 100, {100, 0, 150, 20}},
        {"up by 101 is refused", 1.0f, 3, 101, {100, 100, 150, 120}},
        {"down past the screen is refused", 1.0f, 4, 361, {100, 100, 150, 120}},
        {"right to the edge", 1.0f, 2, 650, {750, 100, 800, 120}},
        {"align left", 0.25f, 258, 40, {40, 100, 90, 120}},
        {"align top", 1.0f, 259, 7, {100, 7, 150, 27}},
        {"align right", 0.25f, 260, 300, {250, 100, 300, 120}},
        {"align bottom", 1.0f, 261, 300, {100, 280, 150, 300}},
        {"centre horizontally", 1.0f, 263, 301, {276, 100, 326, 120}},
        {"centre vertically, half rounds away", 1.0f, 264, 51, {100, 41, 150, 61}},
        {"unknown code", 1.0f, 999, 5, {100, 100, 150, 120}},
        {"refresh", 1.0f, 262, 5, {100, 100, 150, 120}},
    };
    for (const Case& c : cases) {
        auto e = Element(ElementKind::kTouchKey, {100, 100, 150, 120});
        e->selected = true;
        e->HandleCommand(c.code, c.value, c.zoom, 800, 480);
        EXPECT_EQ(e->pageRect, c.expected) << c.name;
    }
    auto odd = Element(ElementKind::kTouchKey, {100, 100, 151, 121});
    odd->selected = true;
    odd->HandleCommand(CPageElement::kCentreHorizontally, 200, 1.0f, 800, 480);
    EXPECT_EQ(odd->pageRect.left, 175); // 200 - 25.5 rounds away from zero to 175 (174.5)
    // An unselected element ignores align commands, but kSelect still acts on it and selects it.
    auto unselected = Element(ElementKind::kTouchKey, {100, 100, 150, 120});
    unselected->HandleCommand(CPageElement::kAlignLeft, 5, 1.0f, 800, 480);
    EXPECT_EQ(unselected->pageRect.left, 100);
    unselected->HandleCommand(CPageElement::kSelect, 0, 1.0f, 800, 480);
    EXPECT_TRUE(unselected->selected);
}

TEST(ElementInputRules, BandSelectsWholeElementsOnly)
{
    CWorkArea page;
    CMultiRectTracker group;
    CPageRepeal undo;
    // Wires the undo log and the group tracker into the element list; the group tracker is then
    // checked for the elements the band selected.
    page.elements.SetEditing(&undo, &group);
    CPageElement* inside = page.elements.Append(Element(ElementKind::kTouchKey, {10, 10, 20, 20}));
    CPageElement* touching = page.elements.Append(Element(ElementKind::kTouchKey, {10, 10, 36, 20}));
    CPageElement* hidden = page.elements.Append(Element(ElementKind::kTouchKey, {12, 12, 14, 14}));
    hidden->shown = false;
    // The element called inside lies wholly within this band, yet nothing is selected, while the
    // band one pixel wider selects it: a band of 25 by 25 or less selects nothing.
    EXPECT_EQ(page.elements.SelectInBand({10, 10, 35, 35}), nullptr); // 25 x 25: nothing
    EXPECT_FALSE(inside->selected);
    EXPECT_EQ(page.elements.SelectInBand({10, 10, 36, 35}), inside); // 26 x 25
    EXPECT_TRUE(inside->selected);
    EXPECT_FALSE(touching->selected); // its right edge lies on the band's, which is outside
    EXPECT_FALSE(hidden->selected);
    EXPECT_EQ(group.Group(), std::vector<CPageElement*>{inside});
}

TEST(ElementInputRules, SelectNextCyclesThroughOverlappingElements)
{
    FakeEditorHost host;
    CWorkArea page;
    page.SetHost(&host);
    CPageElement* e[3];
    for (int i = 0; i < 3; ++i)
        e[i] = page.elements.Append(Element(ElementKind::kTouchKey, {10 * i, 0, 100, 50}));
    page.elements.Append(Element(ElementKind::kTouchKey, {200, 200, 300, 300}));
    // Returns the index of the only selected element among the first three, -1 if none is selected
    // and 99 if more than one is, so a check against a single index also proves the other two are
    // deselected.
    const auto selectedIndex = [&] {
        int found = -1;
        for (int i = 0; i < 3; ++i)
            if (e[i]->selected)
                found = found == -1 ? i : 99;
        return found;
    };
    e[0]->selected = true;
    // All three first elements contain (25, 10), so each call moves the selection to the next of
    // them in list order and wraps from the last back to the first; the host records the element
    // shown.
    page.elements.SelectNextAt(25, 10);
    EXPECT_EQ(selectedIndex(), 1);
    page.elements.SelectNextAt(25, 10);
    EXPECT_EQ(selectedIndex(), 2);
    page.elements.SelectNextAt(25, 10);
    EXPECT_EQ(selectedIndex(), 0);
    EXPECT_EQ(host.shown.back().second, e[0]);
    // Fewer than two elements at the point: nothing changes.
    EXPECT_EQ(page.elements.SelectNextAt(5, 10), nullptr);
    EXPECT_EQ(page.elements.SelectNextAt(250, 250), nullptr);
    EXPECT_EQ(selectedIndex(), 0);
}

} // namespace
