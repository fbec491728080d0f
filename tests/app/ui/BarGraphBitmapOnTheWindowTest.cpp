// The Progress Bar, Graph and Bitmap grids on the real main window: a new project with an icon,
// a graph VP and a bitmap VP; elements drawn with their tools; edits made in the grid view.
#include "SheetWindowFixture.h"

#include "app/ui/OutputWnd.h"
#include "project/AddressFactory.h"
#include "project/ImagesTable.h"

namespace {

using namespace PropKey;

// Each test starts from the fixture's new project plus three resources made here: an imported
// 30x40 icon filled red, a 300-entry graph VP and a 320x240 bitmap VP. Their names are kept so the
// tests can pick them in the grid.
class BarGraphBitmapOnTheWindowTest : public SheetWindowFixture {
protected:
    QString icon;
    QString graph300;
    QString bitmap320;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SheetWindowFixture::SetUp());
        CProjectManager& project = app.project;
        // The picture is 30 wide and 40 high, so an icon-mode bar must take the height 40. Its red
        // fill is the colour AnIconBarFitsItsIcon looks for on the page image.
        QImage picture(30, 40, QImage::Format_RGB32);
        picture.fill(QColor(200, 0, 0));
        const QString path = folders.root + QStringLiteral("knob.bmp");
        ASSERT_TRUE(picture.save(path));
        ASSERT_GE(project.iconTable.ImportIcon(path, project.GetResourceContext()), 0);
        // The name is read back from the last picture entry rather than built from the file name,
        // so the test uses whatever name the import gave it.
        icon = project.iconTable.pictures.Entries().back()->name;

        const qint32 graph = project.addressTable.Factory().AllocGraphBlock(300);
        ASSERT_NE(graph, -1);
        // The VP text is the allocated address as six hex digits followed by the array size. For
        // example, address 0x10 gives "0x000010_(array=300)". It is then registered by hand as a
        // graph address under that text.
        graph300 = QString::asprintf("0x%06x_(array=300)", unsigned(graph));
        project.addressTable.GraphAddresses().push_back(std::make_unique<CAddress>(graph, graph300, 300));
        // NewBitmapAddress returns -1 on failure. The name used later is the text of the bitmap
        // address it appended last.
        ASSERT_NE(project.addressTable.NewBitmapAddress(320, 240), -1);
        bitmap320 = project.addressTable.BitmapAddresses().back()->text;
    }

};

TEST_F(BarGraphBitmapOnTheWindowTest, AnIconBarFitsItsIcon)
{
    CPageElement* bar = Draw(Command::kToolProgressBar, 20, 300);
    ASSERT_EQ(bar->kind, ElementKind::kProgressBar);
    ASSERT_EQ(view(), pane().view(PaneGrid::kProgressBar));
    Choose(kMode, QStringLiteral("Icon Mode"));
    // Choosing Icon Mode stores mode 4 and enables the Icon row, which is greyed out in the other
    // modes.
    EXPECT_EQ(bar->mode, 4);
    EXPECT_TRUE(row(kIcon)->isEnabled());
    Choose(kIcon, icon);
    EXPECT_EQ(bar->iconName, icon);
    // Once the icon is chosen, the bar's height follows the 40-pixel icon. The Height row is then
    // greyed out but still shows 40.
    EXPECT_EQ(bar->pageRect.Height(), 40);
    EXPECT_FALSE(row(kHeight)->isEnabled());
    EXPECT_EQ(row(kHeight)->integer(), 40);
    const PixelRect& r = bar->pageRect;
    // At least one pixel of the icon's red inside the bar's rectangle shows that the icon was
    // actually painted on the page.
    EXPECT_GT(PixelsOf(canvas()->PageImage(), qRgb(200, 0, 0), QRect(r.left, r.top, r.Width(), r.Height())), 0);
}

TEST_F(BarGraphBitmapOnTheWindowTest, ATooWideDotIsRefused)
{
    CPageElement* graph = Draw(Command::kToolGraph, 300, 100);
    ASSERT_EQ(graph->kind, ElementKind::kGraph);
    ASSERT_EQ(view(), pane().view(PaneGrid::kGraph));
    Choose(kVpAddress, graph300);
    EXPECT_EQ(graph->vpName, graph300);
    Choose(kDotWidth, QStringLiteral("2 Pixel"));
    // 300 points at 2 pixels each widen the graph to 600, and the Width row follows.
    EXPECT_EQ(graph->pageRect.Width(), 600);
    EXPECT_EQ(row(kWidth)->integer(), 600);

    // Three pixels per dot would need 900 pixels. The choice is refused: param1 reads 2, the row
    // shows "2 Pixel" again and the output ends with the failure line.
    Choose(kDotWidth, QStringLiteral("3 Pixel"));
    EXPECT_EQ(graph->param1, 2);
    EXPECT_EQ(row(kDotWidth)->text(), "2 Pixel");
    EXPECT_EQ(frame->OutputPane()->Log().Lines().last(), "> ERROR:Failed!");
}

TEST_F(BarGraphBitmapOnTheWindowTest, ABitmapTakesItsVpsSize)
{
    CPageElement* bitmap = Draw(Command::kToolBitmap, 100, 100);
    ASSERT_EQ(bitmap->kind, ElementKind::kBitmap);
    ASSERT_EQ(view(), pane().view(PaneGrid::kBitmap));
    Choose(kVpAddress, bitmap320);
    // Choosing the 320x240 VP resizes the bitmap from its drawn corner (100,100) to right 420 and
    // bottom 340.
    EXPECT_EQ(bitmap->pageRect, (PixelRect{100, 100, 420, 340}));
    EXPECT_EQ(row(kWidth)->integer(), 320);
    EXPECT_EQ(row(kHeight)->integer(), 240);
}

} // namespace
