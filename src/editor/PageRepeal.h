#pragma once
// The undo records of one open page. Every user action on elements takes a step number; each
// element it touched gets a record with that step, and undo reverts the newest step. A deleted
// element is kept as its stored record, so its undo brings back everything it had; no record
// ever points at an element that is gone.
#include <QByteArray>

#include <deque>
#include <functional>
#include <vector>

#include "pictures/PixelRect.h"

class CPageElement;
class CWorkArea;
class PageProject;

struct COperation {
    enum Code { kCreated = 500, kDeleted = 501, kMouseMove = 504, kKeyMove = 505, kMouseResize = 506 };

    int code = 0;
    int step = 0;
    CPageElement* element = nullptr; // the live element; none for a deletion
    int kind = 0;
    PixelRect rect;                  // module pixels before the action
    QByteArray record;               // a deletion: the element as the page file stores it
    int position = -1;               // a deletion: its place in the element list
};

class CPageRepeal {
public:
    // The list keeps about this many records: older steps go first.
    static constexpr int kRecordLimit = 50;

    // A new step number for an action.
    int TakeStep() { return ++m_stepCounter; }
    int StepCounter() const { return m_stepCounter; }
    // The next keyboard move and the next resize start new records.
    void Rearm();

    // A record of a live element with its rectangle before the action. When the list is full,
    // whole steps older than `step` are dropped first. 1; 0 without an element.
    int AddOperation(int code, int step, CPageElement* element, const PixelRect& undoRect);
    // A deletion: the element's stored record (its companions with it) and its list position.
    int AddDeletion(int step, const CPageElement& element, int position);
    // A mouse resize of the element from undoRect: recorded as a new step unless it continues a
    // run of resizes of the same element (one undo step for the run). The next keyboard move
    // records again.
    void RecordResize(CPageElement* element, const PixelRect& undoRect);
    // Deletes every record that points at the element: 1, 0 for none.
    int RemoveElementOperations(const CPageElement* element);
    // The element leaves the page: its records go, and it is no longer the last resized one.
    void ForgetElement(const CPageElement* element);
    void Clear();

    const std::deque<COperation>& Records() const { return m_records; }
    bool IsEmpty() const { return m_records.empty(); }

    // Undoes the newest step on the page: creations are removed (`beforeRemove` runs first),
    // deletions restored, moves and resizes put back. The restored elements, in the order they
    // came back; their re-creation is recorded as one new step. False when there was nothing.
    struct UndoResult {
        bool done = false;
        std::vector<CPageElement*> restored;
        std::vector<CPageElement*> moved;
    };
    UndoResult UndoLastStep(CWorkArea& page, PageProject& project, float zoom,
                            const std::function<void(CPageElement&)>& beforeRemove = {});

    bool recordNextKeyMove = true;          // the next keyboard move or group drag records
    bool recordNextResize = true;           // the next mouse resize records even for lastResized
    const CPageElement* lastResized = nullptr;

private:
    void DropOldestStepsBefore(int step);

    std::deque<COperation> m_records; // oldest first
    int m_stepCounter = 0;
};
