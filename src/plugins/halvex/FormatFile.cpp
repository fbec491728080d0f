/*
 * Serializes the geometry table into the format.bin layout and parses it back: a 12-byte header of
 * magic, version and count, then one 32-byte entry per geometry, then a CRC-32 of everything
 * before it. ParseFormat checks size, CRC, magic, version and exact length before decoding any
 * entry. It refuses a geometry that IsUsableGeometry rejects or whose size code repeats, so a
 * Valid FormatFile holds distinct codes for Find. ReadFormatFile tells a file that cannot be
 * opened apart from one whose bytes fail.
 */
#include "FormatFile.h"

#include "ByteOrder.h"

#include <fstream>
#include <iterator>

namespace halvex {

namespace {

constexpr size_t kHeaderBytes = 12; // magic, version, count
constexpr size_t kEntryBytes = 32;
constexpr size_t kTrailerBytes = 4; // CRC-32 of everything before it
constexpr size_t kLabelBytes = 11;


} // namespace

const std::vector<Geometry>& ShippedGeometries()
{
    // This is the table the build tool serializes. Size codes must stay distinct, because
    // ParseFormat rejects a repeated code.
    static const std::vector<Geometry> table{
        // code, type, sector, cluster sectors, FATs, reserved, root entries, media, bytes
        {1, 16, 512, 4, 2, 1, 512, 0xF8, 134217728ull, "QELMAR"},
        {2, 32, 512, 4, 2, 32, 0, 0xF8, 268435456ull, "QELMAR"},
    };
    return table;
}

std::vector<std::uint8_t> SerializeFormat(const std::vector<Geometry>& geometries)
{
    // The buffer starts zero-filled, so unused entry bytes 11 and 31 stay zero. One geometry gives
    // 12 + 32 + 4 = 48 bytes.
    std::vector<std::uint8_t> bytes(kHeaderBytes + kEntryBytes * geometries.size() + kTrailerBytes, 0);
    std::memcpy(bytes.data(), kFormatMagic, sizeof kFormatMagic);
    Put16(&bytes[8], kFormatVersion);
    Put16(&bytes[10], static_cast<std::uint16_t>(geometries.size()));
    std::uint8_t* entry = &bytes[kHeaderBytes];
    for (const Geometry& g : geometries) {
        entry[0] = g.sizeCode;
        entry[1] = g.fatType;
        Put16(entry + 2, g.bytesPerSector);
        entry[4] = g.sectorsPerCluster;
        entry[5] = g.fatCount;
        Put16(entry + 6, g.reservedSectors);
        Put16(entry + 8, g.rootEntries);
        entry[10] = g.media;
        Put64(entry + 12, g.imageBytes);
        // The label is cut to 11 bytes and blank-padded, and ParseFormat strips trailing blanks
        // when reading it back.
        std::string label = g.volumeLabel.substr(0, kLabelBytes);
        label.resize(kLabelBytes, ' ');
        std::memcpy(entry + 20, label.data(), kLabelBytes);
        entry += kEntryBytes;
    }
    // The CRC is written last, once every other byte is final.
    Put32(&bytes[bytes.size() - kTrailerBytes], Crc32(0, bytes.data(), bytes.size() - kTrailerBytes));
    return bytes;
}

const Geometry* FormatFile::Find(int sizeCode) const
{
    for (const Geometry& g : geometries)
        if (g.sizeCode == sizeCode)
            return &g;
    return nullptr;
}

FormatFile ParseFormat(const std::vector<std::uint8_t>& bytes)
{
    FormatFile damaged{FormatCheck::Damaged, {}};
    if (bytes.size() < kHeaderBytes + kTrailerBytes)
        return damaged;
    const size_t body = bytes.size() - kTrailerBytes;
    // The CRC is checked before magic and version, so any corruption shows up as Damaged.
    if (Get32(&bytes[body]) != Crc32(0, bytes.data(), body))
        return damaged;
    if (std::memcmp(bytes.data(), kFormatMagic, sizeof kFormatMagic) != 0 || Get16(&bytes[8]) != kFormatVersion)
        return damaged;
    const size_t count = Get16(&bytes[10]);
    // The length must match the count exactly. With count 2 the body must be 12 + 64 = 76 bytes,
    // and any extra bytes make the file damaged.
    if (body != kHeaderBytes + count * kEntryBytes)
        return damaged;
    FormatFile format{FormatCheck::Valid, {}};
    const std::uint8_t* entry = &bytes[kHeaderBytes];
    for (size_t i = 0; i < count; ++i, entry += kEntryBytes) {
        Geometry g;
        g.sizeCode = entry[0];
        g.fatType = entry[1];
        g.bytesPerSector = Get16(entry + 2);
        g.sectorsPerCluster = entry[4];
        g.fatCount = entry[5];
        g.reservedSectors = Get16(entry + 6);
        g.rootEntries = Get16(entry + 8);
        g.media = entry[10];
        g.imageBytes = Get64(entry + 12);
        g.volumeLabel.assign(reinterpret_cast<const char*>(entry + 20), kLabelBytes);
        while (!g.volumeLabel.empty() && g.volumeLabel.back() == ' ')
            g.volumeLabel.pop_back();
        // At this point format.Find sees only the geometries already accepted, which is what
        // catches a repeated size code.
        if (!IsUsableGeometry(g) || format.Find(g.sizeCode))
            return damaged;
        format.geometries.push_back(g);
    }
    return format;
}

FormatFile ReadFormatFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Only a failed open counts as missing, while a read error counts as damaged.
    if (!in)
        return {FormatCheck::Missing, {}};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {FormatCheck::Damaged, {}};
    return ParseFormat(bytes);
}

} // namespace halvex
