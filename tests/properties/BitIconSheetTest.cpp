// The Bit Icon grid: its transparency, VP, bit position, two icons and preview, in both UI
// languages, over a project with icons.
#include "IconSheetFixture.h"

namespace {

using namespace PropKey;

// The Bit Icon element sits at {100, 50, 140, 80} on the 16-bit VP 0x080020. Bit position 3 is
// kept in vpWidth, and the character "1" is kept in text.
class BitIconSheetTest : public IconSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        IconSheetFixture::SetUp();
        element = AddElement(ElementKind::kBitIcon, {100, 50, 140, 80});
        element->vpType = QStringLiteral("VP_N16");
        element->vpName = QStringLiteral("0x080020");
        element->vpWidth = 3;
        // iconName feeds the ICON_1 row and iconName2 feeds the ICON_0 row.
        element->iconName = small1;
        element->iconName2 = small2;
        element->text = QStringLiteral("1");
        Show(ElementKind::kBitIcon, element);
        // Drains the output lines written by the show, so each test sees only its own lines.
        Lines();
    }

    PixelRect Rect() const { return element->pageRect; }
};

TEST_P(BitIconSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kBitIcon);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_FALSE(RowOf(kWidth)->isEnabled());
    EXPECT_FALSE(RowOf(kHeight)->isEnabled());
    // The width 40 is 140 - 100; the size rows are read-only because the icons set the size.
    EXPECT_EQ(RowOf(kWidth)->integer(), 40);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(RowOf(kBitPosition)->integer(), 3);
    EXPECT_EQ(TextOf(kIcon1), small1);
    EXPECT_EQ(TextOf(kIcon0), small2);
    // The icon list offers "None" followed by every icon in the fixture's project, including the
    // missing one (lost).
    EXPECT_EQ(RowOf(kIcon1)->options(), QStringList({ui().strPropNone, small1, small2, other, wide, keyed, lost}));
    EXPECT_EQ(RowOf(kCharacter)->integer(), 1);
    // Loading the character "1" also sets the preview to 1.
    EXPECT_EQ(element->previewValue, 1);

    // The flag pair of the transparency, the 32-bit VPs, a name that is no number.
    struct Case {
        qint16 transparent;
        qint32 automatic;
        QString shown;
    };
    // Transparent -1 with option 1 reads True(Auto); option 0 or 2 reads plain True; transparent 0
    // reads False whatever the option.
    for (const Case& c : {Case{-1, 1, ui().strPropTrueAuto}, Case{-1, 0, ui().strPropTrue},
                          Case{-1, 2, ui().strPropTrue}, Case{0, 1, ui().strPropFalse}}) {
        element->transparent = c.transparent;
        element->option = c.automatic;
        element->backColor = 0x123456;
        element->vpType = QStringLiteral("VP_N32");
        element->vpName = QStringLiteral("0x020004");
        element->text = QStringLiteral("abc");
        pane.Reload();
        EXPECT_EQ(TextOf(kTransparent), c.shown) << c.transparent << " " << c.automatic;
        EXPECT_EQ(RowOf(kTransparentColour)->colour(), 0x123456u);
        EXPECT_EQ(TextOf(kVpResource), "VP_N32");
        EXPECT_EQ(TextOf(kVpAddress), "0x020004");
        // A text that is not a number loads as character 0.
        EXPECT_EQ(RowOf(kCharacter)->integer(), 0);
    }
    // A VP type of no list leaves the address shown.
    element->vpType = QStringLiteral("VP_STR");
    pane.Reload();
    // VP_STR has no address list, so only "None" is offered, yet the stored address is still
    // shown.
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone}));
    EXPECT_EQ(TextOf(kVpAddress), "0x020004");
}

TEST_P(BitIconSheetTest, BitPositionFitsTheVp)
{
    // A typed bit position is clamped to the VP's bits. For the 16-bit 0x080020, 20 and 40 both
    // become 15. For the 32-bit 0x020004, 20 is kept and 40 becomes 31. Each clamp writes its
    // range line.
    struct Case {
        const char* vp;
        int typed;
        int stored;
        QString line;
    };
    const Case cases[] = {
        {"0x080020", 20, 15, ui().strOutBitPositionRange015},
        {"0x080020", 40, 15, ui().strOutBitPositionRange015},
        {"0x080020", 15, 15, QString()},
        {"0x020004", 20, 20, QString()},
        {"0x020004", 40, 31, ui().strOutBitPositionRange031},
        {"None", 20, 20, QString()},
        // Beyond any VP's bits, also without a VP or negative: the highest bit, with the line.
        {"None", 40, 31, ui().strOutBitPositionRange031},
        {"None", -1, 31, ui().strOutBitPositionRange031},
        {"0x020004", -1, 31, ui().strOutBitPositionRange031},
    };
    for (const Case& c : cases) {
        element->vpName = QString::fromLatin1(c.vp);
        // Every case starts from position 7 in both the element and the row, so the stored value
        // comes only from the edit.
        element->vpWidth = 7;
        RowOf(kBitPosition)->setInt(7);
        // The log is cleared so the single redraw is counted per case, clamped or not.
        log.clear();
        Edit(kBitPosition, c.typed);
        // A negative position becomes 31, not 0.
        EXPECT_EQ(element->vpWidth, c.stored) << c.vp << " " << c.typed;
        EXPECT_EQ(RowOf(kBitPosition)->integer(), c.stored) << c.vp << " " << c.typed;
        EXPECT_EQ(Lines(), c.line.isEmpty() ? QStringList() : QStringList{c.line}) << c.vp << " " << c.typed;
        EXPECT_EQ(Count("redraw"), 1);
    }
}

TEST_P(BitIconSheetTest, TransparencyAndItsColour)
{
    element->iconName = keyed;
    // FitToIcon sizes the element to the keyed icon before the transparency edits.
    element->FitToIcon(project);
    // A colour chosen while opaque switches transparency on.
    Edit(kTransparentColour, 0x00FF00u);
    EXPECT_EQ(element->backColor, 0x00FF00u);
    EXPECT_EQ(element->transparent, -1);
    // The choice is plain transparency (option 0), not the automatic kind.
    EXPECT_EQ(element->option, 0);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    // The automatic colour comes from the ICON_1 picture's corners.
    Edit(kTransparent, ui().strPropTrueAuto);
    EXPECT_EQ(element->option, 1);
    // kKeyColour replaces the colour chosen above once the automatic mode is on.
    EXPECT_EQ(element->backColor, kKeyColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kKeyColour);
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(element->transparent, 0);
    EXPECT_EQ(element->option, 0);
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->option, 0);
    // One redraw for each of the four edits above; the rejected "Maybe" edit comes after this
    // count.
    EXPECT_EQ(Count("redraw"), 4);
    // A text of no option changes nothing.
    Edit(kTransparent, QStringLiteral("Maybe"));
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(element->option, 0);
}

TEST_P(BitIconSheetTest, Icon1SizesAndPlacesTheElement)
{
    // Too wide for the space left of the right edge: moved left onto the edge.
    element->iconName2 = QStringLiteral("None");
    // Both page and screen rectangles are set, so the placement starts from left 700.
    element->pageRect = element->screenRect = {700, 50, 740, 80};
    Edit(kIcon1, wide);
    EXPECT_EQ(element->iconName, wide);
    // The wide icon gives 120 x 120. At left 700 the right edge would be 820, so the element moves
    // to 680 and ends at 800.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 800, 170}));
    EXPECT_EQ(GeometryRefreshes(), 1);
    EXPECT_EQ(Count("redraw"), 1);

    // With the automatic colour on, the new icon's colour is found and shown.
    element->transparent = -1;
    element->option = 1;
    element->backColor = 0;
    // Picking a new ICON_1 while the automatic colour is on recomputes backColor from that icon,
    // overwriting the 0 set just above.
    Edit(kIcon1, keyed);
    EXPECT_EQ(element->backColor, kKeyColour);
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), kKeyColour);
    // The keyed icon is 40 x 30, and the left edge stays at 680 because it fits.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 720, 80}));

    // The larger of the two icons.
    Edit(kIcon0, other);
    EXPECT_EQ(element->iconName2, other);
    // ICON_0 is 60 x 20 (seen after "None" below) and ICON_1 is 40 x 30, so the element takes 60 x
    // 30.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 740, 80}));
    // 3 matches the three icon edits made so far.
    EXPECT_EQ(GeometryRefreshes(), 3);
    // "None" keeps the ICON_0 size.
    Edit(kIcon1, ui().strPropNone);
    EXPECT_EQ(element->iconName, "None");
    // With ICON_1 at "None", only the 60 x 20 of ICON_0 remains.
    EXPECT_EQ(Rect(), (PixelRect{680, 50, 740, 70}));
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_P(BitIconSheetTest, AMissingIconBecomesNoneAndKeepsTheRectangle)
{
    element->iconName2 = QStringLiteral("None");
    const PixelRect before = Rect();
    // lost is offered in the list but has no picture. Choosing it stores "None", logs no rect and
    // leaves the rectangle.
    Edit(kIcon1, lost);
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(TextOf(kIcon1), ui().strPropNone);
    EXPECT_EQ(Rect(), before);
    EXPECT_EQ(Count("rect"), 0);
}

TEST_P(BitIconSheetTest, VpRows)
{
    // A 16-bit VP with the position beyond bit 15 warns, in either display mode; the position stays.
    for (int mode : {2, 1}) {
        project.iniFlags.addressDisplayMode = mode;
        element->vpType = QStringLiteral("VP_N16");
        element->vpName = QStringLiteral("None");
        element->vpWidth = 20;
        pane.Reload();
        Lines();
        const QString shown = RowOf(kVpAddress)->options().at(2);
        Edit(kVpAddress, shown);
        EXPECT_EQ(element->vpName, "0x080020") << mode;
        // Unlike a bit position edit, choosing the VP keeps position 20 and only warns.
        EXPECT_EQ(element->vpWidth, 20);
        EXPECT_EQ(Lines(), QStringList{ui().strOutBitPositionRange015}) << mode;
        pane.Reload();
        // After a reload the row shows the text that was chosen, in the current display form.
        EXPECT_EQ(TextOf(kVpAddress), shown);
    }
    // Another VP kind keeps the stored VP; the row shows "None".
    project.iniFlags.addressDisplayMode = 2;
    pane.Reload();
    Edit(kVpResource, QStringLiteral("VP_N32"));
    EXPECT_EQ(element->vpType, "VP_N32");
    EXPECT_EQ(element->vpName, "0x080020");
    // 0x080020 is not among the 32-bit addresses, so the row shows "None" although vpName keeps
    // it.
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x020000", "0x020004"}));
    Edit(kVpAddress, QStringLiteral("0x020004"));
    EXPECT_EQ(element->vpName, "0x020004");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");
}

TEST_P(BitIconSheetTest, CharacterPicksThePreviewIcon)
{
    // A text that is not a number loads as character 0, and the edit below replaces it with "1".
    element->text = QStringLiteral("Bit Icon");
    pane.Reload();
    EXPECT_EQ(RowOf(kCharacter)->integer(), 0);
    Edit(kCharacter, 1);
    EXPECT_EQ(element->text, "1");
    EXPECT_EQ(element->previewValue, 1);
    // A character edit changes the preview icon, so it posts one geometry refresh and one redraw.
    EXPECT_EQ(GeometryRefreshes(), 1);
    EXPECT_EQ(Count("redraw"), 1);
}

TEST_P(BitIconSheetTest, IdAndPosition)
{
    // X 790 is refused with the too-large line, and the left edge stays at 100.
    Edit(kX, 790);
    EXPECT_EQ(Rect().left, 100);
    EXPECT_EQ(Lines(), QStringList{ui().strOutValueIsTooLarge});
    Edit(kX, 300);
    EXPECT_EQ(Rect().left, 300);
    // An ID equal to the kind's limit is stored as 0, and the row shows 0.
    Edit(kId, int(limits.ForKind(ElementKind::kBitIcon)));
    EXPECT_EQ(element->id, 0);
    EXPECT_EQ(RowOf(kId)->integer(), 0);
}

SHEET_TEST_LANGUAGES(BitIconSheetTest);

} // namespace

namespace {

// A project without VPs or icons: the lists offer "None" alone, and choosing it changes nothing
// but the names.
class IconSheetsWithoutResourcesTest : public PaneFixture {};

// Not parameterised by language: the pane fixture shows each element through ShowElementProperties
// with no icons or VPs in the project.
TEST_F(IconSheetsWithoutResourcesTest, OnlyNoneIsOffered)
{
    struct Case {
        int kind;
        std::vector<int> lists;
    };
    const Case cases[] = {
        {ElementKind::kBitIcon, {kVpAddress, kIcon1, kIcon0}},
        {ElementKind::kQrCode, {kVpAddress}},
        {ElementKind::kTachometer, {kVpAddress, kBackIcon, kForeIcon}},
        {ElementKind::kDrawPad, {kVpAddress}},
    };
    for (const Case& c : cases) {
        CPageElement* element = AddElement(c.kind);
        // The QR code is given VP_STR and the other kinds VP_N16, and every stored icon name
        // matches nothing.
        element->vpType = c.kind == ElementKind::kQrCode ? QStringLiteral("VP_STR") : QStringLiteral("VP_N16");
        element->iconName = QStringLiteral("DI0003-Gone");
        element->iconName2 = QStringLiteral("None");
        pane.ShowElementProperties(c.kind, element);
        PropGrid& grid = *pane.grid(pane.ShownGrid());
        const PixelRect before = element->pageRect;
        for (int key : c.lists) {
            PropItem* row = FindRow(grid, key);
            ASSERT_NE(row, nullptr) << c.kind << " " << key;
            EXPECT_EQ(row->options(), QStringList{ui().strPropNone}) << c.kind << " " << key;
            EXPECT_EQ(row->text(), ui().strPropNone) << c.kind << " " << key;
            // The row's text is first set to the old name, so the commit is a move from a
            // different shown text to "None".
            row->setText(QStringLiteral("DI0003-Gone"));
            grid.commitFromUser(row, ui().strPropNone);
        }
        EXPECT_EQ(element->vpName, "None") << c.kind;
        // Choosing "None" in every list changes the VP name only, never the rectangle.
        EXPECT_EQ(element->pageRect, before) << c.kind;
    }
}

} // namespace
