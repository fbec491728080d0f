// The Static Icon grid: its transparency rows and its icon, loaded from an element and edited
// back, in both UI languages, with the host's calls and the main window's messages.
#include "PictureSheetFixture.h"

#include "properties/StaticIconSheet.h"

namespace {

using namespace PropKey;

class StaticIconSheetTest : public PictureSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        PictureSheetFixture::SetUp();
        element = AddElement(ElementKind::kStaticIcon, {100, 50, 200, 90});
        element->backColor = Rgb(1, 2, 3);
        Show(ElementKind::kStaticIcon, element);
    }
};

TEST_P(StaticIconSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kStaticIcon);
    ASSERT_EQ(grid.groupCount(), 3);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Static Icon");
    EXPECT_EQ(RowOf(kX)->integer(), 100);
    EXPECT_EQ(RowOf(kWidth)->integer(), 100);
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    EXPECT_FALSE(RowOf(kHeight)->isEnabled());
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_FALSE(RowOf(kTransparent)->allowEdit());
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), Rgb(1, 2, 3));
    EXPECT_TRUE(RowOf(kTransparentColour)->isEnabled());
    EXPECT_EQ(RowOf(kTransparentColour)->otherLabel(), "other...");
    EXPECT_EQ(RowOf(kTransparentColour)->autoLabel(), "Default");
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_EQ(RowOf(kIcon)->options(), IconOptions());
    EXPECT_FALSE(RowOf(kIcon)->allowEdit());
    EXPECT_TRUE(log.empty());

    // "Transparent" from the two flags.
    struct Case {
        qint16 transparent;
        quint16 automatic;
        QString shown;
    };
    const Case cases[] = {
        {-1, 1, ui().strPropTrueAuto},
        {-1, 0, ui().strPropTrue},
        {-1, 7, ui().strPropTrue},
        {0, 1, ui().strPropFalse},
        {3, 0, ui().strPropFalse},
    };
    for (const Case& c : cases) {
        element->transparent = c.transparent;
        element->vpWidth = c.automatic;
        pane.Reload();
        EXPECT_EQ(TextOf(kTransparent), c.shown) << c.transparent << " " << c.automatic;
    }

    // An icon renamed in the library is found by its key and shown under its new name; the
    // element keeps the name it has. A name no icon has shows "None".
    element->iconName = QStringLiteral("DI0001-old lamp");
    pane.Reload();
    EXPECT_EQ(TextOf(kIcon), lamp);
    EXPECT_EQ(element->iconName, "DI0001-old lamp");
    element->iconName = QStringLiteral("DI0099-deleted");
    pane.Reload();
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_EQ(element->iconName, "DI0099-deleted");
}

TEST_P(StaticIconSheetTest, ChoosingAnIconSizesTheElementToItsPicture)
{
    EXPECT_TRUE(Edit(kIcon, lamp));
    EXPECT_EQ(element->iconName, lamp);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 130, 74}));
    EXPECT_EQ(element->stateFlag, 1);
    EXPECT_EQ(log, (std::vector<QString>{"redraw", "0x50D"}));
    ASSERT_EQ(Posted(), 1);
    EXPECT_EQ(frame.messages[0].wParam, qintptr(element));
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kStaticIcon);
    EXPECT_EQ(project.modified, 1);

    // Kept on the screen.
    element->pageRect = element->screenRect = PixelRect{790, 470, 800, 480};
    Edit(kIcon, run[4]); // 40 x 14
    EXPECT_EQ(element->pageRect, (PixelRect{760, 466, 800, 480}));

    // A picture whose file is gone leaves the rectangle; the element's icon becomes "None",
    // the row keeps the choice until the next load.
    log.clear();
    Edit(kIcon, gone);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(element->stateFlag, 0);
    EXPECT_EQ(element->pageRect, (PixelRect{760, 466, 800, 480}));
    EXPECT_EQ(TextOf(kIcon), gone);
    EXPECT_EQ(log, (std::vector<QString>{"redraw", "0x50D"}));
    pane.Reload();
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);

    Edit(kIcon, lamp);
    Edit(kIcon, ui().strPropNone);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(element->stateFlag, 0);
}

TEST_P(StaticIconSheetTest, TransparencyAndTheColourOfThePicture)
{
    // A colour chosen while opaque switches transparency on, chosen by hand.
    element->vpWidth = 1;
    Edit(kTransparentColour, uint(Rgb(9, 8, 7)));
    EXPECT_EQ(element->backColor, Rgb(9, 8, 7));
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->vpWidth, 0);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);

    // "True(Auto)" without a picture keeps the colour.
    Edit(kTransparent, ui().strPropTrueAuto);
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->vpWidth, 1);
    EXPECT_EQ(element->backColor, Rgb(9, 8, 7));

    // A new picture gives its corner colour, shown at once.
    Edit(kIcon, lamp);
    EXPECT_EQ(element->backColor, kCornerColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kCornerColour);

    Edit(kTransparentColour, uint(PropItem::kAutoColour));
    EXPECT_EQ(element->backColor, PropItem::kAutoColour);
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->vpWidth, 0);
    Edit(kTransparent, ui().strPropTrueAuto);
    EXPECT_EQ(element->backColor, kCornerColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kCornerColour);
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(element->transparent, 0);
    EXPECT_EQ(element->vpWidth, 0);
    EXPECT_EQ(loggingHost.redraws, 7);
}

TEST_P(StaticIconSheetTest, GeometryAndIdFollowTheSharedRules)
{
    Edit(kX, 750); // 100 wide: past the right edge
    EXPECT_EQ(element->pageRect.left, 100);
    EXPECT_EQ(output.Texts(), QStringList{ui().strOutValueIsTooLarge});
    Edit(kY, 300);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 300, 200, 340}));
    Edit(kId, limits.ForKind(ElementKind::kStaticIcon));
    EXPECT_EQ(RowOf(kId)->integer(), element->id);
}

SHEET_TEST_LANGUAGES(StaticIconSheetTest);

} // namespace
