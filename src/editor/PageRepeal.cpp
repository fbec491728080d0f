/*
 * Keeps the page's undo list as records grouped by step number, oldest first, held near
 * kRecordLimit by dropping whole oldest steps. Actions add records under a number from TakeStep,
 * and repeated resizes of one element share a record until Rearm. UndoLastStep pops every record
 * of the newest step: it removes created elements, restores deleted ones from their stored bytes,
 * moves others back, then records the restored elements as a new creation step. ForgetElement must
 * run when an element leaves the page, so that no record keeps its pointer.
 */
#include "editor/PageRepeal.h"

#include <algorithm>

#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "project/Archive.h"
#include "project/PageProject.h"

void CPageRepeal::Rearm()
{
    // Every undo and every Clear calls this, so recording starts afresh afterwards.
    recordNextKeyMove = true;
    recordNextResize = true;
    lastResized = nullptr;
}

void CPageRepeal::DropOldestStepsBefore(int step)
{
    // Only whole steps older than the one being recorded go: a large step is never cut.
    while (int(m_records.size()) >= kRecordLimit && m_records.front().step != step) {
        // For example, at the limit with records of steps 3, 3, 4 and step 9 being recorded, both
        // step-3 records go and the size is checked again. The loop stops at the step being
        // recorded, so that step may push the list past the limit.
        const int oldest = m_records.front().step;
        while (!m_records.empty() && m_records.front().step == oldest)
            m_records.pop_front();
    }
}

int CPageRepeal::AddOperation(int code, int step, CPageElement* element, const PixelRect& undoRect)
{
    // For a null element nothing is recorded and no old steps are dropped.
    if (!element)
        return 0;
    DropOldestStepsBefore(step);
    COperation operation;
    operation.code = code;
    operation.step = step;
    operation.element = element;
    operation.kind = element->kind;
    operation.rect = undoRect;
    m_records.push_back(std::move(operation));
    return 1;
}

int CPageRepeal::AddDeletion(int step, const CPageElement& element, int position)
{
    DropOldestStepsBefore(step);
    COperation operation;
    operation.code = COperation::kDeleted;
    operation.step = step;
    operation.kind = element.kind;
    operation.rect = element.pageRect;
    operation.position = position;
    CArchive ar(&operation.record, CArchive::Mode::Store);
    const_cast<CPageElement&>(element).Serialize(ar); // storing leaves the element as it is
    m_records.push_back(std::move(operation));
    return 1;
}

void CPageRepeal::RecordResize(CPageElement* element, const PixelRect& undoRect)
{
    recordNextKeyMove = true;
    // A repeated resize of lastResized is skipped while recordNextResize is false, so the single
    // record keeps the rectangle from before the whole run.
    if (!recordNextResize && lastResized == element)
        return;
    AddOperation(COperation::kMouseResize, TakeStep(), element, undoRect);
    recordNextResize = false;
    lastResized = element;
}

int CPageRepeal::RemoveElementOperations(const CPageElement* element)
{
    const auto before = m_records.size();
    // Deletion records hold a null element, and the null check keeps them even when this is called
    // with null.
    std::erase_if(m_records, [element](const COperation& o) { return o.element && o.element == element; });
    return m_records.size() != before ? 1 : 0;
}

void CPageRepeal::ForgetElement(const CPageElement* element)
{
    RemoveElementOperations(element);
    if (lastResized == element)
        lastResized = nullptr;
}

void CPageRepeal::Clear()
{
    m_records.clear();
    m_stepCounter = 0;
    Rearm();
}

CPageRepeal::UndoResult CPageRepeal::UndoLastStep(CWorkArea& page, PageProject& project, float zoom,
                                                  const std::function<void(CPageElement&)>& beforeRemove)
{
    UndoResult result;
    if (m_records.empty())
        return result;
    result.done = true;
    Rearm();
    // Records are popped from the back while their step matches, so every record of the newest
    // step is undone, newest record first.
    const int step = m_records.back().step;
    while (!m_records.empty() && m_records.back().step == step) {
        COperation operation = std::move(m_records.back());
        m_records.pop_back();
        project.SetModified();
        switch (operation.code) {
        case COperation::kCreated:
            // beforeRemove runs while the created element is still on the page.
            if (beforeRemove)
                beforeRemove(*operation.element);
            page.elements.RemoveElement(operation.element, project);
            break;
        case COperation::kDeleted:
            if (CPageElement* restored =
                    page.elements.RestoreElement(operation.record, operation.position, project, zoom))
                result.restored.push_back(restored);
            break;
        case COperation::kMouseMove:
        case COperation::kKeyMove:
        case COperation::kMouseResize:
            // The stored rectangle is in module pixels, and ZoomRect converts it for the zoom
            // passed in.
            operation.element->MoveToRect(ZoomRect(operation.rect, zoom), zoom);
            result.moved.push_back(operation.element);
            break;
        default:
            break;
        }
    }
    // Bringing elements back is itself a creation: the next undo removes them again.
    if (!result.restored.empty()) {
        // For example, undoing step 7, which deleted two elements, records both of them as
        // kCreated under one new step 8.
        const int recreated = TakeStep();
        for (CPageElement* element : result.restored)
            AddOperation(COperation::kCreated, recreated, element, element->pageRect);
    }
    return result;
}
