/*
 * Turns the editor settings into a fixed-size little-endian byte image and back, and moves that
 * image to and from disk. ToBytes writes the magic, the size and each field at its offset.
 * FromBytes copies whatever was read over a default image, rejects a wrong magic, and replaces an
 * unusable gamma with 1.0. Load reads at most kFileSize bytes; Save creates the parent folder and
 * then writes the file atomically.
 */
#include "common/EditorState.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <QFile>
#include <QtEndian>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace {

// Byte offsets of the fields in the file.
enum Offset : int {
    // Each field takes four bytes; everything from offset 48 up to kFileSize stays zero in
    // ToBytes.
    kOffMagic = 0,
    kOffSize = 4,
    kOffSaveBeforeCompile = 8,
    kOffSaveWithoutAsking = 12,
    kOffOutputDiskImage = 16,
    kOffOpenOutputFolder = 20,
    kOffBuildBeforeDownload = 24,
    kOffGammaRed = 28,
    kOffGammaGreen = 32,
    kOffGammaBlue = 36,
    kOffLanguage = 40,
    kOffKeepOrphanBackgrounds = 44,
};

void PutU32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

quint32 GetU32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// A NaN or an infinity fails isfinite, and zero or a negative value fails the second test, so each
// of these becomes 1.0.
float SaneGamma(float gamma)
{
    return std::isfinite(gamma) && gamma > 0.0f ? gamma : 1.0f;
}

} // namespace

QByteArray EditorState::ToBytes() const
{
    QByteArray bytes(kFileSize, '\0');
    PutU32(bytes, kOffMagic, kMagic);
    PutU32(bytes, kOffSize, kFileSize);
    PutU32(bytes, kOffSaveBeforeCompile, quint32(saveBeforeCompile));
    PutU32(bytes, kOffSaveWithoutAsking, quint32(saveWithoutAsking));
    PutU32(bytes, kOffOutputDiskImage, quint32(outputDiskImage));
    PutU32(bytes, kOffOpenOutputFolder, quint32(openOutputFolder));
    PutU32(bytes, kOffBuildBeforeDownload, quint32(buildBeforeDownload));
    // bit_cast stores the float's raw IEEE bit pattern, not a rounded integer, and FromBytes
    // reverses it the same way.
    PutU32(bytes, kOffGammaRed, std::bit_cast<quint32>(gammaRed));
    PutU32(bytes, kOffGammaGreen, std::bit_cast<quint32>(gammaGreen));
    PutU32(bytes, kOffGammaBlue, std::bit_cast<quint32>(gammaBlue));
    PutU32(bytes, kOffLanguage, quint32(language));
    PutU32(bytes, kOffKeepOrphanBackgrounds, quint32(keepOrphanBackgrounds));
    return bytes;
}

EditorState EditorState::FromBytes(const QByteArray& bytes)
{
    // The read bytes are laid over the defaults. A 20-byte file therefore supplies the magic, the
    // size and the first three flags, and every later field keeps its default. An empty read
    // leaves the whole default image, including its valid magic.
    QByteArray image = EditorState().ToBytes();
    std::memcpy(image.data(), bytes.constData(), std::min<qsizetype>(bytes.size(), kFileSize));
    if (GetU32(image, kOffMagic) != kMagic)
        return EditorState();

    EditorState state;
    // Flags and language are taken as stored with no range check; a stored language of 5 stays 5.
    state.saveBeforeCompile = qint32(GetU32(image, kOffSaveBeforeCompile));
    state.saveWithoutAsking = qint32(GetU32(image, kOffSaveWithoutAsking));
    state.outputDiskImage = qint32(GetU32(image, kOffOutputDiskImage));
    state.openOutputFolder = qint32(GetU32(image, kOffOpenOutputFolder));
    state.buildBeforeDownload = qint32(GetU32(image, kOffBuildBeforeDownload));
    state.gammaRed = SaneGamma(std::bit_cast<float>(GetU32(image, kOffGammaRed)));
    state.gammaGreen = SaneGamma(std::bit_cast<float>(GetU32(image, kOffGammaGreen)));
    state.gammaBlue = SaneGamma(std::bit_cast<float>(GetU32(image, kOffGammaBlue)));
    state.language = qint32(GetU32(image, kOffLanguage));
    state.keepOrphanBackgrounds = qint32(GetU32(image, kOffKeepOrphanBackgrounds));
    return state;
}

EditorState EditorState::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EditorState();
    // Anything past the first kFileSize bytes of the file is ignored.
    return FromBytes(file.read(kFileSize));
}

bool EditorState::Save(const QString& path) const
{
    // When there is no slash, or the only slash is the first character, no folder is created.
    const int slash = path.lastIndexOf(u'/');
    if (slash > 0)
        Folders::CreateFolderPath(path.left(slash));
    return WriteFileAtomically(path, ToBytes());
}

QString EditorStatePath()
{
    // The file name is appended with no separator added between it and the folder.
    return Folders::UserConfigFolder() + QStringLiteral("data.bin");
}
