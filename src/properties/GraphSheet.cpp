/*
 * Builds, loads and applies the Graph grid. The loader shows the stored colour, range, dot sizes
 * and graph VP. The applier clamps each bound against the 16-bit limits and against the other
 * bound. When the dot width or the VP changes, it recomputes the element's width as the dot width
 * times the VP's point count and fits it onto the screen. Rows the grid does not own go to the
 * shared applier, and every row it handles ends in a redraw.
 */
#include "properties/GraphSheet.h"

#include <algorithm>

#include "common/OutputLog.h"
#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "properties/ColourRows.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetGeometry.h"
#include "properties/VpRows.h"

namespace {

// The record holds the range in 16 bits.
constexpr int kLowest = -32768;
constexpr int kHighest = 32767;
// GetGraphLength's result when there is no point count to fit; the width is then left alone.
constexpr int kNoGraphVp = -1;

QString PixelText(int dots)
{
    return uiFormat(ui().strPropDPixel, dots);
}

// The dot size of a shown "n Pixel" text: 1 to 4, none for another text.
std::optional<int> DotsOf(const QString& shown)
{
    // Index i among the Pixels words gives i + 1 dots; a text not among them gives none, so the
    // stored size stays.
    const int index = ShownWordIndex(SheetWords::Pixels(), shown);
    if (index < 0)
        return std::nullopt;
    return index + 1;
}

// The rectangle `width` wide from the element's left edge, moved back to end at the screen's
// right edge when it would pass it (`atEdge`: also when it would reach it), never left of 0.
PixelRect FitWidth(const PixelRect& r, qint64 width, int screenWidth, bool atEdge)
{
    PixelRect fitted = r;
    // Example: left 700, width 200, screen 800 would end at 900, so the rectangle becomes
    // 600..800; with width 900, left clamps to 0 and right to 800.
    fitted.right = int(std::min<qint64>(r.left + width, screenWidth));
    const qint64 right = r.left + width;
    if (right > screenWidth || (atEdge && right == screenWidth)) {
        fitted.left = int(std::max<qint64>(screenWidth - width, 0));
        fitted.right = int(std::min<qint64>(fitted.left + width, screenWidth));
    }
    return fitted;
}

// Max Value: at most the highest, else not below the minimum (then one above it).
int ClampedMax(int value, int minimum)
{
    // Example: 40000 becomes 32767; 5 with minimum 10 becomes 11, keeping max above min; with
    // minimum 32767 the result stays 32767.
    if (value > kHighest)
        return kHighest;
    if (value < minimum)
        return std::min(minimum + 1, kHighest);
    return value;
}

// Min Value: at least the lowest, else not above the maximum (then one below it).
int ClampedMin(int value, int maximum)
{
    // Example: -40000 becomes -32768; 50 with maximum 20 becomes 19.
    if (value < kLowest)
        return kLowest;
    if (value > maximum)
        return std::max(maximum - 1, kLowest);
    return value;
}

void ChangeDotWidth(PropertiesPane& pane, PropItem& row, CPageElement& element, const CProjectManager& project)
{
    // The old width is kept so that a refused change can be put back in both the element and the
    // row.
    const int old = element.param1;
    if (const auto dots = DotsOf(row.text()))
        element.param1 = *dots;
    const int points = element.GetGraphLength(project);
    if (points != kNoGraphVp) {
        // A 64-bit product: 4 dots times 300 points is 1200, refused on an 800-pixel screen; 2
        // times 300 is 600 and fits.
        const qint64 width = qint64(element.param1) * points;
        if (width > project.screenWidth) {
            element.param1 = old;
            row.setText(PixelText(old));
            WriteOutputLine(ui().strOutFailed);
        } else {
            // A successful fit returns here, so the geometry refresh below runs only when there is
            // no point count or the width was refused.
            MoveElementTo(pane, element, FitWidth(element.pageRect, width, project.screenWidth, true));
            return;
        }
    }
    PostGeometryRefresh(pane, element);
}

void ChangeVp(PropertiesPane& pane, PropItem& row, CPageElement& element, const CProjectManager& project)
{
    // The VP is stored whether or not it has a point count; the width is refitted only when it has
    // one.
    element.vpName = StoredAddressText(row.text(), project);
    const int points = element.GetGraphLength(project);
    if (points == kNoGraphVp)
        return;
    // Unlike a dot-width change, a too-wide result is not refused: FitWidth clamps it to at most
    // the screen's width.
    MoveElementTo(pane, element,
                  FitWidth(element.pageRect, qint64(element.param1) * points, project.screenWidth, false));
}

} // namespace

void AddGraphGroups(SheetDef& def)
{
    // The default shown by both dot rows; the loader replaces it with the stored size.
    const QString oneDot = QStringLiteral("1 pixel");
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, {
        MakeColourRow(PropKey::kFontColour, &UiTexts::strPropForegroundColor, Rgb(0, 0, 0)),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        MakeWordRow(PropKey::kDotWidth, &UiTexts::strPropDotWidth, SheetWords::Pixels(), oneDot, false),
        MakeWordRow(PropKey::kDotHeight, &UiTexts::strPropDotHeight, SheetWords::Pixels(), oneDot, false),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kVpAddress, &UiTexts::strPropVPGraph, kNoReference),
        MakeSpinRow(PropKey::kMinValue, &UiTexts::strPropMinValue, 0, kLowest, kHighest),
        MakeSpinRow(PropKey::kMaxValue, &UiTexts::strPropMaxValue, 0, kLowest, kHighest),
    }});
}

void LoadGraphSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadColourRows(grid, element);
    ShowInt(grid, PropKey::kMinValue, element.minValue);
    ShowInt(grid, PropKey::kMaxValue, element.maxValue);
    ShowText(grid, PropKey::kDotWidth, PixelText(element.param1));
    ShowText(grid, PropKey::kDotHeight, PixelText(element.param2));
    // The stored VP name selects the matching graph VP; FillGraphAddressOptions compares only its
    // first 8 characters, lower-cased.
    LoadAddressRow(grid, &FillGraphAddressOptions, element.vpName, pane.Project());
}

void ApplyGraphRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    CProjectManager* project = pane.Project();
    // Without a host or a project nothing is applied, not even the shared rows.
    if (!host || !project)
        return;
    switch (row.key()) {
    case PropKey::kFontColour:
        ApplyColourRow(row, element);
        break;
    case PropKey::kMaxValue:
        // Each bound is clamped against the other bound's stored value before it is stored.
        element.maxValue = ShowClamped(row, ClampedMax(row.integer(), element.minValue));
        break;
    case PropKey::kMinValue:
        element.minValue = ShowClamped(row, ClampedMin(row.integer(), element.maxValue));
        break;
    case PropKey::kDotWidth:
        ChangeDotWidth(pane, row, element, *project);
        break;
    case PropKey::kDotHeight:
        // A text not among the Pixel words leaves the dot height unchanged; this row changes no
        // geometry.
        if (const auto dots = DotsOf(row.text()))
            element.param2 = *dots;
        break;
    case PropKey::kVpAddress:
        ChangeVp(pane, row, element, *project);
        break;
    default:
        // Rows with other keys go to the shared applier and return before the redraw below.
        pane.ApplyShared(row, element);
        return;
    }
    host->RedrawArea(element);
}
