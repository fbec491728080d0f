/*
 * Builds a project's pages data. CompilePage turns a page's settings, elements and events into
 * fixed-size records, and AddRecord files each one: page and background records into per-page
 * slots, bit-icon and QR-code records into their own lists, and the other kinds into capped lists.
 * When a CompiledPageLog is attached, compiled records go into it instead and are counted as
 * taken. PagesFileBytes lays out the page flags, the counts, the slots and the lists;
 * Pages2FileBytes lays out the bit-icon and QR-code records. Reset clears all of this between
 * builds.
 */
#include "compiler/FWBin.h"

#include <cstring>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/CompiledPageLog.h"
#include "compiler/ElementRecordRules.h"
#include "compiler/RecordFields.h"
#include "editor/CompiledIcons.h"
#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "platform/AtomicFile.h"
#include "platform/Digits.h"
#include "platform/PathComponent.h"
#include "project/NoReference.h"
#include "project/PageBuildProject.h"
#include "project/PageEvent.h"

using namespace PageDatabase;

namespace {

// These are indexes into m_counts: the background count comes first, then the page count, then one
// count per list starting at kFirstListCount.
constexpr int kBackgroundCount = 0;
constexpr int kPageCount = 1;
constexpr int kPictureKeyLength = 6;
// Written as a link target when the page has no auto jump.
constexpr quint16 kNoPage = 0xFFFF;
constexpr int kMaxPopups = 255; // the pop-up index is one byte in the pop-up records
constexpr int kPageEventValueLength = 59;

// Zeroes the 4-byte link word at the given offset, whatever the builder put there, before the
// record is stored.
void ClearLinkWord(QByteArray& record, int linkOffset)
{
    std::memset(record.data() + linkOffset, 0, 4);
}

// Writes the value little-endian: 0x1234 becomes 0x34, then 0x12.
void AppendU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

} // namespace

CFWBin::CFWBin(PageBuildProject& project)
    : m_project(project)
{
    Reset();
}

CFWBin::~CFWBin() = default;

void CFWBin::Reset()
{
    m_pageNumber = 0;
    m_pageName.clear();
    m_backgroundColor = 0;
    m_backgroundFile.clear();
    m_popupIndex = 0;
    m_pageFlags.fill(0);
    m_counts.fill(0);
    for (QByteArray& record : m_pageRecords)
        record = QByteArray();
    for (QByteArray& record : m_backgroundRecords)
        record = QByteArray();
    for (auto& list : m_lists)
        list.clear();
    m_listFullReported.fill(false);
    m_bitIconRecords.clear();
    m_qrCodeRecords.clear();
}

// Beyond Reset, it also releases the lists' spare capacity.
void CFWBin::FreeRecords()
{
    Reset();
    for (auto& list : m_lists)
        list.shrink_to_fit();
    m_bitIconRecords.shrink_to_fit();
    m_qrCodeRecords.shrink_to_fit();
}

// ---- taking records ----

int CFWBin::AddRecord(quint16 page, QByteArray record, quint8 kind)
{
    // A page number outside the slots or an empty record is refused with 0.
    if (page >= kPageSlots || record.isEmpty())
        return 0;
    switch (kind) {
    case RecordKind::kPage:
        return AddToSlot(m_pageRecords, kPageCount, kPageRecordSize, page, std::move(record));
    case RecordKind::kBackground:
        return AddToSlot(m_backgroundRecords, kBackgroundCount, kBackgroundRecordSize, page, std::move(record));
    case RecordKind::kBitIcon:
    case RecordKind::kQrCode: {
        // These records must have exactly the pages2 size; they have no count and no cap.
        if (record.size() != kPages2RecordSize)
            return 0;
        ClearLinkWord(record, kPages2LinkOffset);
        (kind == RecordKind::kBitIcon ? m_bitIconRecords : m_qrCodeRecords).push_back(std::move(record));
        return 1;
    }
    default: {
        const int listIndex = ListIndexOf(kind, record);
        return AddToList(listIndex, std::move(record));
    }
    }
}

int CFWBin::AddCompiledRecord(quint16 page, QByteArray record, quint8 kind)
{
    // With a log attached, the record is kept for later and reported as taken before any size or
    // cap check.
    if (m_log) {
        m_log->AddRecord(page, std::move(record), kind);
        return 1;
    }
    const int accepted = AddRecord(page, std::move(record), kind);
    // A page's flag byte is set here only when its page record was taken directly.
    if (accepted && kind == RecordKind::kPage)
        m_pageFlags[page] = 1;
    return accepted;
}

int CFWBin::AddToSlot(std::array<QByteArray, kPageSlots>& slots, int countIndex, int recordSize,
                      quint16 page, QByteArray record)
{
    if (record.size() != recordSize)
        return 0;
    QByteArray& slot = slots[page];
    // The count rises only when the slot was empty. Compiling page 5 twice replaces its record and
    // leaves the count at 1.
    if (slot.isEmpty())
        ++m_counts[size_t(countIndex)];
    slot = std::move(record);
    return 1;
}

int CFWBin::AddToList(int listIndex, QByteArray record)
{
    if (listIndex < 0)
        return 0;
    const ListLayout& layout = kLists[listIndex];
    if (record.size() != layout.recordSize)
        return 0;
    quint16& count = m_counts[size_t(kFirstListCount + listIndex)];
    // A full list refuses further records. The warning is written once per list until Reset clears
    // the flag.
    if (count >= kMaxListRecords) {
        if (!m_listFullReported[size_t(listIndex)]) {
            m_listFullReported[size_t(listIndex)] = true;
            WriteOutputLine(uiFormat(ui().strCheckRecordListFull, layout.kind, kMaxListRecords));
        }
        return 0;
    }
    ClearLinkWord(record, layout.linkOffset);
    m_lists[size_t(listIndex)].push_back(std::move(record));
    ++count;
    return 1;
}

// ---- compiling a page ----

void CFWBin::CompilePage(const CWorkArea* page, int pageNumber)
{
    // A null page or a number outside the slots compiles nothing.
    if (!page || pageNumber < 0 || pageNumber >= kPageSlots)
        return;
    m_pageNumber = quint16(pageNumber);
    m_pageName = page->pageName;
    m_backgroundColor = page->backgroundColor;
    m_backgroundFile.clear();
    // The background file uses the first 6 characters of the name. It is set only for a real
    // reference whose key is a single path component, so the key cannot step into another folder.
    const QString backgroundKey = page->backgroundName.left(kPictureKeyLength);
    if (page->backgroundName != kNoReference && IsSinglePathComponent(backgroundKey))
        m_backgroundFile = m_project.ModuleOutputFolder() + backgroundKey + QStringLiteral(".bin");

    AddPageRecord();
    AddBackgroundRecord(*page);
    AddLinkRecord(*page);

    // The pop-up count restarts per page. Going past 255 gives a warning, but the records are
    // still added.
    m_popupIndex = 0;
    for (const auto& element : page->elements.Elements())
        CompileElement(*element);
    if (m_popupIndex > kMaxPopups)
        WriteOutputLine(uiFormat(ui().strCheckTooManyPopups, qUtf8Printable(m_pageName),
                                 m_popupIndex));

    for (const auto& event : page->elements.Events())
        AddPageEventRecord(*event);
}

void CFWBin::AddPageRecord()
{
    RecordWriter record(kPageRecordSize);
    record.U16(0, m_pageNumber)
        .U16(2, quint32(m_project.ScreenWidth()))
        .U16(4, quint32(m_project.ScreenHeight()));
    AddCompiledRecord(m_pageNumber, record.Take(), RecordKind::kPage);
}

void CFWBin::AddBackgroundRecord(const CWorkArea& page)
{
    const QString& name = page.backgroundName;
    RecordWriter record(kBackgroundRecordSize);
    if (name.size() >= kPictureKeyLength) {
        record.PictureFileName(0, name, QLatin1StringView(".Bin"));
        const QString key = name.left(kPictureKeyLength);
        // The background number is read from the key's characters after its first two, with 9999
        // passed to LeadingDigits.
        m_project.AddReferencedBackground(int(LeadingDigits(QStringView(key).sliced(2), 9999)), key);
    }
    // A missing background is warned about with an empty element title, but its record is still
    // added.
    if (name != kNoReference && !m_project.HasBackground(name))
        WriteOutputLine(uiFormat(ui().strCheckPictureNotInProject, qUtf8Printable(m_pageName),
                                 "", qUtf8Printable(name)));
    record.U16(12, m_pageNumber).U16(14, RecordField::Rgb565(page.backgroundColor));
    AddCompiledRecord(m_pageNumber, record.Take(), RecordKind::kBackground);
}

void CFWBin::AddLinkRecord(const CWorkArea& page)
{
    // A linked page name shorter than a picture key gives no link record. A delay of 0 writes
    // 0xFFFF as the target.
    if (page.linkedPage.size() < kPictureKeyLength)
        return;
    const quint16 target = page.autoJumpDelay == 0 ? kNoPage
                                                   : RecordField::PageReference(page.linkedPage, m_project);
    RecordWriter record(RecordSize(RecordKind::kPageLink));
    record.U16(2, m_pageNumber).U16(4, quint32(page.autoJumpDelay)).U16(6, target);
    AddCompiledRecord(m_pageNumber, record.Take(), RecordKind::kPageLink);
}

void CFWBin::AddPageEventRecord(const CPageEvent& event)
{
    RecordWriter record(RecordSize(RecordKind::kPageEvent));
    // The value text gets 59 bytes, from offset 3 up to the page number at 66.
    record.U8(0, quint32(event.id))
        .U8(2, quint32(TouchFunctionToCode(event.operation)))
        .EscapedText(3, kPageEventValueLength, event.value)
        .U16(66, m_pageNumber)
        .U16(68, quint32(event.inputLength))
        .U32(72, RecordField::VpAddress(event.vpName))
        .U32(76, RecordField::DecimalValue(event.maxValue))
        .U32(80, RecordField::DecimalValue(event.minValue));
    AddCompiledRecord(m_pageNumber, record.Take(), RecordKind::kPageEvent);
}

void CFWBin::CompileElement(const CPageElement& element)
{
    // Kinds without a rule compile into nothing. An empty built record is dropped by
    // AddBuiltRecord.
    const ElementRecordRule* rule = FindElementRecordRule(element.kind);
    if (!rule)
        return;
    if (rule->build)
        AddBuiltRecord(rule->recordKind, rule->build(element, *this));
    // A key gives a pop-up pair only when it has a pop-up and both the title and window elements
    // exist.
    if (ElementKind::IsKey(element.kind) && element.hasPopup && element.popupTitle && element.popupWindow)
        CompilePopupPair(element);
}

void CFWBin::CompilePopupPair(const CPageElement& key)
{
    if (const PopupTitleRule* title = FindPopupTitleRule(key.touchFunction); title && title->build)
        AddBuiltRecord(title->recordKind, title->build(*key.popupTitle, *this));
    if (const RecordBuilder window = PopupWindowRecordBuilder())
        AddBuiltRecord(RecordKind::kPopupWindow, window(*key.popupWindow, *this));
    // Every pair compiled counts toward the 255 limit, even when the title has no rule.
    ++m_popupIndex;
}

void CFWBin::AddBuiltRecord(int recordKind, QByteArray record)
{
    if (!record.isEmpty())
        AddCompiledRecord(m_pageNumber, std::move(record), quint8(recordKind));
}

void CFWBin::WarnMissingIcon(const CPageElement& element, const QString& iconName) const
{
    if (iconName != kNoReference && !m_project.HasIcon(iconName))
        WriteOutputLine(uiFormat(ui().strCheckPictureNotInProject, qUtf8Printable(m_pageName),
                                 qUtf8Printable(ElementTitle(element)), qUtf8Printable(iconName)));
}

// ---- writing ----

QByteArray CFWBin::PagesFileBytes() const
{
    // The total is summed first so the buffer is reserved once.
    qsizetype size = kHeaderSize;
    for (int page = 0; page < kPageSlots; ++page)
        size += m_pageRecords[size_t(page)].size() + m_backgroundRecords[size_t(page)].size();
    for (int i = 0; i < kListCount; ++i)
        size += qsizetype(m_lists[size_t(i)].size()) * kLists[i].recordSize;

    QByteArray bytes;
    bytes.reserve(size);
    // The layout is one flag byte per page slot, then every count as a little-endian 16-bit value,
    // then the page slots, the background slots and the list records, each in order. Empty slots
    // add no bytes.
    bytes.append(reinterpret_cast<const char*>(m_pageFlags.data()), kPageSlots);
    for (quint16 count : m_counts)
        AppendU16(bytes, count);
    for (const QByteArray& record : m_pageRecords)
        bytes.append(record);
    for (const QByteArray& record : m_backgroundRecords)
        bytes.append(record);
    for (const auto& list : m_lists)
        for (const QByteArray& record : list)
            bytes.append(record);
    return bytes;
}

QByteArray CFWBin::Pages2FileBytes() const
{
    QByteArray bytes;
    bytes.reserve(qsizetype(m_bitIconRecords.size() + m_qrCodeRecords.size()) * kPages2RecordSize);
    for (const auto* list : {&m_bitIconRecords, &m_qrCodeRecords})
        for (const QByteArray& record : *list)
            bytes.append(record);
    return bytes;
}

bool CFWBin::AppendPageToFile(const QString& path) const
{
    // Writes the whole pages image, not just one page.
    return WriteRegenerableFile(path, PagesFileBytes());
}

bool CFWBin::WritePages2File(const QString& path) const
{
    const QByteArray bytes = Pages2FileBytes();
    // With no bit-icon or QR-code records, nothing is written and the call reports success.
    return bytes.isEmpty() || WriteRegenerableFile(path, bytes);
}
