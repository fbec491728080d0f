#pragma once
// Builds expected stream bytes field by field: little-endian integers and texts with the
// Unicode marker, independent of the code under test.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class RecordBytes {
public:
    RecordBytes& U16(quint16 v)
    {
        m_bytes.append(char(v & 0xFF));
        m_bytes.append(char(v >> 8));
        return *this;
    }
    RecordBytes& U32(quint32 v) { return U16(quint16(v)).U16(quint16(v >> 16)); }
    RecordBytes& U64(quint64 v) { return U32(quint32(v)).U32(quint32(v >> 32)); }
    RecordBytes& I32(qint32 v) { return U32(quint32(v)); }
    RecordBytes& Text(const QString& text)
    {
        // Texts here stay below 255 units.
        m_bytes.append(char(0xFF));
        U16(0xFFFE);
        m_bytes.append(char(text.size()));
        for (QChar c : text)
            U16(c.unicode());
        return *this;
    }
    RecordBytes& Raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // An allocator: counter, then an empty released-id array.
    RecordBytes& EmptyAllocator() { return U32(0).U16(0); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
