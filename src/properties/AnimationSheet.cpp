/*
 * Builds and runs the Animation property grid: the groups it adds after the General rows, the
 * loader that fills them from a page element, and the applier that writes one edited row back. The
 * Animation row picks a package from the project's animation table, and the loop and speed rows
 * depend on that choice, so both loading and a package change pass through ShowPlayRows.
 * ApplyAnimationRow handles this grid's own rows and passes every other key to the pane's shared
 * applier, which then redraws nothing here.
 */
#include "properties/AnimationSheet.h"

#include <algorithm>

#include "editor/PageElement.h"
#include "project/AnimationTable.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "properties/ElementHost.h"
#include "properties/PictureRows.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"
#include "properties/TransparencyRows.h"

namespace {

// An animation is never drawn transparent.
const TransparencyRules kTransparency{AutoColourFlag::None, false, OtherTransparentText::ChangesNothing, true};

// The values stored in loopPlay: kLoopFlag for "True", kOnceFlag for "False".
constexpr qint16 kLoopFlag = -1;
constexpr qint16 kOnceFlag = 0;
// Play speed range in milliseconds; the spin row uses kMinSpeed both as its default and as its
// floor.
constexpr int kMinSpeed = 100; // milliseconds
constexpr int kMaxSpeed = 2000;

// Lists "None" and the project's packages and shows the one whose name begins like the
// element's; a name that matches none is shown as stored.
void LoadPackages(PropItem& row, const QString& name, const CAnimationTable& animations)
{
    // The options are rebuilt on every load, so "None" is always first and is followed by the
    // packages in table order.
    row.clearOptions();
    row.addOption(ui().strPropNone);
    const CAniPackage* match = nullptr;
    for (const auto& package : animations.packages) {
        row.addOption(package->name);
        // Only the first package whose name matches by CTable::SameKey is taken, and the row then
        // shows that package's own spelling of the name.
        if (!match && CTable::SameKey(package->name, name))
            match = package.get();
    }
    row.setText(match ? match->name : ShownNone(name));
}

// "Loop-Play" and "Play Speed" are offered while the element plays a package. They show the
// element's values, or, when asked, "False" and the shortest time while it plays none (the
// element keeps its own).
void ShowPlayRows(PropGrid& grid, const CPageElement& element, bool resetWithoutPackage)
{
    // The element plays a package exactly when iconName is not the no-reference marker.
    const bool playing = element.iconName != kNoReference;
    const bool reset = !playing && resetWithoutPackage;
    if (PropItem* row = FindRow(grid, PropKey::kLoopPlay)) {
        // A loopPlay value other than -1 or 0 leaves the row's text as it was; only the enabled
        // state changes.
        if (reset || element.loopPlay == kOnceFlag)
            row->setText(ui().strPropFalse);
        else if (element.loopPlay == kLoopFlag)
            row->setText(ui().strPropTrue);
        row->setEnabled(playing);
    }
    if (PropItem* row = FindRow(grid, PropKey::kPlaySpeed)) {
        // Only the row is reset to 100 ms; element.mode keeps its stored value.
        row->setInt(reset ? kMinSpeed : element.mode);
        row->setEnabled(playing);
    }
}

// The element plays the package of the name and takes its frame size.
void ChangePackage(PropertiesPane& pane, PropGrid& grid, CPageElement& element, const QString& shown)
{
    // The shown "None" text becomes the no-reference marker before anything compares against it.
    element.iconName = StoredNone(shown);
    // The play rows are refreshed before the early return, so choosing "None" still disables them
    // and shows the reset values.
    ShowPlayRows(grid, element, true);
    if (element.iconName == kNoReference)
        return;
    // The frame size is taken only when the package exists in the table; an unknown name leaves
    // the element's size alone.
    if (const CAniPackage* package = pane.Project()->animationTable.FindPackage(element.iconName))
        ResizeOnScreen(pane, element, package->width, package->height);
}

} // namespace

void AddAnimationGroups(SheetDef& def)
{
    def.groups.push_back(SheetGroup{&UiTexts::strPropStyle, TransparencyRows(kTransparency)});
    def.groups.push_back(SheetGroup{&UiTexts::strPropFormat, {
        MakeWordRow(PropKey::kLoopPlay, &UiTexts::strPropLoopPlay, SheetWords::TrueFalse(), QStringLiteral("False"),
                    true),
        MakeSpinRow(PropKey::kPlaySpeed, &UiTexts::strPropPlaySpeed, kMinSpeed, kMinSpeed, kMaxSpeed),
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropContent, {
        MakeListRow(PropKey::kAnimation, &UiTexts::strTipAnimation, kNoReference),
    }});
}

void LoadAnimationSheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    LoadTransparencyRows(grid, element, kTransparency);
    if (const CProjectManager* project = pane.Project())
        if (PropItem* row = FindRow(grid, PropKey::kAnimation))
            LoadPackages(*row, element.iconName, project->animationTable);
    ShowPlayRows(grid, element, false);
}

void ApplyAnimationRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    // Nothing is applied until the edit context (grid, host, project) is ready.
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    // The rect from before the edit is handed to RedrawAfterEdit, because a package change can
    // resize the element.
    const PixelRect before = element.pageRect;
    switch (row.key()) {
    case PropKey::kAnimation:
        ChangePackage(pane, *edit.grid, element, row.text());
        break;
    case PropKey::kLoopPlay:
        if (const auto word = StoredWord(SheetWords::TrueFalse(), row.text()))
            element.loopPlay = *word == QStringLiteral("True") ? kLoopFlag : kOnceFlag;
        break;
    case PropKey::kPlaySpeed: {
        // A typed speed outside the range is clamped and written back to the row, for example 50
        // becomes 100 and 5000 becomes 2000.
        const int speed = std::clamp(row.integer(), kMinSpeed, kMaxSpeed);
        if (speed != row.integer())
            row.setInt(speed);
        element.mode = speed;
        break;
    }
    default:
        // Shared rows return here so that only the pane's own handling redraws them.
        pane.ApplyShared(row, element);
        return;
    }
    RedrawAfterEdit(pane, element, before);
}
