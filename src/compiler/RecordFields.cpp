/*
 * Implements the shared field encodings and the little-endian RecordWriter. Every write goes
 * through At, which asserts that the bytes lie inside the record.
 */
#include "compiler/RecordFields.h"

#include "common/HexEscapes.h"
#include "editor/ElementCodes.h"
#include "platform/Digits.h"
#include "project/PageBuildProject.h"

namespace RecordField {

namespace {
constexpr int kVpTextLength = 8;
constexpr int kPictureKeyLength = 6;
} // namespace

quint32 VpAddress(QStringView vpText)
{
    // Texts shorter than 8 characters give 0. Longer texts are cut to their first 8, so only
    // "0000ABCD" of "0000ABCDxyz" is read.
    return vpText.size() >= kVpTextLength ? HexTextToInt(vpText.first(kVpTextLength)) : 0;
}

quint32 DecimalValue(QStringView text)
{
    // Only the low 32 bits survive: -1 read as 64 bits becomes 0xFFFFFFFF, and 4294967297 becomes
    // 1.
    return quint32(quint64(LeadingInteger(text, NumberBlanks::Unicode)) & 0xFFFFFFFFu);
}

quint8 FontByte(const QString& fontName, const PageProject& project)
{
    return quint8(FontNameToId(fontName, project) & 0xFF);
}

quint16 PageReference(const QString& pageName, const PageBuildProject& project)
{
    const int id = project.PageIdByName(pageName);
    // Negative ids and ids above 0xFFFF both become 0xFFFF, so 70000 is written as 0xFFFF and not
    // cut to 4464.
    return id < 0 || id > 0xFFFF ? 0xFFFF : quint16(id);
}

} // namespace RecordField

char* RecordWriter::At(int offset, int size)
{
    Q_ASSERT(offset >= 0 && offset + size <= m_bytes.size());
    return m_bytes.data() + offset;
}

RecordWriter& RecordWriter::U8(int offset, quint32 value)
{
    *At(offset, 1) = char(value & 0xFF);
    return *this;
}

RecordWriter& RecordWriter::U16(int offset, quint32 value)
{
    char* at = At(offset, 2);
    // Low byte first: 0x1234 is written as 0x34, then 0x12.
    at[0] = char(value & 0xFF);
    at[1] = char((value >> 8) & 0xFF);
    return *this;
}

RecordWriter& RecordWriter::U32(int offset, quint32 value)
{
    // Low half first, so 0x12345678 is written as the bytes 78 56 34 12.
    return U16(offset, value & 0xFFFF).U16(offset + 2, value >> 16);
}

RecordWriter& RecordWriter::Geometry(int offset, const PixelRect& rect)
{
    return U16(offset, quint32(rect.left))
        .U16(offset + 2, quint32(rect.top))
        .U16(offset + 4, quint32(rect.Width()))
        .U16(offset + 6, quint32(rect.Height()));
}

RecordWriter& RecordWriter::LowBytes(int offset, QStringView text, int maxLength)
{
    // The length is the shorter of the text and the limit, and bytes past it keep their zero fill.
    // A character U+0141 is written as 0x41.
    const int length = int(std::min<qsizetype>(text.size(), maxLength));
    char* at = At(offset, length);
    for (int i = 0; i < length; ++i)
        at[i] = char(text[i].unicode() & 0xFF);
    return *this;
}

RecordWriter& RecordWriter::EscapedText(int offset, int fieldLength, QStringView text)
{
    DecodeHexEscapesToField(fieldLength, At(offset, fieldLength), text);
    return *this;
}

RecordWriter& RecordWriter::PictureFileName(int offset, QStringView name,
                                            QLatin1StringView extension)
{
    const int keyLength = int(std::min<qsizetype>(name.size(), RecordField::kPictureKeyLength));
    LowBytes(offset, name, keyLength);
    // The extension starts right after the key, so a four-character name puts it at offset + 4,
    // not offset + 6.
    char* at = At(offset + keyLength, int(extension.size()));
    std::copy(extension.begin(), extension.end(), at);
    return *this;
}
