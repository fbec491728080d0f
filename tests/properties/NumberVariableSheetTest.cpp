// The Number Variable grid: every row loaded from an element and edited back, in both UI
// languages, with the host's calls and the main window's messages.
#include "SheetFixture.h"

#include "properties/NumberVariableSheet.h"
#include "properties/SheetWords.h"

namespace {

using namespace PropKey;

// Fixture for every test below: one Number Variable element with all the fields the sheet reads
// set to known values, then shown. Tests either edit a row and check the element, or change the
// element, call pane.Reload and check the rows.
class NumberVariableSheetTest : public SheetFixture {
protected:
    // Set in SetUp. Tests read and change its fields directly, so any later change is only seen by
    // the rows after pane.Reload.
    CPageElement* element = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        // The rectangle is 74 - 50 = 24 pixels high, which is what the Height row is expected to
        // show.
        element = AddElement(ElementKind::kNumberVariable, {100, 50, 200, 74});
        element->fontName = QStringLiteral("24_ASCII_Sys");
        element->foreColor = Rgb(255, 0, 0);
        element->backColor = Rgb(0, 0, 255);
        element->transparent = 0;
        element->mask = QStringLiteral("*");
        element->align = QStringLiteral("Center");
        element->integerDigits = QStringLiteral("Auto");
        element->decimalDigits = QStringLiteral("2");
        // This is the older type word; loading is expected to rewrite it in the element to VP_N32.
        element->vpType = QStringLiteral("32 bit number");
        // 0x020004 is one of the addresses offered for VP_N32, so the address row shows it as
        // picked.
        element->vpName = QStringLiteral("0x020004");
        // A width of 0 shows as the Auto word in Compile as, and mode 1 shows as Unsigned (mode 0
        // is Signed, 2 is Float).
        element->vpWidth = 0;
        element->mode = 1;
        element->text = QStringLiteral("42");
        // Show comes last because the rows are loaded from the element at that point.
        Show(ElementKind::kNumberVariable, element);
    }
};

TEST_P(NumberVariableSheetTest, EveryRowShowsTheElement)
{
    PropGrid& grid = *pane.grid(PaneGrid::kNumberVariable);
    // ASSERT rather than EXPECT, so a grid with a different grouping stops the test before
    // group(0) is read.
    ASSERT_EQ(grid.groupCount(), 6);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Number Variable");
    EXPECT_EQ(RowOf(kX)->integer(), 100);
    EXPECT_EQ(RowOf(kHeight)->integer(), 24);
    EXPECT_EQ(TextOf(kFont), "24_ASCII_Sys");
    EXPECT_EQ(RowOf(kFontColour)->colour(), Rgb(255, 0, 0));
    EXPECT_EQ(RowOf(kBackgroundColour)->colour(), Rgb(0, 0, 255));
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(RowOf(kFontColour)->otherLabel(), "other...");
    EXPECT_EQ(RowOf(kFontColour)->autoLabel(), "Default");
    // Option words are compared through ui(), so the same assertions hold in each UI language the
    // suite runs in.
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_EQ(TextOf(kMask), "*");
    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
    EXPECT_EQ(TextOf(kIntegerDigits), ui().strPropAuto);
    EXPECT_EQ(TextOf(kDecimalDigits), "2");
    // The older VP type word is made current in the element.
    EXPECT_EQ(TextOf(kVpResource), "VP_N32");
    EXPECT_EQ(element->vpType, "VP_N32");
    EXPECT_EQ(TextOf(kVpAddress), "0x020004");
    // The address list starts with the None word, followed by the addresses for the element's VP
    // type.
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x020000", "0x020004"}));
    EXPECT_EQ(TextOf(kCompileAs), ui().strPropAuto);
    EXPECT_EQ(TextOf(kDataType), ui().strPropUnsigned);
    EXPECT_EQ(RowOf(kDataType)->options(), QStringList({ui().strPropSigned, ui().strPropUnsigned, ui().strPropFloat}));
    EXPECT_EQ(TextOf(kCharacter), "42");
    // Loading alone must not call the host.
    EXPECT_TRUE(log.empty());

    // Transparent elements grey the background colour; unknown words leave the shown value.
    element->transparent = -1;
    // "Sideways" is not an alignment word, so the row keeps Center from the previous load.
    element->align = QStringLiteral("Sideways");
    // Width 64 shows as N64; below, width 8 is not a known width and shows as None.
    element->vpWidth = 64;
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
    EXPECT_EQ(TextOf(kCompileAs), "N64");
    // Any non-zero value, not only -1, loads as True.
    element->transparent = 5;
    element->vpWidth = 8;
    pane.Reload();
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    EXPECT_EQ(TextOf(kCompileAs), ui().strPropNone);
}

TEST_P(NumberVariableSheetTest, WordsAreStoredInEnglish)
{
    // One edit per case: the row key, the text typed, the element field it writes, and the value
    // expected in that field afterwards.
    struct Case {
        int key;
        QString shown;
        QString CPageElement::*field;
        QString stored;
    };
    // Cases run in order on the same element, so each unknown-word case checks what an earlier
    // case left. "Sideways" keeps "Right" from the second case and "12" keeps "Auto" from the
    // fourth. The mask keeps only the first character, and a non-Latin character stores an empty
    // mask.
    const Case cases[] = {
        {kAlign, ui().strPropLeft, &CPageElement::align, "Left"},
        {kAlign, ui().strPropRight, &CPageElement::align, "Right"},
        {kIntegerDigits, "7", &CPageElement::integerDigits, "7"},
        {kIntegerDigits, ui().strPropAuto, &CPageElement::integerDigits, "Auto"},
        {kDecimalDigits, "5", &CPageElement::decimalDigits, "5"},
        {kCharacter, "-12.5", &CPageElement::text, "-12.5"},
        {kMask, "AB", &CPageElement::mask, "A"},
        {kMask, QStringLiteral("中"), &CPageElement::mask, ""},
        // Unknown words leave the field.
        {kAlign, "Sideways", &CPageElement::align, "Right"},
        {kIntegerDigits, "12", &CPageElement::integerDigits, "Auto"},
    };
    for (const Case& c : cases) {
        // Every edit, even one that leaves the field unchanged, must cause exactly one redraw.
        const int redraws = loggingHost.redraws;
        Edit(c.key, c.shown);
        EXPECT_EQ((*element).*c.field, c.stored) << c.key << " " << c.shown.toStdString();
        // The stream output labels a failure with the row key and the typed text.
        EXPECT_EQ(loggingHost.redraws, redraws + 1) << c.key << " " << c.shown.toStdString();
    }
    // The mask shows what was kept.
    Edit(kMask, "XY");
    EXPECT_EQ(TextOf(kMask), "X");
    EXPECT_EQ(project.modified, 1);
}

TEST_P(NumberVariableSheetTest, TransparentAndColours)
{
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(element->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kTransparent, "maybe"); // junk leaves the flag
    EXPECT_EQ(element->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(element->transparent, 0);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());

    // Colour rows are edited with a colour value rather than text.
    Edit(kFontColour, uint(Rgb(1, 2, 3)));
    EXPECT_EQ(element->foreColor, Rgb(1, 2, 3));
    Edit(kBackgroundColour, uint(PropItem::kAutoColour));
    EXPECT_EQ(element->backColor, PropItem::kAutoColour);
    // Five redraws: three transparency edits (the junk one included) and two colour edits.
    EXPECT_EQ(Count("redraw"), 5);
}

TEST_P(NumberVariableSheetTest, AFontChangeMakesOneTextLineAndTellsTheMainWindow)
{
    // The box starts 20 pixels high at 450..470. After the font change it is 432..480, one
    // 48-pixel line.
    element->pageRect = element->screenRect = PixelRect{100, 450, 200, 470};
    Edit(kFont, "48_NUM_Sys");
    EXPECT_EQ(element->fontName, "48_NUM_Sys");
    EXPECT_EQ(element->pageRect, (PixelRect{100, 432, 200, 480}));
    // The host is called in this order: rect, the message logged as 0x50D, font, then redraw.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "0x50D", "font", "redraw"}));
    ASSERT_EQ(frame.messages.size(), 1u);
    // The single message to the main window carries the element pointer in wParam and its kind in
    // lParam.
    EXPECT_EQ(frame.messages[0].wParam, qintptr(element));
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kNumberVariable);

    // An unknown font is 16 pixels high.
    Edit(kFont, "No such font");
    EXPECT_EQ(element->pageRect.Height(), 16);
}

TEST_P(NumberVariableSheetTest, VpTypeRebuildsTheAddressListAndKeepsTheVp)
{
    // Changing the VP type keeps the element's vpName even though it is not in the new list, so
    // the row shows None.
    Edit(kVpResource, "VP_N16");
    EXPECT_EQ(element->vpType, "VP_N16");
    EXPECT_EQ(element->vpName, "0x020004");
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x080010", "0x080020"}));
    EXPECT_EQ(TextOf(kDataType), ui().strPropUnsigned);

    Edit(kVpAddress, "0x080020");
    EXPECT_EQ(element->vpName, "0x080020");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(element->vpName, "None");

    // The address list follows only VP types it knows.
    Edit(kVpResource, "VP_N64");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x030000"}));
    // The type None is stored as "None", but the list keeps the VP_N64 addresses.
    Edit(kVpResource, ui().strPropNone);
    EXPECT_EQ(element->vpType, "None");
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList({ui().strPropNone, "0x030000"}));
}

TEST_P(NumberVariableSheetTest, AVpPickedInRegisterModeIsStoredLinear)
{
    // In this display mode the stored address 0x020004 shows as "1:0x0002", and picking "1:0x0000"
    // stores 0x020000.
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    EXPECT_EQ(TextOf(kVpAddress), "1:0x0002");
    Edit(kVpAddress, "1:0x0000");
    EXPECT_EQ(element->vpName, "0x020000");
}

// Float is offered for the VP "None", for a compile width other than automatic and 16, and
// with the automatic width for a VP that is not a 16-bit one; a float that is no longer
// offered falls back to signed. Each case edits one of the two and finds the other in place.
TEST_P(NumberVariableSheetTest, FloatFollowsTheVpAndTheCompileWidth)
{
    struct Case {
        const char* vp;
        int width;
        bool floatOffered;
    };
    const Case cases[] = {
        {"None", 16, true},      {"None", 0, true},       {"0x080010", 0, false},
        {"0x080010", 16, false}, {"0x080010", 32, true},  {"0x080010", 64, true},
        {"0x020000", 0, true},   {"0x020000", 16, false}, {"0x020000", 32, true},
    };
    // Width 0 is typed as the Auto word; any other width is typed as N followed by the number.
    auto widthText = [](int width) { return width == 0 ? ui().strPropAuto : QStringLiteral("N%1").arg(width); };
    for (const Case& c : cases) {
        for (bool editVp : {false, true}) {
            SCOPED_TRACE(std::string(c.vp) + " " + std::to_string(c.width) + (editVp ? " vp edited" : " width edited"));
            const QString vp = QString::fromLatin1(c.vp);
            // A float, with the other value in place and the edited one different.
            element->vpName = editVp ? (vp == "None" ? QStringLiteral("0x020000") : QStringLiteral("None")) : vp;
            element->vpWidth = quint16(editVp ? c.width : (c.width == 0 ? 32 : 0));
            element->mode = 2;
            pane.Reload();
            // Mode 2 always loads as Float, so every case starts from Float before the edit.
            ASSERT_EQ(TextOf(kDataType), ui().strPropFloat);
            if (editVp)
                Edit(kVpAddress, ShownNone(vp));
            else
                Edit(kCompileAs, widthText(c.width));
            EXPECT_EQ(RowOf(kDataType)->options().contains(ui().strPropFloat), c.floatOffered);
            // When Float is no longer offered, mode 2 drops to 0 and the row shows Signed.
            EXPECT_EQ(element->mode, c.floatOffered ? 2 : 0);
            EXPECT_EQ(TextOf(kDataType), c.floatOffered ? ui().strPropFloat : ui().strPropSigned);
        }
    }
    // The loader judges a VP by its type text.
    element->vpName = QStringLiteral("0x020000");
    element->vpWidth = 0;
    // Address 0x020000 with the Auto width offers Float in the cases above, yet the VP_N16 type
    // text withholds it here.
    element->vpType = QStringLiteral("VP_N16");
    pane.Reload();
    EXPECT_FALSE(RowOf(kDataType)->options().contains(ui().strPropFloat));
    element->vpType = QStringLiteral("VP_N32");
    pane.Reload();
    EXPECT_TRUE(RowOf(kDataType)->options().contains(ui().strPropFloat));
}

TEST_P(NumberVariableSheetTest, DataTypeAndCompileAsCodes)
{
    Edit(kDataType, ui().strPropSigned);
    EXPECT_EQ(element->mode, 0);
    Edit(kDataType, ui().strPropFloat);
    EXPECT_EQ(element->mode, 2);
    // "Double" is not an offered type word, so mode stays 2.
    Edit(kDataType, "Double");
    EXPECT_EQ(element->mode, 2);
    // The loader shows the type even where Float is not offered.
    element->vpName = QStringLiteral("0x080010");
    element->vpType = QStringLiteral("VP_N16");
    pane.Reload();
    EXPECT_EQ(TextOf(kDataType), ui().strPropFloat);
    EXPECT_FALSE(RowOf(kDataType)->options().contains(ui().strPropFloat));

    // N8 is not a known width, so vpWidth keeps 64 from the N64 edit just before it.
    for (const auto& [typed, width] : {std::pair{"N16", 16}, {"N32", 32}, {"N64", 64}, {"N8", 64}}) {
        Edit(kCompileAs, QString::fromLatin1(typed));
        EXPECT_EQ(element->vpWidth, width) << typed;
    }
    Edit(kCompileAs, ui().strPropAuto);
    EXPECT_EQ(element->vpWidth, 0);
}

TEST_P(NumberVariableSheetTest, GeometryAndIdGoThroughTheSharedRules)
{
    Edit(kX, 300);
    EXPECT_EQ(element->pageRect.left, 300);
    Edit(kWidth, 50);
    EXPECT_EQ(element->pageRect.Width(), 50);
    Edit(kId, 7);
    EXPECT_EQ(element->id, 7);
    // Edit reports failure when an integer row gets non-numeric text, and the position stays at
    // 300.
    EXPECT_FALSE(Edit(kX, "left"));
    EXPECT_EQ(element->pageRect.left, 300);
}

TEST_P(NumberVariableSheetTest, TheLanguageSwitchShowsTheOptionWordsInTheNewLanguage)
{
    // Relabel renames rows and rebuilds option lists in the current language without changing the
    // picked value, which stays Center.
    pane.Relabel();
    EXPECT_EQ(RowOf(kAlign)->options(), ShownWords(SheetWords::Align()));
    EXPECT_EQ(RowOf(kTransparent)->options(), QStringList({ui().strPropTrue, ui().strPropFalse}));
    EXPECT_EQ(RowOf(kAlign)->name(), ui().strPropAlign);
    EXPECT_EQ(TextOf(kAlign), ui().strPropCenter);
}

TEST_P(NumberVariableSheetTest, RowsThatNeedAMissingServiceDoNothing)
{
    // With no element host, both the character edit and the font edit leave the element unchanged.
    pane.SetElementHost(nullptr);
    Edit(kCharacter, "9");
    Edit(kFont, "48_NUM_Sys");
    EXPECT_EQ(element->text, "42");
    EXPECT_EQ(element->fontName, "24_ASCII_Sys");

    pane.SetElementHost(&loggingHost);
    // With no project, the address edit leaves vpName and the font change posts nothing to the
    // main window. The character edit still writes the text.
    pane.SetProject(nullptr);
    pane.Reload();
    Edit(kVpAddress, "0x080020");
    EXPECT_EQ(element->vpName, "0x020004");
    Edit(kFont, "48_NUM_Sys");
    EXPECT_TRUE(frame.messages.empty());
    Edit(kCharacter, "9");
    EXPECT_EQ(element->text, "9");
}

// Runs every test above once per UI language.
SHEET_TEST_LANGUAGES(NumberVariableSheetTest);

} // namespace
