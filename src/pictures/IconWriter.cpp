/*
 * Turns a BMP into an icon picture file. The source is read as a convertible BMP, or is restored
 * once from a JPEG when it opens but is not accepted; it is then packed behind a 6-byte header as
 * truncated 16-bit words and written through WriteRegenerableFile. Nothing is kept between calls,
 * and the restore step overwrites the source file before the second read.
 */
#include "pictures/IconWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "pictures/BmpFile.h"
#include "platform/AtomicFile.h"

namespace {

constexpr std::size_t kIconHeaderSize = 6;

std::uint16_t TruncatedWord(const std::uint8_t* bgr)
{
    // Keeps the top 5, 6 and 5 bits of bytes 0, 1 and 2 with no rounding; for example, bytes 0xFF,
    // 0x80, 0x07 give 0xF800 | 0x400 | 0 = 0xFC00.
    return std::uint16_t(((bgr[0] & 0xF8) << 8) | ((bgr[1] & 0xFC) << 3) | (bgr[2] >> 3));
}

// Rewrites the source as a 24-bit BMP from the icons folder's JPEG of the same id.
bool RestoreIconFromJpeg(const QString& sourcePath, const QString& iconsFolder)
{
    const QFileInfo source(sourcePath);
    if (!source.exists())
        return false;
    const QString folder = iconsFolder.isEmpty() ? source.path() : iconsFolder;
    // The id is the first six characters of the base name, so a source named DI0012.bmp looks for
    // DI0012.jpg.
    const QString jpegPath = QDir(folder).filePath(source.completeBaseName().left(6)
                                                   + QStringLiteral(".jpg"));
    QImage jpeg;
    if (!jpeg.load(jpegPath))
        return false;
    // Saving over the source means a later call reads the restored BMP directly, with no JPEG
    // step.
    return SaveBmpFile(jpeg.convertToFormat(QImage::Format_RGB888), sourcePath);
}

bool ReadIconSource(const QString& sourcePath, const QString& iconsFolder, BgrPicture& picture)
{
    switch (ReadConvertibleBmp(sourcePath, picture)) {
    case BmpReadResult::Ok: return true;
    // A source that cannot be opened is not restored. Only a file that opens but is not accepted
    // gets a second chance, and it is read again after the rewrite.
    case BmpReadResult::CannotOpen: return false;
    case BmpReadResult::NotAccepted: break;
    }
    return RestoreIconFromJpeg(sourcePath, iconsFolder)
        && ReadConvertibleBmp(sourcePath, picture) == BmpReadResult::Ok;
}

std::vector<std::uint8_t> IconFileBytes(const BgrPicture& picture, std::uint8_t frameCount)
{
    const std::size_t pixelCount = std::size_t(picture.width) * std::size_t(picture.height);
    // Byte 4 stays zero from the vector's fill, and 2 bytes per pixel follow the header; for
    // example, 10 x 4 pixels make 6 + 80 = 86 bytes.
    std::vector<std::uint8_t> bytes(kIconHeaderSize + pixelCount * 2, 0);
    // Width and height are stored big-endian, while the pixel words written below are
    // little-endian.
    bytes[0] = std::uint8_t(picture.width >> 8);
    bytes[1] = std::uint8_t(picture.width);
    bytes[2] = std::uint8_t(picture.height >> 8);
    bytes[3] = std::uint8_t(picture.height);
    bytes[5] = frameCount == 0 ? 1 : frameCount;

    const std::uint8_t* in = picture.pixels.data();
    std::uint8_t* out = bytes.data() + kIconHeaderSize;
    // Reads 3 consecutive bytes per pixel across the whole picture, so the pixel vector must hold
    // packed rows without padding.
    for (std::size_t i = 0; i < pixelCount; ++i, in += 3) {
        const std::uint16_t word = TruncatedWord(in);
        *out++ = std::uint8_t(word);
        *out++ = std::uint8_t(word >> 8);
    }
    return bytes;
}

} // namespace

int WriteIconBin(const QString& sourcePath, const QString& targetPath, std::uint8_t frameCount,
                 const QString& iconsFolder)
{
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return 0;
    BgrPicture picture;
    if (!ReadIconSource(sourcePath, iconsFolder, picture))
        return 0;
    const std::vector<std::uint8_t> bytes = IconFileBytes(picture, frameCount);
    return WriteRegenerableFile(targetPath, QByteArrayView(bytes.data(), qsizetype(bytes.size()))) ? 1 : 0;
}
