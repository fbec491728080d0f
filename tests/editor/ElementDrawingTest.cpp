// Element drawing into the page image: label boxes, text, icons, QR symbols, selection frames,
// the page's drawing order, bad rectangles and missing pictures.
#include "editor/ElementDrawing.h"
#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/PageRendering.h"
#include "editor/SolidAsciiFont.h"
#include "editor/WorkArea.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "platform/Folders.h"
#include "project/AnimationTable.h"
#include "project/Table.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <qrencode.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colours here are 0x00BBGGRR; ToQRgb turns them into QRgb values for comparing pixels.
constexpr quint32 kPageColor = 0x00FF8040; // blue 255, green 128, red 64
constexpr quint32 kOutline = 0x000000FF;   // red

// QVL_TEST_DATA_DIR is a build-time definition pointing at the test data.
QString Fixture(const QString& name)
{
    return QStringLiteral(QVL_TEST_DATA_DIR "/editor/") + name;
}

// One channel of the label box blend.
int Blend(int src, int dst)
{
    // Integer weighted mean, truncated: the source channel weighs kLabelBoxAlpha out of 255 and
    // the page channel the rest.
    return (kLabelBoxAlpha * src + (255 - kLabelBoxAlpha) * dst) / 255;
}

QRgb BlendRgb(QRgb src, QRgb dst)
{
    return qRgb(Blend(qRed(src), qRed(dst)), Blend(qGreen(src), qGreen(dst)), Blend(qBlue(src), qBlue(dst)));
}

QRgb IconColor(int id)
{
    // A distinct colour per icon id, so a pixel shows which icon was drawn; id 13 gives (130, 200,
    // 242).
    return qRgb(10 * id % 256, 200, 255 - id);
}

class ElementDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + u'/';
        context.screenWidth = 320;
        context.screenHeight = 240;
        context.pageColor = kPageColor;
        context.icons = &icons;
        context.iconsFolder = root + QStringLiteral("icons/");
        context.animations = &animations;
        context.animationsFolder = root + QStringLiteral("animations/");
        context.backgroundsFolder = root + QStringLiteral("backgrounds/");
        for (const QString& folder : {context.iconsFolder, context.animationsFolder, context.backgroundsFolder})
            ASSERT_TRUE(QDir().mkpath(folder));
        // Icon 0 is the 4x4 fixture; icons 10 to 20 are 6x5, each in its own colour.
        AddIconFile(0, Fixture(QStringLiteral("icon4x4.bmp")));
        // Each 6 x 5 icon is saved under its table key, for example DI0010.bmp, and added to the
        // icon table for that id.
        for (int id = 10; id <= 20; ++id) {
            QImage icon(6, 5, QImage::Format_RGB32);
            icon.fill(IconColor(id));
            const QString name = CTable::KeyOf(CTable::kIconKeyFormat, quint32(id));
            ASSERT_TRUE(icon.save(context.iconsFolder + name + QStringLiteral(".bmp"), "BMP"));
            icons.Append(std::make_unique<CUnit>(quint32(id), name + QStringLiteral("-icon"), name));
        }
        // The page starts as the clean background: page colour, no picture.
        page = MakeCleanBackground(context);
    }

    void AddIconFile(int id, const QString& source)
    {
        const QString name = CTable::KeyOf(CTable::kIconKeyFormat, quint32(id));
        ASSERT_TRUE(QFile::copy(source, context.iconsFolder + name + QStringLiteral(".bmp")));
        icons.Append(std::make_unique<CUnit>(quint32(id), name, name));
    }

    // The default rectangle runs from (20, 30) to (120, 110), right and bottom exclusive;
    // outlineColor is set after SetKindDefaults so the kind's default does not replace it.
    static std::unique_ptr<CPageElement> Element(int kind, PixelRect rect = {20, 30, 120, 110})
    {
        auto e = std::make_unique<CPageElement>();
        e->kind = kind;
        e->id = 1;
        e->pageRect = rect;
        e->SetKindDefaults();
        e->outlineColor = kOutline;
        return e;
    }

    // A fresh clean background goes with each call for DrawElement to restore from, while page
    // keeps whatever earlier draws left on it.
    int Draw(CPageElement& e, CFontSimulator* simulator = nullptr)
    {
        const QImage clean = MakeCleanBackground(context);
        return DrawElement(e, page, clean, context, simulator);
    }

    // Sets the alpha byte so comparisons ignore whatever alpha the image holds.
    QRgb Page(int x, int y) const { return page.pixel(x, y) | 0xFF000000; }
    QRgb PageColor() const { return ToQRgb(kPageColor) | 0xFF000000; }

    QTemporaryDir dir;
    QString root;
    CTable icons;
    CAnimationTable animations;
    DrawingContext context;
    QImage page;
};

} // namespace

TEST_F(ElementDrawingTest, KindsThatShowTheLabelBoxBlendTheOutlineColour)
{
    struct Case {
        const char* what;
        int kind;
        void (*prepare)(CPageElement&);
    };
    // Each case leaves its element without a picture, text or page, so it is drawn as the label
    // box blended in the outline colour.
    const Case cases[] = {
        {"touch key", ElementKind::kTouchKey, [](CPageElement&) {}},
        {"virtual key", ElementKind::kVirtualKey, [](CPageElement&) {}},
        {"bitmap", ElementKind::kBitmap, [](CPageElement&) {}},
        {"graph", ElementKind::kGraph, [](CPageElement&) {}},
        {"draw pad", ElementKind::kDrawPad, [](CPageElement&) {}},
        {"empty static string with static text", ElementKind::kStaticString,
         [](CPageElement& e) { e.text.clear(); e.iconName2 = QStringLiteral("Hello"); }},
        {"empty string variable", ElementKind::kStringVariable, [](CPageElement& e) { e.text.clear(); }},
        {"empty number variable", ElementKind::kNumberVariable, [](CPageElement& e) { e.text.clear(); }},
        {"pop-up window without page", ElementKind::kPopupWindow, [](CPageElement&) {}},
        {"animation without name", ElementKind::kAnimation, [](CPageElement&) {}},
        {"static icon not found", ElementKind::kStaticIcon, [](CPageElement& e) { e.stateFlag = 0; }},
        {"indexed icon without name", ElementKind::kIndexedIcon, [](CPageElement&) {}},
        {"decimal icon without name", ElementKind::kDecimalIcon, [](CPageElement&) {}},
        {"bit icon without names", ElementKind::kBitIcon,
         [](CPageElement& e) { e.iconName2 = QStringLiteral("None"); }},
        {"qr code without text", ElementKind::kQrCode, [](CPageElement& e) { e.text.clear(); }},
        {"tachometer without pointer", ElementKind::kTachometer,
         [](CPageElement& e) { e.iconName = QStringLiteral("DI0010"); e.iconName2 = QStringLiteral("None"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page = MakeCleanBackground(context);
        auto e = Element(c.kind);
        c.prepare(*e);
        ASSERT_EQ(Draw(*e), 1);
        // Far from the label's text, and outside the element.
        EXPECT_EQ(Page(118, 108), BlendRgb(ToQRgb(kOutline), PageColor()));
        EXPECT_EQ(Page(21, 108), BlendRgb(ToQRgb(kOutline), PageColor()));
        // Columns 120 and rows 110 are past the exclusive right and bottom edges, and (19, 29) is
        // above and left of the box.
        EXPECT_EQ(Page(120, 108), PageColor());
        EXPECT_EQ(Page(118, 110), PageColor());
        EXPECT_EQ(Page(19, 29), PageColor());
    }
}

TEST_F(ElementDrawingTest, IconKindsPickTheirIconByValue)
{
    {
        SCOPED_TRACE("indexed icon below its range shows its first value");
        auto e = Element(ElementKind::kIndexedIcon);
        e->iconName = QStringLiteral("DI0010-icon");
        e->minValue = 10;
        e->maxValue = 20;
        e->text = QStringLiteral("5");
        e->backColor = 0x123456;
        ASSERT_EQ(Draw(*e), 1);
        // Text 5 is below the range 10 to 20, so text and previewValue are set to the minimum.
        EXPECT_EQ(e->text, QStringLiteral("10"));
        EXPECT_EQ(e->previewValue, 10);
        EXPECT_EQ(Page(20, 30), IconColor(10) | 0xFF000000);
        // The icon sits at the element's top-left and covers only its own 6 x 5 pixels, 20 to 25
        // by 30 to 34.
        EXPECT_EQ(Page(25, 34), IconColor(10) | 0xFF000000);
        // Blitted at the icon's own size only.
        EXPECT_EQ(Page(26, 30), PageColor());
        EXPECT_EQ(Page(20, 35), PageColor());
    }
    {
        SCOPED_TRACE("indexed icon in its range");
        auto e = Element(ElementKind::kIndexedIcon);
        e->iconName = QStringLiteral("DI0010-icon");
        e->minValue = 10;
        e->maxValue = 20;
        e->text = QStringLiteral("13");
        ASSERT_EQ(Draw(*e), 1);
        // With the base icon DI0010 and minimum 10, value 13 shows icon 13.
        EXPECT_EQ(Page(20, 30), IconColor(13) | 0xFF000000);
    }
    {
        SCOPED_TRACE("bit icon with a value that is no bit shows icon 0");
        page = MakeCleanBackground(context);
        auto e = Element(ElementKind::kBitIcon);
        e->iconName = QStringLiteral("DI0011");
        e->iconName2 = QStringLiteral("DI0012");
        e->text = QStringLiteral("2");
        ASSERT_EQ(Draw(*e), 1);
        // A value other than 0 or 1 shows icon 0, the 4 x 4 fixture, whose pixel at (3, 3) is red;
        // column 24 is past its width.
        EXPECT_EQ(Page(23, 33), qRgb(255, 0, 0));
        EXPECT_EQ(Page(24, 30), PageColor());
    }
    {
        SCOPED_TRACE("bit icon whose icon is not in the table draws nothing");
        page = MakeCleanBackground(context);
        const QImage before = page;
        auto e = Element(ElementKind::kBitIcon);
        // With iconName left at its default, no icon is found for value 0, and the page must stay
        // unchanged.
        e->iconName2 = QString(); // not "None": the icon is looked for and not found
        e->text = QStringLiteral("0");
        ASSERT_EQ(Draw(*e), 1);
        EXPECT_EQ(page, before);
    }
    // Value 0 shows iconName2 (DI0012) and value 1 shows iconName (DI0011).
    for (const auto& [value, id] : {std::pair{"0", 12}, std::pair{"1", 11}}) {
        SCOPED_TRACE(value);
        auto e = Element(ElementKind::kBitIcon);
        e->iconName = QStringLiteral("DI0011");
        e->iconName2 = QStringLiteral("DI0012");
        e->text = QString::fromLatin1(value);
        ASSERT_EQ(Draw(*e), 1);
        EXPECT_EQ(Page(20, 30), IconColor(id) | 0xFF000000);
    }
}

TEST_F(ElementDrawingTest, TransparentIconsAreDrawnOverTheBarePageBackground)
{
    // Something else lies under the icon first; the restoring blit puts the page back.
    page.fill(qRgb(1, 2, 3));
    auto e = Element(ElementKind::kStaticIcon, {20, 30, 24, 34});
    e->iconName = QStringLiteral("DI0000");
    e->stateFlag = 1;
    e->transparent = -1;
    // 0x0000FF is red in the 0x00BBGGRR layout.
    e->backColor = 0x0000FF; // red is the icon's key colour
    ASSERT_EQ(Draw(*e), 1);
    // A key pixel shows the clean page colour, not the 1, 2, 3 fill, while (25, 31) lies outside
    // the 4 x 4 icon and keeps the fill.
    EXPECT_EQ(Page(21, 31), PageColor());
    EXPECT_EQ(Page(25, 31), qRgb(1, 2, 3));
}

TEST_F(ElementDrawingTest, ProgressBarOutsideItsRangeShowsItsMaximum)
{
    auto e = Element(ElementKind::kProgressBar);
    e->minValue = 10;
    e->maxValue = 20;
    e->text = QStringLiteral("5");
    ASSERT_EQ(Draw(*e), 1);
    // A value below the range becomes the maximum, where an indexed icon takes its minimum.
    EXPECT_EQ(e->text, QStringLiteral("20"));
    EXPECT_EQ(e->previewValue, 20);
    e->text = QStringLiteral("15");
    ASSERT_EQ(Draw(*e), 1);
    EXPECT_EQ(e->text, QStringLiteral("15"));
}

TEST_F(ElementDrawingTest, ProgressBarRevealsItsColourBarUpToItsValue)
{
    auto e = Element(ElementKind::kProgressBar, {20, 30, 120, 40});
    e->mode = 0;
    e->minValue = 0;
    e->maxValue = 100;
    e->text = QStringLiteral("50");
    e->barColor1 = Rgb(200, 0, 0);
    e->barColor2 = Rgb(200, 0, 0);
    e->param1 = 8;
    e->param2 = 2;
    e->gapColor = Rgb(0, 0, 90);
    ASSERT_EQ(Draw(*e), 1);
    // 50 of 0 to 100 across a 100-pixel bar reveals columns 20 to 69; with param1 8 and param2 2,
    // column 69 falls in a gap band and column 67 in the bar.
    EXPECT_EQ(Page(20, 35), qRgb(200, 0, 0));
    EXPECT_EQ(Page(69, 35), qRgb(0, 0, 90)); // a gap band
    EXPECT_EQ(Page(67, 35), qRgb(200, 0, 0));
    EXPECT_EQ(Page(70, 35), PageColor()); // past the value
}

TEST_F(ElementDrawingTest, TachometerDrawsItsDialFrame)
{
    auto e = Element(ElementKind::kTachometer, {20, 30, 26, 35});
    e->iconName = QStringLiteral("DI0010");  // dial
    e->iconName2 = QStringLiteral("DI0011"); // pointer
    e->minValue = 0;
    e->maxValue = 90;
    e->spacing = 1; // clockwise
    e->minValue64 = 0;
    e->maxValue64 = 2;
    e->text = QStringLiteral("0");
    e->param1 = 0;
    e->param2 = 0;
    // A pointer key colour no pointer pixel holds leaves the whole pointer icon opaque.
    e->foreColor = 0x00010203; // a pointer key colour the pointer does not use
    ASSERT_EQ(Draw(*e), 1);
    // The pointer covers the dial; the centre mark sits on its top-left corner.
    EXPECT_EQ(Page(23, 32), IconColor(11));
    EXPECT_EQ(Page(22, 33), IconColor(11));
}

TEST_F(ElementDrawingTest, TachometerPastItsSweepShowsOnlyTheCentreMark)
{
    auto e = Element(ElementKind::kTachometer, {20, 30, 60, 70});
    e->iconName = QStringLiteral("DI0010");
    e->iconName2 = QStringLiteral("DI0011");
    e->minValue64 = 100;
    e->maxValue64 = 1000;
    // 460 lies 360 past the minimum of 100, beyond the pointer's sweep, so only the fill and the
    // centre mark are drawn.
    e->text = QStringLiteral("460"); // 360 above the minimum
    e->param1 = 10;
    e->param2 = 12;
    e->backColor = 0x00203040;
    ASSERT_EQ(Draw(*e), 1);
    const QRgb fill = ToQRgb(0x00203040) | 0xFF000000;
    // The mark is the fill colour with its RGB bits inverted.
    const QRgb mark = (fill ^ 0xFFFFFF) | 0xFF000000;
    EXPECT_EQ(e->text, QStringLiteral("460"));
    // The mark is a cross centred at (left + param1, top + param2) = (30, 42), with arms of two
    // pixels each way.
    for (const QPoint p : {QPoint(30, 42), QPoint(28, 42), QPoint(32, 42), QPoint(30, 40), QPoint(30, 44)})
        EXPECT_EQ(Page(p.x(), p.y()), mark) << p.x() << "," << p.y();
    // Pixels just past the arms, near the corners or off the cross show the fill.
    for (const QPoint p : {QPoint(33, 42), QPoint(31, 43), QPoint(21, 31), QPoint(59, 69)})
        EXPECT_EQ(Page(p.x(), p.y()), fill) << p.x() << "," << p.y();

    e->text = QStringLiteral("5000"); // clamped to the maximum first
    ASSERT_EQ(Draw(*e), 1);
    // A value above the maximum is rewritten as the maximum before drawing.
    EXPECT_EQ(e->text, QStringLiteral("1000"));
}

TEST_F(ElementDrawingTest, TransparentTextInItsBackgroundColourIsKeyedOnTheInverse)
{
    QTemporaryDir fontsDir;
    CFontLibrary library;
    ASSERT_NO_FATAL_FAILURE(LoadSolidAsciiFont(fontsDir.path(), library));
    CFontSimulator simulator;
    ASSERT_EQ(simulator.SelectFont(library, kSolidAsciiFont), 1);

    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        page = MakeCleanBackground(context);
        auto e = Element(ElementKind::kStringVariable, {20, 30, 100, 46});
        e->text = QStringLiteral("88");
        // Text and background colours match, so a transparent key on the background colour would
        // also remove the glyphs; the key is taken on the inverse instead.
        e->foreColor = 0xFFFFFF;
        e->backColor = 0xFFFFFF;
        e->transparent = transparent ? -1 : 0;
        ASSERT_EQ(Draw(*e, &simulator), 1);
        EXPECT_EQ(Page(25, 35), qRgb(255, 255, 255)); // the glyphs' ink
        // Past the text, a transparent element shows the page and an opaque one its white
        // background.
        EXPECT_EQ(Page(90, 35), transparent ? PageColor() : qRgb(255, 255, 255));
    }
    // The program and user-data folders are reset to empty strings before the next test.
    Folders::SetProgramFolder(QString());
    Folders::SetUserDataFolder(QString());
}

TEST_F(ElementDrawingTest, SelectedElementsGetAFrameOnTheirRectangleShrunkByOne)
{
    auto e = Element(ElementKind::kTouchKey);
    e->selected = true;
    ASSERT_EQ(Draw(*e), 1);
    const QRgb frame = kSelectionFrameColor;
    const QRgb box = BlendRgb(ToQRgb(kOutline), PageColor());
    // The frame lies on the rectangle shrunk by one: right 120 - 2 = 118, bottom 110 - 2 = 108,
    // left 20 + 1 = 21, top 30 + 1 = 31, with the label box on either side of it.
    EXPECT_EQ(Page(118, 100), frame);  // right - 2
    EXPECT_EQ(Page(119, 100), box);
    EXPECT_EQ(Page(117, 100), box);
    EXPECT_EQ(Page(60, 108), frame);   // bottom - 2
    EXPECT_EQ(Page(60, 109), box);
    EXPECT_EQ(Page(21, 100), frame);   // left + 1
    EXPECT_EQ(Page(60, 31), frame);    // top + 1

    SCOPED_TRACE("a pop-up title without its title draws only its frame");
    page = MakeCleanBackground(context);
    auto title = Element(ElementKind::kPopupTitle);
    // With noTitle set, only the selection frame is drawn and the inside stays page colour.
    title->noTitle = 1;
    title->selected = true;
    ASSERT_EQ(Draw(*title), 1);
    EXPECT_EQ(Page(118, 100), frame);
    EXPECT_EQ(Page(100, 100), PageColor());
    EXPECT_EQ(Page(60, 60), PageColor());
}

TEST_F(ElementDrawingTest, PageDrawsInListOrderWithSelectedPopupPairsOnTop)
{
    CWorkArea work;
    work.backgroundColor = kPageColor;
    auto key = Element(ElementKind::kTouchKey, {0, 0, 30, 30});
    key->hasPopup = 1;
    key->selected = true;
    // The pop-up title and window are drawn only while their key is selected, and then after every
    // listed element, so they lie on top.
    key->popupTitle = Element(ElementKind::kPopupTitle, {200, 200, 210, 210});
    key->popupTitle->noTitle = 1;
    key->popupWindow = Element(ElementKind::kPopupWindow, {40, 40, 80, 80});
    key->popupWindow->outlineColor = 0x00FF0000; // blue
    // The icons lie under the window's lower part, away from its label.
    auto first = Element(ElementKind::kStaticIcon, {40, 70, 46, 75});
    first->iconName = QStringLiteral("DI0010");
    first->stateFlag = 1;
    auto second = Element(ElementKind::kStaticIcon, {42, 72, 48, 77});
    second->iconName = QStringLiteral("DI0011");
    second->stateFlag = 1;
    auto hidden = Element(ElementKind::kStaticIcon, {100, 100, 106, 105});
    hidden->iconName = QStringLiteral("DI0012");
    hidden->stateFlag = 1;
    hidden->shown = false;
    work.elements.Append(std::move(key));
    work.elements.Append(std::move(first));
    work.elements.Append(std::move(second));
    work.elements.Append(std::move(hidden));

    ElementFonts fonts;
    const QImage image = RenderPage(work, context, fonts);
    const QRgb windowOver = [](QRgb under) { return BlendRgb(qRgb(0, 0, 255), under); }(IconColor(11) | 0xFF000000);
    // (43, 73) is where the second icon covers the first, so the window's blue is blended over
    // icon 11.
    EXPECT_EQ(image.pixel(43, 73) | 0xFF000000, windowOver);  // the pair lies over both icons
    // (40, 74) is covered only by the first icon.
    EXPECT_EQ(image.pixel(40, 74) | 0xFF000000, BlendRgb(qRgb(0, 0, 255), IconColor(10) | 0xFF000000));
    EXPECT_EQ(image.pixel(101, 101) | 0xFF000000, PageColor()); // hidden by the kind filter

    // Without the key selected the pair is not drawn, and the later icon lies over the earlier.
    work.elements.Elements().front()->selected = false;
    const QImage plain = RenderPage(work, context, fonts);
    // Without the pair, list order decides the overlap: the later icon lies over the earlier.
    EXPECT_EQ(plain.pixel(43, 73) | 0xFF000000, IconColor(11) | 0xFF000000);
    EXPECT_EQ(plain.pixel(41, 71) | 0xFF000000, IconColor(10) | 0xFF000000);
    // (60, 60) lies where the window was, and now shows the page.
    EXPECT_EQ(plain.pixel(60, 60) | 0xFF000000, PageColor());
}

TEST_F(ElementDrawingTest, QrTextIsCutToTheVersionsByteLimit)
{
    // 37 modules is version 5 by modules = 17 + 4 × version; 33 would be version 4, which maps to
    // 7, as does the unknown 10000; 109 is version 23.
    EXPECT_EQ(QrVersionOfModules(37).version, 5);
    EXPECT_EQ(QrVersionOfModules(37).byteLimit, 106);
    EXPECT_EQ(QrVersionOfModules(33).version, 7); // version 4 is not offered
    EXPECT_EQ(QrVersionOfModules(33).byteLimit, 154);
    EXPECT_EQ(QrVersionOfModules(109).version, 23);
    EXPECT_EQ(QrVersionOfModules(10000).version, 7);

    const QString text(200, u'a');
    // Text over the limit is cut to exactly the limit; shorter text is kept whole.
    EXPECT_EQ(QrPreviewBytes(text, 106), QByteArray(106, 'a'));
    EXPECT_EQ(QrPreviewBytes(QString(105, u'a'), 106), QByteArray(105, 'a'));
    // Chinese text counts its bytes and is never cut inside a character.
    const QByteArray chinese = QrPreviewBytes(QString(60, QChar(0x4E2D)), 53);
    // With a 53-byte limit the result stops at 52 bytes rather than split a character.
    EXPECT_EQ(chinese.size(), 52);
}

TEST_F(ElementDrawingTest, QrBitmapHasABorderAndWhiteSetBits)
{
    std::vector<unsigned char> modules(45 * 45, 0);
    modules[0] = 1;           // top-left module dark
    // Only the lowest bit marks a dark module, so a value of 3 is as dark as 1.
    modules[44 * 45 + 44] = 3; // lowest bit set
    const std::optional<OneBitBitmap> bitmap = QrToBitmap(45, modules.data(), 4);
    ASSERT_TRUE(bitmap);
    // 45 modules plus one module of border on each side at 4 pixels a module: (45 + 2) × 4 = 188;
    // 188 bits round up to 24 bytes a row.
    EXPECT_EQ(bitmap->width, 188);
    EXPECT_EQ(bitmap->height, 188);
    EXPECT_EQ(bitmap->bytesPerRow, 24);
    EXPECT_EQ(bitmap->bits.size(), 24 * 188);
    // (3, 3) is in the border; (4, 4) to (7, 7) is module (0, 0), dark; (8, 4) is module (1, 0),
    // white; (183, 183) is module (44, 44).
    EXPECT_TRUE(bitmap->IsWhite(3, 3));
    EXPECT_FALSE(bitmap->IsWhite(4, 4));
    EXPECT_FALSE(bitmap->IsWhite(7, 7));
    EXPECT_TRUE(bitmap->IsWhite(8, 4));
    EXPECT_FALSE(bitmap->IsWhite(45 * 4 + 3, 45 * 4 + 3));
    EXPECT_TRUE(bitmap->IsWhite(187, 187));
    // The first row is all border, so its first byte has all eight white bits set.
    EXPECT_EQ(quint8(bitmap->bits[0]), 0xFF);

    // A scale of 1000 or 0, or no modules at all, gives no bitmap.
    EXPECT_FALSE(QrToBitmap(45, modules.data(), 1000)); // implausible scale
    EXPECT_FALSE(QrToBitmap(45, modules.data(), 0));
    EXPECT_FALSE(QrToBitmap(45, nullptr, 4));
}

TEST_F(ElementDrawingTest, QrCodeDrawsItsSymbolAtTheElementsVersion)
{
    auto e = Element(ElementKind::kQrCode, {10, 10, 210, 210});
    e->text = QStringLiteral("QR Code 1");
    e->mode = 4;
    // mode is the scale, 4 pixels a module; param1 33 is drawn as version 7, which has 45 modules.
    e->param1 = 33; // drawn as version 7: 45 modules
    ASSERT_EQ(Draw(*e), 1);
    EXPECT_EQ(Page(12, 12), qRgb(255, 255, 255));            // border
    EXPECT_EQ(Page(14, 14), qRgb(0, 0, 0));                  // top-left finder
    // Column 44 starts at 10 + 4 + 44 × 4 = 190, and the right border at 194.
    EXPECT_EQ(Page(10 + 45 * 4 + 1, 15), qRgb(0, 0, 0));     // top-right finder, column 44
    EXPECT_EQ(Page(10 + 46 * 4 + 1, 15), qRgb(255, 255, 255)); // right border
    EXPECT_EQ(Page(205, 205), qRgb(255, 255, 255));          // the element beyond the symbol is white
}

TEST_F(ElementDrawingTest, BadRectanglesAndScalesDrawWithoutHarm)
{
    const QImage before = page;
    // In order: zero width, inverted, past the 320-pixel width, past the 240-pixel height, and a
    // width that overflows int; each is refused with 0 and leaves the page as it was.
    for (const PixelRect r : {PixelRect{10, 10, 10, 50}, PixelRect{50, 50, 10, 10}, PixelRect{0, 0, 321, 100},
                              PixelRect{0, 0, 100, 241}, PixelRect{INT_MIN, 0, INT_MAX, 10},
                              PixelRect{-1000000, -1000000, -999990, -999990}}) {
        auto e = Element(ElementKind::kTouchKey, r);
        e->selected = true;
        const int drawn = Draw(*e);
        if (r.left == -1000000) {
            // A well-formed rectangle far off the page is accepted with 1 but changes no pixel.
            EXPECT_EQ(drawn, 1); // off the page: drawn nowhere
        } else {
            EXPECT_EQ(drawn, 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        }
        EXPECT_EQ(page, before);
    }
    // An implausible scale, an unknown module count and a negative scale must still draw without
    // failing.
    for (const auto& [mode, modules] : {std::pair{1000, 45}, std::pair{4, 10000}, std::pair{-3, 45}}) {
        auto e = Element(ElementKind::kQrCode, {0, 0, 200, 200});
        e->text = QStringLiteral("text");
        e->mode = mode;
        e->param1 = modules;
        EXPECT_EQ(Draw(*e), 1);
    }
    EXPECT_EQ(Page(100, 100), qRgb(255, 255, 255)); // scale -3: no symbol, the element white
}

TEST_F(ElementDrawingTest, MissingPicturesFallBack)
{
    FakePageProject project;
    project.iconsFolder = context.iconsFolder;
    project.iconFiles.insert(QStringLiteral("DI0010"), QStringLiteral("DI0010"));
    {
        SCOPED_TRACE("static icon whose picture is gone becomes a label box");
        auto e = Element(ElementKind::kStaticIcon);
        e->iconName = QStringLiteral("DI0099");
        e->stateFlag = 1;
        // DI0099 has no file entry, so fitting fails and the element falls back to the label box.
        EXPECT_FALSE(FitToPictureForDrawing(*e, project, 1.0f));
        EXPECT_EQ(e->iconName, QStringLiteral("None"));
        EXPECT_EQ(e->stateFlag, 0);
        ASSERT_EQ(Draw(*e), 1);
        EXPECT_EQ(Page(118, 108), BlendRgb(ToQRgb(kOutline), PageColor()));
    }
    {
        SCOPED_TRACE("static icon and tachometer take their picture's size; a decimal icon its height");
        auto e = Element(ElementKind::kStaticIcon);
        e->iconName = QStringLiteral("DI0010");
        EXPECT_TRUE(FitToPictureForDrawing(*e, project, 2.0f));
        // The 6 x 5 picture sets the size from the element's top-left; screenRect is pageRect at
        // zoom 2.
        EXPECT_EQ(e->pageRect, (PixelRect{20, 30, 26, 35}));
        EXPECT_EQ(e->screenRect, (PixelRect{40, 60, 52, 70}));
        EXPECT_EQ(e->stateFlag, 1);
        auto d = Element(ElementKind::kDecimalIcon);
        d->iconName = QStringLiteral("DI0010");
        EXPECT_TRUE(FitToPictureForDrawing(*d, project, 1.0f));
        // A decimal icon keeps its width of 100 and takes only the picture's height of 5.
        EXPECT_EQ(d->pageRect, (PixelRect{20, 30, 120, 35}));
    }
    {
        SCOPED_TRACE("animation whose frame is gone draws nothing");
        auto package = std::make_unique<CAniPackage>();
        package->name = QStringLiteral("ANI001");
        package->frames << QStringLiteral("frame0.bmp");
        animations.packages.push_back(std::move(package));
        auto e = Element(ElementKind::kAnimation);
        e->iconName = QStringLiteral("ANI001");
        const QImage before = page;
        // The package names a frame that is not in the animations folder, so the page is left
        // unchanged.
        ASSERT_EQ(Draw(*e), 1);
        EXPECT_EQ(page, before);
        // The frame exists: the picture routine draws it.
        ASSERT_TRUE(QDir().mkpath(context.animationsFolder + QStringLiteral("ANI001")));
        ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("frame.bmp")),
                                context.animationsFolder + QStringLiteral("ANI001/frame0.bmp")));
        ASSERT_EQ(Draw(*e), 1);
        EXPECT_NE(page, before);
    }
}

TEST_F(ElementDrawingTest, PageBackgroundIsFilledBeforeItsPicture)
{
    context.pageBackgroundPath = Fixture(QStringLiteral("background.bmp")); // 40 x 30, blue
    const QImage withPicture = MakeCleanBackground(context);
    EXPECT_EQ(withPicture.size(), QSize(320, 240));
    // The 40 x 30 picture covers only the top-left corner; the rest of the page keeps the fill
    // colour.
    EXPECT_EQ(withPicture.pixel(39, 29) | 0xFF000000, qRgb(0, 0, 255));
    EXPECT_EQ(withPicture.pixel(40, 29) | 0xFF000000, PageColor());
    EXPECT_EQ(withPicture.pixel(300, 200) | 0xFF000000, PageColor());
    context.pageBackgroundPath = root + QStringLiteral("backgrounds/gone.bmp");
    const QImage gone = MakeCleanBackground(context);
    EXPECT_EQ(gone.pixel(0, 0) | 0xFF000000, PageColor());
    // A missing picture leaves the plain fill, the same on every call.
    EXPECT_EQ(gone, MakeCleanBackground(context));
}

TEST(TextLineRect, CutsTextKindsToOneLineOnTheScreen)
{
    struct Case {
        const char* what;
        int kind;
        PixelRect screenRect;
        int cellHeight;
        float zoom;
        PixelRect expected;
    };
    // Text kinds are cut to one line of cellHeight × zoom pixels (16 × 1.5 = 24); a line that
    // would pass the 480-pixel bottom is moved up, so the timer at 470 becomes 456 to 480, and the
    // title at 236 with 16 × 0.5 = 8 becomes 232 to 240; icons and keys keep their rectangles.
    const Case cases[] = {
        {"static icon unchanged", ElementKind::kStaticIcon, {10, 20, 110, 220}, 24, 1.0f, {10, 20, 110, 220}},
        {"string cut to the cell", ElementKind::kStringVariable, {10, 20, 110, 220}, 24, 1.0f, {10, 20, 110, 44}},
        {"zoomed cell", ElementKind::kNumberVariable, {10, 20, 110, 220}, 16, 1.5f, {10, 20, 110, 44}},
        {"moved up to stay on the screen", ElementKind::kTimer, {10, 470, 110, 480}, 24, 1.0f, {10, 456, 110, 480}},
        {"zoomed screen edge", ElementKind::kPopupTitle, {0, 236, 50, 240}, 16, 0.5f, {0, 232, 50, 240}},
        {"key unchanged", ElementKind::kTouchKey, {0, 470, 50, 480}, 24, 1.0f, {0, 470, 50, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPageElement e;
        e.kind = c.kind;
        e.screenRect = c.screenRect;
        EXPECT_EQ(GetTextLineRect(e, c.cellHeight, c.zoom, 480), c.expected);
    }
    // With no library or an unknown font the cell height falls back to 16.
    EXPECT_EQ(FontCellHeight(nullptr, QStringLiteral("anything")), 16);
    CFontLibrary library;
    EXPECT_EQ(FontCellHeight(&library, QStringLiteral("no such font")), 16);
}
