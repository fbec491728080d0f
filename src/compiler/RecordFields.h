#pragma once
// The field encodings that every record of the page database shares, and a writer that fills a
// zero-filled record field by field. All numbers are little-endian.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "pictures/PixelRect.h"

class PageProject;
class PageBuildProject;

namespace RecordField {

// The page database's colour word of an editor colour (0x00BBGGRR): red in the high five bits.
// Not the module pictures' pixel word (ColorToPixelWord), which has blue high.
constexpr quint16 Rgb565(quint32 color)
{
    const quint32 red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return quint16(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

// The same colour as 0x00RRGGBB.
constexpr quint32 Rgb888(quint32 color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// 1 when the element's transparency word is set (-1), else 0.
constexpr quint16 TransparencyFlag(qint16 transparent)
{
    return transparent == -1 ? 1 : 0;
}

// The VP address of a VP text: its first 8 characters read as hexadecimal ("0x" allowed) when it
// has at least 8, else 0.
quint32 VpAddress(QStringView vpText);

// A decimal text as the module's 32-bit value: read as a 64-bit number (blanks, a sign, digits;
// held at the 64-bit limits), its low 32 bits kept. A text that is not a number gives 0.
quint32 DecimalValue(QStringView text);

// The font byte of a font name: the font library's id, low 8 bits; 6 for an unknown or empty name.
quint8 FontByte(const QString& fontName, const PageProject& project);

// The id of the page whose name has the name's six-character key; 0xFFFF when there is none.
quint16 PageReference(const QString& pageName, const PageBuildProject& project);

} // namespace RecordField

// One record being built: zero-filled bytes of the record's size, written at byte offsets.
class RecordWriter {
public:
    explicit RecordWriter(int size)
        : m_bytes(size, '\0')
    {
    }

    RecordWriter& U8(int offset, quint32 value);
    RecordWriter& U16(int offset, quint32 value);
    RecordWriter& U32(int offset, quint32 value);
    // x, y, width and height of a rectangle in module pixels, four u16.
    RecordWriter& Geometry(int offset, const PixelRect& rect);
    // The low byte of each character, at most `maxLength` of them.
    RecordWriter& LowBytes(int offset, QStringView text, int maxLength);
    // The text's module bytes with its escapes decoded, at most `fieldLength` bytes.
    RecordWriter& EscapedText(int offset, int fieldLength, QStringView text);
    // A picture file name: the first six characters of the picture's name ("DI%04d", "DP%04d"),
    // then the extension (".bin"), one byte each.
    RecordWriter& PictureFileName(int offset, QStringView name, QLatin1StringView extension);

    const QByteArray& Bytes() const { return m_bytes; }
    QByteArray Take() { return std::move(m_bytes); }

private:
    char* At(int offset, int size);

    QByteArray m_bytes;
};
