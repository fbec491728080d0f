/*
 * Splits the two DGUS control files into Control records without reading their fields.
 * ReadTouchFile walks variable-length touch records up to the FF FF end mark. ReadDisplayFile
 * looks at the first bytes and hands the data to ReadIndexed for the DGUS_2 container or to
 * ReadFixedLayout for plain 32-byte records. Damage is logged through ExtractLog, and the result
 * then carries only the damaged flag, which drops the records read so far.
 */
#include "ControlFiles.h"

#include "BigEndian.h"

namespace vorcast {

namespace {

constexpr int kTouchLine = 16;
constexpr int kMaxExtensionLines = 3;
constexpr int kPageMask = 0x03FF; // T5L files keep flags in bits 10-14 of the page
constexpr int kRecord = 32;
constexpr int kFixedPage = 2048;
constexpr qint64 kIndexStart = 0x10;
// The 4092 four-byte entries from 0x10 end exactly at 0x10 + 4 * 4092 = 0x4000, where the records
// begin.
constexpr qint64 kIndexEntries = 4092;
constexpr qint64 kRecordsStart = 0x4000;
constexpr char kUsedRecord = 0x5A;

ControlFile Damaged(ExtractLog& log, const QString& file, qint64 at, const QString& why)
{
    log.Error(QStringLiteral("%1 at %2: %3").arg(file, Offset(at), why));
    ControlFile result;
    result.damaged = true;
    return result;
}

void AddDisplayRecord(ControlFile& result, const QByteArray& data, qint64 at, int page)
{
    Control control;
    control.source = Control::Source::Display;
    control.page = page;
    control.kind = U8(data, at + 1);
    control.offset = at;
    control.bytes = data.mid(at, kRecord);
    result.controls.push_back(std::move(control));
}

ControlFile ReadFixedLayout(const QByteArray& data, const QString& file, ExtractLog& log)
{
    ControlFile result;
    // Only whole records are read: a 100-byte file gives records at 0, 32 and 64, and the 4 bytes
    // left at the end get a warning.
    const qint64 whole = data.size() / kRecord * kRecord;
    // A record whose first byte is not 0x5A is unused and left out. The page is the record's 2 KiB
    // block, so a record at 0x1000 lies on page 2.
    for (qint64 at = 0; at < whole; at += kRecord)
        if (data[at] == kUsedRecord)
            AddDisplayRecord(result, data, at, int(at / kFixedPage));
    if (whole != data.size())
        log.Warning(QStringLiteral("%1 at %2: a partial record of %3 bytes at the end is ignored")
                        .arg(file, Offset(whole)).arg(data.size() - whole));
    return result;
}

ControlFile ReadIndexed(const QByteArray& data, const QString& file, ExtractLog& log)
{
    // The whole index area up to 0x4000 must be present before any entry is read.
    if (!Fits(data, 0, kRecordsStart))
        return Damaged(log, file, 0, QStringLiteral("the index is cut short"));
    ControlFile result;
    result.indexed = true;
    result.highestPage = U16(data, 0x08);
    // Entries are read for pages 0 up to the highest page in the header word at 0x08, but never
    // more than the 4092 the index holds.
    const qint64 pages = std::min<qint64>(qint64(result.highestPage) + 1, kIndexEntries);
    for (qint64 page = 0; page < pages; ++page) {
        const qint64 entryAt = kIndexStart + 4 * page;
        // Each entry holds the record count in its top byte and the records' offset in its low 24
        // bits; 0x03004000 is three records at 0x4000.
        const std::uint32_t entry = U32(data, entryAt);
        const qint64 count = entry >> 24;
        const qint64 at = entry & 0x00FFFFFF;
        if (count == 0)
            continue;
        // An empty entry is skipped before its offset is looked at. A used entry must point at or
        // past 0x4000 and keep all its records inside the file.
        if (at < kRecordsStart)
            return Damaged(log, file, entryAt, QStringLiteral("the records of page %1 lie inside the header").arg(page));
        if (!Fits(data, at, count * kRecord))
            return Damaged(log, file, entryAt, QStringLiteral("the records of page %1 lie past the end").arg(page));
        for (qint64 i = 0; i < count; ++i) {
            const qint64 record = at + i * kRecord;
            // Unused records inside a page's run get a warning and are skipped; they are not
            // damage.
            if (data[record] != kUsedRecord) {
                log.Warning(QStringLiteral("%1 at %2: page %3 holds an unused record, skipped").arg(file, Offset(record)).arg(page));
                continue;
            }
            AddDisplayRecord(result, data, record, int(page));
        }
    }
    return result;
}

} // namespace

ControlFile ReadTouchFile(const QByteArray& data, const QString& file, ExtractLog& log)
{
    ControlFile result;
    qint64 at = 0;
    for (;;) {
        // The end mark is tested first at each record start, so a record whose first word is FF FF
        // is read as the end of the file.
        if (Fits(data, at, 2) && U16(data, at) == 0xFFFF)
            return result;
        if (at >= data.size())
            return Damaged(log, file, at, QStringLiteral("the end mark FF FF is missing"));
        if (!Fits(data, at, kTouchLine))
            return Damaged(log, file, at, QStringLiteral("a record is cut short"));
        qint64 length = kTouchLine;
        // A following line that starts with FE is an extension line. The check before each one
        // allows three and marks a fourth as damage, since 64 / 16 = 4 exceeds 3.
        while (Fits(data, at + length, 1) && U8(data, at + length) == 0xFE) {
            if (length / kTouchLine > kMaxExtensionLines)
                return Damaged(log, file, at, QStringLiteral("a record has more than 3 extension lines"));
            if (!Fits(data, at + length, kTouchLine))
                return Damaged(log, file, at + length, QStringLiteral("an extension line is cut short"));
            length += kTouchLine;
        }
        Control control;
        control.source = Control::Source::Touch;
        control.page = U16(data, at) & kPageMask;
        const std::uint16_t code = U16(data, at + 0x0E);
        const int high = code >> 8;
        // Code 0xFE05 gives kind 5 and 0xFD00 gives kind 0; any other high byte makes a plain key
        // code with kind kTouchKey.
        control.kind = (high == 0xFE || high == 0xFD) ? (code & 0xFF) : kTouchKey;
        control.offset = at;
        control.bytes = data.mid(at, length);
        result.controls.push_back(std::move(control));
        at += length;
    }
}

ControlFile ReadDisplayFile(const QByteArray& data, const QString& file, ExtractLog& log)
{
    if (data.isEmpty())
        return Damaged(log, file, 0, QStringLiteral("the file is empty"));
    // The seven header bytes, 0x14 followed by "DGUS_2", select the indexed container. Otherwise
    // the first byte must be a used mark (0x5A), 0x00 or 0xFF for the fixed layout.
    if (data.startsWith(QByteArray("\x14" "DGUS_2", 7)))
        return ReadIndexed(data, file, log);
    const char first = data[0];
    if (first == kUsedRecord || first == 0x00 || first == char(0xFF))
        return ReadFixedLayout(data, file, log);
    return Damaged(log, file, 0, QStringLiteral("the file is scrambled or of an unknown kind"));
}

} // namespace vorcast
