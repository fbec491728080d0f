#pragma once
// The one block the editor puts on the system clipboard under its own format: a fixed 1052-byte
// header and a payload of items (element records, one whole file, or the frames of an
// animation). A block is self-contained, so a copy made in one project pastes into another,
// also in another running editor. Everything read from a block is checked before it is used:
// the clipboard belongs to every program of the desktop.
#include <QByteArray>
#include <QString>

#include <optional>

// The name the block is registered under on the clipboard.
inline const QString kClipboardFormat = QStringLiteral("QELMAR_VISTRA_CLIPBOARD");

enum class ClipKind : qint32 {
    Elements = 1,
    Background = 2,
    Icon = 3,
    Page = 4,
    Animation = 5,
};

struct ClipBlockHeader {
    static constexpr int kSize = 1052;
    static constexpr int kNameOffset = 28;
    static constexpr int kNameUnits = 512;

    qint32 kind = 0;
    qint32 payloadSize = 0;
    qint32 headerSize = kSize;
    qint32 itemCount = 0;
    qint32 itemSize = 0;
    qint32 screenWidth = 0;
    qint32 screenHeight = 0;
    QString name;
};

// A block whose header has been checked against its bytes: the payload lies inside them.
struct ClipBlock {
    ClipBlockHeader header;
    QByteArray bytes; // the whole block, header included

    ClipKind Kind() const { return ClipKind(header.kind); }
    // The payload bytes at `offset` from the first item (the header size); empty when any part of
    // the range lies outside the payload.
    QByteArrayView PayloadRange(qint64 offset, qint64 length) const;
};

// The system clipboard as the editor uses it: one block of its own format, or nothing.
class IClipboardPort {
public:
    virtual ~IClipboardPort() = default;
    // Replaces whatever the clipboard holds with the data; false when it could not be set.
    virtual bool Put(const QByteArray& data) = 0;
    // The data held under the editor's format; none when the clipboard holds no such data.
    virtual std::optional<QByteArray> Get() const = 0;
};

// A clipboard inside the process, for tests and for programs without a desktop.
class MemoryClipboardPort : public IClipboardPort {
public:
    bool Put(const QByteArray& data) override { m_data = data; return true; }
    std::optional<QByteArray> Get() const override { return m_data; }
    void Clear() { m_data.reset(); }
private:
    std::optional<QByteArray> m_data;
};

// The header bytes followed by the payload; the header's payload size is taken from the payload.
QByteArray MakeClipBlock(ClipBlockHeader header, QByteArrayView payload);
// The block with its header read and checked; none, with the reason in `error`, when the data is
// shorter than a header, the header size is below 1052 or header and payload pass the data's end.
std::optional<ClipBlock> ParseClipBlock(const QByteArray& data, QString* error = nullptr);

// Puts the block on the clipboard as the shared memory of the original format held it: one
// byte more than the block, that byte zero. 1 put, 0 not (no block or no clipboard).
int PutClipboardBlock(IClipboardPort& port, const QByteArray& block);
// The block the clipboard holds, checked; none when it holds none. A block that fails the
// checks writes an ERROR line and gives none.
std::optional<ClipBlock> GetClipboardBlock(const IClipboardPort& port);

// UTF-16 text fields of clipboard records: `units` code units, the text cut to units - 1 and
// always followed by a NUL, the rest zero. Reading stops at the first NUL or the field's end.
void WriteClipText(char* field, int units, const QString& text);
QString ReadClipText(const char* field, int units);
