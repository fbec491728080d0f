// The Animation grid: the forced opaque look, the package and its play settings, loaded from an
// element and edited back, in both UI languages.
#include "PictureSheetFixture.h"

#include <climits>

#include "properties/AnimationSheet.h"

namespace {

using namespace PropKey;

class AnimationSheetTest : public PictureSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        PictureSheetFixture::SetUp();
        // The 60 x 40 rectangle sits near the right edge, so a package that widens the element to
        // 120 has to move it left (see the package test).
        element = AddElement(ElementKind::kAnimation, {700, 50, 760, 90});
        // Transparent, a non-white colour, looping and a speed of 500 are all set before the show,
        // so the test can see what loading overwrites and what it keeps.
        element->transparent = -1;
        element->backColor = Rgb(1, 2, 3);
        element->loopPlay = -1;
        element->mode = 500;
        element->iconName = QStringLiteral("ANI000");
        Show(ElementKind::kAnimation, element);
    }

    // Checks the loop word and the speed together, and requires both play rows to be enabled or
    // disabled as one.
    void ExpectPlayRows(const QString& loop, int speed, bool enabled)
    {
        EXPECT_EQ(TextOf(kLoopPlay), loop);
        EXPECT_EQ(RowOf(kPlaySpeed)->integer(), speed);
        EXPECT_EQ(RowOf(kLoopPlay)->isEnabled(), enabled);
        EXPECT_EQ(RowOf(kPlaySpeed)->isEnabled(), enabled);
    }
};

TEST_P(AnimationSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kAnimation);
    // The grid has four groups, and the first row of the first group names the kind.
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Animation");
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    // Loading makes the element opaque.
    EXPECT_EQ(element->transparent, 0);
    EXPECT_EQ(element->backColor, CPageElement::kWhite);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_FALSE(RowOf(kTransparent)->isEnabled());
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), CPageElement::kWhite);
    EXPECT_FALSE(RowOf(kTransparentColour)->isEnabled());
    EXPECT_EQ(TextOf(kAnimation), "ANI000");
    // The list offers "None" first, then each package name.
    EXPECT_EQ(RowOf(kAnimation)->options(), QStringList({ui().strPropNone, "ANI000"}));
    ExpectPlayRows(ui().strPropTrue, 500, true);
    // The speed spinner runs from 100 to 2000, the range that the speed edits are clamped to.
    EXPECT_EQ(RowOf(kPlaySpeed)->spinLow(), 100);
    EXPECT_EQ(RowOf(kPlaySpeed)->spinHigh(), 2000);
    // Nothing is logged by loading itself: no rect, no redraw, no posted message.
    EXPECT_TRUE(log.empty());

    // A name that matches no package is shown as stored.
    element->iconName = QStringLiteral("ANI009");
    // A loop flag of 0 shows the False word. The speed stays 500, and both rows stay enabled
    // because a name is stored.
    element->loopPlay = 0;
    pane.Reload();
    EXPECT_EQ(TextOf(kAnimation), "ANI009");
    ExpectPlayRows(ui().strPropFalse, 500, true);
    // Reloading with an unknown name never resizes the element.
    EXPECT_EQ(element->pageRect, (PixelRect{700, 50, 760, 90}));

    // Without a package the play rows show the element's values, disabled; a loop flag of its
    // own leaves the shown word.
    element->iconName = kNoReference;
    element->loopPlay = 3;
    pane.Reload();
    EXPECT_EQ(TextOf(kAnimation), ui().strPropNone);
    ExpectPlayRows(ui().strPropFalse, 500, false);
}

TEST_P(AnimationSheetTest, APackageSizesTheElementOnTheScreen)
{
    // The test starts from no package and an empty log, so the entries checked are only those of
    // the package edit.
    element->iconName = kNoReference;
    pane.Reload();
    log.clear();
    Edit(kAnimation, "ANI000");
    EXPECT_EQ(element->iconName, "ANI000");
    // The package gives 120 x 80. Placed at left 700 the right edge would be 820, so the element
    // moves left to 680 and its right edge lands at 800; the top stays at 50.
    EXPECT_EQ(element->pageRect, (PixelRect{680, 50, 800, 130}));
    // The order is fixed: the rectangle changes, the element is redrawn, then the 0x50D is posted
    // to the main window.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "redraw", "0x50D"}));
    ASSERT_EQ(Posted(), 1);
    // The posted message carries the element kind in lParam.
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kAnimation);
    ExpectPlayRows(ui().strPropTrue, 500, true);

    // "None": the play rows are reset and greyed; the element keeps its settings and size.
    log.clear();
    Edit(kAnimation, ui().strPropNone);
    // The element stores the English word "None" whatever the UI language shows.
    EXPECT_EQ(element->iconName, "None");
    // The speed row drops to the spinner's low bound of 100, while the element keeps 500 (checked
    // below).
    ExpectPlayRows(ui().strPropFalse, 100, false);
    EXPECT_EQ(element->loopPlay, -1);
    EXPECT_EQ(element->mode, 500);
    EXPECT_EQ(element->pageRect, (PixelRect{680, 50, 800, 130}));
    // Choosing "None" only redraws; no rectangle change and no 0x50D are logged.
    EXPECT_EQ(log, (std::vector<QString>{"redraw"}));

    // A package without a frame size leaves the rectangle.
    package->width = 0;
    Edit(kAnimation, "ANI000");
    EXPECT_EQ(element->pageRect, (PixelRect{680, 50, 800, 130}));
    ExpectPlayRows(ui().strPropTrue, 500, true);
}

TEST_P(AnimationSheetTest, PlaySettings)
{
    struct Case {
        int value, stored;
    };
    // The speed is clamped to 100..2000: 50 becomes 100, 5000 becomes 2000, 700 is kept, and -3
    // becomes 100.
    for (const Case& c : {Case{50, 100}, Case{5000, 2000}, Case{700, 700}, Case{-3, 100}}) {
        Edit(kPlaySpeed, c.value);
        EXPECT_EQ(element->mode, c.stored) << c.value;
        EXPECT_EQ(RowOf(kPlaySpeed)->integer(), c.stored) << c.value;
    }
    Edit(kLoopPlay, ui().strPropFalse);
    EXPECT_EQ(element->loopPlay, 0);
    // A text that is neither the True nor the False word leaves loopPlay unchanged.
    Edit(kLoopPlay, QStringLiteral("often")); // changes nothing
    EXPECT_EQ(element->loopPlay, 0);
    Edit(kLoopPlay, ui().strPropTrue);
    EXPECT_EQ(element->loopPlay, -1);
    // Play edits never post a 0x50D.
    EXPECT_EQ(Posted(), 0);

    Edit(kId, limits.ForKind(ElementKind::kAnimation));
    // An ID equal to the kind's limit is refused, and the output line names limit - 1 as the
    // highest allowed.
    EXPECT_EQ(output.Texts(), QStringList{uiFormat(ui().strOutIDRange0D, limits.ForKind(ElementKind::kAnimation) - 1)});
}

SHEET_TEST_LANGUAGES(AnimationSheetTest);

// The four picture grids before any load, and over a project without icons and packages.
class EmptyPictureProjectTest : public SheetFixture {};

// Nothing is shown here, so each grid still holds the texts its builder set. The expected texts
// are English literals under both language parameters.
TEST_P(EmptyPictureProjectTest, TheGridsStartWithTheBuildersValues)
{
    struct Case {
        int grid, key;
        QString label, value;
        QStringList options;
        bool enabled;
    };
    const QStringList trueFalse{"True", "False"};
    // Each case gives a grid, a row key, its label, shown text, options and enabled state. The
    // shown value need not be one of the options, as the Indexed Icon's VP_STR row shows.
    const Case cases[] = {
        {PaneGrid::kStaticIcon, kTransparent, "Transparent", "False", {"True", "False", "True(Auto)"}, true},
        {PaneGrid::kStaticIcon, kIcon, "Icon", "None", {"None"}, true},
        {PaneGrid::kIndexedIcon, kTransparent, "Transparent", "False", {"True", "False", "True(Auto)"}, true},
        {PaneGrid::kIndexedIcon, kVpResource, "VP Resource", "VP_STR", {"VP_N16"}, true},
        {PaneGrid::kIndexedIcon, kIcon, "First Icon", "None", {"None"}, true},
        {PaneGrid::kDecimalIcon, kTransparent, "Transparent", "False", trueFalse, true},
        {PaneGrid::kDecimalIcon, kVpResource, "VP Resource", "VP_N16", {"VP_N16", "VP_N32"}, true},
        {PaneGrid::kDecimalIcon, kCompileAs, "Compile As", "I16", {"Auto", "I16", "I32"}, true},
        {PaneGrid::kDecimalIcon, kLocationPointer, "Location Pointer", "None", {"None"}, false},
        {PaneGrid::kAnimation, kTransparent, "Transparent", "False", trueFalse, false},
        {PaneGrid::kAnimation, kLoopPlay, "Loop-Play", "False", trueFalse, true},
        {PaneGrid::kAnimation, kAnimation, "Animation", "None", {"None"}, true},
    };
    for (const Case& c : cases) {
        const PropItem* row = FindRow(*pane.grid(c.grid), c.key);
        ASSERT_NE(row, nullptr) << c.grid << " " << c.key;
        EXPECT_EQ(row->name(), c.label) << c.grid << " " << c.key;
        EXPECT_EQ(row->text(), c.value) << c.grid << " " << c.key;
        EXPECT_EQ(row->options(), c.options) << c.grid << " " << c.key;
        EXPECT_EQ(row->isEnabled(), c.enabled) << c.grid << " " << c.key;
    }
    // The play speed starts at the spinner's low bound of 100, and the Decimal Icon's character
    // spinner has no upper limit below INT_MAX.
    EXPECT_EQ(FindRow(*pane.grid(PaneGrid::kAnimation), kPlaySpeed)->integer(), 100);
    EXPECT_EQ(FindRow(*pane.grid(PaneGrid::kDecimalIcon), kCharacter)->spinHigh(), INT_MAX);
}

TEST_P(EmptyPictureProjectTest, OnlyNoneIsOffered)
{
    for (int kind : {ElementKind::kStaticIcon, ElementKind::kIndexedIcon, ElementKind::kDecimalIcon,
                     ElementKind::kAnimation}) {
        // AddElement without a rectangle gives {100, 50, 200, 90}, which the last check expects to
        // survive.
        CPageElement* element = AddElement(kind);
        element->iconName = QStringLiteral("DI0001-lamp");
        Show(kind, element);
        const bool animation = kind == ElementKind::kAnimation;
        const int key = animation ? kAnimation : kIcon;
        // With no icons or packages in the project, "None" is the only option.
        EXPECT_EQ(RowOf(key)->options(), QStringList{ui().strPropNone}) << kind;
        // An animation name is shown as stored, an icon name that names no icon as "None".
        EXPECT_EQ(TextOf(key), animation ? QStringLiteral("DI0001-lamp") : ui().strPropNone) << kind;
        if (animation) {
            Edit(key, ui().strPropNone);
            // The stored name becomes the English "None".
            EXPECT_EQ(element->iconName, "None");
        }
        // Neither loading a name that matches nothing nor choosing "None" resizes any of the four
        // kinds.
        EXPECT_EQ(element->pageRect, (PixelRect{100, 50, 200, 90})) << kind;
    }
}

SHEET_TEST_LANGUAGES(EmptyPictureProjectTest);

} // namespace
