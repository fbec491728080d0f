#pragma once
// The stream format of the project file, "waves.data" and the page files: little-endian values,
// UTF-16 texts with a marker and a variable length, counts, and object lists whose records
// carry class tags. One archive serves one load or one store; every archivable class has one
// Serialize that visits its members in a fixed order and reads or writes them by direction.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "project/ArchiveError.h"
#include "project/ArchiveObject.h"

class QIODevice;
struct ArchiveClassInfo;

// What a serialize run needs besides the bytes: the project format version in force, which
// gates newer members. A load may raise it once it has read the stored version.
struct ArchiveContext {
    static constexpr int kCurrentFormatVersion = 432;
    int formatVersion = kCurrentFormatVersion;
};

class CArchive {
public:
    enum class Mode { Store, Load };

    // Storing appends to *bytes; loading reads *bytes from the start. The buffer must outlive
    // the archive.
    CArchive(QByteArray* bytes, Mode mode, ArchiveContext context = {});
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }
    ArchiveContext& Context() { return m_context; }
    int FormatVersion() const { return m_context.formatVersion; }

    // Bytes not yet read (loading).
    qint64 BytesLeft() const;

    // Primitives.
    void WriteU8(quint8 v);
    void WriteU16(quint16 v);
    void WriteU32(quint32 v);
    void WriteU64(quint64 v);
    void WriteRaw(const void* data, qsizetype size);
    void WriteString(const QString& text);
    void WriteCount(quint32 count);
    quint8 ReadU8();
    quint16 ReadU16();
    quint32 ReadU32();
    quint64 ReadU64();
    void ReadRaw(void* data, qsizetype size);
    QString ReadString();
    // Reads a count; each counted item takes at least minItemBytes, so a count the remaining
    // bytes cannot hold is an end-of-file error before anything is allocated.
    quint32 ReadCount(qint64 minItemBytes);

    // Reads or writes by direction. Integer width follows the type: 16, 32 or 64 bits.
    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
    void Io(T& value)
    {
        static_assert(sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "16, 32 or 64-bit values only");
        if (IsStoring()) {
            if constexpr (sizeof(T) == 2) WriteU16(quint16(value));
            else if constexpr (sizeof(T) == 4) WriteU32(quint32(value));
            else WriteU64(quint64(value));
        } else {
            if constexpr (sizeof(T) == 2) value = T(ReadU16());
            else if constexpr (sizeof(T) == 4) value = T(ReadU32());
            else value = T(ReadU64());
        }
    }
    void Io(QString& text);
    // A 32-bit boolean (stored as 0 or 1, any nonzero value reads as true).
    void IoBool(bool& value);
    // A raw block of fixed size, as it lies in memory.
    void IoRaw(void* data, qsizetype size);
    // 32-bit array: count, then the values.
    void IoDWordArray(QList<quint32>& values);
    // Text array: count, then the texts.
    void IoStringArray(QStringList& texts);

    // Object records. Writing: a null object, an object written earlier, or a new object with
    // its class. Reading returns the new object; a back-reference (an object written earlier)
    // is refused with a bad-index error because every list of ours owns its objects.
    // When `expectedClass` is given, an object of another class is refused with a bad-class
    // error before any of its members is read.
    void WriteObject(const CObject* object);
    std::unique_ptr<CObject> ReadObject(const char* expectedClass = nullptr);
    // A record of a list whose content the system only carries: an object of any class that can
    // stand in a list. A root or container record (the project, its settings or tables, a page's
    // element table) is a bad-class error before anything of it is made or read, so that no such
    // list can change the format version in force, hold what cannot be stored again, or cost
    // more than its bytes.
    std::unique_ptr<CObject> ReadListItem();

    // An owning list of objects of class T (for T = CObject, a carried list: of any class that
    // can stand in a list). Loading appends; null records are skipped and an object of another
    // class is a bad-class error.
    template <class T>
    void IoObjectList(std::vector<std::unique_ptr<T>>& list)
    {
        if (IsStoring()) {
            WriteCount(quint32(list.size()));
            for (const auto& item : list)
                WriteObject(item.get());
            return;
        }
        const quint32 count = ReadCount(2);
        for (quint32 i = 0; i < count; ++i) {
            if constexpr (std::is_same_v<T, CObject>) {
                if (std::unique_ptr<CObject> object = ReadListItem())
                    list.push_back(std::move(object));
            } else {
                std::unique_ptr<CObject> object = ReadObject(T::kClassName);
                if (!object)
                    continue;
                T* typed = dynamic_cast<T*>(object.get());
                if (!typed)
                    throw ArchiveError(ArchiveError::Kind::BadClass,
                                       std::string("expected ") + T::kClassName + ", found " + object->ClassName());
                object.release();
                list.emplace_back(typed);
            }
        }
    }

private:
    void RequireStoring() const;
    void RequireLoading() const;
    void Need(qint64 size) const;
    quint32 NextIndex();
    void WriteIndexTag(quint32 index, bool isClass);
    const ArchiveClassInfo* ReadClassRecord();
    std::unique_ptr<CObject> ReadObjectOf(const char* expectedClass, bool listItemsOnly);

    QByteArray* m_bytes;
    Mode m_mode;
    ArchiveContext m_context;
    qsizetype m_pos = 0;

    // Shared numbering of classes and objects, in stream order, starting at 1.
    quint32 m_nextIndex = 1;
    int m_objectDepth = 0; // objects being read inside one another
    QHash<QByteArray, quint32> m_storedClasses;
    QHash<const CObject*, quint32> m_storedObjects;
    struct LoadEntry {
        const ArchiveClassInfo* classInfo; // null for an object entry
    };
    std::vector<LoadEntry> m_loadEntries; // index i at position i - 1
};

// Whole-file helpers: the stream of one root object, read from or written to a file. Writing
// goes through a temporary file and a rename, so a failed store never leaves a truncated file.
// Both throw ArchiveError (a file that cannot be opened or written is a generic error).
namespace ArchiveFile {
void Store(const QString& path, ArchiveContext context, const std::function<void(CArchive&)>& serialize);
// Returns the context as the load left it (a load may raise the format version).
ArchiveContext Load(const QString& path, ArchiveContext context, const std::function<void(CArchive&)>& serialize);
} // namespace ArchiveFile
