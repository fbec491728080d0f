/*
 * Routes the editor's selection to one of the pane's grids and routes the user's edits back to the
 * shown object. The constructor builds every grid from its sheet and connects its propertyChanged
 * to OnPropertyChanged. InstallSheets then registers per-grid loaders and appliers, which replace
 * LoadShared and ApplyShared for their grid. m_object and m_code record what is shown; every edit
 * is checked against them, and ObjectRemoved clears them. Other entry points refresh geometry,
 * font lists, keyboard lists and labels in the already-built grids, and event dispatches the
 * window messages posted to the pane.
 */
#include "properties/PropertiesPane.h"

#include <QMetaObject>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "fonts/FontLibrary.h"
#include "platform/Saturating.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/UserNotifier.h"
#include "properties/EditRules.h"
#include "properties/ElementHost.h"
#include "properties/GridServices.h"
#include "properties/KeyFunction.h"
#include "properties/Sheets.h"

namespace {

// The window message nobody sends; answered without effect.
constexpr int kUnusedPaneMessage = 0x5F4;

// Calls f for every row of the grid.
template <typename F>
void ForEachRow(PropGrid& grid, F f)
{
    // Visits only two levels, groups and their direct rows; deeper rows are not reached.
    for (int g = 0; g < grid.groupCount(); ++g) {
        PropItem* group = grid.group(g);
        for (int i = 0; i < group->subCount(); ++i)
            f(*group->sub(i));
    }
}

void ShowNumber(PropItem& row, int value)
{
    // An ID row may be either kind, and a typed setter ignores the other kind, so the kind picks
    // the setter.
    if (row.kind() == PropKind::Int)
        row.setInt(value);
    else
        row.setText(QString::number(value));
}

// X, Y, Width and Height: rows 2 to 5 of a General group. No range test: the spin ranges
// bound only the buttons.
void ShowGeometry(PropItem* general, const PixelRect& r)
{
    // A missing General group or a short group yields null rows, which are skipped one by one.
    const int values[] = {r.left, r.top, SaturateToInt(r.Width()), SaturateToInt(r.Height())};
    for (int i = 0; i < 4; ++i)
        if (PropItem* row = general ? general->sub(2 + i) : nullptr)
            row->setInt(values[i]);
}

} // namespace

PropertiesPane::PropertiesPane(const ElementLimits& limits, QObject* parent)
    : QObject(parent), m_sheets(PaneSheets(limits)), m_limits(limits)
{
    const std::uint32_t buttonFace = ButtonFaceColour();
    for (int i = 0; i < PaneGrid::kCount; ++i) {
        m_grids[size_t(i)] = std::make_unique<PropGrid>();
        BuildGrid(*m_grids[size_t(i)], m_sheets[size_t(i)], buttonFace);
        connect(m_grids[size_t(i)].get(), &PropGrid::propertyChanged, this, &PropertiesPane::OnPropertyChanged);
    }
    // Runs last, once every grid exists and is connected.
    InstallSheets(*this);
}

PropertiesPane::~PropertiesPane() = default;

PropGrid* PropertiesPane::grid(int index) const
{
    return index >= 0 && index < PaneGrid::kCount ? m_grids[size_t(index)].get() : nullptr;
}

void PropertiesPane::SetSheetHandlers(int gridIndex, Loader loader, Applier applier)
{
    // The empty grid and anything below it take no handlers, though grid still returns the empty
    // grid itself.
    if (gridIndex <= PaneGrid::kEmpty || gridIndex >= PaneGrid::kCount)
        return;
    m_loaders[size_t(gridIndex)] = std::move(loader);
    m_appliers[size_t(gridIndex)] = std::move(applier);
}

// ---- selection ----

void PropertiesPane::ShowElementProperties(int code, CObject* object)
{
    // The open editor's value belongs to the object it was opened for.
    Q_EMIT finishEditingRequested();
    m_object = object;
    m_code = code;
    // A grid at or below kEmpty, or a null object, loads nothing, but gridShown is still emitted
    // with that index.
    m_shownGrid = GridOfCode(code);
    if (m_shownGrid > PaneGrid::kEmpty && object) {
        PropGrid& shown = *grid(m_shownGrid);
        if (const Loader& loader = m_loaders[size_t(m_shownGrid)])
            loader(shown, *object);
        else
            LoadShared(shown, *object);
    }
    Q_EMIT gridShown(m_shownGrid);
}

void PropertiesPane::ObjectRemoved(CObject* object)
{
    if (!object || object != m_object)
        return;
    // Forgotten before the empty grid is shown: a pending edit then writes nowhere.
    m_object = nullptr;
    m_code = ShowCode::kMultiple;
    ShowElementProperties(ShowCode::kMultiple, nullptr);
}

// ---- edits ----

void PropertiesPane::OnPropertyChanged(PropItem* row)
{
    // Any user edit marks the project modified, even one the checks below then discard.
    if (m_project)
        m_project->SetModified();
    const int shown = GridOfCode(m_code);
    // The row must belong to the grid of the current code, so an edit committed in a hidden grid,
    // or after the object was forgotten, applies nothing.
    if (!row || !m_object || shown <= PaneGrid::kEmpty || row->grid() != grid(shown))
        return;
    if (const Applier& applier = m_appliers[size_t(shown)])
        applier(*row, *m_object);
    else
        ApplyShared(*row, *m_object);
}

void PropertiesPane::RequestMessageBox(const QString& text)
{
    // Queued, so the box opens after the current edit handler returns. Because the pane is the
    // context object, Qt drops the call if the pane is destroyed first.
    QMetaObject::invokeMethod(this, [this, text] {
        if (m_messageBoxes)
            m_messageBoxes->ShowMessage(text);
    }, Qt::QueuedConnection);
}

// ---- the rows every grid shares ----

void PropertiesPane::LoadShared(PropGrid& shown, CObject& object)
{
    // A page shows its name, an ID made of the name's first kKeyLength characters, and the
    // project's screen size, which is 0 without a project.
    if (auto* page = dynamic_cast<CWorkArea*>(&object)) {
        const int width = m_project ? m_project->screenWidth : 0;
        const int height = m_project ? m_project->screenHeight : 0;
        ForEachRow(shown, [&](PropItem& row) {
            switch (row.key()) {
            case PropKey::kName: row.setText(page->pageName); break;
            case PropKey::kId: row.setText(page->pageName.left(CTable::kKeyLength)); break;
            // The page grid's size rows are written as text; an Int row would ignore this.
            case PropKey::kWidth: row.setText(QString::asprintf("%d", width)); break;
            case PropKey::kHeight: row.setText(QString::asprintf("%d", height)); break;
            default: break;
            }
        });
        return;
    }
    auto* element = dynamic_cast<CPageElement*>(&object);
    if (!element)
        return;
    const PixelRect& r = element->pageRect;
    ForEachRow(shown, [&](PropItem& row) {
        switch (row.key()) {
        case PropKey::kId: ShowNumber(row, element->id); break;
        case PropKey::kX: row.setInt(r.left); break;
        case PropKey::kY: row.setInt(r.top); break;
        case PropKey::kWidth: row.setInt(SaturateToInt(r.Width())); break;
        case PropKey::kHeight: row.setInt(SaturateToInt(r.Height())); break;
        // The pop-up position pair is kept in maxValue for X and in minValue for Y.
        case PropKey::kXPopPosition: row.setInt(element->maxValue); break;
        case PropKey::kYPopPosition: row.setInt(element->minValue); break;
        case PropKey::kFont: row.setText(element->fontName); break;
        default: break;
        }
    });
}

void PropertiesPane::ApplyShared(PropItem& row, CObject& object)
{
    auto* element = dynamic_cast<CPageElement*>(&object);
    // Without a host, nothing is applied, not even geometry.
    if (!element || !m_host)
        return;
    const int width = m_project ? m_project->screenWidth : 0;
    const int height = m_project ? m_project->screenHeight : 0;
    switch (row.key()) {
    case PropKey::kX:
        // The row's integer is reinterpreted as unsigned, so a typed -1 arrives as 4294967295.
        MoveResizeElement(element, GeometryEdit::X, quint32(row.integer()), *m_host, width, height);
        break;
    case PropKey::kY:
        MoveResizeElement(element, GeometryEdit::Y, quint32(row.integer()), *m_host, width, height);
        break;
    case PropKey::kWidth:
        MoveResizeElement(element, GeometryEdit::Width, quint32(row.integer()), *m_host, width, height);
        break;
    case PropKey::kHeight:
        MoveResizeElement(element, GeometryEdit::Height, quint32(row.integer()), *m_host, width, height);
        break;
    case PropKey::kId:
        // Only the element kinds with an ID spin change their ID here; the pop-up pair's IDs
        // are shown, not applied.
        if (row.kind() == PropKind::Int && HasGeneralGroup(element->kind)) {
            // An element that PageOf does not find keeps its ID.
            if (CElementTable* page = m_host->PageOf(*element))
                ChangeElementId(&row, element, row.integer(), *page, m_limits, *m_host);
        }
        break;
    default:
        break;
    }
}

// ---- grid services ----

PropItem* PropertiesPane::GetFirstGroup(int kind) const
{
    // Kinds without a General group get null; otherwise it is group 0 of the kind's grid.
    if (!HasGeneralGroup(kind))
        return nullptr;
    return grid(GridOfCode(kind))->group(0);
}

void PropertiesPane::RefreshGeometryProps(const CPageElement* element, int kind)
{
    // Kind 0 counts as none.
    PropItem* general = element && kind != 0 ? GetFirstGroup(kind) : nullptr;
    if (!general)
        return;
    ShowGeometry(general, element->pageRect);
}

bool PropertiesPane::IsAlive(const CPageElement* element) const
{
    // A pointer counts as live only while it is the shown object or the host still finds it on a
    // page, so a stale pointer from a posted message is never touched.
    if (!element)
        return false;
    if (element == m_object)
        return true;
    return m_host && m_host->PageOf(*element);
}

void PropertiesPane::RefreshElementGeometry(CPageElement* element, int code)
{
    if (!element || code == 0 || !IsAlive(element))
        return;
    if (code == ElementKind::kPopupWindow) {
        if (element->kind != ElementKind::kPopupWindow)
            return;
        // Geometry goes to group 0, and the position pair to rows 0 and 1 of group 1.
        PropGrid& window = *grid(PaneGrid::kPopWindow);
        ShowGeometry(window.group(0), element->pageRect);
        window.group(1)->sub(0)->setInt(element->maxValue);
        window.group(1)->sub(1)->setInt(element->minValue);
        return;
    }
    if (code == ElementKind::kPopupTitle) {
        // A title's font change posts the title's own kind; its grid follows its pop-up type.
        if (element->kind == ElementKind::kPopupTitle)
            ShowGeometry(grid(GridOfCode(ShowCodeOf(element->kind, element->mode)))->group(0), element->pageRect);
        return;
    }
    RefreshGeometryProps(element, code);
}

void PropertiesPane::RefillFontLists()
{
    if (!m_fonts)
        return;
    // Without a project, the keyboard flag counts as off.
    const bool keyboard = m_project && m_project->iniFlags.keyboardFlag != 0;
    // In each font grid, the font row is row 0 of group 1. A grid without that group or row is
    // skipped.
    for (int index : kFontGrids)
        if (PropItem* style = grid(index)->group(1))
            if (PropItem* font = style->sub(0))
                FillFontOptions(*font, m_fonts->SystemFonts(), m_fonts->Slots(), keyboard);
}

void PropertiesPane::OnRefillKeyboardLists(bool keyboardFlag)
{
    // Kept so that RelabelRow later refills the lists with the same flag.
    m_keyboardFlag = keyboardFlag;
    for (int index : {PaneGrid::kTouchKey, PaneGrid::kVirtualKey})
        if (PropItem* row = FindRow(*grid(index), PropKey::kCallKeyboard))
            FillCallKeyboardOptions(*row, keyboardFlag);
}

void PropertiesPane::Relabel()
{
    Q_EMIT finishEditingRequested();
    for (int index = 0; index < PaneGrid::kCount; ++index)
        if (m_sheets[size_t(index)].relabel)
            RelabelGrid(*grid(index), m_sheets[size_t(index)]);
    // Runs after relabelling, since RelabelRow can overwrite a row's text with its kind name.
    Reload();
}

void PropertiesPane::RelabelGrid(PropGrid& shown, const SheetDef& def) const
{
    // Groups and rows are matched to the sheet by position. Relabelling stops at the first missing
    // group and skips missing rows.
    for (size_t gi = 0; gi < def.groups.size(); ++gi) {
        PropItem* group = shown.group(int(gi));
        if (!group)
            break;
        if (def.groups[gi].label)
            group->setName(ui().*def.groups[gi].label);
        const auto& rows = def.groups[gi].rows;
        for (size_t ri = 0; ri < rows.size(); ++ri)
            if (PropItem* row = group->sub(int(ri)))
                RelabelRow(*row, rows[ri]);
    }
}

void PropertiesPane::RelabelRow(PropItem& row, const SheetRow& def) const
{
    if (def.label)
        row.setName(ui().*def.label);
    if (def.kindName)
        row.setText(ui().*def.kindName);
    if (def.key == PropKey::kCallKeyboard) {
        // The keyboards the project's setting withholds stay out.
        FillCallKeyboardOptions(row, m_keyboardFlag);
    } else if (def.words && def.onSwitch) {
        // Only rows with both words and onSwitch have their options rebuilt. Other rows keep the
        // options they have.
        row.clearOptions();
        for (const QString& word : ShownWords(*def.words))
            row.addOption(word);
    }
}

bool PropertiesPane::event(QEvent* e)
{
    // Every other event goes to QObject.
    if (e->type() != CMessageEvent::EventType())
        return QObject::event(e);
    auto* message = static_cast<CMessageEvent*>(e);
    switch (message->code) {
    case WindowMessage::kShowProperties:
        // wParam carries the show code and lParam the object's address.
        ShowElementProperties(int(message->wParam), reinterpret_cast<CObject*>(message->lParam));
        break;
    case WindowMessage::kProjectOpened:
        OnRefillKeyboardLists(message->wParam != 0);
        break;
    case kUnusedPaneMessage:
    default:
        break;
    }
    // Every message of this type is accepted and reported as handled, including codes that do
    // nothing.
    e->accept();
    return true;
}
