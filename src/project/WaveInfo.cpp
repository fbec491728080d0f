/*
 * Carries the wave table between loads and stores of waves.data. LoadFile parses the file into a
 * separate table and takes its contents only when the whole archive parses; otherwise it keeps the
 * raw bytes. StoreFile writes those kept bytes in preference to the table.
 */
#include "project/WaveInfo.h"

#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/Folders.h"
#include "project/Archive.h"

namespace {

QString WaveFilePath(const QString& waveFolder)
{
    return PathInFolder(waveFolder, QLatin1String(CWaveInfo::kFileName));
}

} // namespace

void CWaveInfo::Serialize(CArchive& ar)
{
    ar.Io(version);
    waveIds.Serialize(ar);
    ar.IoObjectList(waves);
}

void CWaveInfo::Clear()
{
    version = 1;
    waveIds.Reset();
    waves.clear();
    m_keptBytes.clear();
}

void CWaveInfo::LoadFile(const QString& waveFolder)
{
    const QString path = WaveFilePath(waveFolder);
    QByteArray bytes;
    if (!QFileInfo::exists(path) || !ReadFileBytes(path, bytes))
        return; // nothing read: the table keeps what it holds and is stored as it is
    // Parsing into a scratch table means a failure part-way through leaves this table untouched.
    CWaveInfo loaded;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load);
        loaded.Serialize(ar);
    } catch (const ArchiveError&) {
        m_keptBytes = bytes;
        return;
    }
    version = loaded.version;
    waveIds = loaded.waveIds;
    waves = std::move(loaded.waves);
    m_keptBytes.clear();
}

bool CWaveInfo::StoreFile(const QString& waveFolder)
{
    QByteArray bytes = m_keptBytes;
    // The table is serialized only when no bytes are kept; Clear or a successful load empties
    // them.
    if (bytes.isEmpty()) {
        CArchive ar(&bytes, CArchive::Mode::Store);
        Serialize(ar);
    }
    return WriteFileAtomically(WaveFilePath(waveFolder), bytes);
}
