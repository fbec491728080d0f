#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "pictures/PixelRect.h"
#include "project/ArchiveObject.h"
#include "project/SequenceFactory.h"

class CMultiRectTracker;
class CPageElement;
class CPageEvent;
class CPageRepeal;
class IClipboardPort;
class CWorkArea;
class EditorHost;
class PageProject;

// The elements of one page, its page events and the per-kind id allocators their ids come
// from. Stored inside the page file.
class CElementTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CElementTable)
public:
    static constexpr int kAllocatorCount = 20;
    static constexpr int kPageEventAllocator = 9;

    using ElementList = std::vector<std::unique_ptr<CPageElement>>;
    using EventList = std::vector<std::unique_ptr<CPageEvent>>;

    CElementTable();
    ~CElementTable() override;

    // In creation order, which is the drawing order and the order of every walk.
    const ElementList& Elements() const { return m_elements; }
    // Takes an element into the page (the page import and tests build pages this way).
    CPageElement* Append(std::unique_ptr<CPageElement> element);
    EventList& Events() { return m_events; }
    const EventList& Events() const { return m_events; }

    // The allocator of an element kind; none for codes without one. Allocators by index:
    // 0-8 and 10-18 serve element kinds, 9 the page events, 19 nothing.
    CSequenceFactory* AllocatorOfKind(int kind);
    CSequenceFactory& Allocator(int index) { return m_allocators[size_t(index)]; }
    const CSequenceFactory& Allocator(int index) const { return m_allocators[size_t(index)]; }
    CSequenceFactory& PageEventIds() { return Allocator(kPageEventAllocator); }
    // The allocator index of an element kind, -1 for codes without one.
    static int AllocatorIndexOfKind(int kind);

    // The next id for a new element of the kind, or -1 when the page holds the kind's limit,
    // the kind's ids are used up, or the code is no element kind with a limit.
    int NewElementId(int kind, const PageProject& project);
    // The id goes back to the kind's allocator. Always 1.
    int ReleaseElementId(int kind, int id);
    // The id is taken out of the kind's released ids.
    void ClaimElementId(int id, int kind);

    // Creates an element of the kind on the canvas rectangle (canvas pixels) with its start
    // values and selects it: 1, or 0 when the kind is the selection tool, there is no canvas,
    // or no id is left.
    int InsertNewElement(int kind, CWorkArea* canvas, const PixelRect& rect, PageProject& project);
    // Removes and deletes an element of the page, giving its id back: 1, or 0 when the element
    // is not on the page. With recordUndo (and a recorder) the deletion is one undo step.
    int RemoveElement(CPageElement* element, PageProject& project, bool recordUndo = false);
    // The Delete key: every selected element goes, in list order, as one undo step.
    // `beforeRemove` runs for each before it goes. The number removed.
    int RemoveSelected(PageProject& project, const std::function<void(CPageElement&)>& beforeRemove = {});
    // Brings a deleted element back from its stored record at its list position, with its id
    // when no element of its kind has it now (else a new one); none when the page holds the
    // kind's limit or the record cannot be read. Not selected.
    CPageElement* RestoreElement(const QByteArray& record, int position, const PageProject& project, float zoom);
    // The id becomes used in the kind's allocator: 0 reserved, 1 it was in use already (then it
    // is taken out of the released ids all the same).
    int ReserveId(int kind, int id);
    // A key's pop-up pair goes; whoever shows the companions is told first.
    void DeletePipPair(CPageElement& key);

    // The editing state of the page while it is open on a canvas: its undo recorder and its
    // group. A page loaded without a canvas has neither and records nothing.
    void SetEditing(CPageRepeal* recorder, CMultiRectTracker* group)
    {
        m_recorder = recorder;
        m_group = group;
    }
    CPageRepeal* Recorder() const { return m_recorder; }
    CMultiRectTracker* Group() const { return m_group; }

    // Selects every shown element whose four corners lie in the band (canvas pixels; left and
    // top inside, right and bottom outside) and gathers them in the group, which is emptied
    // first. Nothing for a band of at most 25 x 25. The last element selected, or none.
    CPageElement* SelectInBand(const PixelRect& band);
    // Select Next at a point in module pixels: among the elements there (two at least), the one
    // after the selected ones is selected and shown in the property pane. The element selected,
    // or none.
    CPageElement* SelectNextAt(int x, int y);
    // Arrow keys: every selected element moves one module pixel (at least one canvas pixel) in
    // the direction (1 left, 2 right, 3 up, 4 down) unless it would leave the screen; a run of
    // moves is one undo step. The first selected element, or none.
    CPageElement* MoveSelected(int direction, float zoom, int screenWidth, int screenHeight);

    // Copies the selected elements, each followed by its pop-up companions, to the clipboard and
    // writes the success line; nothing when none is selected or the clipboard cannot be set.
    void CopySelected(IClipboardPort& port) const;
    // Pastes the element records the clipboard holds onto the canvas's page: each takes a new id
    // of its kind (an element whose kind is at its limit is left out), its references are
    // checked against the project, and it is appended unselected where it was copied from. The
    // pasted elements in order; none when the clipboard holds no element block or no canvas is
    // given.
    std::vector<CPageElement*> PasteElements(const IClipboardPort& port, CWorkArea* canvas, PageProject& project);
    // The editor's windows of the page (set with the page's); told of every element that goes.
    void SetHost(EditorHost* host) { m_host = host; }
    // Tells the host that the element, and the pop-up pair it owns, are about to be deleted.
    void TellRemoved(CPageElement& element) const;

    int CountSelected() const;
    CPageElement* GetFirstSelected() const;
    CPageEvent* FindPageEvent(int eventId) const;

    // Kind filter: ShowKind shows the elements of the kind (2: all) and hides the others;
    // HideKind does the reverse.
    void ShowKind(int kind);
    void HideKind(int kind);

    // Reference renames: elements whose reference has the old six-character key get the new
    // name.
    void ReplaceIconName(const QString& oldKey, const QString& newName, const PageProject& project);
    void ReplaceBackgroundName(const QString& oldKey, const QString& newName);
    void ReplacePageName(const QString& oldKey, const QString& newName);
    // Widens the Progress Bars that slide a knob picture by half the knob on each side.
    void FitSlidersToKnobs(const PageProject& project);

    // Empties the page: deletes every element and page event, and resets the allocators that
    // the format version knows.
    void Reset(int formatVersion);

    void Serialize(CArchive& ar) override;

private:
    void SetShownByKind(int kind, bool shownWhenMatching);
    // Takes the element out of the list and deletes it; with a step, the deletion is recorded.
    void Remove(ElementList::iterator it, PageProject& project, int undoStep);
    // The element and its companions leave the group and the undo records.
    void ForgetEditing(const CPageElement& element);

    EditorHost* m_host = nullptr;
    CPageRepeal* m_recorder = nullptr;
    CMultiRectTracker* m_group = nullptr;
    std::array<CSequenceFactory, kAllocatorCount> m_allocators;
    ElementList m_elements;
    EventList m_events;
    // Two lists the page file carries but nothing fills; kept as read.
    std::vector<std::unique_ptr<CObject>> m_unusedList2;
    std::vector<std::unique_ptr<CObject>> m_unusedList4;
};

// Keeps an element on the screen and turns its references to pages, pictures, VPs and fonts
// the project does not have into "None" (fonts into the default font).
void ValidateElementReferences(CPageElement& element, const PageProject& project);
