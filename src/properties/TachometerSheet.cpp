/*
 * Defines, loads and applies the Tachometer grid: a background icon with transparency, a
 * foreground pointer icon with its own transparent mode and colour, the rotation mode, direction
 * and angles, the rotation centre, the 16-bit VP binding with its value range, and a preview
 * value. The loader copies element fields into the rows. The applier writes one edited row back,
 * then redraws. Several element fields are reused: spacing holds the direction, reportMode the
 * mode, minValue and maxValue the angles, minValue64 and maxValue64 the range, mask the centre
 * point, param1 and param2 the centre, format the transparent mode, and option the
 * automatic-colour flag. The applier keeps these rules: both icons the same size, a span of 1 to
 * 180, angles 0 to 359, and a preview within the range.
 */
#include "properties/TachometerSheet.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "common/OutputLog.h"
#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/SheetGeometry.h"
#include "properties/TransparencyRows.h"
#include "properties/VpRows.h"

namespace {

// Written into element.vpType on each load.
const QString kVpType = QStringLiteral("VP_N16");
// The stored centre-point word that disables the manual X and Y rows and recentres the pointer.
const QString kIconCentre = QStringLiteral("Icon Center");
// Only this transparent mode keeps the foreground transparent colour row enabled.
const QString kNormal = QStringLiteral("Normal");
constexpr int kMaxAngle = 359;
constexpr int kSpinHigh = 32767;
// The manual centre rows span -1000 to 1000.
constexpr int kCentreRange = 1000;
// The value range and the widest span between minimum and maximum.
constexpr int kLowestMax = 1;
// The minimum stops one below the highest maximum, so a larger maximum always fits.
constexpr int kHighestMin = 9998;
constexpr int kHighestMax = 9999;
constexpr int kWidestSpan = 180;
// The automatic-colour flag: the chosen colour, the colour found in the icon, opaque.
constexpr int kOwnColour = 0;
constexpr int kFoundColour = 1;
constexpr int kOpaque = 2;
// Stored in element.reportMode: rotation as 1, angle open as 2.
constexpr int kRotation = 1;
constexpr int kAngleOpen = 2;
// Stored in element.spacing; the loader shows any value other than 0 as clockwise.
constexpr qint16 kClockwise = 1;
constexpr qint16 kAnticlockwise = 0;
// The background's transparency rows as shown. The applier is the sheet's own: "False" sets the
// automatic-colour flag to opaque, and a chosen colour also leaves "True(Auto)".
const TransparencyRules kTransparency{AutoColourFlag::Option, false, OtherTransparentText::ChangesNothing};

// Unlike the shared word helper, each word here takes a UI text.
SheetWord Word(const char* stored, QString UiTexts::*text)
{
    return SheetWord{QString::fromLatin1(stored), text};
}

const SheetWordList& TransparentModes()
{
    static const SheetWordList list{Word("Normal", &UiTexts::strPropNormal), Word("Lighten", &UiTexts::strPropLighten),
                                    Word("Darken", &UiTexts::strPropDarken)};
    return list;
}

const SheetWordList& Modes()
{
    static const SheetWordList list{Word("Rotation Mode", &UiTexts::strPropRotationMode),
                                    Word("Angle Open Mode", &UiTexts::strPropAngleOpenMode)};
    return list;
}

const SheetWordList& Directions()
{
    static const SheetWordList list{Word("Clockwise", &UiTexts::strPropClockwise),
                                    Word("Anticlockwise", &UiTexts::strPropAnticlockwise)};
    return list;
}

const SheetWordList& CentrePoints()
{
    static const SheetWordList list{Word("Icon Center", &UiTexts::strPropIconCenter),
                                    Word("Manual", &UiTexts::strPropManual)};
    return list;
}

// Disabled when built; EnableCentre turns it on once the centre point is not Icon Center.
SheetRow CentreRow(int key, QString UiTexts::*label)
{
    SheetRow row = MakeSpinRow(key, label, 0, -kCentreRange, kCentreRange);
    row.enabled = false;
    return row;
}

void EnableCentre(PropGrid& grid, const CPageElement& element)
{
    // Any centre point other than "Icon Center" enables the manual rows.
    EnableRow(grid, PropKey::kCentreX, element.mask != kIconCentre);
    EnableRow(grid, PropKey::kCentreY, element.mask != kIconCentre);
}

// The rotation centre goes to the middle of the element.
void CentreOnElement(PropGrid& grid, CPageElement& element)
{
    // Example: a 101 by 60 element puts the centre at 50, 30.
    element.param1 = int(element.pageRect.Width() / 2);
    element.param2 = int(element.pageRect.Height() / 2);
    ShowInt(grid, PropKey::kCentreX, element.param1);
    ShowInt(grid, PropKey::kCentreY, element.param2);
}

// Both icons named and of different sizes.
bool IconsDiffer(const CPageElement& element, const CProjectManager& project)
{
    // With either icon still "None" there is nothing to compare, so the pair passes.
    if (element.iconName == kNoReference || element.iconName2 == kNoReference)
        return false;
    return project.GetIconSize(element.iconName) != project.GetIconSize(element.iconName2);
}

// The icon just chosen goes back to "None" with the line.
void RefuseIcon(PropItem& row, QString& name)
{
    // The caller passes the field it has just set, so only that icon is reset and the other is
    // kept.
    name = kNoReference;
    row.setText(ui().strPropNone);
    WriteOutputLine(ui().strOutForegroundAndBackgroundIconsMustBeTheSameSize);
}

void ChooseBackground(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    // Dereferenced without checks; the applier calls this only after Ready has confirmed the
    // project and the host.
    CProjectManager& project = *pane.Project();
    PropGrid& grid = *row.grid();
    const QString name = StoredNone(row.text());
    // Kept so a geometry refresh is posted only when placing the icon changed the rectangle.
    const PixelRect before = element.pageRect;
    element.iconName = name;
    // Clearing the background refits the element without comparing sizes or recentring.
    if (name == kNoReference) {
        element.FitToIcon(project, pane.Host()->ZoomFactor());
        return;
    }
    // Checked after the name is set, so IconsDiffer sees the new pair; a refused icon is reset to
    // None.
    if (IconsDiffer(element, project)) {
        RefuseIcon(row, element.iconName);
        return;
    }
    PlaceOnIcon(pane, element, name);
    // The row is rewritten from the element's name as it stands after placement.
    row.setText(ShownNone(element.iconName));
    TakeAutomaticColour(grid, element, kTransparency);
    // Resets the centre to the middle of the possibly resized element, overwriting any manual
    // coordinates.
    CentreOnElement(grid, element);
    if (element.pageRect != before)
        PostGeometryRefresh(pane, element);
}

void ChoosePointer(PropItem& row, CPageElement& element, const CProjectManager& project)
{
    // Only the size check runs for the pointer; the element's rectangle is left as it is.
    element.iconName2 = StoredNone(row.text());
    if (IconsDiffer(element, project))
        RefuseIcon(row, element.iconName2);
}

// The minimum, then the maximum pulled within one to 180 above it.
void SetMinimum(PropGrid& grid, CPageElement& element, int typed)
{
    // Example: typing 50 with a maximum of 300 gives a span of 250, so the maximum becomes 230.
    // Typing 20000 clamps to 9998, and a maximum of 100 then rises to 9999.
    const qint64 minimum = std::clamp(typed, 0, kHighestMin);
    element.minValue64 = minimum;
    if (element.maxValue64 - minimum < 1)
        element.maxValue64 = minimum + 1;
    else if (element.maxValue64 - minimum > kWidestSpan)
        element.maxValue64 = minimum + kWidestSpan;
    // Both rows are rewritten, because either value may have moved.
    ShowInt(grid, PropKey::kMinValue, int(element.minValue64));
    ShowInt(grid, PropKey::kMaxValue, int(element.maxValue64));
}

// The maximum, then the minimum pulled within one to 180 below it.
void SetMaximum(PropGrid& grid, CPageElement& element, int typed)
{
    // Example: typing 0 gives 1, and a minimum of 5 drops to 0. Typing 9999 over a minimum of 100
    // lifts the minimum to 9819.
    const qint64 maximum = std::clamp(typed, kLowestMax, kHighestMax);
    element.maxValue64 = maximum;
    if (maximum - element.minValue64 < 1)
        element.minValue64 = maximum - 1;
    else if (maximum - element.minValue64 > kWidestSpan)
        element.minValue64 = maximum - kWidestSpan;
    ShowInt(grid, PropKey::kMinValue, int(element.minValue64));
    ShowInt(grid, PropKey::kMaxValue, int(element.maxValue64));
}

void SetPreview(PropItem& row, CPageElement& element)
{
    // Example: with a range of 10 to 190, typing 500 stores 190 and the row is rewritten; typing
    // 50 is kept as typed.
    qint64 value = row.integer();
    if (value > element.maxValue64)
        value = element.maxValue64;
    else if (value < element.minValue64)
        value = element.minValue64;
    element.previewValue = int(value);
    // The preview is kept as text in the element; the loader reads it back from there.
    element.text = QString::asprintf("%d", element.previewValue);
    if (value != row.integer())
        row.setInt(element.previewValue);
}

} // namespace

void AddTachometerGroups(SheetDef& def)
{
    // The background icon row comes first, then the transparency rows built from the same rules
    // the loader uses.
    std::vector<SheetRow> background{MakeListRow(PropKey::kBackIcon, &UiTexts::strPropIcon2, kNoReference)};
    for (SheetRow& row : TransparencyRows(kTransparency))
        background.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropBackground, std::move(background)});
    def.groups.push_back(SheetGroup{&UiTexts::strPropForeground, {
        MakeListRow(PropKey::kForeIcon, &UiTexts::strPropIcon, kNoReference),
        MakeWordRow(PropKey::kTransparentMode, &UiTexts::strPropTransparentMode, TransparentModes(), kNormal, false),
        MakeColourRow(PropKey::kForeTransparentColour, &UiTexts::strPropTransparentColor2, Rgb(255, 255, 255)),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropRotationMode, {
        MakeWordRow(PropKey::kRotationMode, &UiTexts::strDlgMode, Modes(), QStringLiteral("Rotation Mode"), false),
        MakeWordRow(PropKey::kDirection, &UiTexts::strPropDirection, Directions(), QStringLiteral("Clockwise"), false),
        MakeSpinRow(PropKey::kStartAngle, &UiTexts::strPropStartAngle, 0, 0, kMaxAngle),
        MakeSpinRow(PropKey::kEndAngle, &UiTexts::strPropEndAngle, 0, 0, kMaxAngle),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropRotationCenter, {
        MakeWordRow(PropKey::kCentrePoint, &UiTexts::strPropRotationCenterPoint, CentrePoints(), kIconCentre, false),
        CentreRow(PropKey::kCentreX, &UiTexts::strPropXCoordinate),
        CentreRow(PropKey::kCentreY, &UiTexts::strPropYCoordinate),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::N16VpType(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeSpinRow(PropKey::kMinValue, &UiTexts::strPropMinValue, 0, 0, kSpinHigh),
        MakeSpinRow(PropKey::kMaxValue, &UiTexts::strPropMaxValue, 0, 0, kSpinHigh),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeSpinRow(PropKey::kCharacter, &UiTexts::strPropCharacter, 0, 0, kSpinHigh),
    }});
}

void LoadTachometerSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    const CProjectManager* project = pane.Project();
    if (project) {
        LoadIconRow(grid, PropKey::kBackIcon, element.iconName, *project);
        LoadIconRow(grid, PropKey::kForeIcon, element.iconName2, *project);
    }
    LoadTransparencyRows(grid, element, kTransparency);
    // element.format holds the stored transparent-mode word.
    ShowWord(grid, PropKey::kTransparentMode, TransparentModes(), element.format);
    if (PropItem* row = FindRow(grid, PropKey::kForeTransparentColour)) {
        row->setColour(element.foreColor);
        row->setEnabled(element.format == kNormal);
    }
    // Any reportMode other than kAngleOpen shows as Rotation Mode.
    ShowWord(grid, PropKey::kRotationMode, Modes(),
             Modes()[element.reportMode == kAngleOpen ? 1 : 0].stored);
    ShowWord(grid, PropKey::kDirection, Directions(),
             Directions()[element.spacing == kAnticlockwise ? 1 : 0].stored);
    ShowInt(grid, PropKey::kStartAngle, element.minValue);
    ShowInt(grid, PropKey::kEndAngle, element.maxValue);
    ShowWord(grid, PropKey::kCentrePoint, CentrePoints(), element.mask);
    ShowInt(grid, PropKey::kCentreX, element.param1);
    ShowInt(grid, PropKey::kCentreY, element.param2);
    EnableCentre(grid, element);
    // Set on each load, before the VP rows are filled.
    element.vpType = kVpType;
    if (project)
        LoadVpRows(grid, element, SheetWords::N16VpType(), *project);
    ShowInt(grid, PropKey::kMinValue, int(element.minValue64));
    ShowInt(grid, PropKey::kMaxValue, int(element.maxValue64));
    // The preview value is re-read from the start of the element's text, with int's maximum as the
    // limit passed to LeadingDigits.
    element.previewValue = int(LeadingDigits(element.text, std::numeric_limits<int>::max()));
    ShowInt(grid, PropKey::kCharacter, element.previewValue);
}

void ApplyTachometerRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    // Cases below use the project, the host and the grid, so all three must be present.
    if (!edit.Ready())
        return;
    switch (row.key()) {
    case PropKey::kBackIcon:
        ChooseBackground(pane, row, element);
        break;
    case PropKey::kTransparent: {
        const auto word = StoredWord(SheetWords::TrueFalseAuto(), row.text());
        if (!word)
            break;
        // Only this word sets kOpaqueFlag; option takes kOpaque, and the break skips
        // TakeAutomaticColour.
        if (*word == QStringLiteral("False")) {
            element.option = kOpaque;
            element.transparent = kOpaqueFlag;
            break;
        }
        element.transparent = kTransparentFlag;
        // "True" keeps the chosen colour; "True(Auto)" lets TakeAutomaticColour take the colour
        // found in the icon.
        element.option = *word == QStringLiteral("True") ? kOwnColour : kFoundColour;
        TakeAutomaticColour(*edit.grid, element, kTransparency);
        break;
    }
    case PropKey::kTransparentColour:
        element.backColor = row.colour();
        // Done only when the flag was not already the own colour, so the Transparent row is
        // rewritten to True just once.
        if (element.option != kOwnColour) {
            element.option = kOwnColour;
            element.transparent = kTransparentFlag;
            ShowWord(*edit.grid, PropKey::kTransparent, SheetWords::TrueFalseAuto(), QStringLiteral("True"));
        }
        break;
    case PropKey::kForeIcon:
        ChoosePointer(row, element, *edit.project);
        break;
    case PropKey::kTransparentMode:
        if (const auto word = StoredWord(TransparentModes(), row.text()))
            element.format = *word;
        // Runs even when the text is unknown, so the colour row follows whatever mode is stored.
        EnableRow(*edit.grid, PropKey::kForeTransparentColour, element.format == kNormal);
        break;
    case PropKey::kForeTransparentColour:
        element.foreColor = row.colour();
        break;
    case PropKey::kRotationMode:
        if (const int index = ShownWordIndex(Modes(), row.text()); index >= 0)
            element.reportMode = index == 0 ? kRotation : kAngleOpen;
        break;
    case PropKey::kDirection:
        if (const int index = ShownWordIndex(Directions(), row.text()); index >= 0)
            element.spacing = index == 0 ? kClockwise : kAnticlockwise;
        break;
    case PropKey::kStartAngle:
        // Example: 400 becomes 359 and -10 becomes 0; the row is rewritten either way.
        element.minValue = std::clamp(row.integer(), 0, kMaxAngle);
        row.setInt(element.minValue);
        break;
    case PropKey::kEndAngle:
        element.maxValue = std::clamp(row.integer(), 0, kMaxAngle);
        row.setInt(element.maxValue);
        break;
    case PropKey::kCentrePoint:
        // Unknown text breaks out before recentring; the redraw below still runs.
        if (const auto word = StoredWord(CentrePoints(), row.text()))
            element.mask = *word;
        else
            break;
        // Switching back to Icon Center recentres on the element and discards the manual
        // coordinates.
        if (element.mask == kIconCentre)
            CentreOnElement(*edit.grid, element);
        EnableCentre(*edit.grid, element);
        break;
    case PropKey::kCentreX:
        // The manual coordinates are taken as typed; only the spin row's limits bound them.
        element.param1 = row.integer();
        break;
    case PropKey::kCentreY:
        element.param2 = row.integer();
        break;
    case PropKey::kVpResource:
    case PropKey::kVpAddress:
        // Both VP rows go to the shared VP applier, limited to the single VP_N16 type.
        ApplyVpRow(row, element, SheetWords::N16VpType(), *edit.project);
        break;
    case PropKey::kMinValue:
        SetMinimum(*edit.grid, element, row.integer());
        break;
    case PropKey::kMaxValue:
        SetMaximum(*edit.grid, element, row.integer());
        break;
    case PropKey::kCharacter:
        SetPreview(row, element);
        break;
    default:
        // Rows this sheet does not own return before the redraw.
        pane.ApplyShared(row, element);
        return;
    }
    edit.host->RedrawArea(element);
}
