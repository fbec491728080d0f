// The Tachometer grid: the two icons of one size, the background's transparency, the pointer's
// transparent mode, the rotation and its centre, the VP range and the preview, in both UI
// languages, over a project with icons.
#include "IconSheetFixture.h"

#include <tuple>

namespace {

using namespace PropKey;

// A 40 by 30 tachometer at 100,50 with background small1 and pointer small2, transparent with a
// colour chosen by hand (option 0). It uses the lighten mode and angle-open rotation, turns
// anticlockwise from 30 to 330, has a manual centre at 7,9 and is bound to a 16-bit address with
// range 100 to 200. Its text is "150 rpm".
class TachometerSheetTest : public IconSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        IconSheetFixture::SetUp();
        element = AddElement(ElementKind::kTachometer, {100, 50, 140, 80});
        element->iconName = small1;
        element->iconName2 = small2;
        element->transparent = -1;
        element->option = 0;
        element->backColor = 0x010203;
        element->format = QStringLiteral("Lighten");
        element->foreColor = 0x040506;
        element->reportMode = 2;
        element->spacing = 0;
        element->minValue = 30;
        element->maxValue = 330;
        element->mask = QStringLiteral("Manual");
        element->param1 = 7;
        element->param2 = 9;
        // A string type is stored here so that loading can be seen replacing it with VP_N16.
        element->vpType = QStringLiteral("VP_STR");
        element->vpName = QStringLiteral("0x080020");
        element->minValue64 = 100;
        element->maxValue64 = 200;
        element->text = QStringLiteral("150 rpm");
        Show(ElementKind::kTachometer, element);
        // Each call to Lines() gives only the lines written since the previous call. Calling it
        // here keeps whatever showing the element wrote out of the tests.
        Lines();
    }

    PixelRect Rect() const { return element->pageRect; }
};

TEST_P(TachometerSheetTest, EveryRowShowsTheElement)
{
    ASSERT_EQ(pane.grid(PaneGrid::kTachometer)->groupCount(), 7);
    EXPECT_EQ(TextOf(kBackIcon), small1);
    EXPECT_EQ(TextOf(kForeIcon), small2);
    EXPECT_EQ(RowOf(kForeIcon)->options().size(), 7);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), 0x010203u);
    EXPECT_EQ(TextOf(kTransparentMode), ui().strPropLighten);
    EXPECT_EQ(RowOf(kForeTransparentColour)->colour(), 0x040506u);
    // The pointer's colour is enabled only in the Normal mode, and the element is in Lighten.
    EXPECT_FALSE(RowOf(kForeTransparentColour)->isEnabled());
    // reportMode 2 shows the angle-open mode, and a spacing of 0 shows anticlockwise.
    EXPECT_EQ(TextOf(kRotationMode), ui().strPropAngleOpenMode);
    EXPECT_EQ(TextOf(kDirection), ui().strPropAnticlockwise);
    EXPECT_EQ(RowOf(kStartAngle)->integer(), 30);
    EXPECT_EQ(RowOf(kEndAngle)->integer(), 330);
    EXPECT_EQ(TextOf(kCentrePoint), ui().strPropManual);
    EXPECT_EQ(RowOf(kCentreX)->integer(), 7);
    EXPECT_EQ(RowOf(kCentreY)->integer(), 9);
    EXPECT_TRUE(RowOf(kCentreX)->isEnabled());
    EXPECT_TRUE(RowOf(kCentreY)->isEnabled());
    // Loading makes the VP type the 16-bit one.
    EXPECT_EQ(element->vpType, "VP_N16");
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kMinValue)->integer(), 100);
    EXPECT_EQ(RowOf(kMaxValue)->integer(), 200);
    // The preview comes from the leading number of "150 rpm" and is also stored in previewValue.
    EXPECT_EQ(RowOf(kCharacter)->integer(), 150);
    EXPECT_EQ(element->previewValue, 150);
    // Two "Icon" and two "Transparent Color" labels, told apart by a trailing blank.
    EXPECT_EQ(RowOf(kBackIcon)->name(), "Icon ");
    EXPECT_EQ(RowOf(kForeTransparentColour)->name(), "Transparent Color ");
}

TEST_P(TachometerSheetTest, LoadingTheWordsAndFlags)
{
    struct Case {
        qint16 transparent;
        qint32 automatic;
        QString shown;
    };
    // Here option plays the part vpWidth plays for a Static Icon. Only transparent -1 together
    // with option 1 shows True(Auto). Option 2 counts as chosen by hand, and transparent 0 shows
    // False whatever option holds.
    for (const Case& c : {Case{-1, 1, ui().strPropTrueAuto}, Case{-1, 0, ui().strPropTrue}, Case{-1, 2, ui().strPropTrue},
                          Case{0, 2, ui().strPropFalse}, Case{0, 1, ui().strPropFalse}}) {
        element->transparent = c.transparent;
        element->option = c.automatic;
        pane.Reload();
        EXPECT_EQ(TextOf(kTransparent), c.shown) << c.transparent << " " << c.automatic;
    }
    element->format = QStringLiteral("Normal");
    element->reportMode = 1;
    element->spacing = 1;
    element->mask = QStringLiteral("Icon Center");
    // A text without a leading number previews 0.
    element->text = QStringLiteral("rpm");
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparentMode), ui().strPropNormal);
    EXPECT_TRUE(RowOf(kForeTransparentColour)->isEnabled());
    EXPECT_EQ(TextOf(kRotationMode), ui().strPropRotationMode);
    EXPECT_EQ(TextOf(kDirection), ui().strPropClockwise);
    EXPECT_EQ(TextOf(kCentrePoint), ui().strPropIconCenter);
    // The Icon Center mode disables the manual centre rows.
    EXPECT_FALSE(RowOf(kCentreX)->isEnabled());
    EXPECT_EQ(RowOf(kCharacter)->integer(), 0);
    // Unknown stored words keep the shown values.
    element->format = QStringLiteral("Multiply");
    element->mask = QStringLiteral("Elsewhere");
    pane.Reload();
    // "Multiply" is not "Normal", so the pointer colour row is disabled even though the mode row
    // keeps showing Normal.
    EXPECT_EQ(TextOf(kTransparentMode), ui().strPropNormal);
    EXPECT_FALSE(RowOf(kForeTransparentColour)->isEnabled());
    EXPECT_EQ(TextOf(kCentrePoint), ui().strPropIconCenter);
    // "Elsewhere" is not Icon Center, so the centre rows are enabled again.
    EXPECT_TRUE(RowOf(kCentreX)->isEnabled());
}

TEST_P(TachometerSheetTest, TheBackgroundIconPlacesTheDial)
{
    // Without a pointer there is no size to compare, so the wide background is taken.
    element->iconName2 = QStringLiteral("None");
    element->pageRect = element->screenRect = {700, 50, 740, 80};
    Edit(kBackIcon, wide);
    EXPECT_EQ(element->iconName, wide);
    // The wide picture is 120 by 120. Placed at 700, it would pass the right edge at 800, so it is
    // moved left to start at 680.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 800, 170}));
    // The centre goes to the middle, also in the manual mode.
    EXPECT_EQ(element->mask, "Manual");
    // The centre becomes half the picture's size, 60,60, even in the manual mode.
    EXPECT_EQ(element->param1, 60);
    EXPECT_EQ(element->param2, 60);
    EXPECT_EQ(RowOf(kCentreX)->integer(), 60);
    EXPECT_EQ(GeometryRefreshes(), 1);
    EXPECT_EQ(Count("redraw"), 1);

    // The automatic colour follows the background.
    element->option = 1;
    // Option 1 is the automatic colour, so the new background's key colour is taken and shown at
    // once.
    Edit(kBackIcon, keyed);
    EXPECT_EQ(element->backColor, kKeyColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kKeyColour);
    EXPECT_EQ(GeometryRefreshes(), 2);

    // "None" leaves the rectangle.
    Edit(kBackIcon, ui().strPropNone);
    EXPECT_EQ(element->iconName, "None");
    // "None" leaves the rectangle as it is: the 40 by 30 at 680 that the keyed picture gave it.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 720, 80}));
    EXPECT_EQ(GeometryRefreshes(), 2);
    // So does a picture that is gone, which becomes "None".
    Edit(kBackIcon, lost);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(TextOf(kBackIcon), ui().strPropNone);
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 720, 80}));
    // Only the two edits that fitted a picture moved the rectangle.
    EXPECT_EQ(Count("rect"), 2);
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_P(TachometerSheetTest, IconsOfAnotherSizeAreRefusedInEitherOrder)
{
    const PixelRect before = Rect();
    // Pointer after background.
    Edit(kForeIcon, other);
    // The pointer that does not match the background's size is refused and stored as "None", and
    // one line explains why.
    EXPECT_EQ(element->iconName2, "None");
    EXPECT_EQ(TextOf(kForeIcon), ui().strPropNone);
    EXPECT_EQ(Lines(), QStringList{ui().strOutForegroundAndBackgroundIconsMustBeTheSameSize});
    EXPECT_EQ(Rect(), before);
    // Background after pointer.
    Edit(kForeIcon, small2);
    // The same size check runs when the background changes. The refused background becomes "None",
    // and the pointer stays.
    Edit(kBackIcon, other);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(element->iconName2, small2);
    EXPECT_EQ(TextOf(kBackIcon), ui().strPropNone);
    EXPECT_EQ(Lines(), QStringList{ui().strOutForegroundAndBackgroundIconsMustBeTheSameSize});
    EXPECT_EQ(Rect(), before);
    // Neither refused edit fitted a picture, so the geometry was never refreshed.
    EXPECT_EQ(GeometryRefreshes(), 0);
    // The same size is taken.
    Edit(kBackIcon, keyed);
    EXPECT_EQ(element->iconName, keyed);
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_P(TachometerSheetTest, Transparency)
{
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(element->transparent, 0);
    // False stores option 2, not 0.
    EXPECT_EQ(element->option, 2);
    // A colour while not on the own colour: transparent with it.
    Edit(kTransparentColour, 0x00FF00u);
    EXPECT_EQ(element->backColor, 0x00FF00u);
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->option, 0);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    // The background is set and fitted directly, without the grid, so that True(Auto) has a
    // picture to take its colour from.
    element->iconName = keyed;
    element->FitToIcon(project);
    Edit(kTransparent, ui().strPropTrueAuto);
    EXPECT_EQ(element->option, 1);
    EXPECT_EQ(element->backColor, kKeyColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kKeyColour);
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(element->option, 0);
    EXPECT_EQ(element->transparent, -1);
    // The pointer's colour only in the normal mode.
    Edit(kTransparentMode, ui().strPropNormal);
    EXPECT_EQ(element->format, "Normal");
    EXPECT_TRUE(RowOf(kForeTransparentColour)->isEnabled());
    Edit(kForeTransparentColour, 0x0000FFu);
    EXPECT_EQ(element->foreColor, 0x0000FFu);
    // Any mode other than Normal disables the pointer colour row again.
    Edit(kTransparentMode, ui().strPropDarken);
    EXPECT_EQ(element->format, "Darken");
    EXPECT_FALSE(RowOf(kForeTransparentColour)->isEnabled());
}

TEST_P(TachometerSheetTest, RotationAndCentre)
{
    Edit(kRotationMode, ui().strPropRotationMode);
    EXPECT_EQ(element->reportMode, 1);
    Edit(kRotationMode, ui().strPropAngleOpenMode);
    EXPECT_EQ(element->reportMode, 2);
    Edit(kDirection, ui().strPropClockwise);
    EXPECT_EQ(element->spacing, 1);
    Edit(kDirection, ui().strPropAnticlockwise);
    EXPECT_EQ(element->spacing, 0);
    // Angles are limited to 0 to 359: 400 stores 359, -5 stores 0 and 90 is kept.
    for (auto [typed, stored] : {std::pair{400, 359}, std::pair{-5, 0}, std::pair{90, 90}}) {
        Edit(kStartAngle, typed);
        EXPECT_EQ(element->minValue, stored);
        EXPECT_EQ(RowOf(kStartAngle)->integer(), stored);
        Edit(kEndAngle, typed);
        EXPECT_EQ(element->maxValue, stored);
        EXPECT_EQ(RowOf(kEndAngle)->integer(), stored);
    }
    Edit(kCentreX, -20);
    Edit(kCentreY, 500);
    // Manual centre values are taken as typed, including a negative value or one beyond the icon.
    EXPECT_EQ(element->param1, -20);
    EXPECT_EQ(element->param2, 500);
    Edit(kCentrePoint, ui().strPropIconCenter);
    EXPECT_EQ(element->mask, "Icon Center");
    // The Icon Center mode puts the centre in the middle of the 40 by 30 icon, at 20,15.
    EXPECT_EQ(element->param1, 20);
    EXPECT_EQ(element->param2, 15);
    EXPECT_EQ(RowOf(kCentreY)->integer(), 15);
    EXPECT_FALSE(RowOf(kCentreX)->isEnabled());
    Edit(kCentrePoint, ui().strPropManual);
    EXPECT_EQ(element->mask, "Manual");
    EXPECT_TRUE(RowOf(kCentreY)->isEnabled());

    // Typed junk in the lists changes nothing.
    auto fields = [this] {
        // The stored words and flags that the list rows set.
        return std::tuple(element->reportMode, element->spacing, element->mask, element->format, element->transparent,
                          element->option);
    };
    const auto before = fields();
    // The edit still counts as committed, but a word that no list holds leaves every field
    // unchanged.
    for (int key : {kRotationMode, kDirection, kCentrePoint, kTransparentMode, kTransparent})
        EXPECT_TRUE(Edit(key, QStringLiteral("junk"))) << key;
    EXPECT_EQ(fields(), before);
}

TEST_P(TachometerSheetTest, TheValueRangeStaysWithinItsSpan)
{
    struct Case {
        int key;
        int typed;
        qint64 min, max; // before
        qint64 wantMin, wantMax;
    };
    // The range keeps 0 <= min < max <= 9999 with a span of at most 180, and moving one end pushes
    // the other. A min of 500 over 0 to 1000 pulls the max down to 680. A max of 100 equal to the
    // min pushes the min down to 99. A min of 20000 clamps to 9998, with the max at 9999. A max of
    // 20000 over 9000 gives 9999 and pulls the min up to 9819.
    const Case cases[] = {
        {kMinValue, 500, 0, 1000, 500, 680},
        {kMaxValue, 100, 100, 150, 99, 100},
        {kMaxValue, 0, 5, 100, 0, 1},
        {kMinValue, 20000, 0, 100, 9998, 9999},
        {kMinValue, -3, 10, 100, 0, 100},
        {kMaxValue, 20000, 9000, 9100, 9819, 9999},
        {kMinValue, 50, 0, 60, 50, 60},
    };
    for (const Case& c : cases) {
        element->minValue64 = c.min;
        element->maxValue64 = c.max;
        pane.Reload();
        Edit(c.key, c.typed);
        EXPECT_EQ(element->minValue64, c.wantMin) << c.key << " " << c.typed;
        EXPECT_EQ(element->maxValue64, c.wantMax) << c.key << " " << c.typed;
        EXPECT_EQ(RowOf(kMinValue)->integer(), c.wantMin);
        EXPECT_EQ(RowOf(kMaxValue)->integer(), c.wantMax);
    }
    // The preview lies in the range; the name holds it.
    element->minValue64 = 100;
    element->maxValue64 = 200;
    // The preview is limited to the range, so 250 shows 200 and 50 shows 100, and the text holds
    // the number.
    for (auto [typed, shown] : {std::pair{250, 200}, std::pair{50, 100}, std::pair{120, 120}}) {
        Edit(kCharacter, typed);
        EXPECT_EQ(element->previewValue, shown);
        EXPECT_EQ(element->text, QString::number(shown));
        EXPECT_EQ(RowOf(kCharacter)->integer(), shown);
    }
    pane.Reload();
    // On loading, the preview is read back from the stored text.
    EXPECT_EQ(RowOf(kCharacter)->integer(), 120);
}

TEST_P(TachometerSheetTest, VpRows)
{
    // In display mode 1 the address is shown in a different form, so the shown text is taken from
    // the list. The element still stores the table's name.
    project.iniFlags.addressDisplayMode = 1;
    element->vpName = QStringLiteral("None");
    pane.Reload();
    const QString shown = RowOf(kVpAddress)->options().at(1);
    Edit(kVpAddress, shown);
    EXPECT_EQ(element->vpName, "0x080010");
    pane.Reload();
    EXPECT_EQ(TextOf(kVpAddress), shown);
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");
}

// Each test runs in both English and Chinese.
SHEET_TEST_LANGUAGES(TachometerSheetTest);

} // namespace
