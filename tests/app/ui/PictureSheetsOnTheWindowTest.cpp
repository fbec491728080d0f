// The Static Icon, Indexed Icon, Decimal Icon and Animation grids on the real main window: a new
// project with icons and an animation, elements drawn with their tools on its first page, the
// grid driven as a user drives it, and what the page and the geometry rows then show.
#include "GridDriver.h"
#include "RealEditorFixture.h"

#include <QImage>

#include "app/ui/FrameWiring.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "project/AnimationTable.h"
#include "project/ImagesTable.h"
#include "project/Unit.h"
#include "properties/PaneGrids.h"
#include "properties/ui/PropertiesWnd.h"

namespace {

using namespace PropKey;

constexpr QRgb kCorner = qRgb(200, 100, 50);
constexpr QRgb kMiddle = qRgb(0, 0, 255);

// Gives each of icons 10 to 15 its own colour; for id 13 that is qRgb(120, 135, 128).
QRgb RunColour(int id)
{
    return qRgb(40 * (id - 10), 255 - 40 * (id - 10), 128);
}

class PictureSheetsOnTheWindowTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        ASSERT_EQ(app.Wiring()->Documents().Frames().size(), 1);
        // The recording boxes catch message boxes instead of showing them, so range errors can be
        // read from boxes.shown.
        pane().pane().SetMessageBoxes(&boxes);

        // "lamp" (30 x 24, its corners in one colour), icons 10 to 15 of different sizes and
        // colours, and the animation ANI000 of 120 x 80.
        QImage lampPicture(30, 24, QImage::Format_RGB32);
        // Filling with the corner colour and then painting x 4–25, y 4–19 leaves a 4-pixel border
        // in kCorner around a kMiddle centre.
        lampPicture.fill(kCorner);
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 26; ++x)
                lampPicture.setPixel(x, y, kMiddle);
        ASSERT_NO_FATAL_FAILURE(lamp = Import(1, QStringLiteral("lamp"), lampPicture));
        // The sizes are indexed by id − 10. The widest is 40 (id 14) and the tallest is 30 (id
        // 12).
        const QSize sizes[] = {{20, 10}, {24, 12}, {28, 30}, {16, 16}, {40, 14}, {22, 26}};
        for (int id = 10; id <= 15; ++id) {
            QImage picture(sizes[id - 10], QImage::Format_RGB32);
            picture.fill(RunColour(id));
            QString name;
            ASSERT_NO_FATAL_FAILURE(name = Import(quint32(id), QStringLiteral("digit"), picture));
            if (id == 10)
                firstOfRun = name;
        }

        const ResourceContext context = app.project.GetResourceContext();
        ASSERT_EQ(app.project.animationTable.NewPackage(context), 0);
        CAniPackage& package = *app.project.animationTable.packages.back();
        QImage firstFrame(120, 80, QImage::Format_RGB32);
        firstFrame.fill(qRgb(250, 200, 0));
        // The frame file is saved in the package's folder, and the width and height are set by
        // hand, so choosing ANI000 has a size to take.
        ASSERT_TRUE(firstFrame.save(app.project.GetAnimationsPath() + package.Key() + QStringLiteral("/frame0.bmp")));
        package.frames << QStringLiteral("frame0.bmp");
        package.width = 120;
        package.height = 80;
    }

    void TearDown() override
    {
        app.project.modified = 0; // the window closes without asking
        RealEditorTest::TearDown();
    }

    // Saves the picture as a PNG, imports it under the given id, and expects that id back. Returns
    // the icon's name, or an empty string if no icon with that id is found.
    QString Import(quint32 id, const QString& title, const QImage& picture)
    {
        const QString source = folders.root + title + QStringLiteral(".png");
        EXPECT_TRUE(picture.save(source));
        EXPECT_EQ(app.project.iconTable.ImportIconWithId(id, source, app.project.GetResourceContext()), int(id));
        const CUnit* icon = app.project.iconTable.pictures.FindById(id);
        EXPECT_NE(icon, nullptr);
        return icon ? icon->name : QString();
    }

    PropertiesWnd& pane() { return app.Wiring()->PropertiesView(); }
    PageFrame* page() { return app.Wiring()->Documents().Frames().first(); }
    PageCanvas* canvas() { return page()->View()->Canvas(); }
    PropGridView* view() { return pane().shownView(); }
    // Each helper builds a fresh GridDriver over the pane, so no driver state carries over between
    // calls.
    PropItem* row(int key) { return GridDriver(pane()).row(key); }
    QWidget* OpenEditor(int key) { return GridDriver(pane()).OpenEditor(key); }
    void Choose(int key, const QString& option) { GridDriver(pane()).Choose(key, option); }
    void Type(int key, const QString& text) { GridDriver(pane()).Type(key, text); }
    // The mask drops alpha so page pixels compare by RGB alone.
    QRgb PixelAt(int x, int y) { return canvas()->PageImage().pixel(x, y) & 0xFFFFFF; }

    // Draws an element with the tool from (x, y), 180 x 40 canvas pixels.
    CPageElement* Draw(int tool, int x, int y)
    {
        // The last element on the page is the one just drawn.
        frame->Action(tool)->trigger();
        DragOnCanvas(canvas(), QPoint(x, y));
        return page()->Document().Page().elements.Elements().back().get();
    }

    RecordingBoxes boxes;
    QString lamp;
    QString firstOfRun;
};

TEST_F(PictureSheetsOnTheWindowTest, TheStaticIconTakesItsPictureAndItsCornerColour)
{
    CPageElement* icon = Draw(Command::kToolStaticIcon, 20, 20);
    ASSERT_EQ(icon->kind, ElementKind::kStaticIcon);
    ASSERT_EQ(view(), pane().view(PaneGrid::kStaticIcon));

    // The element takes the picture's size: 20 + 30 = 50 and 20 + 24 = 44.
    Choose(kIcon, lamp);
    EXPECT_EQ(icon->pageRect, (PixelRect{20, 20, 50, 44}));
    EXPECT_EQ(row(kWidth)->integer(), 30);
    EXPECT_EQ(row(kHeight)->integer(), 24);
    // Canvas (35, 32) is picture (15, 12), in the middle; canvas (23, 23) is picture (3, 3), in
    // the border.
    EXPECT_EQ(PixelAt(35, 32), kMiddle & 0xFFFFFF);
    EXPECT_EQ(PixelAt(23, 23), kCorner & 0xFFFFFF);

    // "True(Auto)": the corner colour is shown and no longer drawn.
    Choose(kTransparent, QStringLiteral("True(Auto)"));
    EXPECT_EQ(row(kTransparentColour)->colour(), Rgb(200, 100, 50));
    EXPECT_EQ(PixelAt(35, 32), kMiddle & 0xFFFFFF);
    EXPECT_NE(PixelAt(23, 23), kCorner & 0xFFFFFF);
}

TEST_F(PictureSheetsOnTheWindowTest, TheIndexedIconRefusesAMinimumPastTheRange)
{
    CPageElement* icon = Draw(Command::kToolIndexedIcon, 20, 120);
    ASSERT_EQ(view(), pane().view(PaneGrid::kIndexedIcon));
    // A maximum of 5 covers icons 10 to 15, counting from the chosen first icon.
    Type(kMaxValue, QStringLiteral("5"));
    Choose(kIcon, firstOfRun);
    // The largest of icons 10 to 15.
    EXPECT_EQ(icon->pageRect, (PixelRect{20, 120, 60, 150}));
    EXPECT_EQ(row(kWidth)->integer(), 40);
    // Character 3 shows icon 13, which is 16 × 16, and canvas (28, 128) lands at (8, 8) inside it.
    Type(kCharacter, QStringLiteral("3"));
    EXPECT_EQ(PixelAt(28, 128), RunColour(13) & 0xFFFFFF);

    // 40000 is past 32767, so a message box is shown and both limits keep their values.
    Type(kMinValue, QStringLiteral("40000"));
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("Range : 0 - 32767")});
    EXPECT_EQ(icon->minValue, 0);
    EXPECT_EQ(icon->maxValue, 5);
    EXPECT_EQ(row(kMinValue)->integer(), 0);
}

TEST_F(PictureSheetsOnTheWindowTest, TheDecimalIconMovesUpOntoTheScreen)
{
    CPageElement* number = Draw(Command::kToolDecimalIcon, 20, 400);
    ASSERT_EQ(view(), pane().view(PaneGrid::kDecimalIcon));
    // Height 10 at y 468 puts the bottom at 478, and the width stays 180.
    Type(kHeight, QStringLiteral("10"));
    Type(kY, QStringLiteral("468"));
    ASSERT_EQ(number->pageRect, (PixelRect{20, 468, 200, 478}));

    // The lamp is 24 tall: 468 + 24 = 492 would pass 480, so y moves up to 456 and the bottom sits
    // at 480.
    Choose(kIcon, lamp);
    EXPECT_EQ(number->pageRect, (PixelRect{20, 456, 200, 480}));
    EXPECT_EQ(row(kY)->integer(), 456);
    EXPECT_EQ(row(kHeight)->integer(), 24);
}

TEST_F(PictureSheetsOnTheWindowTest, TheAnimationTakesThePackageSize)
{
    CPageElement* animation = Draw(Command::kToolAnimation, 400, 20);
    ASSERT_EQ(view(), pane().view(PaneGrid::kAnimation));
    // Loop play is disabled while no package is chosen.
    EXPECT_FALSE(row(kLoopPlay)->isEnabled());

    Choose(kAnimation, QStringLiteral("ANI000"));
    // The element takes the package's size: 400 + 120 = 520 and 20 + 80 = 100.
    EXPECT_EQ(animation->pageRect, (PixelRect{400, 20, 520, 100}));
    EXPECT_EQ(row(kWidth)->integer(), 120);
    EXPECT_EQ(row(kHeight)->integer(), 80);
    EXPECT_TRUE(row(kPlaySpeed)->isEnabled());

    // Choosing None disables both play rows; play speed opens no editor and keeps its value of
    // 100.
    Choose(kAnimation, QStringLiteral("None"));
    EXPECT_FALSE(row(kLoopPlay)->isEnabled());
    EXPECT_FALSE(row(kPlaySpeed)->isEnabled());
    EXPECT_EQ(OpenEditor(kPlaySpeed), nullptr);
    EXPECT_EQ(row(kPlaySpeed)->integer(), 100);
}

} // namespace
