/*
 * Serialises and checks the clipboard block: seven little-endian 32-bit integers at bytes 0 to 27
 * and a 512-unit UTF-16 name from byte 28, followed by the payload. MakeClipBlock fills the header
 * from the payload, ParseClipBlock reads it back and refuses sizes that do not fit the data, and
 * the clipboard helpers pass blocks through an IClipboardPort, reporting a damaged block as an
 * output line.
 */
#include "editor/ClipboardBlock.h"

#include <QtEndian>

#include <cstring>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Utf16Field.h"

namespace {

// Header integers are stored little-endian whatever the host's byte order.
void PutInt(char* at, qint32 value) { qToLittleEndian(value, at); }
qint32 GetInt(const char* at) { return qFromLittleEndian<qint32>(at); }

} // namespace

QByteArrayView ClipBlock::PayloadRange(qint64 offset, qint64 length) const
{
    // The range is checked in 64 bits so header size plus payload size cannot overflow; with
    // headerSize 1052 and payloadSize 100, offset 90 with length 10 passes, while length 11 gives
    // an empty view.
    const qint64 payloadEnd = qint64(header.headerSize) + header.payloadSize;
    const qint64 start = qint64(header.headerSize) + offset;
    if (offset < 0 || length < 0 || start > payloadEnd || length > payloadEnd - start)
        return {};
    return QByteArrayView(bytes).sliced(start, length);
}

QByteArray MakeClipBlock(ClipBlockHeader header, QByteArrayView payload)
{
    // Both size fields come from the payload and kSize, replacing whatever the caller set.
    header.payloadSize = qint32(payload.size());
    header.headerSize = ClipBlockHeader::kSize;
    QByteArray block(ClipBlockHeader::kSize, '\0');
    char* at = block.data();
    PutInt(at + 0, header.kind);
    PutInt(at + 4, header.payloadSize);
    PutInt(at + 8, header.headerSize);
    PutInt(at + 12, header.itemCount);
    PutInt(at + 16, header.itemSize);
    PutInt(at + 20, header.screenWidth);
    PutInt(at + 24, header.screenHeight);
    // The name field is zeroed and the text cut to 511 units by WriteClipText.
    WriteClipText(at + ClipBlockHeader::kNameOffset, ClipBlockHeader::kNameUnits, header.name);
    block.append(payload.data(), payload.size());
    return block;
}

std::optional<ClipBlock> ParseClipBlock(const QByteArray& data, QString* error)
{
    auto refuse = [&](const char* why) -> std::optional<ClipBlock> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    // The fixed header must be present before any field is read.
    if (data.size() < ClipBlockHeader::kSize)
        return refuse("shorter than its header");
    const char* at = data.constData();
    ClipBlock block;
    ClipBlockHeader& h = block.header;
    h.kind = GetInt(at + 0);
    h.payloadSize = GetInt(at + 4);
    h.headerSize = GetInt(at + 8);
    h.itemCount = GetInt(at + 12);
    h.itemSize = GetInt(at + 16);
    h.screenWidth = GetInt(at + 20);
    h.screenHeight = GetInt(at + 24);
    h.name = ReadClipText(at + ClipBlockHeader::kNameOffset, ClipBlockHeader::kNameUnits);
    // A header size above 1052 is accepted; the payload then starts after the larger header, since
    // PayloadRange counts from headerSize.
    if (h.headerSize < ClipBlockHeader::kSize || h.payloadSize < 0)
        return refuse("bad header or payload size");
    if (qint64(h.headerSize) + h.payloadSize > data.size())
        return refuse("payload passes the end of the data");
    if (h.itemCount < 0 || h.itemSize < 0)
        return refuse("bad item count or size");
    // Bytes past header and payload are dropped, including the trailing zero that
    // PutClipboardBlock appends.
    block.bytes = data.left(qint64(h.headerSize) + h.payloadSize);
    return block;
}

int PutClipboardBlock(IClipboardPort& port, const QByteArray& block)
{
    if (block.isEmpty())
        return 0;
    QByteArray memory = block;
    // One zero byte follows the block; ParseClipBlock later drops it through data.left.
    memory.append('\0');
    return port.Put(memory) ? 1 : 0;
}

std::optional<ClipBlock> GetClipboardBlock(const IClipboardPort& port)
{
    const std::optional<QByteArray> data = port.Get();
    if (!data)
        return std::nullopt;
    QString why;
    std::optional<ClipBlock> block = ParseClipBlock(*data, &why);
    if (!block)
        WriteOutputLine(ui().strCheckClipboardDamaged + why);
    return block;
}

void WriteClipText(char* field, int units, const QString& text)
{
    // The whole field is zeroed first, so no earlier bytes survive behind a short text.
    std::memset(field, 0, size_t(units) * 2);
    WriteUtf16Field(field, text, units - 1); // the last unit stays the terminator
}

QString ReadClipText(const char* field, int units)
{
    return ReadUtf16Field(field, units);
}
