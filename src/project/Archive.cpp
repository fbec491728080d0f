/*
 * Reads and writes the stream format over a QByteArray. Fixed-width values are built from
 * little-endian 16-bit halves, and texts and counts carry escape values that widen their length
 * field. Object records share one index counter between classes and objects, which keeps the
 * writer's numbering and the reader's m_loadEntries aligned. Every read first checks the bytes
 * left through Need or ReadCount, and every failure throws ArchiveError through Fail. The
 * whole-file helpers run one serialize callback over a fresh archive and move its bytes to or from
 * disk.
 */
#include "project/Archive.h"

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "project/ClassRegistry.h"

namespace {

constexpr quint32 kMaxIndex = 0x3FFFFFFD;
constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kBigIndexTag = 0x7FFF;
// Marks a class index in the 32-bit form. ReadObjectOf also moves the 0x8000 bit of a short tag up
// to this bit, so one test covers both forms.
constexpr quint32 kClassBit = 0x80000000u;
// Class names of this many bytes or more are refused before they are read.
constexpr int kMaxClassNameLength = 64;
// Our object records nest only a few levels; a damaged file must not exhaust the stack.
constexpr int kMaxObjectDepth = 32;

[[noreturn]] void Fail(ArchiveError::Kind kind, const std::string& what)
{
    throw ArchiveError(kind, what);
}

} // namespace

CArchive::CArchive(QByteArray* bytes, Mode mode, ArchiveContext context)
    : m_bytes(bytes)
    , m_mode(mode)
    , m_context(context)
{
}

CArchive::~CArchive() = default;

qint64 CArchive::BytesLeft() const
{
    return IsLoading() ? m_bytes->size() - m_pos : 0;
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        Fail(ArchiveError::Kind::ReadOnly, "the stream is open for loading");
}

void CArchive::RequireLoading() const
{
    if (!IsLoading())
        Fail(ArchiveError::Kind::WriteOnly, "the stream is open for storing");
}

void CArchive::Need(qint64 size) const
{
    RequireLoading();
    // A negative size is refused too, so a length that became negative in qint64 cannot pass.
    if (size < 0 || size > BytesLeft())
        Fail(ArchiveError::Kind::EndOfFile, "needs " + std::to_string(size) + " bytes, "
                                                + std::to_string(BytesLeft()) + " left");
}

// ---- primitives ----

void CArchive::WriteRaw(const void* data, qsizetype size)
{
    RequireStoring();
    m_bytes->append(static_cast<const char*>(data), size);
}

void CArchive::ReadRaw(void* data, qsizetype size)
{
    Need(size);
    std::memcpy(data, m_bytes->constData() + m_pos, size_t(size));
    m_pos += size;
}

void CArchive::WriteU8(quint8 v) { WriteRaw(&v, 1); }

void CArchive::WriteU16(quint16 v)
{
    // Low byte first: 0x1234 is written as 34 12.
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    WriteRaw(b, 2);
}

void CArchive::WriteU32(quint32 v)
{
    WriteU16(quint16(v & 0xFFFF));
    WriteU16(quint16(v >> 16));
}

void CArchive::WriteU64(quint64 v)
{
    WriteU32(quint32(v & 0xFFFFFFFFu));
    WriteU32(quint32(v >> 32));
}

quint8 CArchive::ReadU8()
{
    quint8 v;
    ReadRaw(&v, 1);
    return v;
}

quint16 CArchive::ReadU16()
{
    // Unsigned bytes, so a byte of 0x80 or more does not sign-extend into the high bits.
    unsigned char b[2];
    ReadRaw(b, 2);
    return quint16(b[0] | (b[1] << 8));
}

quint32 CArchive::ReadU32()
{
    // The low half is read in its own statement because the order in which the two operands of |
    // are evaluated is unspecified. Reading both inside one expression could swap the halves.
    const quint32 lo = ReadU16();
    return lo | (quint32(ReadU16()) << 16);
}

quint64 CArchive::ReadU64()
{
    const quint64 lo = ReadU32();
    return lo | (quint64(ReadU32()) << 32);
}

// ---- texts ----

void CArchive::WriteString(const QString& text)
{
    // Every stored text is UTF-16: FF then FFFE is the Unicode marker, followed by the length in
    // the same escaped form a narrow text uses. "abc" becomes FF FE FF 03 and then six bytes of
    // characters.
    WriteU8(0xFF);
    WriteU16(0xFFFE);
    const quint64 length = quint64(text.size());
    // 0xFF, 0xFFFE, 0xFFFF and 0xFFFFFFFF are escape values, so a length equal to one of them
    // moves to the next wider field. 300 is written FF 2C 01, and 255 also takes the 16-bit form,
    // FF FF 00.
    if (length < 0xFF) {
        WriteU8(quint8(length));
    } else if (length < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(quint16(length));
    } else if (length < 0xFFFFFFFFu) {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(quint32(length));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(0xFFFFFFFFu);
        WriteU64(length);
    }
    for (QChar c : text)
        WriteU16(c.unicode());
}

QString CArchive::ReadString()
{
    bool unicode = false;
    quint64 length = ReadU8();
    if (length == 0xFF) {
        // After a first FF, a word of FFFE is the Unicode marker and a new length byte follows.
        // Any other word is itself the length, unless it is the FFFF escape.
        quint16 w = ReadU16();
        if (w == 0xFFFE) {
            unicode = true;
            length = ReadU8();
            if (length == 0xFF)
                w = ReadU16();
        }
        if (length == 0xFF) {
            if (w != 0xFFFF) {
                length = w;
            } else {
                const quint32 d = ReadU32();
                length = d;
                if (d == 0xFFFFFFFFu) {
                    length = ReadU64();
                    // Only the 64-bit form can exceed 31 bits; the narrower forms stop at
                    // 0xFFFFFFFE, and Need then checks that against the bytes left.
                    if (length > 0x7FFFFFFF)
                        Fail(ArchiveError::Kind::Generic, "text length does not fit in 31 bits");
                }
            }
        }
    }
    if (!unicode) {
        // Need runs before anything is decoded or allocated, so a length larger than the rest of
        // the buffer becomes an end-of-file error.
        Need(qint64(length));
        QString text = CodePage::ToUnicode(QByteArrayView(m_bytes->constData() + m_pos, qsizetype(length)));
        m_pos += qsizetype(length);
        return text;
    }
    Need(qint64(length) * 2);
    QString text(qsizetype(length), Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes->constData() + m_pos);
    for (qsizetype i = 0; i < qsizetype(length); ++i)
        text[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    m_pos += qsizetype(length) * 2;
    return text;
}

// ---- counts and arrays ----

void CArchive::WriteCount(quint32 count)
{
    // Counts below 0xFFFF take 16 bits; larger ones are FFFF then 32 bits, so 70000 is FF FF 70 11
    // 01 00.
    if (count < 0xFFFF) {
        WriteU16(quint16(count));
    } else {
        WriteU16(0xFFFF);
        WriteU32(count);
    }
}

quint32 CArchive::ReadCount(qint64 minItemBytes)
{
    quint32 count = ReadU16();
    if (count == 0xFFFF)
        count = ReadU32();
    // The product is computed in 64 bits so it cannot overflow: 1000 items of at least 4 bytes
    // need 4000 bytes left.
    if (qint64(count) * minItemBytes > BytesLeft())
        Fail(ArchiveError::Kind::EndOfFile, "count " + std::to_string(count) + " exceeds the bytes left");
    return count;
}

void CArchive::Io(QString& text)
{
    if (IsStoring())
        WriteString(text);
    else
        text = ReadString();
}

void CArchive::IoBool(bool& value)
{
    if (IsStoring()) {
        WriteU32(value ? 1 : 0);
    } else {
        value = ReadU32() != 0;
    }
}

void CArchive::IoRaw(void* data, qsizetype size)
{
    if (IsStoring())
        WriteRaw(data, size);
    else
        ReadRaw(data, size);
}

void CArchive::IoDWordArray(QList<quint32>& values)
{
    if (IsStoring()) {
        WriteCount(quint32(values.size()));
        for (quint32 v : values)
            WriteU32(v);
        return;
    }
    const quint32 count = ReadCount(4);
    values.resize(count);
    for (quint32& v : values)
        v = ReadU32();
}

void CArchive::IoStringArray(QStringList& texts)
{
    if (IsStoring()) {
        WriteCount(quint32(texts.size()));
        for (const QString& t : texts)
            WriteString(t);
        return;
    }
    // One byte is the least a text can take (a narrow text with length 0), which bounds the
    // reserve by the bytes left.
    const quint32 count = ReadCount(1);
    texts.clear();
    texts.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        texts.append(ReadString());
}

// ---- object records ----

quint32 CArchive::NextIndex()
{
    // Classes and objects share this counter. The reader calls it at the same points as the
    // writer, so both sides number the same records alike.
    if (m_nextIndex > kMaxIndex)
        Fail(ArchiveError::Kind::BadIndex, "too many objects in one stream");
    return m_nextIndex++;
}

void CArchive::WriteIndexTag(quint32 index, bool isClass)
{
    // The short form is 15 bits with 0x8000 added for a class, so class 5 is 0x8005. From 0x7FFF
    // up, the escape tag and 32 bits follow. A short class tag stays below 0xFFFF, so it is never
    // taken for kNewClassTag.
    if (index < kBigIndexTag) {
        WriteU16(quint16(isClass ? 0x8000 + index : index));
    } else {
        WriteU16(kBigIndexTag);
        WriteU32(isClass ? index | kClassBit : index);
    }
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        WriteU16(0);
        return;
    }
    if (auto it = m_storedObjects.constFind(object); it != m_storedObjects.constEnd()) {
        WriteIndexTag(it.value(), false);
        return;
    }
    const QByteArray name(object->ClassName());
    if (auto it = m_storedClasses.constFind(name); it != m_storedClasses.constEnd()) {
        WriteIndexTag(it.value(), true);
    } else {
        const ArchiveClassInfo* info = ClassRegistry::Instance().Find(name);
        WriteU16(kNewClassTag);
        WriteU16(info ? info->schema : 0);
        WriteU16(quint16(name.size()));
        WriteRaw(name.constData(), name.size());
        m_storedClasses.insert(name, NextIndex());
    }
    // The object is numbered before its members are written, so a nested reference back to it
    // finds it here. A new class and its object therefore take two consecutive indices, matching
    // the two NextIndex calls in ReadObjectOf.
    m_storedObjects.insert(object, NextIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

const ArchiveClassInfo* CArchive::ReadClassRecord()
{
    const quint16 schema = ReadU16();
    const quint16 nameLength = ReadU16();
    if (nameLength >= kMaxClassNameLength)
        Fail(ArchiveError::Kind::BadClass, "class name of " + std::to_string(nameLength) + " bytes");
    if (nameLength > BytesLeft())
        Fail(ArchiveError::Kind::BadClass, "class name cut short");
    QByteArray name(nameLength, Qt::Uninitialized);
    ReadRaw(name.data(), nameLength);
    const ArchiveClassInfo* info = ClassRegistry::Instance().Find(name);
    if (!info)
        Fail(ArchiveError::Kind::BadClass, "unknown class " + name.toStdString());
    if (info->schema != schema)
        Fail(ArchiveError::Kind::BadSchema, name.toStdString() + " schema " + std::to_string(schema));
    return info;
}

std::unique_ptr<CObject> CArchive::ReadObject(const char* expectedClass)
{
    return ReadObjectOf(expectedClass, false);
}

std::unique_ptr<CObject> CArchive::ReadListItem()
{
    return ReadObjectOf(nullptr, true);
}

std::unique_ptr<CObject> CArchive::ReadObjectOf(const char* expectedClass, bool listItemsOnly)
{
    RequireLoading();
    const quint16 tag = ReadU16();
    // With tag 0x7FFF a 32-bit value follows. Otherwise the 0x8000 bit moves up to kClassBit and
    // the low 15 bits are the index, so 0x8003 is class 3 and 0xFFFF carries the class bit.
    quint32 t = tag == kBigIndexTag ? ReadU32() : ((quint32(tag) & 0x8000u) << 16) | (tag & 0x7FFFu);

    if (!(t & kClassBit)) {
        if (t == 0)
            return nullptr;
        // A reference to an object read earlier: our lists own their objects and never
        // hold one twice, so this is refused whatever it names.
        Fail(ArchiveError::Kind::BadIndex, "reference to earlier entry " + std::to_string(t));
    }

    const ArchiveClassInfo* info = nullptr;
    if (tag == kNewClassTag) {
        info = ReadClassRecord();
        NextIndex();
        m_loadEntries.push_back({info});
    } else {
        const quint32 classIndex = t & ~kClassBit;
        // The index must name an entry already read, and that entry must be a class, not an
        // object.
        if (classIndex == 0 || classIndex > m_loadEntries.size() || !m_loadEntries[classIndex - 1].classInfo)
            Fail(ArchiveError::Kind::BadIndex, "class index " + std::to_string(classIndex));
        info = m_loadEntries[classIndex - 1].classInfo;
    }

    // All class and depth checks come before create, so a refused record makes no object and reads
    // none of its members.
    if (expectedClass && info->name != expectedClass)
        Fail(ArchiveError::Kind::BadClass, std::string("expected ") + expectedClass + ", found " + info->name.toStdString());
    if (listItemsOnly && !info->listItem)
        Fail(ArchiveError::Kind::BadClass, info->name.toStdString() + " cannot stand in a list");
    if (m_objectDepth >= kMaxObjectDepth)
        Fail(ArchiveError::Kind::Generic, "objects nested too deep");

    std::unique_ptr<CObject> object = info->create();
    // The object takes an index as on the writing side. Its entry has no class, so a later class
    // reference to that index is refused.
    NextIndex();
    m_loadEntries.push_back({nullptr});
    ++m_objectDepth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_objectDepth;
        throw;
    }
    --m_objectDepth;
    return object;
}

// ---- whole files ----

namespace ArchiveFile {

void Store(const QString& path, ArchiveContext context, const std::function<void(CArchive&)>& serialize)
{
    QByteArray bytes;
    {
        // The archive lives in its own scope and is gone before the bytes go to disk. If serialize
        // throws, no file is written.
        CArchive ar(&bytes, CArchive::Mode::Store, context);
        serialize(ar);
    }
    QString error;
    if (!WriteFileAtomically(path, bytes, &error))
        Fail(ArchiveError::Kind::Generic, "cannot write " + path.toStdString() + ": " + error.toStdString());
}

ArchiveContext Load(const QString& path, ArchiveContext context, const std::function<void(CArchive&)>& serialize)
{
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, bytes, &error))
        Fail(ArchiveError::Kind::Generic, "cannot read " + path.toStdString() + ": " + error.toStdString());
    CArchive ar(&bytes, CArchive::Mode::Load, context);
    serialize(ar);
    return ar.Context();
}

} // namespace ArchiveFile
