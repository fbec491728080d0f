#pragma once
// The project's wave table, kept in "waves.data" of the wave folder. Nothing in the editor adds
// waves or draws ids from its allocator: the table is only carried from load to store. A file
// that cannot be read (it may hold records of classes this editor does not know) is kept as it
// was read and written back unchanged.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "project/ArchiveObject.h"
#include "project/SequenceFactory.h"

class CWaveInfo : public CObject {
    DECLARE_ARCHIVE_CLASS(CWaveInfo)
public:
    static constexpr const char* kFileName = "waves.data";

    qint32 version = 1;
    CSequenceFactory waveIds;
    std::vector<std::unique_ptr<CObject>> waves;

    // Reads "waves.data" from the folder when it exists; a missing file leaves the table as it
    // is. An unreadable file is kept as raw bytes and the table is otherwise left as it was.
    void LoadFile(const QString& waveFolder);
    // Writes "waves.data" into the folder: the raw bytes of an unreadable file, else the table.
    // False when the file could not be written.
    bool StoreFile(const QString& waveFolder);

    // An empty table, as a new project has: version 1, allocator at 0, no waves, no kept bytes.
    void Clear();

    // The bytes of an unreadable file that the next store writes back; empty otherwise.
    const QByteArray& KeptBytes() const { return m_keptBytes; }

    // The int, the allocator, then the object list.
    void Serialize(CArchive& ar) override;

private:
    QByteArray m_keptBytes;
};
