#pragma once
// The project history "History.log" in the user's config folder: the paths of the last 20
// projects opened or closed, the most recent first, each path at most once. The file is 20
// fixed slots of 536 UTF-16 code units (21440 bytes, little-endian, no header); an all-zero slot
// is empty.
#include <QString>
#include <QStringList>

class ProjectHistory {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kSlotUnits = 536;
    static constexpr int kFileSize = kSlotCount * kSlotUnits * 2; // 21440
    // The longest path a slot holds with its terminating zero.
    static constexpr int kLongestPath = kSlotUnits - 1;

    ProjectHistory();

    static QString FilePath();

    // Reads the file into the slots when it exists and holds at least kFileSize bytes (only
    // those are read); otherwise the slots keep their content.
    void Load();
    // Writes the slots anew; false when the file could not be written (the old one stays).
    bool Save() const;
    // Puts an existing path at the head: its older copy goes, the oldest entry falls off a full
    // list. A path that does not exist, or that is longer than a slot holds, changes nothing.
    void Add(const QString& path);
    // Empties the first slot holding exactly the text and saves; false when none does.
    bool Remove(const QString& path);

    // The slots in order, empty ones included.
    const QStringList& Slots() const { return m_slots; }
    // The non-empty slots in order.
    QStringList Entries() const;

    static QByteArray ToBytes(const QStringList& slots);
    static QStringList FromBytes(const QByteArray& bytes);

private:
    QStringList m_slots;
};
