// The String Variable grid: the shared text rows with the longer alignment list, the character
// spacing that follows the font, the string or 16-bit VP and the length, in both UI languages.
#include "SheetFixture.h"

namespace {

using namespace PropKey;

// SetUp gives this name to slot 31 of the font library, so the library holds it as a project font.
const QString kProjectFont = QStringLiteral("My 16 font");
const QString kBuiltInFont = QStringLiteral("24_ASCII_Sys");

// The element uses the project font with spacing -1, which shows as Shrink. It has multi-line
// right alignment, a string VP (vpWidth 0) bound to "0x000100", length 20 and the text "Hello".
class StringVariableSheetTest : public SheetFixture {
protected:
    CPageElement* element = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        fonts.FindSlot(31)->fontName = kProjectFont;
        element = AddElement(ElementKind::kStringVariable, {100, 50, 200, 66});
        element->fontName = kProjectFont;
        element->spacing = -1;
        element->align = QStringLiteral("Multi-Line Right");
        element->vpWidth = 0;
        element->vpName = QStringLiteral("0x000100");
        element->option = 20;
        element->text = QStringLiteral("Hello");
        Show(ElementKind::kStringVariable, element);
    }
};

TEST_P(StringVariableSheetTest, EveryRowShowsTheElement)
{
    ASSERT_EQ(pane.grid(PaneGrid::kStringVariable)->groupCount(), 5);
    EXPECT_EQ(pane.grid(PaneGrid::kStringVariable)->group(0)->sub(0)->text(), "String Variable");
    EXPECT_EQ(TextOf(kAlign), ui().strPropMultiLineRight);
    EXPECT_EQ(TextOf(kCharSpacing), ui().strPropShrink);
    EXPECT_TRUE(RowOf(kCharSpacing)->isEnabled());
    EXPECT_EQ(TextOf(kVpResource), "VP_STR");
    EXPECT_EQ(TextOf(kVpAddress), "0x000100");
    // For a string VP the list holds "None" and then the fixture's two string addresses in table
    // order.
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x000080", "0x000100"}));
    EXPECT_EQ(RowOf(kLength)->integer(), 20);
    EXPECT_EQ(TextOf(kCharacter), "Hello");
    EXPECT_EQ(TextOf(kMask), "");

    // A vpWidth of 16 selects the 16-bit type and its address names.
    element->vpWidth = 16;
    element->vpName = QStringLiteral("0x080020");
    pane.Reload();
    EXPECT_EQ(TextOf(kVpResource), "VP_N16");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    // Other widths leave the address row.
    element->vpWidth = 32;
    // A width of 32 has no entry in the list, so the type row is blank while the address row keeps
    // the bound name.
    pane.Reload();
    EXPECT_EQ(TextOf(kVpResource), "");
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
}

TEST_P(StringVariableSheetTest, CharSpacingFollowsTheFont)
{
    // Built-in and unknown fonts load disabled with "Default", the flag untouched.
    for (const QString& font : {kBuiltInFont, QStringLiteral("Nobody's font")}) {
        element->fontName = font;
        pane.Reload();
        EXPECT_EQ(TextOf(kCharSpacing), ui().strDlgDefault) << font.toStdString();
        EXPECT_FALSE(RowOf(kCharSpacing)->isEnabled()) << font.toStdString();
        // Loading only disables the row and never rewrites the stored spacing.
        EXPECT_EQ(element->spacing, -1);
    }
    element->fontName = kProjectFont;
    pane.Reload();
    // Default stores 0, and Shrink stores -1.
    Edit(kCharSpacing, ui().strDlgDefault);
    EXPECT_EQ(element->spacing, 0);
    Edit(kCharSpacing, ui().strPropShrink);
    EXPECT_EQ(element->spacing, -1);

    // Choosing a built-in font drops the shrink.
    Edit(kFont, kBuiltInFont);
    // A built-in font resets the spacing to 0 and disables the row. The rectangle takes the font's
    // height of 24.
    EXPECT_EQ(element->spacing, 0);
    EXPECT_EQ(TextOf(kCharSpacing), ui().strDlgDefault);
    EXPECT_FALSE(RowOf(kCharSpacing)->isEnabled());
    EXPECT_EQ(element->pageRect.Height(), 24);
    // The two redraws come from the two spacing edits. They are followed by the font change's
    // rect, the delivered 0x50D, the host's font call and a redraw.
    EXPECT_EQ(log, (std::vector<QString>{"redraw", "redraw", "rect", "0x50D", "font", "redraw"}));
    // A project font enables the row again and keeps its value; a name the library does not
    // hold counts as a built-in font.
    Edit(kFont, kProjectFont);
    EXPECT_TRUE(RowOf(kCharSpacing)->isEnabled());
    EXPECT_EQ(TextOf(kCharSpacing), ui().strDlgDefault);
    Edit(kCharSpacing, ui().strPropShrink);
    EXPECT_EQ(element->spacing, -1);
    // The library does not hold this name, so it is treated like a built-in font and the shrink is
    // dropped again.
    Edit(kFont, QStringLiteral("Unknown"));
    EXPECT_FALSE(RowOf(kCharSpacing)->isEnabled());
    EXPECT_EQ(element->spacing, 0);
}

TEST_P(StringVariableSheetTest, WithoutTheFontLibraryCharSpacingIsLeft)
{
    // With no library the font is not checked, so even a built-in font leaves the row enabled and
    // showing the stored Shrink.
    pane.SetFontLibrary(nullptr);
    element->fontName = kBuiltInFont;
    pane.Reload();
    EXPECT_TRUE(RowOf(kCharSpacing)->isEnabled());
    EXPECT_EQ(TextOf(kCharSpacing), ui().strPropShrink);
}

TEST_P(StringVariableSheetTest, LengthIsComparedUnsigned)
{
    // Lengths are limited to 127. Compared as unsigned, -1 is above 127, so it stores 127 just
    // like 200, while 0 is kept.
    for (const auto& [typed, stored] : {std::pair{200, 127}, {50, 50}, {-1, 127}, {0, 0}, {127, 127}}) {
        Edit(kLength, typed);
        EXPECT_EQ(element->option, stored) << typed;
        EXPECT_EQ(RowOf(kLength)->integer(), stored) << typed;
    }
}

TEST_P(StringVariableSheetTest, AnotherVpKindUnbindsTheElement)
{
    // A change of type rebinds to "None" and refills the address list with the new type's names.
    Edit(kVpResource, "VP_N16");
    EXPECT_EQ(element->vpWidth, 16);
    EXPECT_EQ(element->vpName, "None");
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    Edit(kVpAddress, "0x080010");
    EXPECT_EQ(element->vpName, "0x080010");

    Edit(kVpResource, "VP_STR");
    EXPECT_EQ(element->vpWidth, 0);
    EXPECT_EQ(element->vpName, "None");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x000080", "0x000100"}));
    Edit(kVpAddress, "0x000080");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");

    // A type the list does not hold changes nothing.
    Edit(kVpAddress, "0x000080");
    Edit(kVpResource, "VP_N32");
    EXPECT_EQ(element->vpWidth, 0);
    // The VP_N32 edit leaves both the width and the existing binding in place.
    EXPECT_EQ(element->vpName, "0x000080");
}

TEST_P(StringVariableSheetTest, AlignmentWordsAreStoredInEnglish)
{
    Edit(kAlign, ui().strPropMultiLineCenter);
    EXPECT_EQ(element->align, "Multi-Line Center");
    Edit(kAlign, ui().strPropLeft);
    EXPECT_EQ(element->align, "Left");
    Edit(kCharacter, "World");
    EXPECT_EQ(element->text, "World");
    Edit(kMask, "**");
    // Typing "**" stores "*".
    EXPECT_EQ(element->mask, "*");
    // Each of the four edits above redraws once.
    EXPECT_EQ(Count("redraw"), 4);
}

SHEET_TEST_LANGUAGES(StringVariableSheetTest);

} // namespace
