/*
 * Defines, loads and applies the Touch Key grid. The press effect index is stored in
 * element.option. That index decides which picture list the Icon/BgImg row offers and whether the
 * row can be edited. Choosing an icon resizes the key to the icon. Key function rows go to the
 * KeyFunction helpers before this sheet's own keys are checked, and every handled edit ends with a
 * redraw.
 */
#include "properties/TouchKeySheet.h"

#include <QSize>

#include "editor/PageElement.h"
#include "editor/Zoom.h"
#include "platform/WindowMessages.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/KeyFunction.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"
#include "properties/SheetDef.h"
#include "properties/SheetEdit.h"

namespace {

// These are indexes into PressEffects, so their order must match that list: the third entry is
// "Show Icon" and the fourth is "Show Cropped BgImg".
constexpr int kShowIcon = 2;
constexpr int kShowCroppedBackground = 3;

const SheetWordList& PressEffects()
{
    static const SheetWordList list{
        SheetWord{kNoReference, &UiTexts::strPropNone},
        SheetWord{QStringLiteral("Inverse Color"), &UiTexts::strPropInverseColor},
        SheetWord{QStringLiteral("Show Icon"), &UiTexts::strPropShowIcon},
        SheetWord{QStringLiteral("Show Cropped BgImg"), &UiTexts::strPropShowCroppedBgImg},
    };
    return list;
}

// "Icon/BgImg" by the press effect: the icons, the background images, or only "None" and
// greyed. The row shows the picture with the key's 6 characters.
void ShowPictureList(PropItem& row, int effect, const QString& key, const CProjectManager& project)
{
    // The list is rebuilt on every call with "None" first. For the "None" and "Inverse Color"
    // effects, the row is greyed and shows "None".
    row.clearOptions();
    row.addOption(ui().strPropNone);
    row.setEnabled(effect == kShowIcon || effect == kShowCroppedBackground);
    if (effect == kShowIcon)
        FillIconOptions(row, key, project);
    else if (effect == kShowCroppedBackground)
        FillBackgroundOptions(row, key, project);
    else
        row.setText(ui().strPropNone);
}

// An icon gives the key its size from the top-left corner, kept on the screen; the grid is told
// to show the new rectangle.
void FitKeyToIcon(PropertiesPane& pane, CPageElement& key)
{
    CProjectManager& project = *pane.Project();
    ElementHost& host = *pane.Host();
    // An icon whose reported width or height is 0 leaves the key's rectangle untouched.
    const QSize size = project.GetIconSize(key.iconName);
    if (size.width() == 0 || size.height() == 0)
        return;
    PixelRect r{key.pageRect.left, key.pageRect.top, key.pageRect.left + size.width(),
                key.pageRect.top + size.height()};
    // The rectangle is shifted back rather than shrunk. For example, with a screen 800 wide, left
    // 700 and an icon 200 wide, right is 900, the excess is 100, and the key spans 600 to 800.
    if (quint32(r.right) > quint32(project.screenWidth)) {
        const int over = r.right - project.screenWidth;
        r.left -= over;
        r.right -= over;
    }
    if (quint32(r.bottom) > quint32(project.screenHeight)) {
        const int over = r.bottom - project.screenHeight;
        r.top -= over;
        r.bottom -= over;
    }
    // r is in page pixels; ZoomRect scales it by the host's zoom before the move.
    host.MoveToRect(key, ZoomRect(r, host.ZoomFactor()));
    PostWindowMessage(project.MainFrame(), WindowMessage::kRefreshElementGeometry2, qintptr(&key), key.kind);
}

} // namespace

void AddTouchKeyGroups(SheetDef& def)
{
    // The picture row starts greyed; LoadTouchKeySheet and a press effect change enable it only
    // for the icon and background effects.
    SheetRow picture = MakeListRow(PropKey::kPicture, &UiTexts::strPropIconBgImg, kNoReference);
    picture.enabled = false;
    def.groups.push_back(SheetGroup{&UiTexts::strPropVisualEffect, {
        MakeWordRow(PropKey::kPressEffect, &UiTexts::strPropOnPressDown, PressEffects(), kNoReference, false),
        picture,
    }});
    def.groups.push_back(SheetGroup{&UiTexts::strPropTarget, {
        MakeListRow(PropKey::kTargetPage, &UiTexts::strPropTargetPage, kNoReference),
    }});
    def.groups.push_back(KeyCallGroup());
    def.groups.push_back(KeyContentGroup());
    def.groups.push_back(SheetGroup{&UiTexts::strPropReturn, {
        MakeLoadedWordRow(PropKey::kReturnValue, &UiTexts::strPropReturnValue, SheetWords::ReturnValue(),
                          kNoReference, false),
    }});
}

void LoadTouchKeySheet(PropertiesPane& pane, PropGrid& grid, CPageElement& element)
{
    pane.LoadShared(grid, element);
    // The Name row always shows the touch-key tip text, replacing what LoadShared put there.
    if (PropItem* name = FindRow(grid, PropKey::kName))
        name->setText(ui().strTipTouchKey);
    const CProjectManager* project = pane.Project();
    // Without a project, the remaining rows keep their default values.
    if (!project)
        return;
    // An option outside 0 to 3 leaves both the press effect and picture rows as built.
    if (element.option >= 0 && element.option < int(PressEffects().size())) {
        ShowText(grid, PropKey::kPressEffect, PressEffects()[size_t(element.option)].In(ui()));
        if (PropItem* row = FindRow(grid, PropKey::kPicture))
            ShowPictureList(*row, element.option, element.iconName, *project);
    }
    if (PropItem* row = FindRow(grid, PropKey::kTargetPage)) {
        // When no page matches, the row shows "None".
        const CUnit* page = FillPageOptions(*row, element.targetPage, *project);
        row->setText(page ? page->name : ui().strPropNone);
    }
    ShowKeyFunctionOf(pane, element, true);
}

void ApplyTouchKeyRow(PropertiesPane& pane, PropItem& row, CPageElement& element)
{
    // The grid, project and host used further down come from this edit; nothing is applied until
    // it reports ready.
    const SheetEdit edit = EditOf(pane, row);
    if (!edit.Ready())
        return;
    if (ApplyKeyFunctionRow(pane, row, element))
        return;
    switch (row.key()) {
    case PropKey::kPressEffect: {
        // The picture is cleared before the text is parsed, so even an unrecognised effect text
        // drops the current icon. In that case the option stays unchanged, but the redraw still
        // runs.
        element.iconName = kNoReference;
        const int effect = ShownWordIndex(PressEffects(), row.text());
        if (effect < 0)
            break;
        element.option = effect;
        if (PropItem* picture = FindRow(*edit.grid, PropKey::kPicture))
            ShowPictureList(*picture, effect, kNoReference, *edit.project);
        break;
    }
    case PropKey::kPicture:
        element.iconName = StoredNone(row.text());
        // Only icons size the key; a background image is cropped to it.
        if (element.iconName.startsWith(QStringLiteral("DI")))
            FitKeyToIcon(pane, element);
        break;
    case PropKey::kTargetPage:
        element.targetPage = StoredNone(row.text());
        break;
    default:
        pane.ApplyShared(row, element);
        break;
    }
    // Runs for every key that reaches the switch, including the shared ones.
    edit.host->RedrawArea(element);
}
