// The key function machinery both key grids share: the class of each function code, the Call,
// Content, Attributes and Return rows a key's function shows, and the Call Keyboard lists of
// message 0x6BD; in both UI languages.
#include "KeySheetFixture.h"

#include "editor/ElementCodes.h"
#include "project/AddressText.h"
#include "properties/EditRules.h"
#include "properties/KeyFunction.h"

namespace {

using namespace PropKey;

// Each call word is turned into its code and then its class, so a word in the wrong list or with
// the wrong code both fail.
TEST(KeyFunctionClassTest, EveryCallWordAndTheGapsBetween)
{
    auto classOf = [](const QString& word) { return KeyFunctionClass(TouchFunctionToCode(word)); };
    const std::pair<const SheetWordList*, int> lists[] = {
        {&SheetWords::CallKeyboard(), KeyFunction::kKeyboard},
        {&SheetWords::CallOperation(), KeyFunction::kOperation},
        {&SheetWords::CallKey(), KeyFunction::kKey},
    };
    int words = 0;
    for (const auto& [list, expected] : lists) {
        EXPECT_EQ((*list)[0].stored, "None");
        // Index 0 of each list is "None" and belongs to no class, so counting starts at 1.
        for (size_t i = 1; i < list->size(); ++i, ++words)
            EXPECT_EQ(classOf((*list)[i].stored), expected) << (*list)[i].stored.toStdString();
    }
    // 14 keyboard words, 22 operations and 9 keys beyond the leading "None" of each list.
    EXPECT_EQ(words, 14 + 22 + 9);
    // Every call word of the grids is in one of the lists.
    EXPECT_EQ(words + 1, CallWordCount());
    // The words no list offers, and codes between the classes.
    EXPECT_EQ(classOf("Project Selector"), KeyFunction::kKeyboard);
    EXPECT_EQ(classOf("PIP Area"), KeyFunction::kKeyboard);
    EXPECT_EQ(classOf("None"), KeyFunction::kNone);
    EXPECT_EQ(classOf("Sideways"), KeyFunction::kNone);
    // The codes just outside each band: 0 and 14 bracket the keyboard codes 1 to 13, and 127 and
    // 159 bracket the codes from 128 to 158, which split between operations and keys as the next
    // two loops show.
    for (int code : {-1, 0, 14, 100, 127, 159, 256})
        EXPECT_EQ(KeyFunctionClass(code), KeyFunction::kNone) << code;
    for (int code : {1, 13})
        EXPECT_EQ(KeyFunctionClass(code), KeyFunction::kKeyboard) << code;
    for (int code : {128, 132, 135, 136, 141, 153, 157, 158})
        EXPECT_EQ(KeyFunctionClass(code), KeyFunction::kOperation) << code;
    for (int code : {133, 134, 137, 140, 154, 156})
        EXPECT_EQ(KeyFunctionClass(code), KeyFunction::kKey) << code;
}

// One key shown with a function, a VP, a Compile As and a format; what the grid and the
// element then hold. Texts starting with "$" are UI texts: "$None", "$Auto", "$Signed".
struct ShowCase {
    // The stored touchFunction word, the same for both key kinds.
    const char* function;
    const char* vp;
    // The vpWidth the key holds before showing; several cases expect showing to reset it to 0.
    int width;
    const char* format;
    // Call row showing the function (0 keyboard, 1 operation, 2 key), -1 for none.
    int callRow;
    bool vpEnabled;
    // How many entries the VP Address list offers: kAll, kNumeric, kStrings or 1 for "None" alone.
    int vpOptions;
    const char* vpShown;
    const char* compileAs;
    bool compileEnabled;
    bool dataTypeEnabled;
    // Cases whose Data Type list is not rebuilt keep whatever list the grid had, so its size is
    // not compared.
    int dataTypeOptions; // 0: not rebuilt
    // The Attributes members, "*" after a read-only one; "-" for no group.
    const char* members;
    // The size of the Return Value list; checked only for touch keys, since virtual keys have no
    // Return group.
    int returnOptions;
    // What the key holds after showing: showing may rewrite the VP, width or format, as in the
    // "0x010000" case where "Unsigned" becomes "Signed".
    const char* storedVp;
    int storedWidth;
    const char* storedFormat;
};

// None, three string VPs, two 32-bit, one 64-bit and two 16-bit VPs.
constexpr int kAll = 9;
// None plus two 32-bit, one 64-bit and two 16-bit VPs: 1 + 2 + 1 + 2 = 6.
constexpr int kNumeric = 6;
// None plus the three string VPs.
constexpr int kStrings = 4;

// The buffer functions (Concatenate, DelLastChar, "*VP := Value,Enter" and "Buf := ...") replace
// the VP with "0x000000-BUFF" both in the row and in the element, and the 64-bit VP shows its
// limits as read-only Attributes members.
const ShowCase kShowCases[] = {
    {"None", "None", 0, "Signed", -1, false, 1, "$None", "$Auto", false, false, 0, "-", 4, "None", 0, "Signed"},
    {"VP := Value", "0x000080", 0, "Signed", 1, true, kAll, "0x000080", "$Auto", true, false, 0, "Len,Title", 7,
     "0x000080", 0, "Signed"},
    {"VP := Value", "0x010000", 128, "Unsigned", 1, true, kAll, "0x010000", "STR", true, false, 0, "Len,Title", 7,
     "0x010000", 128, "Signed"},
    {"VP := Value", "0x030000", 0, "Signed", 1, true, kAll, "0x030000", "$Auto", true, true, 2,
     "-9223372036854775807*,9223372036854775806*,Title", 7, "0x030000", 0, "Signed"},
    {"VP := Value", "0x030000", 0, "unsigned", 1, true, kAll, "0x030000", "$Auto", true, true, 2,
     "0*,18446744073709551614*,Title", 7, "0x030000", 0, "unsigned"},
    {"VP := Value", "0x080010", 16, "Float", 1, true, kAll, "0x080010", "N16", true, true, 2, "-5,70,Title", 7,
     "0x080010", 16, "Signed"},
    {"VP := Value", "None", 0, "Unsigned", 1, true, kAll, "$None", "$Auto", true, false, 0, "Title", 7, "None", 0,
     "Signed"},
    {"VP := Value", "0x020100_Gone", 0, "Signed", 1, true, kAll, "0x020100_Gone", "$Auto", true, true, 2,
     "-5,70,Title", 7, "0x020100_Gone", 0, "Signed"},
    // Shown with its compile width, then reset to automatic.
    {"VP := VP + Value", "0x020000", 32, "Float", 1, true, kNumeric, "0x020000", "$Auto", false, true, 2,
     "-5,70,Title", 4, "0x020000", 0, "Signed"},
    {"VP := VP + Value", "0x030000", 64, "Unsigned", 1, true, kNumeric, "0x030000", "$Auto", false, true, 2,
     "0*,18446744073709551614*,Title", 4, "0x030000", 0, "Unsigned"},
    {"bit3(VP) := LSB(Value)", "0x000080", 0, "Signed", 1, true, kNumeric, "0x000080", "$Auto", false, true, 2,
     "-5,70,Title", 4, "0x000080", 0, "Signed"},
    {"Keyboard Number", "None", 0, "Unsigned", 0, true, kNumeric, "$None", "$Auto", false, true, 2, "-5,70,Title", 4,
     "None", 0, "Unsigned"},
    {"Keyboard English", "0x000100", 16, "Unsigned", 0, true, kStrings, "0x000100", "$Auto", false, false, 0,
     "Len,Title", 4, "0x000100", 0, "Signed"},
    {"Adjust RTC", "0x080010", 16, "Unsigned", 0, false, 1, "$None", "$Auto", false, false, 0, "-", 4, "0x080010", 16,
     "Unsigned"},
    {"BUFF := VP", "0x020000", 32, "Unsigned", 1, true, kAll, "0x020000", "$Auto", false, false, 0, "-", 4,
     "0x020000", 32, "Unsigned"},
    {"VP := BUFF", "0x080010", 16, "Unsigned", 1, true, kAll, "0x080010", "$Auto", false, true, 2, "-5,70", 4,
     "0x080010", 0, "Unsigned"},
    {"VP := BUFF", "None", 0, "Unsigned", 1, true, kAll, "$None", "$Auto", false, false, 0, "", 4, "None", 0,
     "Signed"},
    {"VP := Concatenate(VP,Value)", "0x000080", 0, "Unsigned", 2, false, kStrings, "0x000000-BUFF", "$Auto", false,
     false, 0, "Title", 4, "0x000000-BUFF", 0, "Signed"},
    {"VP := DelLastChar(VP)", "0x000080", 0, "Unsigned", 2, false, kStrings, "0x000000-BUFF", "$Auto", false, false,
     0, "-", 4, "0x000000-BUFF", 0, "Unsigned"},
    {"*VP := Value,Enter", "0x020000", 0, "Unsigned", 2, false, kAll, "0x000000-BUFF", "$Auto", false, false, 0,
     "Title", 4, "0x000000-BUFF", 0, "Signed"},
    {"Buf := Con(Buff,Cap/Nom(Byte0/Byte1))", "None", 0, "Signed", 2, false, 1, "0x000000-BUFF", "$Auto", false, false,
     0, "Title", 4, "0x000000-BUFF", 0, "Signed"},
    {"Enter", "0x020000", 0, "Signed", 2, false, 1, "$None", "$Auto", false, false, 0, "-", 4, "0x020000", 0,
     "Signed"},
    {"Project Selector", "0x020000", 0, "Signed", -1, false, 1, "$None", "$Auto", false, false, 0, "-", 4, "0x020000",
     0, "Signed"},
    {"PIP Keyboard", "0x080010", 16, "Float", 0, true, kAll, "0x080010", "N16", true, true, 3, "-5,70", 4, "0x080010",
     16, "Float"},
    {"PIP Menu", "0x080010", 0, "Float", 0, true, kAll, "0x080010", "$Auto", true, true, 2, "-5,70", 4, "0x080010", 0,
     "Signed"},
    {"PIP Number Keyboard", "0x000080", 0, "Unsigned", 0, true, kAll, "0x000080", "$Auto", true, false, 0, "Len", 4,
     "0x000080", 0, "Signed"},
    {"PIP RTC", "None", 0, "Signed", 0, false, 1, "$None", "$Auto", false, false, 0, "-", 4, "None", 0, "Signed"},
    // A code-12 word no list offers: an empty group, and VP Address enabled by it.
    {"PIP Area", "None", 32, "Unsigned", -1, true, 1, "$None", "$Auto", false, false, 0, "", 4, "None", 0, "Signed"},
};

class ShowKeyFunctionTest : public KeySheetFixture {
protected:
    // Turns the "$None" and "$Auto" markers into the current language's UI texts; any other text
    // is compared as written.
    QString Ui(const char* text)
    {
        const QString t = QString::fromUtf8(text);
        if (t == "$None")
            return ui().strPropNone;
        if (t == "$Auto")
            return ui().strPropAuto;
        return t;
    }

    // The Attributes members as the case writes them; "-" without the group.
    QString Members(PropItem* content)
    {
        // The Attributes group is row 3 of Content; when a function has no such group the sub is
        // null and the case writes "-".
        PropItem* attributes = content->sub(3);
        if (!attributes)
            return QStringLiteral("-");
        EXPECT_EQ(attributes->name(), ui().strPropAttributes);
        QStringList members;
        for (int i = 0; i < attributes->subCount(); ++i) {
            PropItem* m = attributes->sub(i);
            QString text;
            switch (m->key()) {
            // Min and Max show the range as text, either the -5 and 70 each test key holds or the
            // limits of a 64-bit VP.
            case kMinValue:
            case kMaxValue: text = m->text(); break;
            case kInputLength:
                EXPECT_EQ(m->integer(), 12);
                EXPECT_EQ(m->spinHigh(), 127);
                text = QStringLiteral("Len");
                break;
            case kTitleValue:
                EXPECT_EQ(m->text(), "Hi");
                text = QStringLiteral("Title");
                break;
            default: text = QStringLiteral("?"); break;
            }
            // A read-only member is marked with "*", so "0*,18446744073709551614*,Title" means
            // both bounds are disabled and the title is not.
            members << text + (m->isEnabled() ? QString() : QStringLiteral("*"));
        }
        return members.join(',');
    }
};

TEST_P(ShowKeyFunctionTest, EveryFunctionOverVpKindsWidthsAndFormats)
{
    // Each case runs for both key kinds on a fresh element, so nothing one case stores carries
    // into the next.
    for (int kind : {ElementKind::kTouchKey, ElementKind::kVirtualKey}) {
        for (const ShowCase& c : kShowCases) {
            SCOPED_TRACE(std::string(c.function) + " " + c.vp + " " + std::to_string(kind));
            CPageElement* key = AddElement(kind);
            key->touchFunction = QString::fromUtf8(c.function);
            key->vpName = QString::fromUtf8(c.vp);
            key->vpWidth = quint16(c.width);
            key->format = QString::fromUtf8(c.format);
            key->minValue64 = -5;
            key->maxValue64 = 70;
            key->mode = 12;
            key->iconName2 = QStringLiteral("Hi");
            key->reportMode = 5;
            // Cleared before showing so the check at the end proves that showing, even where it
            // rewrites the VP, width or format, does not mark the project modified.
            project.modified = 0;
            Show(kind, key);

            PropGrid& grid = *pane.grid(pane.ShownGrid());
            // Group 3 holds the Call rows in the order keyboard, operation, key; only the row
            // named by callRow shows the function, the other two show "None".
            PropItem* call = grid.group(3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(call->sub(i)->text(),
                          i == c.callRow ? LocalizeCallText(key->touchFunction) : ui().strPropNone) << i;
            PropItem* content = grid.group(4);
            EXPECT_EQ(content->sub(0)->isEnabled(), c.vpEnabled);
            EXPECT_EQ(content->sub(0)->options().size(), c.vpOptions);
            EXPECT_EQ(content->sub(0)->text(), Ui(c.vpShown));
            EXPECT_EQ(content->sub(1)->text(), Ui(c.compileAs));
            EXPECT_EQ(content->sub(1)->isEnabled(), c.compileEnabled);
            EXPECT_EQ(content->sub(2)->isEnabled(), c.dataTypeEnabled);
            if (c.dataTypeOptions) {
                EXPECT_EQ(content->sub(2)->options().size(), c.dataTypeOptions);
            }
            // The Data Type text is compared only when the stored format is one of the Data Type
            // words.
            if (const auto shown = ShownWord(SheetWords::DataType(), key->format)) {
                EXPECT_EQ(content->sub(2)->text(), *shown);
            }
            EXPECT_EQ(Members(content), QString::fromUtf8(c.members));
            if (kind == ElementKind::kTouchKey) {
                PropItem* returnValue = grid.group(5)->sub(0);
                EXPECT_EQ(returnValue->options().size(), c.returnOptions);
                EXPECT_EQ(returnValue->text(), ui().strPropDownVPAddressValue);
            }
            EXPECT_EQ(key->vpName, c.storedVp);
            EXPECT_EQ(key->vpWidth, c.storedWidth);
            EXPECT_EQ(key->format, c.storedFormat);
            EXPECT_EQ(project.modified.load(), 0);
        }
    }
}

TEST_P(ShowKeyFunctionTest, RegisterFormInModbusMode)
{
    // Mode 1 shows VPs in the register form; the stored vpName stays linear.
    project.iniFlags.addressDisplayMode = 1;
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    key->touchFunction = QStringLiteral("VP := Value");
    key->vpName = QStringLiteral("0x080010");
    Show(ElementKind::kTouchKey, key);
    const QString word = WordFormOf(project.addressTable.N16Addresses(), "0x080010");
    ASSERT_FALSE(word.isEmpty());
    EXPECT_EQ(TextOf(kVpAddress), word);
    EXPECT_TRUE(RowOf(kVpAddress)->options().contains(word));

    // A VP no list holds shows converted; the buffer VP shows in the register form.
    key->vpName = QStringLiteral("0x080100");
    pane.Reload();
    // 0x080100 is in no address list, so its text is converted directly rather than taken from a
    // list entry.
    EXPECT_EQ(TextOf(kVpAddress), LinearToWordAddressText("0x080100"));
    key->touchFunction = QStringLiteral("VP := DelLastChar(VP)");
    pane.Reload();
    // The buffer VP is shown in the register form while the element keeps the linear
    // "0x000000-BUFF".
    EXPECT_EQ(TextOf(kVpAddress), "0:0x0000-BUFF");
    EXPECT_EQ(key->vpName, "0x000000-BUFF");
}

TEST_P(ShowKeyFunctionTest, TheAttributesGroupFollowsTheLanguage)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    key->touchFunction = QStringLiteral("Keyboard Number");
    Show(ElementKind::kTouchKey, key);
    // Switches to whichever language the parameter did not start in, so both directions are
    // covered across the two runs.
    const int other = GetParam() == kLanguageEnglish ? kLanguageChinese : kLanguageEnglish;
    LanguageScope switched(other);
    pane.Reload();
    PropItem* attributes = pane.grid(PaneGrid::kTouchKey)->group(4)->sub(3);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->name(), ui().strPropAttributes);
    EXPECT_EQ(attributes->sub(0)->name(), ui().strPropMinValue);
    // For "Keyboard Number" the members are Min, Max and Title, so sub 2 is the Title row.
    EXPECT_EQ(attributes->sub(2)->name(), ui().strPropTitleValue);
    EXPECT_EQ(TextOf(kCallKeyboard), ui().strPipKeyboardNumber);
}

TEST_P(ShowKeyFunctionTest, ProjectOpenedRefillsBothCallKeyboardLists)
{
    CPageElement* key = AddElement(ElementKind::kVirtualKey);
    key->touchFunction = QStringLiteral("Slider Dual");
    Show(ElementKind::kVirtualKey, key);
    // The flag goes 0, 1, 0 to prove the short five-entry list comes back after the full
    // fifteen-entry one.
    for (const auto& [flag, count] : {std::pair{0, 5}, std::pair{1, 15}, std::pair{0, 5}}) {
        PostWindowMessage(&pane, WindowMessage::kProjectOpened, flag, 0);
        // The message is only posted, so delivering it here makes the pane act on it before the
        // checks.
        QCoreApplication::sendPostedEvents(&pane);
        EXPECT_EQ(pane.KeyboardListFlag(), flag != 0);
        for (int grid : {PaneGrid::kTouchKey, PaneGrid::kVirtualKey}) {
            PropItem* row = FindRow(*pane.grid(grid), kCallKeyboard);
            ASSERT_EQ(row->options().size(), count) << grid;
            EXPECT_EQ(row->options().first(), ui().strPropNone);
            // Entry 3 is PIP Number Keyboard in both the short and the full list.
            EXPECT_EQ(row->options()[3], ui().strPipPIPNumberKeyboard);
            EXPECT_FALSE(row->allowEdit());
        }
        // The shown values stay.
        EXPECT_EQ(TextOf(kCallKeyboard), ui().strPipSliderDual);
        // The touch key grid shows no element, so its Call Keyboard row holds the literal "None",
        // not the UI text.
        EXPECT_EQ(FindRow(*pane.grid(PaneGrid::kTouchKey), kCallKeyboard)->text(), "None");
    }
}

SHEET_TEST_LANGUAGES(ShowKeyFunctionTest);

} // namespace
