#pragma once
// Small DGUS files built from their layouts (big-endian fields), and a project folder to hold
// them.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdint>

#include "support/Files.h"

// A byte buffer with big-endian setters that grows as needed.
class BeBytes {
public:
    explicit BeBytes(qsizetype size = 0, char fill = 0) : m_bytes(size, fill) {}
    BeBytes& U8(qsizetype at, int value)
    {
        Grow(at + 1);
        m_bytes[at] = char(value);
        return *this;
    }
    BeBytes& U16(qsizetype at, int value) { return U8(at, (value >> 8) & 0xFF).U8(at + 1, value & 0xFF); }
    BeBytes& U32(qsizetype at, std::uint32_t value) { return U16(at, int(value >> 16)).U16(at + 2, int(value & 0xFFFF)); }
    BeBytes& Put(qsizetype at, const QByteArray& bytes)
    {
        Grow(at + bytes.size());
        m_bytes.replace(at, bytes.size(), bytes);
        return *this;
    }
    const QByteArray& Data() const { return m_bytes; }
    operator const QByteArray&() const { return m_bytes; }

private:
    void Grow(qsizetype size)
    {
        if (m_bytes.size() < size)
            m_bytes.append(size - m_bytes.size(), '\0');
    }
    QByteArray m_bytes;
};

// A touch record: the 16-byte header with its extension lines (first bytes 0xFE).
inline BeBytes TouchRecord(int picId, int code, int extensionLines)
{
    BeBytes r(16 * (1 + extensionLines));
    r.U16(0, picId).U16(2, 1).U16(4, 2).U16(6, 3).U16(8, 4).U16(0x0A, 0xFF00).U16(0x0C, 0xFF00).U16(0x0E, code);
    for (int line = 1; line <= extensionLines; ++line)
        r.U8(16 * line, 0xFE);
    return r;
}

// A display record of a type with its VP.
inline BeBytes DisplayRecord(int type, int vp)
{
    BeBytes r(32);
    r.U8(0, 0x5A).U8(1, type).U16(2, 0xFFFF).U16(4, 0x0A).U16(6, vp);
    return r;
}

// A JPEG of a plain colour.
inline QByteArray Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// An ICL picture record: width, height, header length, data length, then the JPEG. The header
// length covers the JPEG up to the end of its SOS segment.
inline QByteArray IclRecord(int width, int height, const QByteArray& jpeg)
{
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const int header = int(sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3])));
    BeBytes r;
    r.U16(0, width).U16(2, height).U16(4, header).U32(6, std::uint32_t(jpeg.size() - header)).Put(10, jpeg);
    return r.Data();
}

// A "DGUS_3" library whose records follow the index in id order.
inline QByteArray IclLibrary(const std::vector<QByteArray>& records, int highestId = -1)
{
    const int count = int(records.size());
    BeBytes file;
    file.Put(0, "DGUS_3").U8(0x0C, 4).U16(0x0D, highestId < 0 ? count - 1 : highestId).U8(0x0F, 0);
    qsizetype at = 0x10 + 4 * count;
    for (int id = 0; id < count; ++id) {
        file.U32(0x10 + 4 * id, std::uint32_t(at));
        file.Put(at, records[std::size_t(id)]);
        at += records[std::size_t(id)].size();
    }
    file.U32(8, std::uint32_t(file.Data().size() - 8));
    return file.Data();
}

// An ".ico" library of plain-colour icons, pixels from 0x40000 on.
inline QByteArray IcoLibrary(const std::vector<QSize>& sizes, std::uint16_t colour = 0xF800)
{
    BeBytes file(0x40000);
    qint64 words = 0x40000 / 2;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QSize s = sizes[i];
        file.U8(qsizetype(i) * 8, s.width() & 0xFF).U8(qsizetype(i) * 8 + 1, s.height() & 0xFF);
        file.U32(qsizetype(i) * 8 + 2, std::uint32_t(words) | std::uint32_t((s.width() >> 8) & 3) << 30 | std::uint32_t((s.height() >> 8) & 3) << 28);
        file.U16(qsizetype(i) * 8 + 6, 0);
        for (int p = 0; p < s.width() * s.height(); ++p)
            file.U16((words + p) * 2, colour);
        words += s.width() * s.height();
    }
    return file.Data();
}

// A DGUS project folder with a DWIN_SET of the given files.
inline QString MakeDgusProject(const QString& root, const std::vector<std::pair<QString, QByteArray>>& dwinSetFiles,
                               const QByteArray& hmi = QByteArray("[INIT]\r\nSCREENDSIZE=64X32\r\n"))
{
    QDir(root).mkpath(QStringLiteral("DWIN_SET"));
    WriteFile(root + QStringLiteral("/DWprj.hmi"), hmi);
    for (const auto& [name, bytes] : dwinSetFiles)
        WriteFile(root + QStringLiteral("/DWIN_SET/") + name, bytes);
    return root;
}
