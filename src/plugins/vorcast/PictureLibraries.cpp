/*
 * Indexes a DGUS picture library held whole in memory and decodes single pictures on demand. Load
 * picks the layout by suffix, and LoadBytes resets the state and runs LoadIcl or LoadIco. These
 * check each index entry against the buffer, keep the usable ones in m_entries, and the result is
 * copied into m_sizes. Picture decodes an entry: ICL records as JPEG after RepairSosSegment, ICO
 * entries as RGB565 pixels. Damage is logged and the entry left out.
 */
#include "PictureLibraries.h"

#include <QFile>
#include <QFileInfo>

#include "BigEndian.h"

namespace vorcast {

namespace {

// Bytes before the ICL index; entries are four bytes each, so id 5's entry sits at 0x10 + 20 =
// 0x24.
constexpr qint64 kIclHeader = 0x10;
// Width, height and JPEG header length (two bytes each), then the JPEG body length (four bytes).
constexpr qint64 kIclRecordHeader = 10;
// The ICO index fills the first 0x40000 bytes in 8-byte entries, at most 32768 icons.
constexpr qint64 kIcoIndex = 0x40000;
constexpr qint64 kIcoEntry = 8;
constexpr int kMaxSide = 4096;

} // namespace

bool RepairSosSegment(QByteArray& jpeg, qint64 headerLength, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // Segments are walked from offset 2, each a 0xFF, a marker byte and a length that counts its
    // own two bytes.
    if (!Fits(jpeg, 0, 2) || U16(jpeg, 0) != 0xFFD8)
        return fail(QStringLiteral("no JPEG start"));
    qint64 at = 2;
    for (;;) {
        if (!Fits(jpeg, at, 4) || U8(jpeg, at) != 0xFF)
            return fail(QStringLiteral("a JPEG segment is cut short"));
        const int marker = U8(jpeg, at + 1);
        const qint64 length = U16(jpeg, at + 2);
        if (length < 2 || !Fits(jpeg, at + 2, length))
            return fail(QStringLiteral("a JPEG segment is cut short"));
        // A list without a usable SOS ends in the "cut short" failure once the walk passes the
        // data's end.
        if (marker != 0xDA) {
            at += 2 + length;
            continue;
        }
        if (length < 3)
            return fail(QStringLiteral("the SOS segment is too short"));
        const qint64 components = U8(jpeg, at + 4);
        // Length field, Ns, two bytes per component, then Ss, Se and Ah/Al: for Ns = 3 that is 12.
        const qint64 standard = 6 + 2 * components;
        if (length < standard || at + 2 + length > headerLength)
            return fail(QStringLiteral("the SOS segment length %1 is not usable").arg(length));
        // Example: a stated length of 16 with Ns = 3 drops 4 bytes and rewrites the length as
        // 0x000C.
        const qint64 extra = length - standard;
        if (extra > 0) {
            jpeg.remove(at + 2 + standard, extra); // the padding ends the segment, after Ss, Se, Ah/Al
            jpeg[at + 2] = char(standard >> 8);
            jpeg[at + 3] = char(standard & 0xFF);
        }
        return true;
    }
}

bool PictureLibrary::Load(const QString& path, ExtractLog& log)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        log.Error(QStringLiteral("%1: can not be read").arg(name));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        log.Error(QStringLiteral("%1: can not be read").arg(name));
        return false;
    }
    // The suffix "icl", in any case, selects the DGUS_3 layout; every other name is read as ICO.
    return LoadBytes(std::move(bytes), name, QFileInfo(path).suffix().compare(QLatin1String("icl"), Qt::CaseInsensitive) == 0, log);
}

bool PictureLibrary::LoadBytes(QByteArray bytes, const QString& fileName, bool icl, ExtractLog& log)
{
    m_fileName = fileName;
    m_data = std::move(bytes);
    m_icl = icl;
    m_entries.clear();
    m_sizes.clear();
    const bool ok = icl ? LoadIcl(log) : LoadIco(log);
    // The loaders return false only before adding any entry, so Sizes is empty whenever loading
    // fails.
    for (const auto& [id, entry] : m_entries)
        m_sizes[id] = entry.size;
    return ok;
}

bool PictureLibrary::LoadIcl(ExtractLog& log)
{
    if (!Fits(m_data, 0, kIclHeader) || !m_data.startsWith("DGUS_3")) {
        log.Error(QStringLiteral("%1 at 0x0: not a DGUS_3 library, skipped").arg(m_fileName));
        return false;
    }
    if (U8(m_data, 0x0F) != 0) {
        log.Error(QStringLiteral("%1 at 0xF: an encrypted library, skipped").arg(m_fileName));
        return false;
    }
    // Ids run from 0 to this value, so the index has highest + 1 entries.
    const int highest = U16(m_data, 0x0D);
    // The index ends where the first record starts.
    qint64 lowestRecord = m_data.size();
    for (int id = 0; id <= highest; ++id) {
        const qint64 entryAt = kIclHeader + 4 * qint64(id);
        // An entry reaching into the lowest record seen ends the index; it is logged only when no
        // record was seen yet, meaning the index ran off the file.
        if (entryAt + 4 > lowestRecord) {
            if (lowestRecord == m_data.size())
                log.Error(QStringLiteral("%1 at %2: the index of %3 ids is cut short").arg(m_fileName, Offset(entryAt)).arg(highest + 1));
            break;
        }
        const qint64 offset = U32(m_data, entryAt);
        if (offset == 0)
            continue;
        // A record must lie after its own entry and hold its 10-byte header inside the file.
        if (offset < entryAt + 4 || !Fits(m_data, offset, kIclRecordHeader)) {
            log.Error(QStringLiteral("%1 at %2: the entry of id %3 points outside the file, left out")
                          .arg(m_fileName, Offset(entryAt)).arg(id));
            continue;
        }
        lowestRecord = std::min(lowestRecord, offset);
        const int width = U16(m_data, offset);
        const int height = U16(m_data, offset + 2);
        const qint64 header = U16(m_data, offset + 4);
        const qint64 length = U32(m_data, offset + 6);
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
            log.Error(QStringLiteral("%1 at %2: id %3 has the size %4x%5, left out").arg(m_fileName, Offset(offset)).arg(id).arg(width).arg(height));
            continue;
        }
        // The JPEG's header + length bytes follow the record header; the kept offset points at the
        // record header.
        if (!Fits(m_data, offset + kIclRecordHeader, header + length)) {
            log.Error(QStringLiteral("%1 at %2: the picture of id %3 lies past the end, left out").arg(m_fileName, Offset(offset)).arg(id));
            continue;
        }
        m_entries[id] = Entry{offset, QSize(width, height)};
    }
    return true;
}

bool PictureLibrary::LoadIco(ExtractLog& log)
{
    if (m_data.size() < kIcoIndex) {
        log.Error(QStringLiteral("%1 at 0x0: the file is shorter than its index, skipped").arg(m_fileName));
        return false;
    }
    for (qint64 id = 0; id < kIcoIndex / kIcoEntry; ++id) {
        const qint64 at = id * kIcoEntry;
        // An all-zero entry ends the index.
        if (U32(m_data, at) == 0 && U32(m_data, at + 4) == 0)
            break;
        const std::uint32_t packed = U32(m_data, at + 2);
        // Each side takes its low byte from the entry and two high bits from the packed word, up
        // to 1023: first byte 0x40 with top bits 01 gives 0x140 = 320.
        const int width = U8(m_data, at) | int((packed >> 30) & 3) << 8;
        const int height = U8(m_data, at + 1) | int((packed >> 28) & 3) << 8;
        // The low 28 bits give the pixel offset in 2-byte units; entry bytes 6 and 7 matter only
        // to the end test.
        const qint64 pixels = qint64(packed & 0x0FFFFFFF) * 2;
        if (width == 0 || height == 0) {
            log.Error(QStringLiteral("%1 at %2: icon %3 has the size %4x%5, left out").arg(m_fileName, Offset(at)).arg(id).arg(width).arg(height));
            continue;
        }
        if (!Fits(m_data, pixels, qint64(width) * height * 2)) {
            log.Error(QStringLiteral("%1 at %2: the pixels of icon %3 lie past the end, left out").arg(m_fileName, Offset(at)).arg(id));
            continue;
        }
        m_entries[int(id)] = Entry{pixels, QSize(width, height)};
    }
    return true;
}

QImage PictureLibrary::Picture(int id, ExtractLog& log) const
{
    const auto it = m_entries.find(id);
    // An id without an entry gives a null image and no log line.
    if (it == m_entries.end())
        return {};
    return m_icl ? IclPicture(id, it->second, log) : IcoPicture(it->second);
}

QImage PictureLibrary::IclPicture(int id, const Entry& entry, ExtractLog& log) const
{
    const qint64 header = U16(m_data, entry.offset + 4);
    const qint64 length = U32(m_data, entry.offset + 6);
    // RepairSosSegment requires the SOS segment to end within the first header bytes.
    QByteArray jpeg = m_data.mid(entry.offset + kIclRecordHeader, header + length);
    QString why;
    if (!RepairSosSegment(jpeg, header, &why)) {
        log.Error(QStringLiteral("%1 at %2: id %3: %4, left out").arg(m_fileName, Offset(entry.offset)).arg(id).arg(why));
        return {};
    }
    QImage image;
    // A picture that decodes to a size other than its record states is refused.
    if (!image.loadFromData(jpeg, "JPEG") || image.size() != entry.size) {
        log.Error(QStringLiteral("%1 at %2: id %3 does not decode to %4x%5, left out")
                      .arg(m_fileName, Offset(entry.offset)).arg(id).arg(entry.size.width()).arg(entry.size.height()));
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage PictureLibrary::IcoPicture(const Entry& entry) const
{
    QImage image(entry.size, QImage::Format_RGB888);
    qint64 at = entry.offset;
    // Pixels run row by row, two bytes each; loading already checked they all lie in the buffer.
    for (int y = 0; y < entry.size.height(); ++y)
        for (int x = 0; x < entry.size.width(); ++x, at += 2)
            image.setPixel(x, y, Rgb565ToRgb(U16(m_data, at)));
    return image;
}

} // namespace vorcast
