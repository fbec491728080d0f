// The Touch Key grid: its rows loaded from a key and edited back, the pop-up pairs its Call rows
// make and remove, and the key's ID carried to its pair; in both UI languages.
#include "KeySheetFixture.h"

#include <limits>

#include "properties/KeyFunction.h"

namespace {

using namespace PropKey;

// Fixture whose key holds names that differ from the listed entries: "DI0001-Renamed" and
// "PG0002-Old". The grid shows "DI0001-Ok" and "PG0002-Blue", the entries with the same ID before
// the dash.
class TouchKeySheetTest : public KeySheetFixture {
protected:
    CPageElement* key = nullptr;

    void SetUp() override
    {
        KeySheetFixture::SetUp();
        key = AddElement(ElementKind::kTouchKey, {100, 50, 160, 90});
        // Option 2 is the press effect shown as Show Icon. Option 1 later disables the picture
        // row, and ShowCroppedBgImg stores 3.
        key->option = 2;
        key->iconName = QStringLiteral("DI0001-Renamed");
        key->targetPage = QStringLiteral("PG0002-Old");
        key->touchFunction = QStringLiteral("VP := Value");
        key->vpName = QStringLiteral("0x080020");
        key->format = QStringLiteral("Unsigned");
        key->minValue64 = -3;
        key->maxValue64 = 300;
        key->iconName2 = QStringLiteral("Speed");
        // reportMode 1 is the first of the six return words listed in
        // DataTypeCompileAsInputLengthAndReturnValue.
        key->reportMode = 1;
        Show(ElementKind::kTouchKey, key);
    }

    // Sums the logged pairings of all four pop-up modes, so a test can prove that an edit made no
    // new pair.
    int Pairs() const { return Count("pair 1") + Count("pair 2") + Count("pair 3") + Count("pair 4"); }
};

TEST_P(TouchKeySheetTest, EveryRowShowsTheKey)
{
    EXPECT_EQ(TextOf(kName), ui().strTipTouchKey);
    EXPECT_EQ(RowOf(kX)->integer(), 100);
    EXPECT_EQ(RowOf(kWidth)->integer(), 60);
    EXPECT_EQ(TextOf(kPressEffect), ui().strPropShowIcon);
    EXPECT_TRUE(RowOf(kPicture)->isEnabled());
    EXPECT_EQ(TextOf(kPicture), "DI0001-Ok");
    EXPECT_EQ(RowOf(kPicture)->options(), QStringList({ui().strPropNone, "DI0001-Ok"}));
    EXPECT_EQ(TextOf(kTargetPage), "PG0002-Blue");
    EXPECT_EQ(RowOf(kTargetPage)->options(),
              QStringList({ui().strPropNone, "PG0001-Main", "PG0002-Blue", "PG0003"}));
    EXPECT_EQ(TextOf(kCallOperation), ui().strPipVPValue);
    EXPECT_EQ(TextOf(kVpAddress), "0x080020");
    EXPECT_EQ(TextOf(kMinValue), "-3");
    EXPECT_EQ(TextOf(kMaxValue), "300");
    EXPECT_EQ(TextOf(kTitleValue), "Speed");
    EXPECT_EQ(TextOf(kDataType), ui().strPropUnsigned);
    EXPECT_EQ(TextOf(kReturnValue), ui().strPropUpPGIDTPKID);
    // The loader changes nothing in the key.
    EXPECT_EQ(key->iconName, "DI0001-Renamed");
    EXPECT_EQ(key->targetPage, "PG0002-Old");

    // The labels are the UI texts.
    PropGrid& grid = *pane.grid(PaneGrid::kTouchKey);
    // Relabel re-reads every label from the current UI texts.
    pane.Relabel();
    EXPECT_EQ(grid.group(1)->sub(1)->name(), ui().strPropIconBgImg);
    EXPECT_EQ(grid.group(4)->name(), ui().strPropContent);
    EXPECT_EQ(grid.group(4)->sub(2)->name(), ui().strPropDataType);

    // Other press effects grey the picture; a target page that is gone shows "None".
    key->option = 1;
    key->targetPage = QStringLiteral("PG0009");
    // After Reload, the missing page "PG0009" shows None, and option 1 disables the picture and
    // shows None.
    pane.Reload();
    EXPECT_FALSE(RowOf(kPicture)->isEnabled());
    EXPECT_EQ(TextOf(kPicture), ui().strPropNone);
    EXPECT_EQ(TextOf(kTargetPage), ui().strPropNone);
}

TEST_P(TouchKeySheetTest, PressEffectClearsThePictureAndOffersItsList)
{
    // Edit returns whether the row accepted the text. Option 3 clears the icon to "None" and
    // switches the list to the DP background images.
    ASSERT_TRUE(Edit(kPressEffect, ui().strPropShowCroppedBgImg));
    EXPECT_EQ(key->option, 3);
    EXPECT_EQ(key->iconName, "None");
    EXPECT_EQ(TextOf(kPicture), ui().strPropNone);
    EXPECT_EQ(RowOf(kPicture)->options(), QStringList({ui().strPropNone, "DP0001-Sky"}));
    EXPECT_TRUE(RowOf(kPicture)->isEnabled());
    Edit(kPicture, "DP0001-Sky");
    EXPECT_EQ(key->iconName, "DP0001-Sky");
    EXPECT_EQ(key->pageRect, (PixelRect{100, 50, 160, 90})); // backgrounds do not size the key

    Edit(kPressEffect, ui().strPropInverseColor);
    EXPECT_EQ(key->option, 1);
    EXPECT_EQ(key->iconName, "None");
    EXPECT_FALSE(RowOf(kPicture)->isEnabled());
    // Three redraws, one for each of the two press-effect edits and one for the picture edit.
    EXPECT_EQ(Count("redraw"), 3);
}

TEST_P(TouchKeySheetTest, AnIconSizesTheKeyOnTheScreenAndTellsTheMainWindow)
{
    // pageRect and screenRect are set alike, so the resize can be checked on both.
    key->pageRect = key->screenRect = PixelRect{750, 450, 790, 470};
    // Setting None first makes the next pick a real change. Clearing messages and log counts only
    // that change.
    Edit(kPicture, ui().strPropNone);
    frame.messages.clear();
    log.clear();
    Edit(kPicture, "DI0001-Ok");
    EXPECT_EQ(key->iconName, "DI0001-Ok");
    // The rect becomes 100 by 40, ending at x 800 and y 480.
    EXPECT_EQ(key->pageRect, (PixelRect{700, 440, 800, 480}));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].code, WindowMessage::kRefreshElementGeometry2);
    // wParam carries the key's address and lParam its kind.
    EXPECT_EQ(frame.messages[0].wParam, qintptr(key));
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kTouchKey);
    EXPECT_EQ(Count("0x50D"), 1);
    // The row shows the old width until the message is handled.
    EXPECT_EQ(RowOf(kWidth)->integer(), 60);
    pane.RefreshElementGeometry(key, ElementKind::kTouchKey);
    EXPECT_EQ(RowOf(kWidth)->integer(), 100);
}

TEST_P(TouchKeySheetTest, CallWordsMakeReplaceAndRemoveThePair)
{
    Edit(kCallKeyboard, ui().strPipPIPNumberKeyboard);
    EXPECT_EQ(key->touchFunction, "PIP Number Keyboard");
    ASSERT_EQ(key->hasPopup, 1);
    // PIP Number Keyboard builds a pair whose title is in mode 3, logged as "pair 3".
    EXPECT_EQ(key->popupTitle->mode, 3);
    EXPECT_EQ(Count("pair 3"), 1);
    // The other rows show "None"; the Attributes follow the new function.
    EXPECT_EQ(TextOf(kCallOperation), ui().strPropNone);
    // The attribute rows change with the function: Title Value goes away and Min Value stays.
    EXPECT_EQ(RowOf(kTitleValue), nullptr);
    EXPECT_NE(RowOf(kMinValue), nullptr);

    // A new pair replaces the old one: one pair at a time.
    const CPageElement* oldTitle = key->popupTitle.get();
    Edit(kCallKeyboard, ui().strPipPIPMenu);
    ASSERT_EQ(key->hasPopup, 1);
    EXPECT_NE(key->popupTitle.get(), oldTitle);
    EXPECT_EQ(key->popupTitle->noTitle, 1);
    Edit(kCallKeyboard, ui().strPipPIPKeyboard);
    Edit(kCallKeyboard, ui().strPipPIPRTC);
    EXPECT_EQ(key->popupTitle->mode, 4);
    // Four keyboard edits made four pairs without logging an unpair, so replacing a pair does not
    // go through the unpair path.
    EXPECT_EQ(Pairs(), 4);
    EXPECT_EQ(Count("unpair"), 0);

    // Another keyboard removes it; then a keyboard without a pop-up makes none.
    Edit(kCallOperation, ui().strPipVPValue);
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_EQ(Count("unpair"), 1);
    EXPECT_EQ(TextOf(kCallKeyboard), ui().strPropNone);
    // A keyboard without a pop-up builds no pair: the counts stay at 4 and 1.
    Edit(kCallKeyboard, ui().strPipKeyboardNumber);
    EXPECT_EQ(Pairs(), 4);
    EXPECT_EQ(Count("unpair"), 1);

    // "None" removes the Attributes and the pair, and leaves the other rows as they are.
    Edit(kCallKeyboard, ui().strPipPIPKeyboard);
    EXPECT_EQ(key->hasPopup, 1);
    ASSERT_TRUE(Edit(kCallKeyboard, ui().strPropNone));
    EXPECT_EQ(key->touchFunction, "None");
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_EQ(Count("unpair"), 2);
    // After None, group 4 keeps three rows, with no attribute rows.
    EXPECT_EQ(pane.grid(PaneGrid::kTouchKey)->group(4)->subCount(), 3);
    // Without a pair, "None" removes nothing more.
    Edit(kCallOperation, ui().strPipVPValue);
    Edit(kCallOperation, ui().strPropNone);
    // With no pair left, None logs no unpair.
    EXPECT_EQ(Count("unpair"), 2);
    // Ten redraws, one for each of the ten call-row edits in this test.
    EXPECT_EQ(Count("redraw"), 10);
}

TEST_P(TouchKeySheetTest, AVpPickedInTheRegisterFormIsStoredLinear)
{
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    // WordFormOf turns a linear address into its register-form entry from the 32-bit list.
    const QString word = WordFormOf(project.addressTable.N32Addresses(), "0x020004");
    ASSERT_TRUE(RowOf(kVpAddress)->options().contains(word));
    Edit(kVpAddress, word);
    EXPECT_EQ(key->vpName, "0x020004");
    Edit(kVpAddress, ui().strPropNone);
    EXPECT_EQ(key->vpName, "None");
}

TEST_P(TouchKeySheetTest, AnotherVpWidthRebuildsTheAttributesNotTheList)
{
    PropItem* minValue = RowOf(kMinValue);
    // The same width class keeps the members.
    Edit(kVpAddress, "0x080010");
    EXPECT_EQ(RowOf(kMinValue), minValue);
    // A string VP: Input Length and Title Value; the list stays.
    RowOf(kVpAddress)->clearOptions();
    Edit(kVpAddress, "0x000100");
    EXPECT_EQ(key->vpName, "0x000100");
    EXPECT_EQ(RowOf(kMinValue), nullptr);
    EXPECT_NE(RowOf(kInputLength), nullptr);
    EXPECT_TRUE(RowOf(kVpAddress)->options().isEmpty());
    EXPECT_EQ(TextOf(kVpAddress), "0x000100");
}

TEST_P(TouchKeySheetTest, MinAndMaxReadTheLeadingNumber)
{
    // Only a leading number is read. Blanks and "+" before it are skipped, text without digits
    // gives 0, and values past the qint64 range saturate at its limits.
    const std::pair<const char*, qint64> cases[] = {
        {"-9223372036854775807", -9223372036854775807LL},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" \t+42", 42},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const auto& [text, value] : cases) {
        // Writing "1" first makes each case a change from a known value. For example, "abc" must
        // then store 0, not leave 1.
        Edit(kMinValue, "1");
        Edit(kMinValue, QString::fromLatin1(text));
        EXPECT_EQ(key->minValue64, value) << text;
        Edit(kMaxValue, "1");
        Edit(kMaxValue, QString::fromLatin1(text));
        EXPECT_EQ(key->maxValue64, value) << text;
    }
}

TEST_P(TouchKeySheetTest, DataTypeCompileAsInputLengthAndReturnValue)
{
    Edit(kDataType, ui().strPropSigned);
    EXPECT_EQ(key->format, "Signed");
    // Changing the data type keeps the stored minimum of -3.
    EXPECT_EQ(TextOf(kMinValue), "-3");

    // "N64" is not offered but taken when typed.
    Edit(kCompileAs, "N64");
    // The typed width word is stored as its bit count, 64.
    EXPECT_EQ(key->vpWidth, 64);
    EXPECT_EQ(TextOf(kCompileAs), "N64");
    Edit(kCompileAs, "STR");
    // STR stores 128 and brings the Input Length row.
    EXPECT_EQ(key->vpWidth, 128);
    EXPECT_NE(RowOf(kInputLength), nullptr);
    Edit(kCompileAs, "N3");
    // "N3" is no width word, so the width stays at 128.
    EXPECT_EQ(key->vpWidth, 128);

    // Outside the spin range, stored as typed.
    Edit(kInputLength, 300);
    // Input Length is stored in mode as typed, with no clamping in either direction.
    EXPECT_EQ(key->mode, 300);
    Edit(kInputLength, 0);
    EXPECT_EQ(key->mode, 0);

    const QString returns[] = {ui().strPropUpPGIDTPKID, ui().strPropDownPGIDTPKID, ui().strPropUpDownPGIDTPKID,
                               ui().strPropUpVPAddressValue, ui().strPropDownVPAddressValue,
                               ui().strPropUpDownVPAddressValue};
    // Seven options: None plus the six return words.
    ASSERT_EQ(RowOf(kReturnValue)->options().size(), 7);
    for (int code = 1; code <= 6; ++code) {
        // The return word at index code - 1 stores reportMode code, from 1 to 6.
        Edit(kReturnValue, returns[code - 1]);
        EXPECT_EQ(key->reportMode, code);
    }
    Edit(kReturnValue, ui().strPropNone);
    EXPECT_EQ(key->reportMode, 0);
    Edit(kReturnValue, "Sideways");
    // An unknown word leaves reportMode at 0.
    EXPECT_EQ(key->reportMode, 0);
}

TEST_P(TouchKeySheetTest, ATitleWithTheZeroEscapeIsCorrectedAndReported)
{
    Edit(kTitleValue, "A#00B#41");
    // Only "#00" is removed and "#41" stays: "A#00B#41" becomes "AB#41". One warning box shows the
    // original and corrected texts, each ending in CR LF.
    EXPECT_EQ(key->iconName2, "AB#41");
    EXPECT_EQ(TextOf(kTitleValue), "AB#41");
    ASSERT_EQ(frame.boxes.size(), 1u);
    EXPECT_EQ(frame.boxes[0], ui().strDlgWarningInputDataInvalid + ui().strDlgOriginal + "A#00B#41\r\n" +
                                  ui().strDlgCorrected + "AB#41\r\n");
    // A long text is cleaned whole.
    const QString longTitle = QString(600, 'x') + "#00";
    Edit(kTitleValue, longTitle);
    // The 600-character text is cleaned in full and raises a second box.
    EXPECT_EQ(key->iconName2, QString(600, 'x'));
    EXPECT_EQ(frame.boxes.size(), 2u);
    Edit(kTitleValue, "Plain");
    EXPECT_EQ(key->iconName2, "Plain");
    // A text without "#00" raises no box.
    EXPECT_EQ(frame.boxes.size(), 2u);
}

TEST_P(TouchKeySheetTest, ANewIdReachesThePair)
{
    Edit(kCallKeyboard, ui().strPipPIPKeyboard);
    ASSERT_EQ(key->hasPopup, 1);
    // The title's text is set so the test can show that changing the ID keeps the pair's elements.
    key->popupTitle->text = QStringLiteral("Enter speed");
    log.clear();
    Edit(kId, 7);
    EXPECT_EQ(key->id, 7);
    // Both elements of the pair take the key's new ID.
    for (CPageElement* companion : {key->popupTitle.get(), key->popupWindow.get()})
        EXPECT_EQ(companion->id, 7);
    EXPECT_EQ(key->popupTitle->text, "Enter speed");
    EXPECT_GE(Count("redraw"), 3);
}

TEST_P(TouchKeySheetTest, AKeyThatWentWritesNothing)
{
    PropItem* minValue = RowOf(kMinValue);
    // Removing the shown key clears the current object and switches to the empty grid.
    pane.ObjectRemoved(key);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kEmpty);
    // A commit through a row of the removed key changes nothing: min stays -3 and nothing is
    // logged.
    pane.grid(PaneGrid::kTouchKey)->commitFromUser(minValue, QStringLiteral("5"));
    EXPECT_EQ(key->minValue64, -3);
    EXPECT_TRUE(log.empty());
}

SHEET_TEST_LANGUAGES(TouchKeySheetTest);

} // namespace
