/*
 * Keeps the recent-project list as a fixed array of 20 string slots and moves it to and from a
 * binary file: ToBytes and FromBytes convert between the slots and the fixed-size byte layout.
 * Load and Save read and write the file through them. Add and Remove change the slots and then
 * save at once, and Add reloads the file before it edits.
 */
#include "app/ProjectHistory.h"

#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Utf16Field.h"

ProjectHistory::ProjectHistory()
{
    // The list always holds kSlotCount entries, so positions match file slots even before any
    // Load.
    for (int i = 0; i < kSlotCount; ++i)
        m_slots << QString();
}

QString ProjectHistory::FilePath()
{
    return Folders::UserConfigFolder() + QStringLiteral("History.log");
}

QByteArray ProjectHistory::ToBytes(const QStringList& slots)
{
    // The buffer starts all zero, so a slot past the list's end stays empty; slot i starts at byte
    // i * 1072, e.g. slot 2 at 2144.
    QByteArray bytes(kFileSize, '\0');
    for (int i = 0; i < kSlotCount && i < slots.size(); ++i)
        WriteUtf16Field(bytes.data() + i * kSlotUnits * 2, slots.at(i), kSlotUnits - 1);
    return bytes;
}

QStringList ProjectHistory::FromBytes(const QByteArray& bytes)
{
    QStringList slots;
    for (int i = 0; i < kSlotCount; ++i)
        slots << ReadUtf16Field(bytes.constData() + i * kSlotUnits * 2, kSlotUnits);
    return slots;
}

void ProjectHistory::Load()
{
    QFile file(FilePath());
    // A missing or short file leaves the current slots as they are.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kFileSize)
        return;
    const QByteArray bytes = file.read(kFileSize);
    if (bytes.size() == kFileSize)
        m_slots = FromBytes(bytes);
}

bool ProjectHistory::Save() const
{
    Folders::CreateFolderPath(WithoutSlash(Folders::UserConfigFolder()));
    return WriteFileAtomically(FilePath(), ToBytes(m_slots));
}

void ProjectHistory::Add(const QString& path)
{
    // A longer path would come back cut, naming another file or another project.
    if (path.isEmpty() || path.size() > kLongestPath || !QFileInfo::exists(path))
        return;
    // Built on what the file holds now; when it cannot be read, on this object's slots.
    Load();
    QStringList slots{path};
    // Copies the older entries behind the new head, skipping its earlier copy and stopping at 20.
    // With A, B, C at the front, adding B gives B, A, C.
    for (const QString& slot : std::as_const(m_slots)) {
        if (slots.size() == kSlotCount)
            break;
        if (slot != path)
            slots << slot;
    }
    while (slots.size() < kSlotCount)
        slots << QString();
    m_slots = slots;
    Save();
}

bool ProjectHistory::Remove(const QString& path)
{
    const qsizetype at = m_slots.indexOf(path);
    if (path.isEmpty() || at < 0)
        return false;
    // Emptied in place rather than removed, so later entries keep their slots; Entries skips it.
    m_slots[at].clear();
    Save();
    return true;
}

QStringList ProjectHistory::Entries() const
{
    QStringList entries;
    for (const QString& slot : m_slots)
        if (!slot.isEmpty())
            entries << slot;
    return entries;
}
