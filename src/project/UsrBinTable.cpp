/*
 * Manages the list of user bin files, with the file list and m_usedBytes as shared state. AddFile
 * copies a file into the USRBIN folder and places it at the current used-byte count, and
 * RemoveFile drops a record together with its copy. UpdateAddresses packs the remaining copies
 * again; it is meant to follow a removal, because RemoveFile lowers the used bytes but leaves
 * later files at their old addresses. SaveList and LoadList move the list to and from Usrbin.qlb,
 * and BuildUsrBin joins the copies at their addresses into USR.BIN.
 */
#include "project/UsrBinTable.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"

namespace {

const QString kListFileName = QStringLiteral("Usrbin.qlb");
const QString kJoinedFileName = QStringLiteral("USR.BIN");
constexpr int kListHeaderSize = 8;

} // namespace

// Directories and missing paths give 0. A 5 GiB file (0x140000000 bytes) would give 0x40000000.
quint32 GetFileSizeByName(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? quint32(quint64(info.size()) & 0xFFFFFFFFu) : 0;
}

QString CUsrBinTable::Label(const __USR_BIN_INFO& file)
{
    // Address 0x400 and "a.bin" give "0x000400_a.bin". This nine-character prefix is what
    // RemoveFile strips off.
    return QString::asprintf("0x%06X_", file.address) + file.name;
}

QString CUsrBinTable::AddFile(const QString& path, const QString& usrBinFolder)
{
    QFile source(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !source.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = source.size();
    source.close();
    // There are three size checks: a single file over 0x40000 bytes, an empty file, then the
    // total. For example, 0x30000 used plus 0x18000 is 0x48000, which is over 0x40000.
    if (size > qint64(kCapacity)) {
        WriteOutputLine(ui().strOutTheFileSizeIsTooLargeMaxSize256K);
        return QString();
    }
    if (size == 0) {
        WriteOutputLine(ui().strOutTheFileSizeIs0MaxSize256K);
        return QString();
    }
    if (qint64(m_usedBytes) + size > qint64(kCapacity)) {
        WriteOutputLine(ui().strOutTheFileSizeIsTooLargeMaxSize256K);
        return QString();
    }

    // The name must fit its record whole and come back as the same single file name.
    const QString name = QFileInfo(path).fileName();
    // The name field of a record holds at most 128 UTF-16 units, so longer names are refused
    // rather than cut.
    if (name.size() > __USR_BIN_INFO::kNameUnits) {
        WriteOutputLine(ui().strCheckFileNameTooLong);
        return QString();
    }
    if (!IsSinglePathComponent(name)) {
        WriteOutputLine(ui().strCheckInvalidUserBinFileName + name);
        return QString();
    }

    const QString copy = usrBinFolder.isEmpty() ? QString() : PathInFolder(usrBinFolder, name);
    // An unknown folder is reported with the same line as an existing copy. An existing copy is
    // never overwritten.
    if (copy.isEmpty() || QFileInfo::exists(copy)) {
        WriteOutputLine(ui().strOutFailedTheFileExists);
        return QString();
    }
    // A copy that cannot be written whole leaves no file.
    QString error;
    if (!CopyFileAtomically(path, copy, &error)) {
        WriteOutputLine(NotImportedLine(name, error));
        return QString();
    }
    // The new file starts where the used bytes end: the first file at 0, the next at the first
    // one's size.
    m_files.push_back({m_usedBytes, name});
    m_usedBytes += quint32(size);
    return Label(m_files.back());
}

bool CUsrBinTable::RemoveFile(const QString& label, const QString& usrBinFolder)
{
    // Skips the "0x%06X_" prefix of the label; the address part itself is not compared.
    const QString name = label.mid(kAddressPartLength);
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it->name != name) {
            ++it;
            continue;
        }
        // The record is dropped before its copy is checked. When no copy is found the scan goes
        // on, so later records with the same name are dropped too, until one of them has a copy.
        it = m_files.erase(it);
        const QString copy = PathInFolder(usrBinFolder, name);
        if (usrBinFolder.isEmpty() || !QFileInfo(copy).isFile())
            continue;
        // qMin keeps the used bytes from wrapping below zero when the copy is larger than the
        // count.
        m_usedBytes -= qMin(m_usedBytes, GetFileSizeByName(copy));
        return QFile::remove(copy);
    }
    return false;
}

void CUsrBinTable::UpdateAddresses(const QString& usrBinFolder)
{
    if (usrBinFolder.isEmpty() || !QFileInfo(usrBinFolder).isDir())
        return;
    // Sizes 100, missing and 50 give addresses 0, unchanged and 100, with 150 used bytes.
    quint32 sum = 0;
    for (__USR_BIN_INFO& file : m_files) {
        const quint32 size = GetFileSizeByName(PathInFolder(usrBinFolder, file.name));
        // A copy that is missing keeps its address and takes no room.
        if (size == 0)
            continue;
        file.address = sum;
        sum += size;
    }
    // Also when no copy is left: the bytes of a file whose copy went are no longer used.
    m_usedBytes = sum;
}

QByteArray CUsrBinTable::ListBytes() const
{
    QByteArray bytes(kListHeaderSize, '\0');
    // The count is cut to 16 bits, and bytes 2 and 3 stay zero.
    qToLittleEndian<quint16>(quint16(m_files.size()), bytes.data());
    qToLittleEndian<quint32>(m_usedBytes, bytes.data() + 4);
    for (const __USR_BIN_INFO& file : m_files)
        bytes += file.ToBytes();
    return bytes;
}

bool CUsrBinTable::SaveList(const QString& usrBinFolder) const
{
    if (usrBinFolder.isEmpty())
        return false;
    return WriteFileAtomically(PathInFolder(usrBinFolder, kListFileName), ListBytes());
}

void CUsrBinTable::LoadList(const QString& usrBinFolder)
{
    // The list is emptied first. The used bytes are replaced only once a full eight-byte header
    // has been read.
    m_files.clear();
    if (usrBinFolder.isEmpty())
        return;
    QFile in(PathInFolder(usrBinFolder, kListFileName));
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray header = in.read(kListHeaderSize);
    if (header.size() < kListHeaderSize)
        return;
    const quint16 count = qFromLittleEndian<quint16>(header.constData());
    m_usedBytes = qFromLittleEndian<quint32>(header.constData() + 4);

    // Records past the end of the file are left out.
    for (quint16 i = 0; i < count; ++i) {
        const QByteArray record = in.read(__USR_BIN_INFO::kRecordSize);
        if (record.size() < __USR_BIN_INFO::kRecordSize)
            break;
        __USR_BIN_INFO file = __USR_BIN_INFO::FromBytes(record.constData());
        // The name is used as a file of the folder: one that names anything else is refused.
        if (!IsSinglePathComponent(file.name)) {
            WriteOutputLine(ui().strCheckInvalidUserBinFileName + file.name);
            continue;
        }
        m_files.push_back(std::move(file));
    }
}

bool CUsrBinTable::BuildUsrBin(const QString& usrBinFolder, const QString& moduleOutputFolder) const
{
    if (usrBinFolder.isEmpty() || m_files.empty())
        return true;
    RegenerableFileWriter out(PathInFolder(moduleOutputFolder, kJoinedFileName));
    if (!out.IsOpen())
        return false;
    // written counts the bytes already in the output; it sizes the zero padding before each file.
    qint64 written = 0;
    for (const __USR_BIN_INFO& file : m_files) {
        // Each file starts at its placement address, even when a copy before it is missing.
        // Addresses past the capacity are not the table's own and are not padded to.
        if (written < qint64(file.address) && file.address <= kCapacity) {
            // A file at 0x100 with 0x80 bytes written gets 0x80 zero bytes. A file whose address
            // is below written is appended right after, without padding.
            const QByteArray gap(qint64(file.address) - written, '\0');
            if (!out.Write(gap))
                return false;
            written += gap.size();
        }
        QByteArray bytes;
        if (!ReadFileBytes(PathInFolder(usrBinFolder, file.name), bytes)) {
            WriteOutputLine(ui().strOutCanNotFind + file.name);
            // A missing copy is reported and skipped. The next file is still padded up to its own
            // address.
            continue;
        }
        if (!out.Write(bytes))
            return false;
        written += bytes.size();
    }
    return out.Commit();
}

void CUsrBinTable::Clear()
{
    // Resetting the used bytes puts the next added file at address 0.
    m_files.clear();
    m_usedBytes = 0;
}
