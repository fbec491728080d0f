/*
 * Copies the selected elements of a page to the clipboard as one element block, and pastes such a
 * block back. Copy writes each selected element's record, followed by the records of its pop-up
 * companions. Paste rebuilds that order by attaching each companion to the key before it, then
 * checks the block and every pop-up pair before adding anything. Each pasted element gets a new
 * id, has its references checked against the project, and is recorded as a creation in a single
 * undo step.
 */
#include "editor/ElementClipboard.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ClipboardBlock.h"
#include "editor/EditorHost.h"
#include "editor/ElementClipRecord.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "project/PageProject.h"

namespace {

// The element and, when it owns the pop-up pair, its companions: the records of one selection.
std::vector<const CPageElement*> WithCompanions(const CPageElement& element)
{
    // The order is the element, then its title, then its window. ReadElementBlock depends on
    // companions following their key.
    std::vector<const CPageElement*> records{&element};
    if (element.hasPopup == 1) {
        if (element.popupTitle)
            records.push_back(element.popupTitle.get());
        if (element.popupWindow)
            records.push_back(element.popupWindow.get());
    }
    return records;
}

// The elements of an element block, companions attached to the key before them. A companion
// with no key before it is dropped.
std::vector<std::unique_ptr<CPageElement>> ReadElementBlock(const ClipBlock& block, bool guiFont)
{
    // owner is the last key read, and any other element clears it, so a companion that follows a
    // non-key element is dropped. Example: key, title, window become one element holding its pair,
    // while text, title yields only the text.
    std::vector<std::unique_ptr<CPageElement>> paste;
    CPageElement* owner = nullptr;
    for (qint32 i = 0; i < block.header.itemCount; ++i) {
        const QByteArrayView record = block.PayloadRange(qint64(i) * kElementClipRecordSize, kElementClipRecordSize);
        auto element = std::make_unique<CPageElement>(guiFont);
        ReadElementClipRecord(*element, record);
        if (ElementKind::IsPopupCompanion(element->kind)) {
            if (!owner)
                continue;
            element->owner = owner;
            (element->kind == ElementKind::kPopupTitle ? owner->popupTitle : owner->popupWindow) = std::move(element);
            continue;
        }
        owner = ElementKind::IsKey(element->kind) ? element.get() : nullptr;
        paste.push_back(std::move(element));
    }
    return paste;
}

// An element block whose records all lie inside it; none otherwise (with an ERROR line).
bool IsWholeElementBlock(const ClipBlock& block)
{
    // The size is computed in 64 bits; three records need 31,080 bytes of payload. A block whose
    // item size differs is refused whatever its length.
    const qint64 needed = qint64(block.header.itemCount) * kElementClipRecordSize;
    if (block.header.itemSize == kElementClipRecordSize && needed <= block.header.payloadSize)
        return true;
    WriteOutputLine(ui().strCheckClipboardDamaged + QStringLiteral("element records do not fit the block"));
    return false;
}

// Whether an element that says it owns a pop-up pair holds both of it (a companion owns none):
// a page with a half pair could not be saved.
bool HoldsItsPopupPair(const CPageElement& element)
{
    // Nested companions are checked too, since a companion read from a record may itself claim a
    // pair.
    if (element.hasPopup != 1)
        return true;
    return element.popupTitle && element.popupWindow && HoldsItsPopupPair(*element.popupTitle)
        && HoldsItsPopupPair(*element.popupWindow);
}

} // namespace

// Returns 0 when nothing is selected, otherwise the result of PutClipboardBlock. The records
// follow the table's order.
int CopyElementsToClipboard(const CElementTable& table, IClipboardPort& port)
{
    std::vector<const CPageElement*> records;
    for (const auto& element : table.Elements())
        if (element->selected)
            for (const CPageElement* record : WithCompanions(*element))
                records.push_back(record);
    if (records.empty())
        return 0;

    QByteArray payload;
    payload.reserve(qsizetype(records.size()) * kElementClipRecordSize);
    for (const CPageElement* record : records)
        payload += MakeElementClipRecord(*record);
    ClipBlockHeader header;
    header.kind = qint32(ClipKind::Elements);
    header.itemCount = qint32(records.size());
    header.itemSize = kElementClipRecordSize;
    return PutClipboardBlock(port, MakeClipBlock(header, payload));
}

void CElementTable::CopySelected(IClipboardPort& port) const
{
    if (CopyElementsToClipboard(*this, port) == 1)
        WriteOutputLine(ui().strOutCopySuccessful);
}

std::vector<CPageElement*> CElementTable::PasteElements(const IClipboardPort& port, CWorkArea* canvas,
                                                        PageProject& project)
{
    std::vector<CPageElement*> pasted;
    if (!canvas)
        return pasted;
    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    if (!block || block->Kind() != ClipKind::Elements || !IsWholeElementBlock(*block))
        return pasted;

    std::vector<std::unique_ptr<CPageElement>> elements = ReadElementBlock(*block, project.GuiFont());
    // All checks finish before the first element is appended, so a damaged block pastes nothing.
    for (const auto& element : elements) {
        if (!HoldsItsPopupPair(*element)) {
            WriteOutputLine(ui().strCheckClipboardDamaged + QStringLiteral("a pop-up pair is incomplete"));
            return pasted;
        }
    }
    const float zoom = canvas->Host() ? canvas->Host()->ZoomFactor() : 1.0f;
    // The whole paste is one undo step.
    const int step = m_recorder ? m_recorder->TakeStep() : 0;
    for (auto& element : elements) {
        const int id = NewElementId(element->kind, project);
        // An element that gets no id is skipped together with the companions attached to it.
        if (id < 0)
            continue;
        ValidateElementReferences(*element, project);
        // Renumber also gives the companions their ids and canvas rectangles.
        element->Renumber(id, zoom);
        pasted.push_back(Append(std::move(element)));
        project.SetModified();
        if (m_recorder) {
            m_recorder->Rearm();
            m_recorder->AddOperation(COperation::kCreated, step, pasted.back(), pasted.back()->pageRect);
        }
    }
    return pasted;
}
