/*
 * Grid of a progress bar. The element's mode field packs a mode index (0 colour, 1 icon) and one
 * of four directions into a code from 0 to 7 as mode times four plus direction; codes 4 and 5 are
 * horizontal icon bars and 6 and 7 vertical ones. The Mode and Direction rows are turned into that
 * code, which decides which rows are enabled and how an icon bar's rectangle is fitted to its
 * picture. Value rows are clamped as unsigned numbers against the VP's limit, and the Character
 * row writes the preview value into the element's text, from which loading reads it back.
 */
#include "properties/ProgressBarSheet.h"

#include <limits>

#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/SheetGeometry.h"
#include "properties/VpRows.h"

namespace {

// Four directions per mode; with two modes, the valid codes run 0 to 7.
constexpr int kDirections = 4;
constexpr int kColourMode = 0;
constexpr int kIconMode = 1;
constexpr int kMinStep = 1;
constexpr int kMinGap = 0;
// Both step and gap share this upper bound; step starts at 1, gap at 0.
constexpr int kMaxStepOrGap = 50;
constexpr quint32 k16BitLimit = 0xFFFF;
// The 32-bit limit is the largest int, so the int cast at the end of ClampedMax and ClampedMin
// never turns negative.
constexpr quint32 k32BitLimit = 2147483647;

// The initial text of both the Mode and the Direction rows.
const QString kInitialModeText = QStringLiteral("Horizontal:Left to Right");

// Code 4 is mode 1 with direction 0, code 5 mode 1 with direction 1.
bool IsHorizontalIconMode(int code)
{
    return code == 4 || code == 5;
}

bool IsVerticalIconMode(int code)
{
    return code == 6 || code == 7;
}

// The largest value the bar's VP holds: a 32-bit VP's text begins "0x02".
quint32 ValueLimit(const CPageElement& element)
{
    // Any other VP name, "None" included, gets the 16-bit limit.
    return element.vpName.startsWith(QStringLiteral("0x02")) ? k32BitLimit : k16BitLimit;
}

void ShowEnables(PropGrid& grid, const ProgressBarEnables& enables)
{
    EnableRow(grid, PropKey::kWidth, enables.width);
    EnableRow(grid, PropKey::kHeight, enables.height);
    // The three colours and both widths are enabled or disabled together.
    for (int key : {PropKey::kBarColour1, PropKey::kBarColour2, PropKey::kGapColour, PropKey::kGapWidth,
                    PropKey::kStepWidth})
        EnableRow(grid, key, enables.colourRows);
}

void ShowIconOff(PropGrid& grid)
{
    // Only the row changes here; the element's iconName is cleared by the caller where needed.
    if (PropItem* icon = FindRow(grid, PropKey::kIcon)) {
        icon->setEnabled(false);
        icon->setText(ui().strPropNone);
    }
}

// "VP Address" lists "None" and the VPs of the type ("VP_N16" or "VP_N32"), showing the
// element's; any other type lists only "None".
void FillVpAddress(PropItem& row, const CPageElement& element, const CProjectManager& project)
{
    const AddressFiller fill = element.vpType == QStringLiteral("VP_N16")   ? &FillN16AddressOptions
                               : element.vpType == QStringLiteral("VP_N32") ? &FillN32AddressOptions
                                                                            : nullptr;
    FillAddressRow(row, fill, element.vpName, project);
    // Without a filler the row shows "None" whatever vpName the element holds.
    if (!fill)
        row.setText(ui().strPropNone);
}

// An icon bar takes its picture's height (horizontal) or width (vertical), moved back at the
// screen's edge. A picture of no size in that direction leaves the rectangle.
void FitToIcon(PropertiesPane& pane, CPageElement& element)
{
    CProjectManager* project = pane.Project();
    const int code = element.mode;
    // Colour codes, codes outside 4 to 7 and a "None" icon leave the rectangle untouched.
    if (!project || (!IsHorizontalIconMode(code) && !IsVerticalIconMode(code)) || element.iconName == kNoReference)
        return;
    const QSize size = project->GetIconSize(element.iconName);
    PixelRect r = element.pageRect;
    if (IsHorizontalIconMode(code)) {
        const int height = size.height();
        if (height <= 0)
            return;
        // Example: top 400, picture height 100, screen height 480 gives top 380 and bottom 480.
        // Only the bottom edge is checked, and width and left are kept as they are.
        if (r.top + height > project->screenHeight)
            r.top = project->screenHeight - height;
        r.bottom = r.top + height;
    } else {
        const int width = size.width();
        if (width <= 0)
            return;
        // The vertical case mirrors it: only the right edge is checked, and height and top are
        // kept.
        if (r.left + width > project->screenWidth)
            r.left = project->screenWidth - width;
        r.right = r.left + width;
    }
    MoveElementTo(pane, element, r);
}

// The new code from the mode and direction texts; for a pair of the table the element takes it,
// and a colour mode drops the picture. Then the icon fit.
void ChangeModeCode(PropertiesPane& pane, PropGrid& grid, CPageElement& element, const QString& modeText,
                    const QString& directionText)
{
    // An index outside the tables gives no code, so the mode stays as it was.
    const int modeIndex = ShownWordIndex(SheetWords::ProgressBarModes(), modeText);
    const auto code =
        ProgressBarModeCode(modeIndex, ShownWordIndex(SheetWords::ProgressBarDirections(), directionText));
    // With no code the mode and the Icon row stay unchanged, but the icon fit below still runs.
    if (code) {
        element.mode = *code;
        // A colour mode clears the icon name and disables the Icon row; an icon mode only enables
        // the row again.
        if (modeIndex == kColourMode) {
            element.iconName = kNoReference;
            ShowIconOff(grid);
        } else {
            EnableRow(grid, PropKey::kIcon, true);
        }
    }
    FitToIcon(pane, element);
}

// Max Value and Min Value, compared unsigned as the module reads them: a negative entry counts
// as above the limit.
int ClampedMax(const CPageElement& element, int value)
{
    // Example: an entry of -1 becomes 0xFFFFFFFF, is cut to 65535 for a 16-bit VP, and is then
    // raised to minValue if below it, so Max Value never falls under Min Value.
    quint32 v = quint32(value);
    v = std::min(v, ValueLimit(element));
    if (v < quint32(element.minValue))
        v = quint32(element.minValue);
    return int(v);
}

int ClampedMin(const CPageElement& element, int value)
{
    quint32 v = quint32(value);
    v = std::min(v, ValueLimit(element));
    // The mirror of ClampedMax: the result is lowered to maxValue, so Min Value never passes Max
    // Value.
    if (v > quint32(element.maxValue))
        v = quint32(element.maxValue);
    return int(v);
}

} // namespace

std::optional<int> ProgressBarModeCode(int modeIndex, int directionIndex)
{
    // Example: mode 1 with direction 2 gives code 6, a vertical icon bar; a mode of 2 or a
    // direction of 4 gives no code.
    if (modeIndex < 0 || modeIndex > kIconMode || directionIndex < 0 || directionIndex >= kDirections)
        return std::nullopt;
    return modeIndex * kDirections + directionIndex;
}

std::optional<ProgressBarMode> ProgressBarModeOf(int code)
{
    // The inverse of ProgressBarModeCode: code 5 splits into mode 1, direction 1.
    if (code < 0 || code >= 2 * kDirections)
        return std::nullopt;
    return ProgressBarMode{code / kDirections, code % kDirections};
}

// Icon codes get one of two fixed sets; every other code, the colour codes included, gets a
// default-constructed value.
ProgressBarEnables ProgressBarEnablesOf(int code)
{
    if (IsHorizontalIconMode(code))
        return {true, false, false, true};
    if (IsVerticalIconMode(code))
        return {false, true, false, true};
    return {};
}

void AddProgressBarGroups(SheetDef& def)
{
    SheetRow mode = MakeWordRow(PropKey::kMode, &UiTexts::strDlgMode, SheetWords::ProgressBarModes(),
                                kInitialModeText, true);
    SheetRow direction = MakeWordRow(PropKey::kDirection, &UiTexts::strPropDirection,
                                     SheetWords::ProgressBarDirections(), kInitialModeText, true);
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, {
        mode,
        direction,
        MakeColourRow(PropKey::kBarColour1, &UiTexts::strPropForecolor1, Rgb(255, 255, 255)),
        MakeColourRow(PropKey::kBarColour2, &UiTexts::strPropForecolor2, Rgb(255, 255, 255)),
        MakeColourRow(PropKey::kGapColour, &UiTexts::strPropGapColor, Rgb(255, 255, 255)),
        MakeSpinRow(PropKey::kGapWidth, &UiTexts::strPropGapWidth, 0, kMinGap, kMaxStepOrGap),
        MakeSpinRow(PropKey::kStepWidth, &UiTexts::strPropStepWidth, 0, kMinStep, kMaxStepOrGap),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeLoadedWordRow(PropKey::kVpResource, &UiTexts::strPropVPResource, SheetWords::ProgressBarVpTypes(),
                          QStringLiteral("VP_STR"), false),
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPAddress, kNoReference),
        MakeListRow(PropKey::kIcon, &UiTexts::strPropIcon, kNoReference),
        MakeSpinRow(PropKey::kMinValue, &UiTexts::strPropMinValue, 0, 0, 65535),
        MakeSpinRow(PropKey::kMaxValue, &UiTexts::strPropMaxValue, 0, 0, 65535),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropCharacterPreview, {
        MakeSpinRow(PropKey::kCharacter, &UiTexts::strPropCharacter, 0, 0, std::numeric_limits<int>::max()),
    }});
}

void LoadProgressBarSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    // A code outside 0 to 7 leaves the Mode, Direction and Icon rows as the grid had them.
    if (const auto mode = ProgressBarModeOf(element.mode)) {
        ShowText(grid, PropKey::kMode, SheetWords::ProgressBarModes()[size_t(mode->mode)].In(ui()));
        ShowText(grid, PropKey::kDirection, SheetWords::ProgressBarDirections()[size_t(mode->direction)].In(ui()));
        if (mode->mode == kColourMode)
            ShowIconOff(grid);
        else
            EnableRow(grid, PropKey::kIcon, true);
    }
    // Called after the block above, so the code's enables decide Width, Height and the colour rows
    // last.
    ShowEnables(grid, ProgressBarEnablesOf(element.mode));
    CProjectManager* project = pane.Project();
    if (project)
        LoadIconRow(grid, PropKey::kIcon, element.iconName, *project);
    const std::pair<int, quint32> colours[] = {
        {PropKey::kBarColour1, element.barColor1},
        {PropKey::kBarColour2, element.barColor2},
        {PropKey::kGapColour, element.gapColor},
    };
    for (const auto& [key, colour] : colours)
        if (PropItem* row = FindRow(grid, key))
            row->setColour(colour);
    // The gap width is kept in param2 and the step width in param1.
    const std::pair<int, int> numbers[] = {
        {PropKey::kGapWidth, element.param2},
        {PropKey::kStepWidth, element.param1},
        {PropKey::kMinValue, element.minValue},
        {PropKey::kMaxValue, element.maxValue},
    };
    for (const auto& [key, value] : numbers)
        ShowInt(grid, key, value);
    ShowText(grid, PropKey::kVpResource, element.vpType);
    // Without a project the VP Address row keeps its previous options.
    if (PropItem* row = FindRow(grid, PropKey::kVpAddress); row && project)
        FillVpAddress(*row, element, *project);
    // The canvas draws the bar at the preview value, read from the stored text.
    element.previewValue = int(std::clamp<qint64>(LeadingInteger(element.text, NumberBlanks::C),
                                                  std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    ShowInt(grid, PropKey::kCharacter, element.previewValue);
}

void ApplyProgressBarRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    // Only host and grid are required here; the VP Address case returns on its own when the
    // project is missing.
    if (!edit.host || !edit.grid)
        return;
    switch (row.key()) {
    case PropKey::kMode: {
        const PropItem* direction = FindRow(*edit.grid, PropKey::kDirection);
        ChangeModeCode(pane, *edit.grid, element, row.text(), direction ? direction->text() : QString());
        const int modeIndex = ShownWordIndex(SheetWords::ProgressBarModes(), row.text());
        // The enables follow the chosen mode text even when ChangeModeCode found no valid code.
        if (modeIndex == kColourMode)
            ShowEnables(*edit.grid, ProgressBarEnables{});
        else if (modeIndex == kIconMode) {
            // For an icon mode the enables come from the new code, with the colour rows forced
            // off.
            ProgressBarEnables enables = ProgressBarEnablesOf(element.mode);
            enables.colourRows = false;
            ShowEnables(*edit.grid, enables);
        }
        break;
    }
    case PropKey::kDirection: {
        const PropItem* mode = FindRow(*edit.grid, PropKey::kMode);
        ChangeModeCode(pane, *edit.grid, element, mode ? mode->text() : QString(), row.text());
        // A direction change touches Width and Height only for icon codes; colour codes leave the
        // enables as they were.
        if (IsHorizontalIconMode(element.mode) || IsVerticalIconMode(element.mode)) {
            const ProgressBarEnables enables = ProgressBarEnablesOf(element.mode);
            EnableRow(*edit.grid, PropKey::kWidth, enables.width);
            EnableRow(*edit.grid, PropKey::kHeight, enables.height);
        }
        break;
    }
    case PropKey::kIcon:
        // StoredNone turns the shown "None" into the stored none reference before the bar is
        // fitted to the icon.
        element.iconName = StoredNone(row.text());
        FitToIcon(pane, element);
        break;
    case PropKey::kBarColour1:
        element.barColor1 = row.colour();
        break;
    case PropKey::kBarColour2:
        element.barColor2 = row.colour();
        break;
    case PropKey::kGapColour:
        element.gapColor = row.colour();
        break;
    // The module repeats step and gap: a step of 0 or widths beyond the rows' ranges make no bar.
    case PropKey::kGapWidth:
        // Example: a gap of 60 is held at 50 and a step of 0 is raised to 1; ShowClamped writes
        // the held value back to the row and returns it.
        element.param2 = ShowClamped(row, std::clamp(row.integer(), kMinGap, kMaxStepOrGap));
        break;
    case PropKey::kStepWidth:
        element.param1 = ShowClamped(row, std::clamp(row.integer(), kMinStep, kMaxStepOrGap));
        break;
    case PropKey::kMaxValue:
        // Max Value and Min Value each clamp against the other's current value, so the pair never
        // crosses.
        element.maxValue = ShowClamped(row, ClampedMax(element, row.integer()));
        break;
    case PropKey::kMinValue:
        element.minValue = ShowClamped(row, ClampedMin(element, row.integer()));
        break;
    case PropKey::kVpResource:
        element.vpType = row.text();
        if (PropItem* address = FindRow(*edit.grid, PropKey::kVpAddress); address && edit.project)
            FillVpAddress(*address, element, *edit.project);
        break;
    case PropKey::kVpAddress:
        if (!edit.project)
            return;
        // StoredAddressText converts the shown address text into the form the element keeps.
        element.vpName = StoredAddressText(row.text(), *edit.project);
        break;
    case PropKey::kCharacter: {
        // Max is applied before min, so if minValue ever exceeded maxValue the preview would take
        // minValue.
        int value = row.integer();
        if (value > element.maxValue)
            value = element.maxValue;
        if (value < element.minValue)
            value = element.minValue;
        element.previewValue = ShowClamped(row, value);
        // The value is stored as decimal text, which LoadProgressBarSheet reads back with
        // LeadingInteger.
        element.text = QString::asprintf("%d", value);
        break;
    }
    default:
        // Shared rows return here without the redraw the handled cases get below.
        pane.ApplyShared(row, element);
        return;
    }
    edit.host->RedrawArea(element);
}
