// The QR Code grid: scale and size that keep the square on the screen, the VP and the text, in
// both UI languages.
#include "SheetFixture.h"

namespace {

using namespace PropKey;

class QrCodeSheetTest : public SheetFixture {
protected:
    CPageElement* element = nullptr;
    int outputBefore = 0;

    void SetUp() override
    {
        SheetFixture::SetUp();
        element = AddElement(ElementKind::kQrCode, {100, 50, 194, 144}); // 2 x (45 + 2)
        element->mode = 2;
        element->param1 = 45;
        element->vpType = QStringLiteral("VP_STR");
        element->vpName = QStringLiteral("0x000100");
        element->text = QStringLiteral("https://example.com");
        Show(ElementKind::kQrCode, element);
    }

    QString SizeText(int modules)
    {
        switch (modules) {
        case 29: return ui().strProp29x2953Byte;
        case 37: return ui().strProp37x37106Byte;
        case 73: return ui().strProp73x73458Byte;
        case 109: return ui().strProp109x1091091Byte;
        default: return ui().strProp45x45154Byte;
        }
    }

    QStringList Lines()
    {
        const QStringList all = output.Texts();
        const QStringList lines = all.mid(outputBefore);
        outputBefore = int(all.size());
        return lines;
    }
};

TEST_P(QrCodeSheetTest, EveryRowShowsTheElement)
{
    ASSERT_EQ(pane.grid(PaneGrid::kQrCode)->groupCount(), 5);
    EXPECT_EQ(RowOf(kScale)->integer(), 2);
    EXPECT_EQ(RowOf(kScale)->spinLow(), 1);
    EXPECT_EQ(RowOf(kScale)->spinHigh(), 8);
    EXPECT_EQ(TextOf(kQrSize), ui().strProp45x45154Byte);
    EXPECT_FALSE(RowOf(kQrSize)->allowEdit());
    EXPECT_EQ(TextOf(kVpResource), "VP_STR");
    EXPECT_EQ(TextOf(kVpAddress), "0x000100");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x000080", "0x000100"}));
    EXPECT_EQ(TextOf(kCharacter), "https://example.com");
    EXPECT_EQ(RowOf(kWidth)->integer(), 94);

    // Each stored size; any other shows the 45 one and stays stored.
    for (int modules : {29, 37, 45, 73, 109, 0, 50}) {
        element->param1 = modules;
        pane.Reload();
        EXPECT_EQ(TextOf(kQrSize), SizeText(modules)) << modules;
        EXPECT_EQ(element->param1, modules);
    }
}

TEST_P(QrCodeSheetTest, ScaleAndSizeKeepTheSquareOnTheScreen)
{
    // Accepted: the square follows from its corner, and the main window is told.
    Edit(kScale, 4);
    EXPECT_EQ(element->mode, 4);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 288, 238}));
    EXPECT_EQ(Count("0x50D"), 1);
    Edit(kQrSize, SizeText(29));
    EXPECT_EQ(element->param1, 29);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 224, 174}));
    EXPECT_EQ(Count("0x50D"), 2);
    EXPECT_TRUE(Lines().isEmpty());

    // 109 modules at scale 4 pass the bottom edge; 75 x 8 pixels too: refused, the old values
    // shown again.
    Edit(kQrSize, SizeText(109));
    EXPECT_EQ(element->param1, 29);
    EXPECT_EQ(TextOf(kQrSize), SizeText(29));
    EXPECT_EQ(Lines(), QStringList{ui().strOutOutsideThePageArea});
    Edit(kQrSize, SizeText(73));
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 400, 350}));
    Edit(kScale, 8);
    EXPECT_EQ(element->mode, 4);
    EXPECT_EQ(RowOf(kScale)->integer(), 4);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 400, 350}));
    EXPECT_EQ(Lines(), QStringList{ui().strOutOutsideThePageArea});
    // 45 modules at scale 4 from left 700 pass the right edge.
    element->pageRect = element->screenRect = {700, 50, 1000, 350};
    Edit(kQrSize, SizeText(45));
    EXPECT_EQ(element->param1, 73);
    EXPECT_EQ(Lines(), QStringList{ui().strOutOutsideThePageArea});
    EXPECT_EQ(Count("0x50D"), 3);
    EXPECT_EQ(Count("redraw"), 6);

    // A text of no size never reaches the element; nor does a refusal while the stored size is
    // none of the five, whose row keeps the chosen text.
    Edit(kQrSize, QStringLiteral("99x99"));
    EXPECT_EQ(element->param1, 73);
    EXPECT_EQ(TextOf(kQrSize), SizeText(73));
    EXPECT_TRUE(Lines().isEmpty());
    element->param1 = 50;
    Edit(kQrSize, SizeText(109));
    EXPECT_EQ(element->param1, 50);
    EXPECT_EQ(TextOf(kQrSize), SizeText(109));
    // A refused edit still marks the project modified.
    EXPECT_EQ(project.modified, 1);
}

TEST_P(QrCodeSheetTest, VpAndText)
{
    Edit(kVpResource, QStringLiteral("VP_N16"));
    EXPECT_EQ(element->vpType, "VP_N16");
    EXPECT_EQ(element->vpName, "0x000100");
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    const QString shown = RowOf(kVpAddress)->options().at(1);
    EXPECT_NE(shown, "0x080010");
    Edit(kVpAddress, shown);
    EXPECT_EQ(element->vpName, "0x080010");
    pane.Reload();
    EXPECT_EQ(TextOf(kVpAddress), shown);
    Edit(kCharacter, QStringLiteral("Hello"));
    EXPECT_EQ(element->text, "Hello");
    EXPECT_EQ(Count("redraw"), 3);
}

SHEET_TEST_LANGUAGES(QrCodeSheetTest);

} // namespace
