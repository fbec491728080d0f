// The Bit Icon, QR Code, Tachometer and Draw Pad grids on the real main window: elements drawn
// with their tools (the Draw Pad, which no tool makes, put on the page), edits made in the grid
// view as a user makes them, the output pane's lines and the geometry rows that follow.
#include "RealEditorFixture.h"

#include <QImage>

#include "GridDriver.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/OutputWnd.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "project/AddressTable.h"
#include "project/ImagesTable.h"
#include "properties/PaneGrids.h"

namespace {

using namespace PropKey;

class IconSheetsOnTheWindowTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        ASSERT_EQ(app.Wiring()->Documents().Frames().size(), 1);
        small = Import("small", 40, 30, Qt::blue);
        other = Import("other", 60, 20, Qt::yellow);
        wide = Import("wide", 120, 120, Qt::cyan);
        frame->OutputPane()->Clear();
    }

    void TearDown() override
    {
        app.project.modified = 0; // the window closes without asking
        RealEditorTest::TearDown();
    }

    QString Import(const char* base, int width, int height, Qt::GlobalColor fill)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(fill);
        const QString source = folders.root + QString::fromLatin1(base) + QStringLiteral(".bmp");
        EXPECT_TRUE(picture.save(source));
        const int id = app.project.iconTable.ImportIcon(source, app.project.GetResourceContext());
        EXPECT_GE(id, 0) << base;
        return id < 0 ? QString() : app.project.iconTable.GetFileNameById(quint32(id));
    }

    PageCanvas* Canvas() const { return app.Wiring()->Documents().Frames().first()->View()->Canvas(); }
    CWorkArea& Page() const { return app.Wiring()->Documents().Frames().first()->Document().Page(); }
    PropertiesWnd& Pane() const { return app.Wiring()->PropertiesView(); }
    QStringList OutputLines() const { return frame->OutputPane()->Log().Lines(); }

    // Draws an element with the tool over the canvas rectangle.
    CPageElement* Draw(int tool, const QRect& band)
    {
        frame->Action(tool)->trigger();
        DragOnCanvas(Canvas(), band.topLeft(), band.bottomRight());
        return Page().elements.Elements().back().get();
    }

    // The first VP of the list in the form the grid shows.
    QString ShownVp(const CAddressTable::AddressList& list) const
    {
        EXPECT_FALSE(list.empty());
        return app.project.iniFlags.addressDisplayMode == 1 ? list.front()->GetWordAddressText() : list.front()->text;
    }

    GridDriver Grid() const { return GridDriver(Pane()); }

    QString small, other, wide;
};

TEST_F(IconSheetsOnTheWindowTest, TheBitIconGrid)
{
    CPageElement* bit = Draw(Command::kToolBitIcon, QRect(700, 200, 80, 40));
    ASSERT_EQ(bit->kind, ElementKind::kBitIcon);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kBitIcon));

    // A wide ICON_1 moves the element left onto the edge; the geometry rows follow.
    Grid().Choose(kIcon1, wide);
    EXPECT_EQ(bit->pageRect, (PixelRect{680, 200, 800, 320}));
    EXPECT_EQ(Grid().row(kWidth)->integer(), 120);
    EXPECT_EQ(Grid().row(kX)->integer(), 680);

    // Bit 20 of a 16-bit VP is bit 15, with the warning line.
    Grid().Choose(kVpResource, QStringLiteral("VP_N16"));
    Grid().Choose(kVpAddress, ShownVp(app.project.addressTable.N16Addresses()));
    EXPECT_TRUE(bit->vpName.startsWith(QStringLiteral("0x08")));
    Grid().Type(kBitPosition, QStringLiteral("20"));
    EXPECT_EQ(bit->vpWidth, 15);
    EXPECT_EQ(Grid().row(kBitPosition)->integer(), 15);
    EXPECT_TRUE(OutputLines().contains(QStringLiteral("> WARNING:Bit position range ( 0 - 15 )")));
}

TEST_F(IconSheetsOnTheWindowTest, TheQrCodeGrid)
{
    CPageElement* qr = Draw(Command::kToolQrCode, QRect(20, 20, 180, 40));
    ASSERT_EQ(qr->kind, ElementKind::kQrCode);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kQrCode));
    ASSERT_EQ(qr->param1, 45);

    // A larger scale: the square grows, Width and Height follow.
    Grid().Type(kScale, QStringLiteral("8"));
    EXPECT_EQ(qr->mode, 8);
    EXPECT_EQ(qr->pageRect, (PixelRect{20, 20, 396, 396}));
    EXPECT_EQ(Grid().row(kWidth)->integer(), 376);
    EXPECT_EQ(Grid().row(kHeight)->integer(), 376);

    // 109 modules at scale 8 leave the screen: refused, the old size shown again.
    Grid().Choose(kQrSize, QStringLiteral("109x109 (1091 Byte)"));
    EXPECT_EQ(qr->param1, 45);
    EXPECT_EQ(Grid().row(kQrSize)->text(), QStringLiteral("45x45 (154 Byte)"));
    EXPECT_EQ(OutputLines().back(), QStringLiteral("> WARNING:Outside the page area!"));
    EXPECT_EQ(qr->pageRect, (PixelRect{20, 20, 396, 396}));
}

TEST_F(IconSheetsOnTheWindowTest, TheTachometerGrid)
{
    CPageElement* dial = Draw(Command::kToolTachometer, QRect(700, 20, 80, 40));
    ASSERT_EQ(dial->kind, ElementKind::kTachometer);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kTachometer));

    // The background icon at the right edge moves the dial and centres its rotation.
    Grid().Choose(kBackIcon, wide);
    EXPECT_EQ(dial->pageRect, (PixelRect{680, 20, 800, 140}));
    EXPECT_EQ(Grid().row(kX)->integer(), 680);
    EXPECT_EQ(Grid().row(kWidth)->integer(), 120);
    EXPECT_EQ(Grid().row(kCentreX)->integer(), 60);
    EXPECT_EQ(Grid().row(kCentreY)->integer(), 60);

    // A pointer of another size is refused.
    Grid().Choose(kForeIcon, small);
    EXPECT_EQ(dial->iconName2, QStringLiteral("None"));
    EXPECT_EQ(Grid().row(kForeIcon)->text(), QStringLiteral("None"));
    EXPECT_EQ(OutputLines().back(), QStringLiteral("> WARNING:Foreground and background icons must be the same size!"));
}

TEST_F(IconSheetsOnTheWindowTest, TheDrawPadGrid)
{
    // No tool makes a Draw Pad: two are put on the page and the second is clicked.
    CPageElement* pads[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto pad = std::make_unique<CPageElement>();
        pad->kind = ElementKind::kDrawPad;
        pad->id = int(Page().elements.AllocatorOfKind(ElementKind::kDrawPad)->NextId());
        pad->pageRect = {100 + 250 * i, 100, 300 + 250 * i, 200};
        pads[i] = Page().elements.Append(std::move(pad));
        Canvas()->CreateElementWindow(*pads[i]);
    }
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(450, 150));
    ASSERT_EQ(Pane().pane().CurrentObject(), pads[1]);
    ASSERT_EQ(Grid().view(), Pane().view(PaneGrid::kDrawPad));

    // Another pad's ID is refused.
    Grid().Type(kId, QStringLiteral("0"));
    EXPECT_EQ(pads[1]->id, 1);
    EXPECT_EQ(Grid().row(kId)->integer(), 1);
    EXPECT_EQ(OutputLines().back(), QStringLiteral("> ERROR:Setting failed! ID 0 has been existed."));

    // In Chinese the labels stay English.
    frame->Action(Command::kLanguageChinese)->trigger();
    QCoreApplication::processEvents();
    PropGrid& shown = *Grid().view()->grid();
    EXPECT_EQ(shown.group(0)->name(), QStringLiteral("General"));
    EXPECT_EQ(Grid().row(kWidth)->name(), QStringLiteral("Width"));
    EXPECT_EQ(Grid().row(kVpAddress)->name(), QStringLiteral("VP Address"));
    EXPECT_EQ(shown.group(0)->sub(0)->text(), QStringLiteral("Draw Pad"));
    EXPECT_EQ(Grid().row(kVpAddress)->text(), QStringLiteral("无"));

    // A VP picked in the register form is stored linear.
    if (app.project.iniFlags.addressDisplayMode != 1)
        frame->Action(Command::kAddressDisplay)->trigger();
    ASSERT_EQ(app.project.iniFlags.addressDisplayMode, 1);
    const QString shownVp = ShownVp(app.project.addressTable.N16Addresses());
    Grid().Choose(kVpAddress, shownVp);
    EXPECT_EQ(pads[1]->vpName, app.project.addressTable.N16Addresses().front()->text);
    EXPECT_TRUE(pads[1]->vpName.startsWith(QStringLiteral("0x08")));
    // Width applies in Chinese as in English.
    Grid().Type(kWidth, QStringLiteral("120"));
    EXPECT_EQ(pads[1]->pageRect.Width(), 120);
}

} // namespace
