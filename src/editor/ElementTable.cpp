/*
 * Keeps a page's elements and page events in owning lists, together with an id allocator per
 * element kind, and routes creation, removal and restore through them. New ids come from
 * NewElementId, which checks the project's per-kind limit. Removal tells the host, drops the
 * element from the edit group and undo recorder, records a deletion when asked, erases it and
 * releases its id. RestoreElement rebuilds an element from a serialised record, reusing the old id
 * when it is free. Reference checks and renames walk the list by kind, and Reset and Serialize
 * gate the later allocators by archive format version.
 */
#include "editor/ElementTable.h"

#include <algorithm>

#include "common/ElementLimits.h"
#include "editor/EditorHost.h"
#include "editor/MultiRectTracker.h"
#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "project/Archive.h"
#include "project/ArchiveError.h"
#include "project/NoReference.h"
#include "project/PageEvent.h"
#include "project/PageProject.h"
#include "project/Table.h"

namespace {

// Element kinds by allocator index; 9 serves the page events, 19 nothing.
constexpr int kAllocatorKinds[CElementTable::kAllocatorCount] = {
    ElementKind::kTouchKey,     ElementKind::kStringVariable, ElementKind::kNumberVariable, ElementKind::kAnimation,
    ElementKind::kRealTimeClock, ElementKind::kStaticIcon,    ElementKind::kStaticString,   ElementKind::kBitmap,
    ElementKind::kGraph,        -1,                           ElementKind::kProgressBar,    ElementKind::kIndexedIcon,
    ElementKind::kDecimalIcon,  ElementKind::kVirtualKey,     ElementKind::kTimer,          ElementKind::kDrawPad,
    ElementKind::kBitIcon,      ElementKind::kQrCode,         ElementKind::kTachometer,     -1,
};

// The format versions from which the allocators from an index on are stored; the first ten
// are always stored.
struct AllocatorGate {
    int firstIndex;
    int version;
};
// Gates must stay in ascending firstIndex order, because FirstVersionOfAllocator keeps the last
// gate it passes: index 12 gives 300, index 5 gives 0 and index 19 gives 431.
constexpr AllocatorGate kAllocatorGates[] = {{10, 283}, {11, 300}, {14, 324}, {18, 431}};

int FirstVersionOfAllocator(int index)
{
    int version = 0;
    for (const AllocatorGate& gate : kAllocatorGates)
        if (index >= gate.firstIndex)
            version = gate.version;
    return version;
}

// Reset knows only three gates: allocators 14 to 19 come back together from version 324 on.
int FirstResetVersionOfAllocator(int index)
{
    // The min lowers only the last gate: indexes 18 and 19 give 324 instead of 431, so a
    // version-324 reset clears them too.
    return std::min(FirstVersionOfAllocator(index), 324);
}

// A new QR code starts at 45 modules drawn at scale 4, and FitQrToScreen receives both values
// along with the screen size.
constexpr int kQrStartModules = 45;
constexpr int kQrStartScale = 4;

float ZoomOf(const CWorkArea& canvas)
{
    // Without a host, the canvas is treated as unzoomed.
    return canvas.Host() ? canvas.Host()->ZoomFactor() : 1.0f;
}

// The start values of a new element of each kind, on top of the constructor's defaults and
// the kind defaults.
void ApplyStartValues(CPageElement& e, const PageProject& project, float zoom)
{
    using namespace ElementKind;
    switch (e.kind) {
    case kTouchKey:
        e.format = QStringLiteral("Signed");
        e.mode = 127;
        e.text = QStringLiteral("Touch Key");
        break;
    case kStringVariable:
        e.text = QStringLiteral("Abc");
        e.option = 127;
        e.transparent = -1;
        break;
    case kStaticString:
    case kRealTimeClock:
    case kTimer:
        e.transparent = -1;
        break;
    case kNumberVariable:
        e.text = QStringLiteral("123");
        e.transparent = -1;
        break;
    case kProgressBar:
        e.param1 = 10;
        e.param2 = 5;
        e.minValue = 1;
        e.maxValue = 100;
        e.text = QStringLiteral("100");
        break;
    case kIndexedIcon:
        e.minValue = 0;
        e.maxValue = 0;
        e.text = QStringLiteral("0");
        break;
    case kDecimalIcon:
        e.mask = QStringLiteral("0xFFFF");
        break;
    case kVirtualKey:
        e.option = 1;
        e.mode = 127;
        e.format = QStringLiteral("Signed");
        break;
    case kBitIcon:
        e.format = QStringLiteral("00000001");
        e.text = QStringLiteral("1");
        e.iconName2 = kNoReference;
        break;
    case kQrCode:
        // The text embeds e.id, so the id must already be set, as InsertNewElement does before
        // calling this.
        e.text = QStringLiteral("QR Code %1").arg(e.id);
        e.mode = kQrStartScale;
        e.param1 = kQrStartModules;
        e.FitQrToScreen(kQrStartModules, kQrStartScale, project.ScreenWidth(), project.ScreenHeight(), zoom);
        break;
    case kTachometer:
        e.reportMode = 1;
        e.spacing = 1;
        e.minValue = 0;
        e.maxValue = 180;
        e.minValue64 = 0;
        e.maxValue64 = 10;
        // The centre starts at half the page rectangle, so pageRect must already be set: a 100 x
        // 80 element gives 50 and 40.
        e.param1 = int(e.pageRect.Width() / 2);
        e.param2 = int(e.pageRect.Height() / 2);
        e.mask = QStringLiteral("Icon Center");
        e.format = QStringLiteral("Normal");
        e.vpType = QStringLiteral("VP_N16");
        e.iconName = kNoReference;
        e.iconName2 = kNoReference;
        break;
    default:
        break;
    }
}

// A reference that is set ("None" means unset) and names nothing the project has.
template <class Exists>
void ClearMissing(QString& reference, Exists exists)
{
    // Unset references are skipped, so the predicate is never asked about kNoReference.
    if (reference != kNoReference && !exists(reference))
        reference = kNoReference;
}

void ResetMissingFont(QString& fontName, const PageProject& project)
{
    // A font name the project can't resolve falls back to the default font name; unlike
    // ClearMissing, there is no unset value to skip.
    if (project.FindFontIdByName(fontName) == PageProject::kNoFont)
        fontName = CPageElement::DefaultFontName(false);
}

// Moves a span that passes the screen's far edge to the near edge, cut to the screen.
void KeepSpanOnScreen(int& low, int& high, int screen)
{
    // A span within the screen is untouched. Otherwise it moves to 0 with its length kept but cut
    // to the screen: 300..340 on a 320 screen becomes 0..40, and a 400-long span becomes 0..320.
    // The qint64 difference keeps the subtraction from overflowing.
    if (high <= screen)
        return;
    const qint64 length = qint64(high) - low;
    low = 0;
    high = int(std::min<qint64>(length, screen));
}

// Moves a reference with the old six-character key to the new name.
void Rename(QString& reference, const QString& oldKey, const QString& newName)
{
    // Only set references are compared, and CTable::SameKey does the matching against the old key.
    if (reference != kNoReference && CTable::SameKey(reference, oldKey))
        reference = newName;
}

// Spreads a span by half a knob on each side, within 0 and the screen.
void WidenSpan(int& low, int& high, int knob, int screen)
{
    // Half the knob comes from integer division: knob 11 with span 20..100 on a 320 screen gives
    // 15..105. The qint64 sums can't overflow before the clamp.
    low = int(std::max<qint64>(0, qint64(low) - knob / 2));
    high = int(std::min<qint64>(screen, qint64(high) + knob / 2));
}

} // namespace

CElementTable::CElementTable() = default;
CElementTable::~CElementTable() = default;

CPageElement* CElementTable::Append(std::unique_ptr<CPageElement> element)
{
    m_elements.push_back(std::move(element));
    // The table keeps ownership; the returned pointer stays valid until the element is erased.
    return m_elements.back().get();
}

int CElementTable::AllocatorIndexOfKind(int kind)
{
    // Negative kinds are rejected first so that they can't match the -1 entries at index 9 and 19.
    if (kind < 0)
        return -1;
    const auto* it = std::find(std::begin(kAllocatorKinds), std::end(kAllocatorKinds), kind);
    return it == std::end(kAllocatorKinds) ? -1 : int(it - std::begin(kAllocatorKinds));
}

CSequenceFactory* CElementTable::AllocatorOfKind(int kind)
{
    const int index = AllocatorIndexOfKind(kind);
    return index < 0 ? nullptr : &m_allocators[size_t(index)];
}

// ---- ids ----

int CElementTable::NewElementId(int kind, const PageProject& project)
{
    // Returns -1 for a kind without an allocator, for a limit of zero or less, or when the page
    // already holds limit elements of the kind: limit 3 with three present gives -1.
    CSequenceFactory* ids = AllocatorOfKind(kind);
    const int limit = project.Limits().ForKind(kind);
    if (!ids || limit <= 0)
        return -1;
    const auto count = std::count_if(m_elements.begin(), m_elements.end(),
                                     [kind](const auto& e) { return e->kind == kind; });
    if (count >= limit)
        return -1;
    return int(ids->NextId()); // kNoId reads as -1
}

int CElementTable::ReleaseElementId(int kind, int id)
{
    if (CSequenceFactory* ids = AllocatorOfKind(kind))
        ids->ReleaseId(quint32(id));
    // Always reports 1, whether or not the kind has an allocator.
    return 1;
}

void CElementTable::ClaimElementId(int id, int kind)
{
    // Takes the id off the allocator's released list so that it is not handed out while in use.
    if (CSequenceFactory* ids = AllocatorOfKind(kind))
        ids->RemoveReleased(quint32(id));
}

// ---- creation and removal ----

int CElementTable::InsertNewElement(int kind, CWorkArea* canvas, const PixelRect& rect, PageProject& project)
{
    // The selection tool creates nothing. The result is 0 when nothing is inserted and 1 on
    // success.
    if (kind == ElementKind::kSelectionTool || !canvas)
        return 0;
    const int id = NewElementId(kind, project);
    if (id < 0)
        return 0;

    // The order of these steps matters. The id and pageRect are set before SetKindDefaults and
    // ApplyStartValues, because the QR text reads the id and the tachometer centre reads pageRect.
    // Start values come last so that they override the kind defaults.
    const float zoom = ZoomOf(*canvas);
    auto element = std::make_unique<CPageElement>(project.GuiFont());
    element->id = id;
    element->kind = kind;
    element->screenRect = rect;
    element->pageRect = UnzoomRect(rect, zoom);
    element->SetKindDefaults();
    ApplyStartValues(*element, project, zoom);
    // The new element starts selected and takes noTitle from the canvas default.
    element->noTitle = canvas->defaultNoTitle;
    element->selected = true;
    CPageElement* inserted = Append(std::move(element));
    // The creation is recorded as its own step, together with the element's page rectangle.
    if (m_recorder) {
        const int step = m_recorder->TakeStep();
        m_recorder->Rearm();
        m_recorder->AddOperation(COperation::kCreated, step, inserted, inserted->pageRect);
    }

    // Without a host the element is still inserted, but no properties are shown.
    if (EditorHost* host = canvas->Host()) {
        host->ShowProperties(inserted->kind, inserted);
        host->PostToolFinished();
    }
    project.SetModified();
    return 1;
}

int CElementTable::RemoveElement(CPageElement* element, PageProject& project, bool recordUndo)
{
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [element](const auto& e) { return e.get() == element; });
    // A null or foreign pointer returns 0 and changes nothing.
    if (!element || it == m_elements.end())
        return 0;
    // Step 0 makes Remove skip the deletion record, while it still tells the host and forgets the
    // element.
    const int step = recordUndo && m_recorder ? m_recorder->TakeStep() : 0;
    Remove(it, project, step);
    return 1;
}

int CElementTable::RemoveSelected(PageProject& project, const std::function<void(CPageElement&)>& beforeRemove)
{
    // Every deletion in one call shares this step.
    const int step = m_recorder ? m_recorder->TakeStep() : 0;
    int removed = 0;
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        if (!(*it)->selected) {
            ++it;
            continue;
        }
        if (beforeRemove)
            beforeRemove(**it);
        // Erasing invalidates the iterator, so the position is kept and the iterator rebuilt
        // there. The next element has slid into that slot, which is why the loop does not advance
        // here.
        const auto index = it - m_elements.begin();
        Remove(it, project, step);
        it = m_elements.begin() + index;
        ++removed;
    }
    // The project is marked modified even when nothing was selected.
    project.SetModified();
    return removed;
}

void CElementTable::Remove(ElementList::iterator it, PageProject& project, int undoStep)
{
    CPageElement* element = it->get();
    // The host hears of the element and its companions while their pointers are still alive.
    TellRemoved(*element);
    ForgetEditing(*element);
    if (m_recorder) {
        if (undoStep > 0) {
            m_recorder->Rearm();
            // The deletion keeps the list position so that RestoreElement can put the element back
            // at the same place.
            m_recorder->AddDeletion(undoStep, *element, int(it - m_elements.begin()));
        }
    }
    // The element is moved out before the erase, so it stays alive until its kind and id are
    // released and is destroyed when the function returns.
    std::unique_ptr<CPageElement> removed = std::move(*it);
    m_elements.erase(it);
    ReleaseElementId(removed->kind, removed->id);
    project.SetModified();
}

CPageElement* CElementTable::RestoreElement(const QByteArray& record, int position, const PageProject& project,
                                            float zoom)
{
    auto element = std::make_unique<CPageElement>(project.GuiFont());
    try {
        // The archive reads a copy, so record stays unchanged. A failed read returns null, and the
        // partly read element is discarded with its unique_ptr.
        QByteArray bytes = record;
        CArchive ar(&bytes, CArchive::Mode::Load);
        element->Serialize(ar);
    } catch (const ArchiveError&) {
        return nullptr;
    }
    const int kind = element->kind;
    const auto sameKind = std::count_if(m_elements.begin(), m_elements.end(),
                                        [kind](const auto& e) { return e->kind == kind; });
    // Restoring is refused when the kind has already reached the project's limit.
    if (sameKind >= project.Limits().ForKind(kind))
        return nullptr;
    const int oldId = element->id;
    // Ids are unique per kind. A clash takes a fresh id, which can fail on the limit; otherwise
    // the old id is reserved in the allocator.
    const bool idTaken = std::any_of(m_elements.begin(), m_elements.end(),
                                     [&](const auto& e) { return e->kind == kind && e->id == oldId; });
    int id = oldId;
    if (idTaken) {
        id = NewElementId(kind, project);
        if (id < 0)
            return nullptr;
    } else {
        ReserveId(kind, oldId);
    }
    element->Renumber(id, zoom);
    // The companions were read along with the element, so their owner is pointed at the restored
    // element.
    for (CPageElement* companion : {element->popupTitle.get(), element->popupWindow.get()})
        if (companion)
            companion->owner = element.get();
    // The position is clamped: 10 on a four-element list appends, and -1 inserts at the front.
    const auto at = m_elements.begin() + std::clamp<qsizetype>(position, 0, qsizetype(m_elements.size()));
    CPageElement* restored = m_elements.insert(at, std::move(element))->get();
    return restored;
}

int CElementTable::ReserveId(int kind, int id)
{
    CSequenceFactory* ids = AllocatorOfKind(kind);
    // No allocator, or a negative id, reports 1 without touching any allocator.
    if (!ids || id < 0)
        return 1;
    const int inUse = ids->ReserveId(quint32(id));
    // When the allocator's ReserveId reports 1, the id is also taken off the released list.
    if (inUse == 1)
        ClaimElementId(id, kind);
    return inUse;
}

void CElementTable::DeletePipPair(CPageElement& key)
{
    // Only a key with hasPopup equal to 1 has a pair to delete.
    if (key.hasPopup != 1)
        return;
    for (CPageElement* companion : {key.popupTitle.get(), key.popupWindow.get()}) {
        if (!companion)
            continue;
        // Each companion is reported to the host and dropped from the group and recorder before
        // key.DeletePipPair runs.
        if (m_host)
            m_host->ObjectRemoved(companion);
        ForgetEditing(*companion);
    }
    key.DeletePipPair();
}

void CElementTable::ForgetEditing(const CPageElement& element)
{
    // Covers the element and both of its companions; a missing companion is skipped.
    for (const CPageElement* e : {&element, static_cast<const CPageElement*>(element.popupTitle.get()),
                                  static_cast<const CPageElement*>(element.popupWindow.get())}) {
        if (!e)
            continue;
        if (m_group)
            m_group->Remove(e);
        if (m_recorder)
            m_recorder->ForgetElement(e);
    }
}

void CElementTable::TellRemoved(CPageElement& element) const
{
    if (!m_host)
        return;
    for (CPageElement* companion : {element.popupTitle.get(), element.popupWindow.get()})
        if (companion)
            m_host->ObjectRemoved(companion);
    // The companions are reported before the element that owns them.
    m_host->ObjectRemoved(&element);
}

// ---- selection ----

int CElementTable::CountSelected() const
{
    return int(std::count_if(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->selected; }));
}

CPageElement* CElementTable::GetFirstSelected() const
{
    // Returns the first selected element in list order, or null.
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->selected; });
    return it == m_elements.end() ? nullptr : it->get();
}

CPageEvent* CElementTable::FindPageEvent(int eventId) const
{
    auto it = std::find_if(m_events.begin(), m_events.end(), [eventId](const auto& e) { return e->id == eventId; });
    return it == m_events.end() ? nullptr : it->get();
}

CPageElement* CElementTable::SelectInBand(const PixelRect& band)
{
    // A band no larger than 25 on both sides is ignored and selects nothing; a 20 x 30 band passes
    // because its height exceeds 25.
    constexpr int kLargestIgnoredBand = 25;
    if (band.Width() <= kLargestIgnoredBand && band.Height() <= kLargestIgnoredBand)
        return nullptr;
    // Only the group is cleared here; selected flags set earlier are left as they are.
    if (m_group)
        m_group->ClearGroup();
    const auto inside = [&band](int x, int y) {
        return x >= band.left && x < band.right && y >= band.top && y < band.bottom;
    };
    CPageElement* last = nullptr;
    for (const auto& e : m_elements) {
        const PixelRect& r = e->screenRect;
        // All four screen corners must lie in the half-open band, so an element whose right or
        // bottom edge equals the band's is not taken. Hidden elements are skipped.
        if (!e->shown || !inside(r.left, r.top) || !inside(r.right, r.top) || !inside(r.left, r.bottom)
            || !inside(r.right, r.bottom))
            continue;
        e->selected = true;
        if (m_group)
            m_group->Add(e.get());
        last = e.get();
    }
    // Returns the last element taken, in list order, or null when none fits.
    return last;
}

CPageElement* CElementTable::SelectNextAt(int x, int y)
{
    std::vector<CPageElement*> hits;
    for (const auto& e : m_elements) {
        // The press is tested against page rectangles, so x and y are in module pixels.
        const PixelRect& r = e->pageRect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            hits.push_back(e.get());
    }
    // With fewer than two overlapping elements there is nothing to cycle through, and nothing
    // changes.
    if (hits.size() < 2)
        return nullptr;
    CPageElement* chosen = nullptr;
    // When the last hit is selected, it is deselected and selection wraps to the first hit.
    if (hits.back()->selected) {
        hits.back()->selected = false;
        chosen = hits.front();
    } else {
        // Otherwise every selected hit is deselected, and the first unselected hit after the first
        // selected one is chosen: with hits A, B, C and B selected, C is chosen. With no hit
        // selected, nothing is chosen and nothing changes.
        bool passedSelected = false;
        for (CPageElement* hit : hits) {
            if (hit->selected) {
                hit->selected = false;
                passedSelected = true;
            } else if (passedSelected && !chosen) {
                chosen = hit;
            }
        }
    }
    if (!chosen)
        return nullptr;
    chosen->selected = true;
    if (m_host)
        m_host->ShowProperties(chosen->kind, chosen);
    return chosen;
}

CPageElement* CElementTable::MoveSelected(int direction, float zoom, int screenWidth, int screenHeight)
{
    // Undo records are made only when recordNextKeyMove is set, and the flag is cleared at the end
    // of each call.
    const bool record = m_recorder && m_recorder->recordNextKeyMove;
    const int step = record ? m_recorder->TakeStep() : 0;
    CPageElement* first = nullptr;
    for (const auto& e : m_elements) {
        if (!e->selected)
            continue;
        // The rectangle is captured before HandleCommand so that the record holds the position
        // before this move.
        const PixelRect before = e->pageRect;
        e->HandleCommand(direction, 1, zoom, screenWidth, screenHeight);
        if (!first)
            first = e.get();
        if (record) {
            // Every recorded element sets recordNextResize on the recorder.
            m_recorder->recordNextResize = true;
            m_recorder->AddOperation(COperation::kKeyMove, step, e.get(), before);
        }
    }
    if (m_recorder)
        m_recorder->recordNextKeyMove = false;
    // Returns the first selected element in list order, or null when none is selected.
    return first;
}

// ---- kind filter ----

void CElementTable::SetShownByKind(int kind, bool shownWhenMatching)
{
    for (const auto& e : m_elements) {
        const bool matches = kind == ElementKind::kAll || kind == e->kind;
        // With shownWhenMatching false the test inverts: HideKind(kAll) hides everything, and
        // ShowKind(103) shows number variables and hides all others.
        e->shown = matches == shownWhenMatching;
        // Companions follow their key's new shown state only while the key is selected.
        if (e->hasPopup == 1 && e->selected) {
            for (CPageElement* companion : {e->popupTitle.get(), e->popupWindow.get()})
                if (companion)
                    companion->shown = e->shown;
        }
    }
}

void CElementTable::ShowKind(int kind)
{
    SetShownByKind(kind, true);
}

void CElementTable::HideKind(int kind)
{
    SetShownByKind(kind, false);
}

// ---- references ----

void ValidateElementReferences(CPageElement& e, const PageProject& project)
{
    using namespace ElementKind;
    // Both spans are brought onto the screen before any reference is checked.
    KeepSpanOnScreen(e.pageRect.left, e.pageRect.right, project.ScreenWidth());
    KeepSpanOnScreen(e.pageRect.top, e.pageRect.bottom, project.ScreenHeight());

    const auto hasPage = [&](const QString& n) { return project.HasPage(n); };
    const auto hasIcon = [&](const QString& n) { return project.HasIcon(n); };
    const auto hasVp = [&](const QString& n) { return project.HasVp(n); };
    switch (e.kind) {
    case kTouchKey:
    case kVirtualKey:
        // A key's picture is its pressed-look icon or background.
        ClearMissing(e.targetPage, hasPage);
        // A key's picture may name either an icon or a background, so both count as present.
        ClearMissing(e.iconName, [&](const QString& n) { return project.HasIcon(n) || project.HasBackground(n); });
        ClearMissing(e.vpName, hasVp);
        // A key's pop-up pair is checked only when hasPopup is 1: the window's target page and the
        // title's font.
        if (e.hasPopup == 1) {
            if (e.popupWindow)
                ClearMissing(e.popupWindow->targetPage, hasPage);
            if (e.popupTitle)
                ResetMissingFont(e.popupTitle->fontName, project);
        }
        break;
    case kStringVariable:
    case kStaticString:
    case kNumberVariable:
    case kRealTimeClock:
    case kTimer:
        ResetMissingFont(e.fontName, project);
        ClearMissing(e.vpName, hasVp);
        break;
    case kAnimation:
        // An animation's iconName names an animation, not an icon.
        ClearMissing(e.iconName, [&](const QString& n) { return project.HasAnimation(n); });
        break;
    case kStaticIcon:
    case kIndexedIcon:
    case kDecimalIcon:
    case kBitIcon:
    case kTachometer:
        ClearMissing(e.iconName, hasIcon);
        ClearMissing(e.iconName2, hasIcon);
        ClearMissing(e.vpName, hasVp);
        break;
    case kProgressBar:
        ClearMissing(e.iconName, hasIcon);
        ClearMissing(e.vpName, hasVp);
        break;
    case kGraph:
    case kDrawPad:
    case kQrCode:
        ClearMissing(e.vpName, hasVp);
        break;
    default:
        break;
    }
}

void CElementTable::ReplaceIconName(const QString& oldKey, const QString& newName, const PageProject& project)
{
    using namespace ElementKind;
    for (const auto& e : m_elements) {
        const int k = e->kind;
        // Animation is absent from both lists, so its iconName is never renamed here.
        const bool firstIsIcon = k == kTouchKey || k == kStaticIcon || k == kProgressBar || k == kIndexedIcon
                                 || k == kDecimalIcon || k == kTachometer || k == kBitIcon;
        const bool secondIsIcon = k == kBitIcon || k == kTachometer;
        // iconName2 is renamed whether or not the first reference matches.
        if (secondIsIcon)
            Rename(e->iconName2, oldKey, newName);
        if (!firstIsIcon || !CTable::SameKey(e->iconName, oldKey))
            continue;
        e->iconName = newName;
        if (k == kStaticIcon)
            e->picturePath = project.IconsFolder() + newName.left(CTable::kKeyLength) + QStringLiteral(".jpg");
    }
}

void CElementTable::ReplaceBackgroundName(const QString& oldKey, const QString& newName)
{
    // Only touch keys have their iconName renamed here; virtual keys are left untouched.
    for (const auto& e : m_elements)
        if (e->kind == ElementKind::kTouchKey)
            Rename(e->iconName, oldKey, newName);
}

void CElementTable::ReplacePageName(const QString& oldKey, const QString& newName)
{
    for (const auto& e : m_elements) {
        if (!ElementKind::IsKey(e->kind))
            continue;
        // The pop-up window's target page is renamed along with the key's own target.
        if (e->hasPopup == 1 && e->popupWindow)
            Rename(e->popupWindow->targetPage, oldKey, newName);
        Rename(e->targetPage, oldKey, newName);
    }
}

void CElementTable::FitSlidersToKnobs(const PageProject& project)
{
    for (const auto& e : m_elements) {
        // Only progress bars in mode 4 or above that have a picture are widened.
        if (e->kind != ElementKind::kProgressBar || e->mode < 4 || e->iconName == kNoReference)
            continue;
        const QSize knob = project.IconSize(e->iconName);
        // Modes 4 and 5 widen horizontally by the knob width; modes above 5 widen vertically by
        // the knob height.
        if (e->mode == 4 || e->mode == 5)
            WidenSpan(e->pageRect.left, e->pageRect.right, knob.width(), project.ScreenWidth());
        else
            WidenSpan(e->pageRect.top, e->pageRect.bottom, knob.height(), project.ScreenHeight());
    }
}

// ---- lifecycle and storage ----

void CElementTable::Reset(int formatVersion)
{
    // formatVersion 300 resets allocators 0 to 11, and 324 or later resets every one.
    for (int i = 0; i < kAllocatorCount; ++i)
        if (formatVersion >= FirstResetVersionOfAllocator(i))
            m_allocators[size_t(i)].Reset();
    // The host is told of every element before the lists are cleared.
    for (const auto& element : m_elements)
        TellRemoved(*element);
    if (m_recorder)
        m_recorder->Clear();
    if (m_group)
        m_group->ClearGroup();
    // Clearing destroys the elements and events that the lists own.
    m_elements.clear();
    m_events.clear();
}

void CElementTable::Serialize(CArchive& ar)
{
    // The lists and allocators are read in the same order they are written.
    ar.IoObjectList(m_elements);
    ar.IoObjectList(m_events);
    ar.IoObjectList(m_unusedList2); // lists nothing fills, carried as read
    ar.IoObjectList(m_unusedList4);
    // Loading an older archive skips the gated allocators, which keep their current state; storing
    // always writes every allocator.
    for (int i = 0; i < kAllocatorCount; ++i)
        if (ar.IsStoring() || ar.FormatVersion() >= FirstVersionOfAllocator(i))
            m_allocators[size_t(i)].Serialize(ar);
}
