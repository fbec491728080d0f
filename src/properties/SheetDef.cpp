/*
 * Builds the pane's property grids from data. PaneSheets makes one SheetDef per grid index: a
 * shared General group (and, for text kinds, a Style group holding Font) is made by the local row
 * makers, then each sheet's Add*Groups appends its own groups. BuildGrid turns a SheetDef into
 * PropItem groups and rows with English labels. The Make*Row helpers are how the sheets describe
 * their rows. FindRow and the Show and Enable helpers let loaders reach a row by its key, and they
 * do nothing when no row carries that key.
 */
#include "properties/SheetDef.h"

#include <QGuiApplication>
#include <QPalette>

#include "common/ElementLimits.h"
#include "editor/ElementKind.h"
#include "properties/BitIconSheet.h"
#include "properties/DrawPadSheet.h"
#include "properties/AnimationSheet.h"
#include "properties/DecimalIconSheet.h"
#include "properties/IndexedIconSheet.h"
#include "properties/BitmapSheet.h"
#include "properties/ClockSheet.h"
#include "properties/GraphSheet.h"
#include "properties/NumberVariableSheet.h"
#include "properties/PageSheet.h"
#include "properties/PopupSheets.h"
#include "properties/PaneGrids.h"
#include "properties/PipNumberTitleSheet.h"
#include "properties/ProgressBarSheet.h"
#include "properties/PropGrid.h"
#include "properties/QrCodeSheet.h"
#include "properties/StaticIconSheet.h"
#include "properties/StaticStringSheet.h"
#include "properties/StringVariableSheet.h"
#include "properties/TachometerSheet.h"
#include "properties/TouchKeySheet.h"
#include "properties/VirtualKeySheet.h"
#include "properties/TimerSheet.h"

QString SheetRow::EnglishLabel() const
{
    // literal takes precedence over the UI text. A row with neither gets an empty label.
    if (!literal.isEmpty() || !label)
        return literal;
    return CMultilingual::Table(kLanguageEnglish).*label;
}

std::uint32_t ButtonFaceColour()
{
    // With no application, or a non-GUI one, there is no palette, so the fixed light grey is used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0xF0F0F0;
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // The palette's button colour, packed by Rgb from its three channels.
    return Rgb(face.red(), face.green(), face.blue());
}

void BuildGrid(PropGrid& grid, const SheetDef& def, std::uint32_t buttonFace)
{
    grid.setMarkModified(true);
    const UiTexts& english = CMultilingual::Table(kLanguageEnglish);
    for (const SheetGroup& g : def.groups) {
        // A group without a UI text gets an empty label. Labels start in English and a language
        // switch relabels them later.
        auto group = PropItem::MakeGroup(g.label ? english.*g.label : QString());
        for (const SheetRow& r : g.rows) {
            auto row = std::make_unique<PropItem>(r.kind, r.EnglishLabel(), r.initial, r.key);
            for (const QString& option : r.options)
                row->addOption(option);
            // Word options come after any literal options, and the English stored words are
            // offered.
            if (r.words)
                for (const SheetWord& word : *r.words)
                    row->addOption(word.stored);
            // Only colour rows get the dialog and Default buttons.
            if (r.kind == PropKind::Colour)
                row->setColourButtons(r.otherLabel, QStringLiteral("Default"), buttonFace);
            row->setAllowEdit(r.allowEdit);
            row->setSpin(r.spin, r.spinLow, r.spinHigh);
            row->setEnabled(r.enabled);
            row->description = r.description;
            group->addSub(std::move(row));
        }
        // A group is added to the grid only after all of its rows have been attached.
        grid.addGroup(std::move(group));
    }
}

SheetRow MakeTextRow(int key, QString UiTexts::*label, const QString& initial)
{
    SheetRow r;
    r.key = key;
    r.label = label;
    r.initial = initial;
    return r;
}

SheetRow MakeWordRow(int key, QString UiTexts::*label, const SheetWordList& words, const QString& initial,
                     bool allowEdit)
{
    // Identical to the loaded word row except for onSwitch, which lets a language switch rebuild
    // the options from the words.
    SheetRow r = MakeLoadedWordRow(key, label, words, initial, allowEdit);
    r.onSwitch = true;
    return r;
}

SheetRow MakeLoadedWordRow(int key, QString UiTexts::*label, const SheetWordList& words, const QString& initial,
                           bool allowEdit)
{
    SheetRow r = MakeTextRow(key, label, initial);
    // Only the pointer is kept, so the word list must outlive the definition, as a function-local
    // static like Sizes() does.
    r.words = &words;
    r.allowEdit = allowEdit;
    return r;
}

SheetRow MakeListRow(int key, QString UiTexts::*label, const QString& initial)
{
    SheetRow r = MakeTextRow(key, label, initial);
    // The one starting option is the initial value, so the row shows it until the loader fills the
    // list.
    r.options = QStringList{initial};
    r.allowEdit = false;
    return r;
}

SheetRow MakeSpinRow(int key, QString UiTexts::*label, int initial, int low, int high)
{
    SheetRow r;
    r.key = key;
    r.label = label;
    r.kind = PropKind::Int;
    r.initial = initial;
    r.spin = true;
    r.spinLow = low;
    r.spinHigh = high;
    return r;
}

SheetRow MakeColourRow(int key, QString UiTexts::*label, std::uint32_t initial)
{
    SheetRow r;
    r.key = key;
    r.label = label;
    r.kind = PropKind::Colour;
    // The colour is stored as an unsigned QVariant.
    r.initial = uint(initial);
    return r;
}

namespace {

PropItem* FindSub(const PropItem& parent, int key)
{
    for (int i = 0; i < parent.subCount(); ++i) {
        PropItem* row = parent.sub(i);
        // kNone never matches, so rows without a key cannot be found. A group whose own key
        // matches is returned before its children are searched.
        if (row->key() == key && key != PropKey::kNone)
            return row;
        // Depth-first in row order, so the first match in build order wins.
        if (PropItem* inner = row->isGroup() ? FindSub(*row, key) : nullptr)
            return inner;
    }
    return nullptr;
}

} // namespace

PropItem* FindRow(const PropGrid& grid, int key)
{
    return FindSub(*grid.root(), key);
}

void ShowWord(PropGrid& grid, int key, const SheetWordList& words, const QString& stored)
{
    if (PropItem* row = FindRow(grid, key))
        if (const auto shown = ShownWord(words, stored))
            row->setText(*shown);
}

void ShowInt(PropGrid& grid, int key, int value)
{
    if (PropItem* row = FindRow(grid, key))
        row->setInt(value);
}

void ShowText(PropGrid& grid, int key, const QString& text)
{
    if (PropItem* row = FindRow(grid, key))
        row->setText(text);
}

int ShowClamped(PropItem& row, int value)
{
    // Writes only when the shown number differs, and returns the value for the caller to store.
    if (row.integer() != value)
        row.setInt(value);
    return value;
}

void EnableRow(PropGrid& grid, int key, bool enabled)
{
    if (PropItem* row = FindRow(grid, key))
        row->setEnabled(enabled);
}

namespace {

// ---- row makers ----

SheetRow NameRow(const QString& kindName)
{
    // The kind name is shown but can be neither typed nor selected. WithSheet may attach a
    // kindName so a language switch can relabel it.
    SheetRow r;
    r.key = PropKey::kName;
    r.label = &UiTexts::strDlgName;
    r.initial = kindName;
    r.allowEdit = false;
    r.enabled = false;
    r.description = QStringLiteral("Name of the element kind");
    return r;
}

SheetRow IntRow(int key, QString UiTexts::*label, const QString& literal, bool spin, int low, int high,
                bool enabled, const QString& description)
{
    // Every number row starts at 0. Spinning, its range and enabling are left to the caller.
    SheetRow r;
    r.key = key;
    r.label = label;
    r.literal = literal;
    r.kind = PropKind::Int;
    r.initial = 0;
    r.spin = spin;
    r.spinLow = low;
    r.spinHigh = high;
    r.enabled = enabled;
    r.description = description;
    return r;
}

SheetRow IdSpin(int limit)
{
    // Example: a limit of 256 gives IDs 0..255.
    return IntRow(PropKey::kId, nullptr, QStringLiteral("ID"), true, 0, limit - 1, true,
                  QStringLiteral("ID of the element on its page"));
}

SheetRow XRow()
{
    // Both X and Y spin from 0, X up to 1024 and Y up to 768.
    return IntRow(PropKey::kX, nullptr, QStringLiteral("X"), true, 0, 1024, true, QStringLiteral("Left edge"));
}

SheetRow YRow()
{
    return IntRow(PropKey::kY, nullptr, QStringLiteral("Y"), true, 0, 768, true, QStringLiteral("Top edge"));
}

SheetRow WidthRow(bool spin, int low, int high, bool enabled)
{
    return IntRow(PropKey::kWidth, &UiTexts::strDlgWidth, QString(), spin, low, high, enabled, QStringLiteral("Width"));
}

SheetRow HeightRow(bool spin, int low, int high, bool enabled)
{
    return IntRow(PropKey::kHeight, &UiTexts::strDlgHeight, QString(), spin, low, high, enabled, QStringLiteral("Height"));
}

// How a kind's grid shows its size.
enum class SizeRows {
    Spin768,      // Width 10..1024, Height 10..768
    Spin600,      // Width 20..1024, Height 10..600
    ReadOnly,     // both read-only numbers
    FixedWidth,   // Width read-only 10..768 (spin off), Height 10..768
    FixedBoth,    // both read-only 10..768 (spin off)
};

SheetGroup GeneralGroup(const QString& kindName, SheetRow id, SizeRows size)
{
    SheetGroup g{&UiTexts::strPropGeneral, {}};
    // The Name row is always first, and WithSheet relies on that when it sets kindName.
    g.rows = {NameRow(kindName), std::move(id), XRow(), YRow()};
    switch (size) {
    case SizeRows::Spin768:
        g.rows.push_back(WidthRow(true, 10, 1024, true));
        g.rows.push_back(HeightRow(true, 10, 768, true));
        break;
    case SizeRows::Spin600:
        g.rows.push_back(WidthRow(true, 20, 1024, true));
        g.rows.push_back(HeightRow(true, 10, 600, true));
        break;
    case SizeRows::ReadOnly:
        g.rows.push_back(WidthRow(false, 0, 0, false));
        g.rows.push_back(HeightRow(false, 0, 0, false));
        break;
    case SizeRows::FixedWidth:
        g.rows.push_back(WidthRow(false, 10, 768, false));
        // Only this layout gives Width a label of its own in place of the UI text.
        g.rows.back().literal = QStringLiteral("Area Width");
        g.rows.push_back(HeightRow(true, 10, 768, true));
        break;
    case SizeRows::FixedBoth:
        g.rows.push_back(WidthRow(false, 10, 768, false));
        g.rows.push_back(HeightRow(false, 10, 768, false));
        break;
    }
    return g;
}

SheetGroup StyleWithFont()
{
    SheetRow font;
    font.key = PropKey::kFont;
    font.label = &UiTexts::strDlgFont;
    // The font list is not typeable. Its options come from the project fonts, not from the
    // definition.
    font.initial = QStringLiteral("24 ASCII/GB2312 (FW*)");
    font.allowEdit = false;
    font.description = QStringLiteral("Font of the text");
    return SheetGroup{&UiTexts::strPropStyle, {font}};
}

SheetDef ElementSheet(int grid, int kind, const ElementLimits& limits, SizeRows size, bool withFont)
{
    // The Draw Pad has no kind name of its own among the element names.
    const QString name = kind == ElementKind::kDrawPad ? QStringLiteral("Draw Pad") : GetElementKindName(kind);
    // The ID spin's upper end comes from the per-kind element limit.
    SheetDef def{grid, {GeneralGroup(name, IdSpin(limits.ForKind(kind)), size)}};
    if (withFont)
        def.groups.push_back(StyleWithFont());
    return def;
}

SheetDef PageGeneralSheet()
{
    // The page's rows are read-only text rows, not numbers, and have no X or Y.
    auto readOnlyText = [](int key, QString UiTexts::*label, const QString& literal, const QString& value) {
        SheetRow r;
        r.key = key;
        r.label = label;
        r.literal = literal;
        r.initial = value;
        r.enabled = false;
        return r;
    };
    SheetGroup general{&UiTexts::strPropGeneral, {
        readOnlyText(PropKey::kName, &UiTexts::strDlgName, QString(), QStringLiteral("Page")),
        readOnlyText(PropKey::kId, nullptr, QStringLiteral("ID"), QStringLiteral("  ")),
        readOnlyText(PropKey::kWidth, &UiTexts::strDlgWidth, QString(), QStringLiteral("0")),
        readOnlyText(PropKey::kHeight, &UiTexts::strDlgHeight, QString(), QStringLiteral("0")),
    }};
    return SheetDef{PaneGrid::kPage, {general}};
}

SheetDef PopWindowSheet()
{
    // The pop-up window's ID is a fixed read-only text, not a spin.
    SheetRow id;
    id.key = PropKey::kId;
    id.literal = QStringLiteral("ID");
    id.initial = QStringLiteral("0");
    id.enabled = false;
    // Pop positions both spin over 0..1024.
    SheetGroup setting{&UiTexts::strPropSetting, {
        IntRow(PropKey::kXPopPosition, &UiTexts::strPropXPopPosition, QString(), true, 0, 1024, true,
               QStringLiteral("Left edge of the pop-up on its page")),
        IntRow(PropKey::kYPopPosition, &UiTexts::strPropYPopPosition, QString(), true, 0, 1024, true,
               QStringLiteral("Top edge of the pop-up on its page")),
    }};
    return SheetDef{PaneGrid::kPopWindow, {GeneralGroup(QStringLiteral("Pop Window"), id, SizeRows::Spin600), setting}};
}

SheetDef TitleSheet(int grid, const QString& name, SheetRow id)
{
    return SheetDef{grid, {GeneralGroup(name, std::move(id), SizeRows::Spin768), StyleWithFont()}};
}

// A grid with a sheet of its own: the sheet's groups after the shared ones, and the kind
// name's UI text on its Name row.
SheetDef WithSheet(SheetDef def, void (*addGroups)(SheetDef&), QString UiTexts::*kindName = nullptr)
{
    // Requires def to have a first group whose first row is the Name row. Each caller passes a
    // definition built by GeneralGroup or PageGeneralSheet, both of which start that way.
    addGroups(def);
    if (kindName)
        def.groups[0].rows[0].kindName = kindName;
    return def;
}

} // namespace

std::vector<SheetDef> PaneSheets(const ElementLimits& limits)
{
    using namespace ElementKind;
    // A grid index that no put fills stays a default SheetDef with grid 0 and no groups.
    std::vector<SheetDef> sheets(PaneGrid::kCount);
    // Placed by the definition's own grid index, so a later put with the same index replaces an
    // earlier one.
    auto put = [&sheets](SheetDef def) { sheets[size_t(def.grid)] = std::move(def); };
    put(SheetDef{PaneGrid::kEmpty, {}});
    put(WithSheet(PageGeneralSheet(), &AddPageGroups));
    // The Touch Key's loader names its grid.
    put(WithSheet(ElementSheet(PaneGrid::kTouchKey, kTouchKey, limits, SizeRows::Spin768, false),
                  &AddTouchKeyGroups));
    put(WithSheet(ElementSheet(PaneGrid::kStringVariable, kStringVariable, limits, SizeRows::Spin768, true),
                  &AddStringVariableGroups, &UiTexts::strTipStringVariable));
    put(WithSheet(ElementSheet(PaneGrid::kNumberVariable, kNumberVariable, limits, SizeRows::Spin768, true),
                  &AddNumberVariableGroups, &UiTexts::strTipNumberVariable));
    put(WithSheet(ElementSheet(PaneGrid::kAnimation, kAnimation, limits, SizeRows::ReadOnly, false),
                  &AddAnimationGroups, &UiTexts::strTipAnimation));
    put(WithSheet(ElementSheet(PaneGrid::kRealTimeClock, kRealTimeClock, limits, SizeRows::Spin768, true),
                  &AddClockGroups, &UiTexts::strTipRealTimeClock));
    put(WithSheet(ElementSheet(PaneGrid::kStaticString, kStaticString, limits, SizeRows::Spin768, true),
                  &AddStaticStringGroups, &UiTexts::strTipStaticString));
    put(WithSheet(ElementSheet(PaneGrid::kStaticIcon, kStaticIcon, limits, SizeRows::ReadOnly, false),
                  &AddStaticIconGroups, &UiTexts::strTipStaticIcon));
    put(WithSheet(ElementSheet(PaneGrid::kBitmap, kBitmap, limits, SizeRows::FixedBoth, false), &AddBitmapGroups,
                  &UiTexts::strTipBitmap));
    put(WithSheet(ElementSheet(PaneGrid::kGraph, kGraph, limits, SizeRows::FixedWidth, false), &AddGraphGroups,
                  &UiTexts::strTipGraph));
    put(WithSheet(ElementSheet(PaneGrid::kProgressBar, kProgressBar, limits, SizeRows::Spin600, false),
                  &AddProgressBarGroups, &UiTexts::strTipProgressBar));
    put(WithSheet(PopWindowSheet(), &AddPopWindowGroups, &UiTexts::strPropPIPWindow));
    put(WithSheet(ElementSheet(PaneGrid::kIndexedIcon, kIndexedIcon, limits, SizeRows::ReadOnly, false),
                  &AddIndexedIconGroups, &UiTexts::strTipIndexedIcon));
    put(WithSheet(ElementSheet(PaneGrid::kDecimalIcon, kDecimalIcon, limits, SizeRows::Spin768, false),
                  &AddDecimalIconGroups, &UiTexts::strTipDecimalIcon));
    put(WithSheet(ElementSheet(PaneGrid::kVirtualKey, kVirtualKey, limits, SizeRows::Spin600, false),
                  &AddVirtualKeyGroups, &UiTexts::strTipVirtualKey));
    put(WithSheet(ElementSheet(PaneGrid::kTimer, kTimer, limits, SizeRows::Spin768, true), &AddTimerGroups,
                  &UiTexts::strTipTimer));
    {
        // The spin range is set to 0..512, but the row is then disabled.
        SheetRow id = IdSpin(513); // 0 .. 512, read-only
        id.enabled = false;
        put(WithSheet(TitleSheet(PaneGrid::kPipNumberTitle, QStringLiteral("PIP Number Title"), id),
                      &AddPipNumberTitleGroups, &UiTexts::strPropPIPNumberTitle));
    }
    // The pop title's ID is an enabled number without spin buttons.
    put(WithSheet(TitleSheet(PaneGrid::kPopTitle, QStringLiteral("Pop Title"),
                             IntRow(PropKey::kId, nullptr, QStringLiteral("ID"), false, 0, 0, true, QStringLiteral("ID"))),
                  &AddPopTitleGroups, &UiTexts::strPropPIPTitle));
    // No kindName is given, so the Name row keeps "Draw Pad" in every language.
    put(WithSheet(ElementSheet(PaneGrid::kDrawPad, kDrawPad, limits, SizeRows::Spin768, false), &AddDrawPadGroups));
    put(WithSheet(ElementSheet(PaneGrid::kBitIcon, kBitIcon, limits, SizeRows::ReadOnly, false), &AddBitIconGroups,
                  &UiTexts::strTipBitIcon));
    put(WithSheet(ElementSheet(PaneGrid::kQrCode, kQrCode, limits, SizeRows::ReadOnly, false), &AddQrCodeGroups,
                  &UiTexts::strTipQRCode));
    put(WithSheet(ElementSheet(PaneGrid::kTachometer, kTachometer, limits, SizeRows::ReadOnly, false),
                  &AddTachometerGroups, &UiTexts::strTipTachometer));
    return sheets;
}
