#pragma once
// The icon picture file ("DI%04d.bin"): a 6-byte header (width and height big-endian, a zero
// byte, the frame count) and the pixels truncated to 16-bit words, no gamma and no dithering.
// It is also the first frame, with the header, of a compiled animation.
#include <cstdint>

#include <QString>

// Converts a 24- or 32-bit uncompressed BMP into an icon picture file. A frame count of 0 is
// written as 1. A source that is not such a BMP is first restored from the JPEG of the same id
// ("DI%04d.jpg", the first six characters of the source's base name) in the icons folder,
// which replaces the source; an empty icons folder means the source's own folder.
// Returns nonzero when the target was written; 0 when a path is empty, the source cannot be
// read or restored, or the target cannot be written.
int WriteIconBin(const QString& sourcePath, const QString& targetPath, std::uint8_t frameCount,
                 const QString& iconsFolder = QString());
