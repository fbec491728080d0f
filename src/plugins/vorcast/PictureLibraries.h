#pragma once
// The picture libraries of a DGUS project: "*.icl" ("DGUS_3": JPEG records behind an index of
// absolute offsets) and the older "*.ico" (RGB565 pixels behind a 0x40000-byte index).
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <map>

#include "ExtractLog.h"

namespace vorcast {

class PictureLibrary {
public:
    // Reads the library's index; a damaged index or entry is logged, and what it holds is left
    // out. False when nothing of the library can be used.
    bool Load(const QString& path, ExtractLog& log);
    bool LoadBytes(QByteArray bytes, const QString& fileName, bool icl, ExtractLog& log);

    // The ids that have an entry, and each picture's stated size.
    const std::map<int, QSize>& Sizes() const { return m_sizes; }
    // The picture of an id, decoded; a null image (logged) when it is damaged.
    QImage Picture(int id, ExtractLog& log) const;

private:
    struct Entry {
        qint64 offset = 0;
        QSize size;
    };
    bool LoadIcl(ExtractLog& log);
    bool LoadIco(ExtractLog& log);
    QImage IclPicture(int id, const Entry& entry, ExtractLog& log) const;
    QImage IcoPicture(const Entry& entry) const;

    QString m_fileName;
    QByteArray m_data;
    bool m_icl = false;
    std::map<int, Entry> m_entries;
    std::map<int, QSize> m_sizes;
};

// Makes a JPEG whose SOS segment the DGUS packer padded (its length grown so that the scan data
// start 4-byte aligned) readable by standard decoders: the padding at the segment's end, after
// the component list and the spectral fields, goes and the length becomes 6 + 2 x Ns.
// `headerLength` bounds where the SOS segment may lie. False for a malformed segment list.
bool RepairSosSegment(QByteArray& jpeg, qint64 headerLength, QString* why = nullptr);

// RGB565 widened to 8 bits per channel by repeating the high bits.
inline QRgb Rgb565ToRgb(std::uint16_t c)
{
    const int r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
    return qRgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

} // namespace vorcast
