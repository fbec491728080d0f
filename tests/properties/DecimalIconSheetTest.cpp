// The Decimal Icon grid: transparency, the number format, the VP, the first icon, the compile
// width, the location pointer and the preview value, loaded from an element and edited back, in
// both UI languages.
#include "PictureSheetFixture.h"

#include <climits>

#include "properties/DecimalIconSheet.h"

namespace {

using namespace PropKey;

class DecimalIconSheetTest : public PictureSheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        PictureSheetFixture::SetUp();
        // The rectangle is {left, top, right, bottom}, so the icon starts 100 wide and 40 high at
        // (100, 50).
        element = AddElement(ElementKind::kDecimalIcon, {100, 50, 200, 90});
        element->transparent = 0;
        element->backColor = Rgb(1, 2, 3);
        element->align = QStringLiteral("Center");
        element->integerDigits = QStringLiteral("Auto");
        element->decimalDigits = QStringLiteral("2");
        // "16 bit number" is the older VP type word; loading the grid rewrites it in the element
        // as VP_N16 (checked by the first test).
        element->vpType = QStringLiteral("16 bit number");
        element->vpName = QStringLiteral("0x080020");
        // The mask field holds the location pointer address, which the grid shows read-only in its
        // own row.
        element->mask = QStringLiteral("0x080010");
        // A width of 0 is shown as Auto in the Compile As row.
        element->vpWidth = 0;
        // The element keeps the preview value as decimal text; the grid reads it back as the
        // integer -42.
        element->text = QStringLiteral("-42");
        Show(ElementKind::kDecimalIcon, element);
    }
};

TEST_P(DecimalIconSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kDecimalIcon);
    ASSERT_EQ(grid.groupCount(), 6);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Decimal Icon");
    EXPECT_TRUE(RowOf(kWidth)->isEnabled());
    EXPECT_EQ(RowOf(kHeight)->spinHigh(), 768);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_TRUE(RowOf(kTransparent)->allowEdit());
    EXPECT_EQ(RowOf(kTransparentColour)->colour(), Rgb(1, 2, 3));
    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
    EXPECT_EQ(TextOf(kIntegerDigits), ui().strPropAuto);
    EXPECT_EQ(TextOf(kDecimalDigits), "2");
    // The older VP type word is made current in the element.
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(element->vpType, "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    // The address list starts with the current language's None, then the project's N16 addresses
    // in order.
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(TextOf(kIcon), ui().strPropNone);
    EXPECT_EQ(RowOf(kIcon)->options(), IconOptions());
    EXPECT_EQ(TextOf(kCompileAs), ui().strPropAuto);
    EXPECT_EQ(TextOf(kLocationPointer), "0x080010");
    EXPECT_FALSE(RowOf(kLocationPointer)->isEnabled());
    EXPECT_EQ(RowOf(kLocationPointer)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(RowOf(kCharacter)->integer(), -42);
    // The preview row itself takes any int; the 16-bit limit is applied only when the value is
    // edited, as the preview test shows.
    EXPECT_EQ(RowOf(kCharacter)->spinLow(), INT_MIN);
    // Loading the grid alone makes no call on the host.
    EXPECT_TRUE(log.empty());

    struct Case {
        QString vpType;
        quint16 width;
        QString storedType, shownType, shownWidth;
        QStringList addresses;
    };
    // Each case gives the element's VP type and width, the type the element holds after a load,
    // the type and width the rows show, and the address options offered.
    const Case cases[] = {
        {"32 bit number", 32, "VP_N32", "VP_N32", "I32", {ui().strPropNone, "0x020000", "0x020004"}},
        {"VP_N16", 16, "VP_N16", "VP_N16", "I16", {ui().strPropNone, "0x080010", "0x080020"}},
        // Other words stay and offer no VP; the shown VP stays.
        {"VP_N64", 64, "VP_N64", "VP_N64", ui().strPropNone, {ui().strPropNone}},
        {"64 bit number", 8, "64 bit number", "64 bit number", ui().strPropNone, {ui().strPropNone}},
    };
    for (const Case& c : cases) {
        element->vpType = c.vpType;
        element->vpWidth = c.width;
        // The first load may rewrite the type word, so the shown address is recorded after it; the
        // second load must then show the same address and type.
        pane.Reload();
        const QString shownVp = TextOf(kVpAddress);
        pane.Reload(); // a second load changes nothing more
        EXPECT_EQ(element->vpType, c.storedType);
        EXPECT_EQ(TextOf(kVpResource), c.shownType);
        EXPECT_EQ(TextOf(kCompileAs), c.shownWidth);
        // Width maps 32 to I32 and 16 to I16; 64 and 8 have no shown form and show None.
        EXPECT_EQ(RowOf(kVpAddress)->options(), c.addresses) << c.vpType.toStdString();
        EXPECT_EQ(TextOf(kVpAddress), shownVp);
    }

    // Flags and words without a shown form leave the rows.
    element->transparent = -1;
    // Any nonzero transparency flag shows True: both -1 and 4 here.
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    element->transparent = 4;
    element->align = QStringLiteral("Sideways");
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    // An align word with no shown form leaves the row at Center.
    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
}

// The rows show words in the UI language, but each edit stores the English word or the digits as
// typed.
TEST_P(DecimalIconSheetTest, WordsAreStoredInEnglish)
{
    struct Case {
        int key;
        QString shown;
        QString stored;
    };
    const Case cases[] = {
        {kAlign, ui().strPropRight, "Right"},
        {kAlign, ui().strPropLeft, "Left"},
        {kIntegerDigits, "7", "7"},
        {kIntegerDigits, ui().strPropAuto, "Auto"},
        {kDecimalDigits, "5", "5"},
    };
    for (const Case& c : cases) {
        Edit(c.key, c.shown);
        // Picks the element field that the case's key edits.
        const QString stored = c.key == kAlign ? element->align
                               : c.key == kIntegerDigits ? element->integerDigits
                                                         : element->decimalDigits;
        EXPECT_EQ(stored, c.stored) << c.shown.toStdString();
    }
    // Compile As maps I32 to 32, Auto to 0 and I16 to 16 in vpWidth.
    Edit(kCompileAs, "I32");
    EXPECT_EQ(element->vpWidth, 32);
    Edit(kCompileAs, ui().strPropAuto);
    EXPECT_EQ(element->vpWidth, 0);
    Edit(kCompileAs, "I16");
    EXPECT_EQ(element->vpWidth, 16);
    // Eight edits were made in this test, five words and three widths, and eight redraws are
    // expected.
    EXPECT_EQ(loggingHost.redraws, 8);
    // None of these edits posts a message to the frame.
    EXPECT_EQ(Posted(), 0);
}

TEST_P(DecimalIconSheetTest, TransparencyHasNoAutomaticColour)
{
    element->vpWidth = 32;
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(element->transparent, -1);
    Edit(kTransparent, QStringLiteral("perhaps")); // changes nothing
    EXPECT_EQ(element->transparent, -1);
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(element->transparent, 0);
    // Choosing a colour stores it and also turns transparency on, which the row then shows as
    // True.
    Edit(kTransparentColour, uint(Rgb(9, 8, 7)));
    EXPECT_EQ(element->backColor, Rgb(9, 8, 7));
    EXPECT_EQ(element->transparent, -1);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    EXPECT_EQ(element->vpWidth, 32);
    // Four edits were made above, the refused word included, and four redraws are expected.
    EXPECT_EQ(loggingHost.redraws, 4);
}

// With VP_N16 the typed value is brought into 16 bits, for example 40000 becomes 40000 - 65536 =
// -25536 and 65535 becomes -1; with VP_N32 it is kept as typed.
TEST_P(DecimalIconSheetTest, ThePreviewValueOfA16BitVpIsWhatTheModuleReads)
{
    struct Case {
        const char* vpType;
        int value, shown;
    };
    const Case cases[] = {
        {"VP_N16", 70000, 32767}, {"VP_N16", -70000, -32768}, {"VP_N16", 40000, -25536},
        {"VP_N16", 65535, -1},    {"VP_N16", 65536, 0},       {"VP_N16", -7, -7},
        {"VP_N32", 70000, 70000}, {"VP_N32", -70000, -70000},
    };
    for (const Case& c : cases) {
        element->vpType = QString::fromLatin1(c.vpType);
        // Each case starts from the known value 1, so the typed value is always a change.
        element->text = QStringLiteral("1");
        pane.Reload();
        Edit(kCharacter, c.value);
        EXPECT_EQ(RowOf(kCharacter)->integer(), c.shown) << c.vpType << " " << c.value;
        // The element stores the shown value, not the typed one, as decimal text.
        EXPECT_EQ(element->text, QString::number(c.shown)) << c.vpType << " " << c.value;
    }
}

TEST_P(DecimalIconSheetTest, TheFirstIconGivesTheHeightOnTheScreen)
{
    // 10 pixels above the bottom edge: a 24-high icon ends on the edge; the width stays.
    element->pageRect = element->screenRect = PixelRect{100, 470, 160, 480};
    Edit(kIcon, lamp);
    EXPECT_EQ(element->iconName, lamp);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 456, 160, 480}));
    // A stateFlag of 1 goes with an icon whose picture was found.
    EXPECT_EQ(element->stateFlag, 1);
    // The host sees the rectangle change, then a redraw, then the posted message.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "redraw", "0x50D"}));
    ASSERT_EQ(Posted(), 1);
    // The posted message carries the element kind in its lParam.
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kDecimalIcon);

    // An icon without its picture leaves the rectangle and the picture flag.
    log.clear();
    Edit(kIcon, gone);
    EXPECT_EQ(element->pageRect, (PixelRect{100, 456, 160, 480}));
    EXPECT_EQ(element->stateFlag, 1);
    EXPECT_EQ(log, (std::vector<QString>{"redraw"}));

    Edit(kIcon, ui().strPropNone);
    // None is stored in English whatever the UI language, and the picture flag is cleared.
    EXPECT_EQ(element->iconName, "None");
    EXPECT_EQ(element->stateFlag, 0);
}

TEST_P(DecimalIconSheetTest, TheVpTypeRebuildsTheAddressList)
{
    // Changing the VP type rebuilds the address options from that type's list.
    Edit(kVpResource, "VP_N32");
    EXPECT_EQ(element->vpType, "VP_N32");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x020000", "0x020004"}));
    // The stored 0x080020 is not in the N32 list, so the row shows None.
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    Edit(kVpAddress, "0x020004");
    EXPECT_EQ(element->vpName, "0x020004");
    Edit(kVpResource, "VP_N16");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    // The stored 0x020004 is not in the N16 list, so the row again shows None.
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    Edit(kVpAddress, "0x080010");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");
}

SHEET_TEST_LANGUAGES(DecimalIconSheetTest);

} // namespace
