/*
 * Shows the function of a Touch Key or Virtual Key in its property grid and writes edits of those
 * rows back into the element. The stored function text becomes a numeric code, and SwitchesOf and
 * MembersOf turn that code, the function word and the VP width into which Content rows are enabled
 * and which Attributes members exist. ShowKeyFunction fills the Call rows, LoadKeyContext fills
 * the Content rows, and BuildKeyAttributes rebuilds the Attributes group at Content row 3, writing
 * the VP name, width and format the function implies into the element. ApplyKeyFunctionRow
 * dispatches an edited row by its key. Edits of a Call, Data Type or Compile As row run the whole
 * display again, because they change which rows and members apply.
 */
#include "properties/KeyFunction.h"

#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "project/AddressTable.h"
#include "project/AddressText.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "properties/EditRules.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PaneGrids.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/TextRows.h"

namespace {

// Positions in the key grids.
constexpr int kCallGroup = 3;
// Group indices shared by both key grids. Only the Touch Key grid has a Return group, so
// ShowReturnValue checks that the group exists before using it.
constexpr int kContentGroup = 4;
constexpr int kReturnGroup = 5;
// Row indices inside the Content group. Attributes sits last at index 3, so removing it leaves
// rows 0 to 2 in place, and ShowKeyFunction detects that it is missing when Content has 3 or fewer
// members.
constexpr int kVpAddressRow = 0;
constexpr int kCompileAsRow = 1;
constexpr int kDataTypeRow = 2;
constexpr int kAttributesRow = 3;

// Upper bound of the Input Length spin box; the lower bound is 1.
constexpr int kMaxInputLength = 127;
// The first Return Value codes that report a VP and its value, offered for "VP := Value".
constexpr int kFirstVpReturn = 4;
// Code of "VP := Value". It is the only code offered every Return Value word. SwitchesOf also
// gives it every Content switch, and MembersOf gives it a Title Value beside its range or input
// length.
constexpr int kSetValueCode = 128;

// Stored format words, compared with element.format ignoring case. kSigned is also the format a
// key falls back to.
const QString kSigned = QStringLiteral("Signed");
const QString kFloat = QStringLiteral("Float");

// The stored form is the English text, and the kept member pointer lets the shown form follow the
// current language.
SheetWord Word(QString UiTexts::*text)
{
    return SheetWord{CMultilingual::Table(kLanguageEnglish).*text, text};
}

// Each list built here starts with "None", stored as kNoReference, so index 0 always means no
// function or no return mode.
SheetWordList WithNone(std::initializer_list<QString UiTexts::*> texts)
{
    SheetWordList words{SheetWord{kNoReference, &UiTexts::strPropNone}};
    for (QString UiTexts::*text : texts)
        words.push_back(Word(text));
    return words;
}

// What the function's Content rows offer and allow.
struct ContentSwitches {
    // Which address lists fill the VP Address options: numericVps adds the N16, N32 and N64
    // addresses, stringVps the STR addresses.
    bool numericVps = false;
    bool stringVps = false;
    // showsWidth enables Compile As and shows the element's width there; dataType enables Data
    // Type; vpAddress enables VP Address.
    bool showsWidth = false;
    bool dataType = false;
    bool vpAddress = false;
};

// Only these three code-12 words take a VP; any other code-12 word gets no Content switches and no
// Attributes members.
bool IsPipInputWord(const QString& word)
{
    return word == QStringLiteral("PIP Menu") || word == QStringLiteral("PIP Keyboard")
           || word == QStringLiteral("PIP Number Keyboard");
}

// Only the PIP Keyboard and PIP Number Keyboard words of code 12 add Float to the Data Type
// options; PIP Menu and every other code offer Signed and Unsigned only.
bool OffersFloat(int code, const QString& word)
{
    return code == 12 && (word == QStringLiteral("PIP Keyboard") || word == QStringLiteral("PIP Number Keyboard"));
}

bool InRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

// Cases are tried in order and the first match wins. For example, code 130 gives numeric VPs,
// width, data type and address but no string VPs, while code 2 gives string VPs and an enabled
// address only. An unknown code, or 12 with another word, yields all false, so VP Address shows
// None and all three rows are disabled.
ContentSwitches SwitchesOf(int code, const QString& word)
{
    if (code == kSetValueCode || (code == 12 && IsPipInputWord(word)))
        return {true, true, true, true, true};
    if (InRange(code, 129, 132) || code == 153 || code == 157 || code == 158)
        return {true, false, true, true, true};
    if (code == 1 || code == 5 || code == 6 || InRange(code, 141, 152))
        return {true, false, false, true, true};
    if (code == 154)
        return {true, true, false, true, true};
    if (code == 135 || code == 136)
        return {true, true, false, false, true};
    if (code == 2 || code == 7 || code == 8 || code == 9 || code == 11 || code == 133 || code == 134)
        return {false, true, false, false, true};
    return {};
}

// For these functions BuildKeyAttributes overwrites the element's VP name with the buffer VP and
// locks the VP Address row.
bool UsesBufferVp(int code)
{
    return code == 133 || code == 134 || code == 140 || code == 154;
}

bool IsNumericWidth(int width)
{
    return width == 16 || width == 32 || width == 64;
}

// The Attributes members a function has.
struct AttributeMembers {
    bool range = false;
    bool inputLength = false;
    bool titleValue = false;
    bool removed = false;
};

// width is the Compile As width, or the VP name's width class when Compile As is Auto. For
// example, code 128 with width 32 gives a range and a Title Value, with width 128 an Input Length
// and a Title Value, and with width 0 only a Title Value. Code 12 with a non-input word gives no
// members but keeps the group. Any code not listed is marked removed, which takes Attributes out
// of Content.
AttributeMembers MembersOf(int code, const QString& word, int width)
{
    if (code == 12)
        return IsPipInputWord(word) ? AttributeMembers{IsNumericWidth(width), width == 128, false, false}
                                    : AttributeMembers{};
    if (code == kSetValueCode)
        return {IsNumericWidth(width), width == 128, true, false};
    if (code == 136)
        return {IsNumericWidth(width), width == 128, false, false};
    if (code == 1 || code == 5 || code == 6 || InRange(code, 129, 132) || InRange(code, 141, 153) || code == 157
        || code == 158)
        return {true, false, true, false};
    if (code == 2 || code == 7 || code == 8 || code == 9 || code == 11)
        return {false, true, true, false};
    if (code == 133 || code == 140 || code == 154)
        return {false, false, true, false};
    return {false, false, false, true};
}

// A width not listed yields an empty text, so the row shows nothing.
QString CompileAsText(int width)
{
    switch (width) {
    case 0: return ui().strPropAuto;
    case 16: return QStringLiteral("N16");
    case 32: return QStringLiteral("N32");
    case 64: return QStringLiteral("N64");
    case 128: return QStringLiteral("STR");
    default: return QString();
    }
}

// The VP width a Compile As text names, as the row offers it or "N64" typed.
std::optional<quint16> CompileAsWidth(const QString& text)
{
    // "Auto" is compared in the current language, as the row shows it. Any unknown text returns
    // nothing, and the caller then keeps the old width.
    if (text == ui().strPropAuto)
        return quint16(0);
    if (text == QStringLiteral("N16"))
        return quint16(16);
    if (text == QStringLiteral("N32"))
        return quint16(32);
    if (text == QStringLiteral("N64"))
        return quint16(64);
    if (text == QStringLiteral("STR"))
        return quint16(128);
    return std::nullopt;
}

// The format word the text names ignoring case, none for another text.
std::optional<QString> FormatWord(const QString& format)
{
    // Returns the list's own spelling, so a format stored as "signed" maps to "Signed" before
    // ShownWord looks it up.
    for (const SheetWord& word : SheetWords::DataType())
        if (word.stored.compare(format, Qt::CaseInsensitive) == 0)
            return word.stored;
    return std::nullopt;
}

bool IsSigned(const CPageElement& element)
{
    return element.format.compare(kSigned, Qt::CaseInsensitive) == 0;
}

// Only the two key kinds have a grid here. Null for any other kind makes ShowKeyFunctionOf do
// nothing.
PropGrid* KeyGrid(PropertiesPane& pane, int kind)
{
    if (kind == ElementKind::kTouchKey)
        return pane.grid(PaneGrid::kTouchKey);
    if (kind == ElementKind::kVirtualKey)
        return pane.grid(PaneGrid::kVirtualKey);
    return nullptr;
}

// True only with a project in Modbus display mode. VP names are then shown converted by
// LinearToWordAddressText, while the element keeps the linear name.
bool DisplaysWords(const CProjectManager* project)
{
    return project && project->iniFlags.addressDisplayMode == VpMemory::kModbusDisplay;
}

// The group is collapsed and expanded again, so that views draw its new members.
void Redraw(PropItem& group)
{
    group.setExpanded(false);
    group.setExpanded(true);
}

std::unique_ptr<PropItem> TextMember(int key, QString UiTexts::*label, const QString& value, bool enabled)
{
    // The label is read from the current language table, and key identifies the row when its edit
    // comes back to ApplyKeyFunctionRow.
    auto row = PropItem::MakeText(ui().*label, value, key);
    row->setEnabled(enabled);
    return row;
}

void AddRange(PropItem& attributes, const CPageElement& element, bool signedFlag, int addressWidth)
{
    // A 64-bit VP's range is fixed, one away from the type's limits.
    const bool fixed = addressWidth == 64;
    // The bounds are only shown. For a 64-bit VP the rows get the fixed bounds while the element's
    // minValue64 and maxValue64 stay unchanged, and the rows are disabled so those bounds can't be
    // edited.
    QString low = QString::number(element.minValue64);
    QString high = QString::number(element.maxValue64);
    if (fixed) {
        low = signedFlag ? QStringLiteral("-9223372036854775807") : QStringLiteral("0");
        high = signedFlag ? QStringLiteral("9223372036854775806") : QStringLiteral("18446744073709551614");
    }
    attributes.addSub(TextMember(PropKey::kMinValue, &UiTexts::strPropMinValue, low, !fixed));
    attributes.addSub(TextMember(PropKey::kMaxValue, &UiTexts::strPropMaxValue, high, !fixed));
}

void AddInputLength(PropItem& attributes, const CPageElement& element)
{
    // The input length lives in element.mode, which ApplyKeyFunctionRow writes back from the spin
    // value.
    auto row = PropItem::MakeInt(ui().strPropInputLength, element.mode, PropKey::kInputLength);
    row->setSpin(true, 1, kMaxInputLength);
    attributes.addSub(std::move(row));
}

// The options are rebuilt on every call, so moving between a function with Float and one without
// changes the list.
void ShowDataTypes(PropItem& row, CPageElement& element, bool withFloat)
{
    row.setEnabled(true);
    row.clearOptions();
    row.addOption(ui().strPropSigned);
    row.addOption(ui().strPropUnsigned);
    // Without Float the list has two options. An element still holding Float is set to Signed
    // here, in the element itself, so the stored format matches an offered option.
    if (withFloat)
        row.addOption(ui().strPropFloat);
    else if (element.format.compare(kFloat, Qt::CaseInsensitive) == 0)
        element.format = kSigned;
    // Text is set only for a known format word; otherwise the row keeps its previous text.
    if (const auto word = FormatWord(element.format))
        row.setText(*ShownWord(SheetWords::DataType(), *word));
}

void ShowReturnValue(PropertiesPane& pane, const CPageElement& element, int code)
{
    // Always reads the Touch Key grid, since BuildKeyAttributes calls this only for Touch Keys. A
    // missing Return group or row skips the update.
    PropGrid* grid = pane.grid(PaneGrid::kTouchKey);
    PropItem* row = grid->group(kReturnGroup) ? grid->group(kReturnGroup)->sub(0) : nullptr;
    if (!row)
        return;
    const QStringList words = ShownWords(SheetWords::ReturnValue());
    row->clearOptions();
    // For "VP := Value" all seven words are offered. For any other code only the first four are
    // offered, None and the next three modes.
    const int offered = code == kSetValueCode ? int(words.size()) : kFirstVpReturn;
    for (int i = 0; i < offered; ++i)
        row->addOption(words[i]);
    // A stored mode is shown even beyond the offered words, for example mode 5 kept after the
    // function moves away from code 128. A mode of 0 or out of range shows None.
    row->setText(element.reportMode >= 1 && element.reportMode < words.size() ? words[element.reportMode]
                                                                                : ui().strPropNone);
}

// The pop-up pair a function gives its key: its style, 0 for none.
int PairStyleOf(int code, const QString& word)
{
    // Code 13 has pair style 4 whatever its word, and every code other than 12 and 13 has none.
    if (code == 13)
        return 4;
    if (code != 12)
        return 0;
    if (word == QStringLiteral("PIP Keyboard"))
        return 1;
    if (word == QStringLiteral("PIP Menu"))
        return 2;
    if (word == QStringLiteral("PIP Number Keyboard"))
        return 3;
    return -1; // another code-12 word: the pair stays as it is
}

void ApplyCallRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    // The host is not checked here because ApplyKeyFunctionRow returns before calling this when
    // the host is null.
    ElementHost& host = *pane.Host();
    // The edited row's shown text is stored in canonical form, so any of the three Call rows can
    // supply the function.
    element.touchFunction = CanonicalizeCallText(row.text());
    // Choosing None removes the Attributes group and deletes a pop-up pair the key owns. The other
    // Content rows and the element's VP fields are left unchanged.
    if (element.touchFunction == kNoReference) {
        PropItem* content = row.grid()->group(kContentGroup);
        if (content && content->sub(kAttributesRow)) {
            content->removeSub(kAttributesRow);
            Redraw(*content);
        }
        if (element.hasPopup == 1)
            host.DeletePipPair(element);
        return;
    }
    // The rows are rebuilt with fresh VP lists before the pop-up pair is settled. Style -1
    // (another code-12 word) neither creates nor deletes a pair, and style 0 deletes one only when
    // hasPopup is 1.
    ShowKeyFunctionOf(pane, element, true);
    const int style = PairStyleOf(TouchFunctionToCode(element.touchFunction), element.touchFunction);
    if (style > 0)
        host.CreatePipPair(element, style);
    else if (style == 0 && element.hasPopup == 1)
        host.DeletePipPair(element);
}

void ApplyVpAddress(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const CProjectManager* project = pane.Project();
    // Without a project the address text can't be converted, so the element keeps its VP name.
    if (!project)
        return;
    // Rows are rebuilt only when the width class changes. Moving between two N32 VPs keeps them,
    // while moving from an N32 to an STR VP rebuilds them, because MembersOf and AddRange read
    // that width when Compile As is Auto. The VP options are not refilled, so the list just chosen
    // from stays.
    const int oldWidth = VPTextToTypeCode(element.vpName);
    element.vpName = StoredAddressText(row.text(), *project);
    if (VPTextToTypeCode(element.vpName) != oldWidth)
        ShowKeyFunctionOf(pane, element, false);
}

} // namespace

// For example, code 12 is a keyboard, 130 an operation and 139 a key; 0 and 159 are none.
int KeyFunctionClass(int code)
{
    if (InRange(code, 1, 13))
        return KeyFunction::kKeyboard;
    if (InRange(code, 128, 132) || code == 135 || code == 136 || InRange(code, 141, 153) || code == 157
        || code == 158)
        return KeyFunction::kOperation;
    if (code == 133 || code == 134 || InRange(code, 137, 140) || InRange(code, 154, 156))
        return KeyFunction::kKey;
    return KeyFunction::kNone;
}

namespace SheetWords {

const SheetWordList& CallKeyboard()
{
    // Built once on first use, and the order is the option order. The first five words (None and
    // the four pop-up keyboards) are what FillCallKeyboardOptions keeps when the full list isn't
    // wanted.
    static const SheetWordList list = WithNone({
        &UiTexts::strPipPIPMenu, &UiTexts::strPipPIPKeyboard, &UiTexts::strPipPIPNumberKeyboard,
        &UiTexts::strPipPIPRTC, &UiTexts::strPipKeyboardNumber, &UiTexts::strPipKeyboardPassword,
        &UiTexts::strPipKeyboardEnglish, &UiTexts::strPipKeyboardChinese, &UiTexts::strPipAdjustBacklight,
        &UiTexts::strPipAdjustRTC, &UiTexts::strPipSliderSingle, &UiTexts::strPipSliderDual,
        &UiTexts::strPipListing, &UiTexts::strPipListingWithSliderButton,
    });
    return list;
}

const SheetWordList& CallOperation()
{
    static const SheetWordList list = WithNone({
        &UiTexts::strPipVPValue, &UiTexts::strPipVPVPPlusValue, &UiTexts::strPipVPVPMinusValue,
        &UiTexts::strPipVPVPTimesValue, &UiTexts::strPipVPVPDivideValue, &UiTexts::strPipVPVPXORValue,
        &UiTexts::strPipVPVPPlusValueLoop, &UiTexts::strPipVPVPMinusValueLoop, &UiTexts::strPipByte0VPByte0Value,
        &UiTexts::strPipByte1VPByte0Value, &UiTexts::strPipByte2VPByte0Value, &UiTexts::strPipByte3VPByte0Value,
        &UiTexts::strPipBit0VPLSBValue, &UiTexts::strPipBit1VPLSBValue, &UiTexts::strPipBit2VPLSBValue,
        &UiTexts::strPipBit3VPLSBValue, &UiTexts::strPipBit4VPLSBValue, &UiTexts::strPipBit5VPLSBValue,
        &UiTexts::strPipBit6VPLSBValue, &UiTexts::strPipBit7VPLSBValue, &UiTexts::strPipBUFFVP,
        &UiTexts::strPipVPBUFF,
    });
    return list;
}

const SheetWordList& CallKey()
{
    static const SheetWordList list = WithNone({
        &UiTexts::strPipBufConBuffCapNomByte0Byte1, &UiTexts::strPipVPConcatenateVPValue,
        &UiTexts::strPipVPDelLastCharVP, &UiTexts::strPipVPValueEnter, &UiTexts::strPipCapLock,
        &UiTexts::strPipMoveCursorLeft, &UiTexts::strPipMoveCursorRight, &UiTexts::strPipEsc, &UiTexts::strPipEnter,
    });
    return list;
}

const SheetWordList& KeyCompileAs()
{
    // Only Auto is translated; the width words are stored and shown the same way.
    static const SheetWordList list{Word(&UiTexts::strPropAuto), SheetWord{QStringLiteral("N16")},
                                    SheetWord{QStringLiteral("N32")}, SheetWord{QStringLiteral("STR")}};
    return list;
}

const SheetWordList& ReturnValue()
{
    // A word's index here is the stored reportMode: ApplyKeyFunctionRow stores the index and
    // ShowReturnValue shows words[reportMode], so the order must stay fixed.
    static const SheetWordList list = WithNone({
        &UiTexts::strPropUpPGIDTPKID, &UiTexts::strPropDownPGIDTPKID, &UiTexts::strPropUpDownPGIDTPKID,
        &UiTexts::strPropUpVPAddressValue, &UiTexts::strPropDownVPAddressValue, &UiTexts::strPropUpDownVPAddressValue,
    });
    return list;
}

} // namespace SheetWords

SheetGroup KeyCallGroup()
{
    // Each Call row starts at None; ShowKeyFunction later sets the row of the function's class to
    // the function.
    return SheetGroup{&UiTexts::strPropCall, {
        MakeWordRow(PropKey::kCallKeyboard, &UiTexts::strPropCallKeyboard, SheetWords::CallKeyboard(), kNoReference,
                    false),
        MakeWordRow(PropKey::kCallOperation, &UiTexts::strPropCallOperation, SheetWords::CallOperation(),
                    kNoReference, false),
        MakeWordRow(PropKey::kCallKey, &UiTexts::strPropCallKey, SheetWords::CallKey(), kNoReference, false),
    }};
}

SheetGroup KeyContentGroup()
{
    // Only the first three Content rows are defined here. The Attributes group at index 3 is
    // appended later by ShowKeyFunction.
    return SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeWordRow(PropKey::kCompileAs, &UiTexts::strPropCompileAs, SheetWords::KeyCompileAs(),
                    QStringLiteral("Auto"), false),
        MakeLoadedWordRow(PropKey::kDataType, &UiTexts::strPropDataType, SheetWords::DataType(), kSigned, false),
    }};
}

void FillCallKeyboardOptions(PropItem& row, bool allKeyboards)
{
    // "None" and the four pop-up keyboards lead the list.
    constexpr int kPopupKeyboards = 5;
    const QStringList words = ShownWords(SheetWords::CallKeyboard());
    row.clearOptions();
    // With allKeyboards false the loop stops at index 5, leaving None and the four pop-up
    // keyboards.
    for (int i = 0; i < words.size() && (allKeyboards || i < kPopupKeyboards); ++i)
        row.addOption(words[i]);
    row.setAllowEdit(false);
}

void ShowKeyFunction(PropertiesPane& pane, PropItem* callGroup, PropItem* contentGroup, CPageElement* element,
                     int code, int functionClass, bool signedFlag, bool refillLists)
{
    if (!callGroup || !contentGroup || !element)
        return;
    // The function shows in the row of its class.
    const int classes[] = {KeyFunction::kKeyboard, KeyFunction::kOperation, KeyFunction::kKey};
    // The classes array follows the sub order of the Call group: keyboard, operation, key. The
    // matching row shows the localized function and the other two show None, so a code of class
    // kNone leaves all three at None.
    for (int i = 0; i < 3; ++i)
        if (PropItem* row = callGroup->sub(i))
            row->setText(classes[i] == functionClass ? LocalizeCallText(element->touchFunction) : ui().strPropNone);

    // Content rows are loaded from the grid of the element's own kind, not from the contentGroup
    // argument, which is used only for the Attributes group below.
    PropGrid* grid = KeyGrid(pane, element->kind);
    LoadKeyContext(pane, grid ? grid->group(kContentGroup) : nullptr, element->kind, *element, code, refillLists);

    // Content with 3 or fewer members lacks Attributes, for example after a None call or a
    // function without parameters. An empty group is then appended at index 3 before it is
    // rebuilt.
    if (contentGroup->subCount() <= kAttributesRow)
        contentGroup->addSub(PropItem::MakeGroup(ui().strPropAttributes, PropKey::kAttributes));
    PropItem* attributes = contentGroup->sub(kAttributesRow);
    // Renamed every time so an existing group follows a language change.
    attributes->setName(ui().strPropAttributes);
    BuildKeyAttributes(pane, attributes, code, element, signedFlag, VPTextToTypeCode(element->vpName));
}

void ShowKeyFunctionOf(PropertiesPane& pane, CPageElement& element, bool refillLists)
{
    PropGrid* grid = KeyGrid(pane, element.kind);
    if (!grid)
        return;
    // The code comes from the element's stored function text, so the display follows what the
    // element holds.
    const int code = TouchFunctionToCode(element.touchFunction);
    ShowKeyFunction(pane, grid->group(kCallGroup), grid->group(kContentGroup), &element, code, KeyFunctionClass(code),
                    IsSigned(element), refillLists);
}

void LoadKeyContext(PropertiesPane& pane, PropItem* contentGroup, int kind, CPageElement& element, int code,
                    bool refillLists)
{
    // Only the two key kinds have these Content rows; any other kind, or a missing row, leaves the
    // group untouched.
    if (!contentGroup || !ElementKind::IsKey(kind))
        return;
    PropItem* vpRow = contentGroup->sub(kVpAddressRow);
    PropItem* compileAs = contentGroup->sub(kCompileAsRow);
    PropItem* dataType = contentGroup->sub(kDataTypeRow);
    if (!vpRow || !compileAs || !dataType)
        return;
    // Both code and word are passed because code 12 enables its rows only for the three PIP input
    // words.
    const ContentSwitches on = SwitchesOf(code, element.touchFunction);
    const CProjectManager* project = pane.Project();

    bool matched = false;
    // Without refillLists the options stay as they are and matched stays false, so the row's text
    // below is set from the element.
    if (refillLists) {
        vpRow->clearOptions();
        vpRow->addOption(ui().strPropNone);
        if (project) {
            const CAddressTable& vps = project->addressTable;
            // Each category the function doesn't take gets the empty list none, so the four slots
            // keep their order: STR, N32, N64, N16.
            const CAddressTable::AddressList none;
            matched = FillAddressOptionsOf(*vpRow, element.vpName,
                                           {on.stringVps ? &vps.StrAddresses() : &none,
                                            on.numericVps ? &vps.N32Addresses() : &none,
                                            on.numericVps ? &vps.N64Addresses() : &none,
                                            on.numericVps ? &vps.N16Addresses() : &none},
                                           *project);
        }
    }
    // A function that takes no VP shows None without clearing element.vpName. Otherwise, unless
    // the fill reported a match, the row shows None for no reference, the word address in Modbus
    // display, or the stored name.
    if (!on.numericVps && !on.stringVps)
        vpRow->setText(ui().strPropNone);
    else if (!matched)
        vpRow->setText(element.vpName == kNoReference ? ui().strPropNone
                       : DisplaysWords(project)        ? LinearToWordAddressText(element.vpName)
                                                       : element.vpName);
    vpRow->setEnabled(on.vpAddress);

    // Only the shown text follows the switch; element.vpWidth is kept even when the row shows
    // Auto.
    compileAs->setText(on.showsWidth ? CompileAsText(element.vpWidth) : ui().strPropAuto);
    compileAs->setEnabled(on.showsWidth);

    // An unknown format leaves the Data Type row's text unchanged.
    if (const auto word = FormatWord(element.format))
        dataType->setText(*ShownWord(SheetWords::DataType(), *word));
    dataType->setEnabled(on.dataType);
}

void BuildKeyAttributes(PropertiesPane& pane, PropItem* attributes, int code, CPageElement* element,
                        bool signedFlag, int addressWidth)
{
    if (!attributes || !element)
        return;
    PropItem* content = attributes->parent();
    if (!content)
        return;
    // An explicit Compile As width overrides the VP name's class. For example, vpWidth 0 with a VP
    // of class 16 gives 16, and vpWidth 128 gives 128 whatever the VP.
    const int width = element->vpWidth != 0 ? element->vpWidth : addressWidth;
    const AttributeMembers members = MembersOf(code, element->touchFunction, width);
    const bool pipInput = code == 12 && IsPipInputWord(element->touchFunction);

    // Members are rebuilt from scratch, and each one takes its value from the element's fields.
    attributes->clearSubs();
    if (members.range)
        AddRange(*attributes, *element, signedFlag, addressWidth);
    if (members.inputLength)
        AddInputLength(*attributes, *element);
    if (members.titleValue)
        attributes->addSub(TextMember(PropKey::kTitleValue, &UiTexts::strPropTitleValue, element->iconName2, true));
    // When the group is removed, the later else branches that need it are skipped. VP Address,
    // Compile As, Data Type and the element's width and format then stay as LoadKeyContext left
    // them.
    if (members.removed) {
        content->removeSub(kAttributesRow);
        attributes = nullptr;
    }
    // Redraws the rebuilt group, or Content when the group is gone.
    Redraw(attributes ? *attributes : *content);

    PropItem* vpRow = content->sub(kVpAddressRow);
    PropItem* compileAs = content->sub(kCompileAsRow);
    PropItem* dataType = content->sub(kDataTypeRow);
    // A buffer function always uses the buffer VP: the element's name is overwritten and the row
    // locked, shown as a word address in Modbus display.
    if (UsesBufferVp(code)) {
        element->vpName = QString::fromLatin1(VpMemory::kBufferText);
        vpRow->setText(DisplaysWords(pane.Project()) ? LinearToWordAddressText(element->vpName) : element->vpName);
        vpRow->setEnabled(false);
    } else if (attributes) {
        vpRow->setEnabled(true);
    }

    // Compile As stays editable for "VP := Value" and the three PIP inputs. For other functions
    // the element's width is reset to 0, shown as Auto, so an earlier width doesn't carry over.
    if (code == kSetValueCode || pipInput) {
        compileAs->setEnabled(true);
    } else if (attributes) {
        element->vpWidth = 0;
        compileAs->setText(ui().strPropAuto);
        compileAs->setEnabled(false);
    }

    // A function with a range chooses among Signed, Unsigned and possibly Float. The others store
    // Signed in the element and lock the row.
    if (members.range) {
        ShowDataTypes(*dataType, *element, OffersFloat(code, element->touchFunction));
    } else if (attributes) {
        element->format = kSigned;
        dataType->setText(ui().strPropSigned);
        dataType->setEnabled(false);
    }

    if (element->kind == ElementKind::kTouchKey)
        ShowReturnValue(pane, *element, code);
}

bool ApplyKeyFunctionRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    // Without a host or a grid the edit is not applied and nothing is redrawn.
    if (!host || !row.grid())
        return false;
    switch (row.key()) {
    case PropKey::kCallKeyboard:
    case PropKey::kCallOperation:
    case PropKey::kCallKey:
        ApplyCallRow(pane, row, element);
        break;
    case PropKey::kVpAddress:
        ApplyVpAddress(pane, row, element);
        break;
    case PropKey::kMinValue:
        element.minValue64 = LeadingInteger(row.text(), NumberBlanks::C);
        break;
    case PropKey::kMaxValue:
        element.maxValue64 = LeadingInteger(row.text(), NumberBlanks::C);
        break;
    case PropKey::kDataType:
        // An unknown text keeps the old format. The rows are rebuilt anyway, since the signed flag
        // picks the fixed 64-bit bounds in AddRange.
        if (const auto word = StoredWord(SheetWords::DataType(), row.text()))
            element.format = *word;
        ShowKeyFunctionOf(pane, element, true);
        break;
    case PropKey::kTitleValue: {
        // The corrected text is written back to the row, so the row shows what the element stores.
        const QString corrected = CorrectedText(pane, row.text());
        element.iconName2 = corrected;
        row.setText(corrected);
        break;
    }
    case PropKey::kInputLength:
        element.mode = row.integer();
        break;
    case PropKey::kCompileAs:
        // An unknown text keeps the old width. The rebuild matters because the width picks the
        // Attributes members: for code 128, moving from N16 to STR swaps the range for an Input
        // Length.
        if (const auto width = CompileAsWidth(row.text()))
            element.vpWidth = *width;
        ShowKeyFunctionOf(pane, element, true);
        break;
    case PropKey::kReturnValue:
        // Text not in the list gives -1, which is stored as 0, None.
        element.reportMode = std::max(0, ShownWordIndex(SheetWords::ReturnValue(), row.text()));
        break;
    default:
        return false;
    }
    // Every handled row ends with a redraw of the key's area, including edits that left the
    // element unchanged.
    host->RedrawArea(element);
    return true;
}
