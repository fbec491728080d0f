// The page canvas and its view as the user meets them: what they paint at each zoom, the rubber
// band with an armed tool, the tool shortcuts and cursors, the status-bar colour, the page menu
// and the re-render of every open page.
#include "editor/ui/PageWindowFixture.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <set>

#include "editor/CanvasGeometry.h"
#include "editor/ElementDrawing.h"
#include "editor/ElementKind.h"
#include "editor/Zoom.h"
#include "editor/ui/ControlKeySides.h"

namespace {

// A Ctrl key press or release of one side, as the X11 platform reports it.
void SendControlKey(QWidget* target, QEvent::Type type, quint32 symbol)
{
    // The scan code is picked from the symbol: the left symbol gets the left scan code and any
    // other symbol gets the right one. The press carries ControlModifier and the release none.
    QKeyEvent event(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier,
                    symbol == ControlKeySides::kLeftSymbol ? ControlKeySides::kLeftScanCode
                                                           : ControlKeySides::kRightScanCode,
                    symbol, 0);
    QCoreApplication::sendEvent(target, &event);
}

// One move straight to the target between the press and the release, so a band or a move sees a
// single step.
void Drag(QWidget* target, QPoint from, QPoint to)
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

TEST_F(PageWindowTest, TheCanvasShowsThePageImageAtEveryZoom)
{
    std::vector<std::unique_ptr<CPageElement>> elements;
    elements.push_back(Element(ElementKind::kTouchKey, {100, 100, 300, 250}));
    elements.back()->outlineColor = 0x000000FF;
    AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    const QImage pageImage = canvas->PageImage();
    ASSERT_EQ(pageImage.size(), QSize(800, 480));

    // Both images are converted to RGB32 before the comparison, so the check is on pixels rather
    // than on the grab's format.
    const QImage atOne = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(atOne.size(), QSize(800, 480));
    EXPECT_EQ(atOne, pageImage.convertToFormat(QImage::Format_RGB32));

    // (200, 200) and (290, 240) fall inside the key at {100, 100, 300, 250} and the others on bare
    // page. Each is scaled by the zoom, so (290, 240) at 0.5 reads (145, 120).
    const QPoint samples[] = {{20, 20}, {200, 200}, {290, 240}, {600, 400}};
    for (const float zoom : {0.5f, 2.0f}) {
        SCOPED_TRACE(zoom);
        host.zoom = zoom;
        // The zoom is set on the host and applied through the manager. The canvas must then grab
        // at 400 x 240 or 1600 x 960 and report that size as its CanvasRect.
        manager->ApplyZoom(zoom);
        const QImage zoomed = canvas->grab().toImage();
        EXPECT_EQ(zoomed.size(), QSize(int(800 * zoom), int(480 * zoom)));
        EXPECT_EQ(canvas->CanvasRect(), (PixelRect{0, 0, int(800 * zoom), int(480 * zoom)}));
        for (const QPoint p : samples)
            EXPECT_EQ(Opaque(zoomed.pixel(int(p.x() * zoom), int(p.y() * zoom))), Opaque(pageImage.pixel(p)))
                << p.x() << "," << p.y();
        const CPageElement& key = *frame->Document().Page().elements.Elements().front();
        // The element's screen rectangle is recomputed from pageRect with ZoomRect.
        EXPECT_EQ(key.screenRect, ZoomRect(key.pageRect, zoom));
    }
    // Zooming asks the main frame to rescroll, and the last request names the page by its address
    // in wParam.
    const auto rescrolls = mainFrame.Of(WindowMessage::kRescrollView);
    ASSERT_FALSE(rescrolls.empty());
    EXPECT_EQ(rescrolls.back().wParam, qintptr(&frame->Document().Page()));
}

TEST_F(PageWindowTest, TheViewCentresTheCanvasInGrey)
{
    host.zoom = 0.5f;
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageView* view = frame->View();
    // At zoom 0.5 the 400 x 240 canvas sits in a 700 x 500 view; processEvents lets the resize
    // take effect before the grab.
    view->resize(700, 500);
    QCoreApplication::processEvents();
    const QImage shot = view->grab().toImage();
    const QRgb grey = qRgb(155, 155, 155);
    const QRgb page = ToRgb(kPageColor);
    // The corners show the grey around the canvas, and the centre shows the page colour.
    EXPECT_EQ(Opaque(shot.pixel(2, 2)), grey);
    EXPECT_EQ(Opaque(shot.pixel(shot.width() - 3, shot.height() - 3)), grey);
    EXPECT_EQ(Opaque(shot.pixel(shot.width() / 2, shot.height() / 2)), page);
    // As much grey on the left as on the right, and above as below.
    const QPoint at = CanvasOf(frame)->mapTo(view, QPoint(0, 0));
    const QSize size = CanvasOf(frame)->size();
    EXPECT_EQ(size, QSize(400, 240));
    // An odd leftover width or height cannot split evenly, hence the one-pixel tolerance.
    EXPECT_NEAR(at.x(), view->viewport()->width() - (at.x() + size.width()), 1);
    EXPECT_NEAR(at.y(), view->viewport()->height() - (at.y() + size.height()), 1);
}

TEST_F(PageWindowTest, ARubberBandCreatesTheArmedToolsElement)
{
    host.zoom = 2.0f;
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    CWorkArea& page = frame->Document().Page();
    manager->ArmTool(ElementKind::kTouchKey);

    // A band only 9 canvas pixels wide creates nothing and leaves the tool armed.
    Drag(canvas, {100, 100}, {109, 150}); // 9 x 50
    EXPECT_TRUE(page.elements.Elements().empty());
    EXPECT_EQ(project.currentTool, ElementKind::kTouchKey);

    // A band drawn from bottom-right to top-left becomes {100, 120, 110, 130} in canvas pixels,
    // which at zoom 2 is {50, 60, 55, 65} in page pixels.
    Drag(canvas, {110, 130}, {100, 120}); // 10 x 10, drawn backwards
    ASSERT_EQ(page.elements.Elements().size(), 1u);
    const CPageElement& key = *page.elements.Elements().front();
    EXPECT_EQ(key.kind, ElementKind::kTouchKey);
    EXPECT_EQ(key.pageRect, (PixelRect{50, 60, 55, 65})); // half the band at zoom 2
    EXPECT_EQ(key.screenRect, (PixelRect{100, 120, 110, 130}));
    EXPECT_TRUE(key.selected);
    // After the element is created, the tool falls back to selection, the host is told once and
    // the cursor returns to the arrow.
    EXPECT_EQ(project.currentTool, ElementKind::kSelectionTool);
    EXPECT_EQ(host.toolsFinished, 1);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageWindowTest, RightClickDeselectsOrOpensThePageMenu)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    CWorkArea& page = frame->Document().Page();
    manager->ArmTool(ElementKind::kStaticString);
    Drag(canvas, {10, 10}, {100, 60});
    ASSERT_EQ(page.elements.CountSelected(), 1); // the new element is selected

    // With something selected, a right-click on empty page deselects it and opens no menu.
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, {300, 300});
    EXPECT_EQ(page.elements.CountSelected(), 0);
    EXPECT_EQ(canvas->PageMenu(), nullptr);

    // With nothing selected, the same click opens the page menu. Its items follow the table that
    // FillAll loads, and the last item has the same fixed text in both languages.
    for (const int language : {kLanguageEnglish, kLanguageChinese}) {
        CMultilingual::FillAll(language);
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, {300, 300});
        QMenu* menu = canvas->PageMenu();
        ASSERT_TRUE(menu);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        EXPECT_EQ(texts, (QStringList{ui().strPropProperties, ui().strTipPaste, ui().strCtxPageFunction,
                                      QStringLiteral("Set VP Value")}));
        menu->close();
        QCoreApplication::processEvents();
    }
    // The English table keeps its own text, even though FillAll loaded the Chinese table last.
    EXPECT_EQ(CMultilingual::Table(kLanguageEnglish).strCtxPageFunction, QStringLiteral("Page Function"));
}

TEST_F(PageWindowTest, TheMenusPropertiesShowsThePage)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    int paneRequests = 0;
    QObject::connect(manager.get(), &PageDocumentManager::propertyPaneRequested, [&] { ++paneRequests; });
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, {30, 30});
    ASSERT_TRUE(canvas->PageMenu());
    host.shown.clear();
    // The first item, Properties, emits propertyPaneRequested once and shows the page as kind
    // kPage.
    canvas->PageMenu()->actions().front()->trigger();
    EXPECT_EQ(paneRequests, 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown.front(), (std::pair<int, CObject*>{ElementKind::kPage, &frame->Document().Page()}));
}

TEST_F(PageWindowTest, ThePageDialogItemsAskForTheirDialogsOnThePage)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    std::vector<std::pair<int, CWorkArea*>> requests;
    QObject::connect(manager.get(), &PageDocumentManager::pageFunctionRequested,
                     [&](CWorkArea* page) { requests.emplace_back(2, page); });
    QObject::connect(manager.get(), &PageDocumentManager::pageVpValuesRequested,
                     [&](CWorkArea* page) { requests.emplace_back(3, page); });
    // Items 2 and 3 are Page Function and Set VP Value. The menu is opened afresh for each, and
    // each item emits its own signal with the page.
    for (int item : {2, 3}) {
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, {30, 30});
        ASSERT_TRUE(canvas->PageMenu());
        canvas->PageMenu()->actions()[item]->trigger();
    }
    CWorkArea* page = &frame->Document().Page();
    EXPECT_EQ(requests, (std::vector<std::pair<int, CWorkArea*>>{{2, page}, {3, page}}));
}

TEST_F(PageWindowTest, LeftControlShortcutsArmTheirTools)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers extra;
        int tool;
    };
    using namespace ElementKind;
    const Case cases[] = {
        {Qt::Key_K, {}, kTouchKey},           {Qt::Key_T, {}, kStringVariable},
        {Qt::Key_I, {}, kNumberVariable},     {Qt::Key_R, {}, kRealTimeClock},
        {Qt::Key_B, {}, kBitmap},             {Qt::Key_G, {}, kGraph},
        {Qt::Key_P, {}, kProgressBar},        {Qt::Key_T, Qt::ShiftModifier, kStaticString},
        {Qt::Key_I, Qt::ShiftModifier, kStaticIcon}, {Qt::Key_A, Qt::ShiftModifier, kAnimation},
    };
    std::set<qint64> cursorLooks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Each case starts from the selection tool, so the check below can pass only if this
        // shortcut armed the tool.
        manager->SetToolMode(kSelectionTool);
        SendControlKey(canvas, QEvent::KeyPress, ControlKeySides::kLeftSymbol);
        QTest::keyClick(canvas, c.key, Qt::ControlModifier | c.extra);
        SendControlKey(canvas, QEvent::KeyRelease, ControlKeySides::kLeftSymbol);
        EXPECT_EQ(project.currentTool, c.tool);
        // An armed tool shows a bitmap cursor. The pixmaps' cache keys go into a set whose size
        // must equal the number of cases.
        EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);
        cursorLooks.insert(canvas->cursor().pixmap().cacheKey());

        // The same keys with the right Ctrl do nothing.
        manager->SetToolMode(kSelectionTool);
        SendControlKey(canvas, QEvent::KeyPress, ControlKeySides::kRightSymbol);
        QTest::keyClick(canvas, c.key, Qt::ControlModifier | c.extra);
        SendControlKey(canvas, QEvent::KeyRelease, ControlKeySides::kRightSymbol);
        EXPECT_EQ(project.currentTool, kSelectionTool);
        EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(cursorLooks.size(), std::size(cases)); // each tool has its own cursor

    manager->ArmTool(kQrCode);
    // Esc disarms the armed QR code tool and goes back to the selection tool.
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(project.currentTool, kSelectionTool);
}

TEST_F(PageWindowTest, ProjectShortcutsAreLeftToTheMainWindow)
{
    // The main window's filter sees every key once; the view runs none of them itself and lets
    // them pass.
    class KeyCounter : public QObject {
    public:
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;

    protected:
        // Counts key presses other than Control itself, and returns false so that every event goes
        // on to its target.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_Control)
                    keys.emplace_back(key->key(), key->modifiers());
            }
            return false;
        }
    };
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    KeyCounter counter;
    // Installed on area only while the three shortcuts are sent.
    area.installEventFilter(&counter);
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_O, Qt::Key_S}) {
        SendControlKey(canvas, QEvent::KeyPress, ControlKeySides::kLeftSymbol);
        QTest::keyClick(canvas, key, Qt::ControlModifier);
        SendControlKey(canvas, QEvent::KeyRelease, ControlKeySides::kLeftSymbol);
    }
    area.removeEventFilter(&counter);
    // Ctrl+N, Ctrl+O and Ctrl+S each arrive exactly once and in order, while the tool and the
    // element list stay untouched.
    ASSERT_EQ(counter.keys.size(), 3u);
    EXPECT_EQ(counter.keys[0].first, Qt::Key_N);
    EXPECT_EQ(counter.keys[1].first, Qt::Key_O);
    EXPECT_EQ(counter.keys[2].first, Qt::Key_S);
    EXPECT_EQ(project.currentTool, ElementKind::kSelectionTool);
    EXPECT_EQ(frame->Document().Page().elements.Elements().size(), 0u);
}

TEST_F(PageWindowTest, MouseMovesReportTheColourUnderTheCursor)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    // A plain move with no button. The main frame must get exactly one kCursorInfo, with the
    // packed position in wParam and the page colour under (30, 40) in lParam.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), canvas->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    const auto messages = mainFrame.Of(WindowMessage::kCursorInfo);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wParam, CanvasGeometry::CursorWord(30, 40));
    // lParam is compared as a 32-bit colour value.
    EXPECT_EQ(quint32(messages[0].lParam), kPageColor);
}

TEST_F(PageWindowTest, APicturePageWhoseFileIsGonePaintsItsColour)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    CWorkArea& page = frame->Document().Page();
    PageCanvas* canvas = CanvasOf(frame);
    // Its picture was set while the file existed and has gone since.
    page.backgroundIsPicture = 1;
    page.backgroundName = QStringLiteral("DP0001");
    page.backgroundPath = project.GetBackgroundsPath() + QStringLiteral("DP0001.bmp");
    // Two rounds of invalidate and grab give identical images with the page colour at the centre,
    // so a missing picture file paints the same colour each time.
    canvas->Invalidate();
    const QImage first = canvas->grab().toImage();
    canvas->Invalidate();
    const QImage second = canvas->grab().toImage();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Opaque(first.pixel(400, 240)), ToRgb(kPageColor));

    // Set while the file is missing, the page becomes a colour page.
    page.SetBackgroundImage(QStringLiteral("DP0001"), project);
    // SetBackgroundImage falls back to a colour page: the picture flag goes to 0 and the name to
    // None.
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
}

TEST_F(PageWindowTest, DamagedElementsOpenAndPaintWithoutHarm)
{
    std::vector<std::unique_ptr<CPageElement>> elements;
    // The first three rectangles are empty, inverted, and far larger than the 800 x 480 page.
    elements.push_back(Element(ElementKind::kTouchKey, {10, 10, 10, 50}));        // empty
    elements.push_back(Element(ElementKind::kTouchKey, {60, 60, 10, 10}));        // inverted
    elements.push_back(Element(ElementKind::kTouchKey, {0, 0, 100000, 100000}));  // huge
    elements.push_back(Element(ElementKind::kQrCode, {0, 0, 200, 200}));
    elements.back()->text = QStringLiteral("qr");
    // The QR codes carry mode 1000, and mode 4 with param1 10000; the page must still open and
    // paint.
    elements.back()->mode = 1000;
    elements.push_back(Element(ElementKind::kQrCode, {200, 0, 400, 200}));
    elements.back()->text = QStringLiteral("qr");
    elements.back()->mode = 4;
    elements.back()->param1 = 10000;
    AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    const QImage shot = CanvasOf(frame)->grab().toImage();
    // (700, 400) is inside only the huge touch key's rectangle, yet it shows the page colour.
    EXPECT_EQ(Opaque(shot.pixel(700, 400)), ToRgb(kPageColor));
    EXPECT_EQ(Opaque(shot.pixel(100, 100)), qRgb(255, 255, 255)); // the refused scale leaves white
    EXPECT_EQ(Opaque(shot.pixel(200 + 4 * 4 + 1, 4 * 4 + 1)), qRgb(0, 0, 0)); // version 7 drawn
}

TEST_F(PageWindowTest, RerenderSelectsEveryTextElementsFontAgain)
{
    const QString fontsFolder = project.GetWorkPath() + QStringLiteral("Resource/Font/");
    ASSERT_TRUE(QDir().mkpath(fontsFolder));
    // A font file of 256 glyphs of 16 bytes each, with every byte 0xFF, so any glyph inks its
    // whole cell; it is put in slot 31.
    WriteFile(fontsFolder + QStringLiteral("16_ASCII_FULL (8x16).bin"), QByteArray(256 * 16, '\xFF'));
    ASSERT_TRUE(fonts.SetSlotFont(31, QStringLiteral("16_ASCII_FULL (8x16)")));
    std::vector<std::unique_ptr<CPageElement>> elements;
    elements.push_back(Element(ElementKind::kNumberVariable, {10, 10, 100, 26}));
    elements.back()->text = QStringLiteral("88");
    elements.back()->fontName = QStringLiteral("16_ASCII_FULL (8x16)");
    elements.back()->foreColor = 0x000000;
    AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
    // A second page is opened as well, so more than one page is open when RerenderPages runs.
    AddPage(3, QStringLiteral("PG0003-Second"));
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(Open(QStringLiteral("PG0003")));
    PageCanvas* canvas = CanvasOf(frame);
    // The black at (12, 12) comes from the element's black text in the solid font.
    EXPECT_EQ(Opaque(canvas->grab().toImage().pixel(12, 12)), qRgb(0, 0, 0));

    // The font name changes without a new selection: the old font still draws until the re-render.
    frame->Document().Page().elements.Elements().front()->fontName = QStringLiteral("no such font");
    canvas->Invalidate();
    EXPECT_EQ(Opaque(canvas->grab().toImage().pixel(12, 12)), qRgb(0, 0, 0));
    // The new font name takes effect only after RerenderPages, which turns (12, 12) white.
    manager->RerenderPages();
    EXPECT_EQ(Opaque(canvas->grab().toImage().pixel(12, 12)), qRgb(255, 255, 255)); // no font: no ink
}

TEST_F(PageWindowTest, NewTextElementsDrawWithTheDefaultFonts)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    PageCanvas* canvas = CanvasOf(frame);
    manager->ArmTool(ElementKind::kStringVariable);
    // A 200 x 40 band at zoom 1 creates a string variable at {100, 100, 300, 140}.
    Drag(canvas, {100, 100}, {300, 140});
    const auto& elements = frame->Document().Page().elements.Elements();
    ASSERT_EQ(elements.size(), 1u);
    const CPageElement& text = *elements.front();
    EXPECT_EQ(text.text, QStringLiteral("Abc"));
    EXPECT_EQ(FontCellHeight(&fonts, text.fontName), 24);
    // The first line is 24 pixels tall, the default font's cell height, so it spans y 100 to 123.
    EXPECT_EQ(GetTextLineRect(text, FontCellHeight(&fonts, text.fontName), 1.0f, 480), (PixelRect{100, 100, 300, 124}));

    // The text's ink is in its colour, on the page (the element is transparent), and only within
    // its first line.
    canvas->DeselectAll(nullptr); // no selection frame
    const QImage shot = canvas->grab().toImage();
    const QRgb ink = Opaque(ToRgb(text.foreColor));
    int inkedInLine = 0;
    int inkedBelow = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x)
            if (Opaque(shot.pixel(x, y)) == ink)
                ++(y < 124 ? inkedInLine : inkedBelow);
    EXPECT_GT(inkedInLine, 30);
    EXPECT_EQ(inkedBelow, 0);
    // (290, 135) is inside the element but below its text line, and it shows the page colour.
    EXPECT_EQ(Opaque(shot.pixel(290, 135)), ToRgb(kPageColor));
}

TEST_F(PageWindowTest, IconElementsFitTheirPicturesBeforeThePageIsPainted)
{
    const QString iconFile = project.GetIconsPath() + QStringLiteral("DI0005.bmp");
    // A 4 x 4 picture is copied into the icons folder as DI0005 and listed in the icon table under
    // id 5.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVL_TEST_DATA_DIR "/editor/icon4x4.bmp"), iconFile));
    project.iconTable.pictures.Append(std::make_unique<CUnit>(5u, QStringLiteral("DI0005-red"), QStringLiteral("DI0005")));
    std::vector<std::unique_ptr<CPageElement>> elements;
    elements.push_back(Element(ElementKind::kStaticIcon, {10, 10, 100, 100}));
    elements.back()->iconName = QStringLiteral("DI0005");
    AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
    host.zoom = 2.0f;
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    CPageElement& icon = *frame->Document().Page().elements.Elements().front();
    // Opening alone fits the 90 x 90 rectangle to the 4 x 4 picture, giving {10, 10, 14, 14},
    // which is {20, 20, 28, 28} at zoom 2.
    EXPECT_EQ(icon.pageRect, (PixelRect{10, 10, 14, 14})); // before any paint
    EXPECT_EQ(icon.screenRect, (PixelRect{20, 20, 28, 28}));
    EXPECT_EQ(icon.stateFlag, 1);
    const QImage shot = CanvasOf(frame)->grab().toImage();
    // (25, 25) falls inside the zoomed icon and (40, 40) falls outside it.
    EXPECT_EQ(Opaque(shot.pixel(25, 25)), qRgb(255, 0, 0));
    EXPECT_EQ(Opaque(shot.pixel(40, 40)), ToRgb(kPageColor));

    // The picture goes: the icon gives up its name and shows its label box.
    ASSERT_TRUE(QFile::remove(iconFile));
    // Once the file is gone, invalidating makes the icon drop its name to None and set its
    // stateFlag to 0.
    CanvasOf(frame)->Invalidate();
    EXPECT_EQ(icon.iconName, QStringLiteral("None"));
    EXPECT_EQ(icon.stateFlag, 0);
}
