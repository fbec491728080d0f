/*
 * The Pop Title sheet reuses the text-row helpers; the Pop Window sheet keeps its pop position in
 * maxValue (x) and minValue (y). Loading a window without a pop area page resets that position to
 * the element's top-left corner, and Width, Height and position edits are held so that position
 * plus size stays within the screen. Choosing a pop area page sets the pressed look page from it,
 * while choosing "None" drops the picture and icon and puts the pop position back where the window
 * stands.
 */
#include "properties/PopupSheets.h"

#include "common/OutputLog.h"
#include "editor/PageElement.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
#include "properties/EditRules.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/TextRows.h"

namespace {

// The window pops up with its pop position as top-left corner: the position (x is kept in
// maxValue, y in minValue) keeps the window's size on the screen.
void ShowPopPosition(PropGrid& grid, const CPageElement& window)
{
    ShowInt(grid, PropKey::kXPopPosition, window.maxValue);
    ShowInt(grid, PropKey::kYPopPosition, window.minValue);
}

// Without a pop area page the window pops up where it stands.
void PopWhereItStands(CPageElement& window)
{
    window.maxValue = window.pageRect.left;
    window.minValue = window.pageRect.top;
}

// The value held so that `size` from it stays within `screen` (compared unsigned).
int Fitted(int value, qint64 size, int screen)
{
    // Both sides are widened to unsigned 64-bit, so a negative entry counts as huge. On an
    // 800-wide screen with size 100, an entry of 750 becomes 700 and an entry of -1 also becomes
    // 700; a size larger than the screen gives a negative result.
    if (quint64(quint32(value)) + quint64(size) > quint64(quint32(screen)))
        return int(screen - size);
    return value;
}

// Width or Height of the window, held by its pop position, then applied as every element's.
void ApplyPopSize(PropertiesPane& pane, PropItem& row, CPageElement& window, bool width)
{
    // Needs the pane's project and host, both dereferenced without a check; ApplyPopWindowRow
    // calls this only after its Ready check.
    const CProjectManager& project = *pane.Project();
    const int screen = width ? project.screenWidth : project.screenHeight;
    const int pop = width ? window.maxValue : window.minValue;
    const int size = row.integer();
    // Example: pop x 600, width 300, screen 800: the row is set to 200, and the row's value, not
    // the entry, is what gets applied.
    if (quint64(quint32(pop)) + quint64(quint32(size)) > quint64(quint32(screen)))
        row.setInt(screen - pop);
    // The size goes to MoveResizeElement as unsigned, together with both screen dimensions.
    MoveResizeElement(&window, width ? GeometryEdit::Width : GeometryEdit::Height, quint32(row.integer()),
                      *pane.Host(), project.screenWidth, project.screenHeight);
}

} // namespace

// ---- Pop Title ----

void AddPopTitleGroups(SheetDef& def)
{
    SheetGroup& style = def.groups[1];
    for (SheetRow& row : TextStyleRows(true))
        style.rows.push_back(std::move(row));
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {AlignRow(SheetWords::Align())}});
    def.groups.push_back(CharacterPreviewGroup(QStringLiteral("123456")));
}

void LoadPopTitleSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTextRows(grid, element, SheetWords::Align());
}

void ApplyPopTitleRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    ElementHost* host = pane.Host();
    if (!host)
        return;
    // A row the text helper takes returns here, before the redraw below; every other row goes to
    // the shared applier and is then redrawn.
    if (ApplyTextRow(pane, row, element, SheetWords::Align()))
        return;
    // The title's ID is its key's: shown, never applied.
    pane.ApplyShared(row, element);
    host->RedrawArea(element);
}

// ---- Pop Window ----

void AddPopWindowGroups(SheetDef& def)
{
    def.groups[1].rows.push_back(MakeListRow(PropKey::kPopAreaPage, &UiTexts::strPropPopAreaOfPage, kNoReference));
}

void LoadPopWindowSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    const CProjectManager* project = pane.Project();
    // The reset happens before LoadShared, so the shared loader already reads the reset position.
    if (element.targetPage == kNoReference)
        PopWhereItStands(element);
    pane.LoadShared(grid, element);
    PropItem* row = FindRow(grid, PropKey::kPopAreaPage);
    if (!project || !row)
        return;
    // FillPageOptions lists the pages and returns the unit matching the stored reference, or null.
    if (const CUnit* page = FillPageOptions(*row, element.targetPage, *project)) {
        row->setText(page->name);
        element.SetPressedLookPage(page->name, *project);
    } else {
        // Only a named page that no longer exists is logged; an empty or none reference is simply
        // set to none without a message.
        if (!element.targetPage.isEmpty() && element.targetPage != kNoReference)
            WriteOutputLine(uiFormat(ui().strOutTargetPageSDoesNotExist, qUtf8Printable(element.targetPage)));
        element.targetPage = kNoReference;
        row->setText(ui().strPropNone);
        element.SetPressedLookPage(ui().strPropNone, *project);
    }
    if (ElementHost* host = pane.Host())
        host->RedrawArea(element);
}

void ApplyPopWindowRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    switch (row.key()) {
    case PropKey::kWidth:
        ApplyPopSize(pane, row, element, true);
        break;
    case PropKey::kHeight:
        ApplyPopSize(pane, row, element, false);
        break;
    case PropKey::kXPopPosition:
        // Example: width 200 on an 800-wide screen turns an entry of 700 into 600, and the row is
        // rewritten with the stored value.
        element.maxValue = Fitted(row.integer(), element.pageRect.Width(), edit.project->screenWidth);
        row.setInt(element.maxValue);
        break;
    case PropKey::kYPopPosition:
        element.minValue = Fitted(row.integer(), element.pageRect.Height(), edit.project->screenHeight);
        row.setInt(element.minValue);
        break;
    case PropKey::kPopAreaPage:
        element.targetPage = StoredNone(row.text());
        if (element.targetPage == kNoReference) {
            // Dropping the page also clears the picture path and icon, then puts the pop position
            // back at the window's top-left and shows both position rows.
            element.picturePath.clear();
            element.iconName = kNoReference;
            PopWhereItStands(element);
            ShowPopPosition(*edit.grid, element);
        } else {
            element.SetPressedLookPage(element.targetPage, *edit.project);
        }
        break;
    default:
        pane.ApplyShared(row, element);
        break;
    }
    // Every case, the shared rows included, ends with a redraw of the window's area.
    edit.host->RedrawArea(element);
}
