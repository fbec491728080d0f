/*
 * Builds a FAT16 or FAT32 disk image of the output's Font and QPNL folders into an open file
 * descriptor. ComputeLayout derives the FAT size, the first data sector and the cluster count from
 * a Geometry. WriteFatImage lists the folders, hands out clusters front to back (the FAT32 root,
 * the two folder tables, then every file), and builds the directory entries and the FAT in memory.
 * It then describes the image as an ImagePlan of held bytes, file ranges and zeros. BlockWriter
 * fills 8 MiB blocks from that plan on several threads while a helper thread writes the previous
 * block, and keeps the image's CRC-32; the volume serial is a CRC of the directory bytes.
 */
#include "FatImage.h"

#include "ByteOrder.h"
#include "FatNames.h"
#include "platform/ModuleFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace halvex {

using namespace ImageLibraryContract;

namespace {

// A cluster count from 4085 up to 65524 means FAT16, and 65525 or more means FAT32; ComputeLayout
// refuses a count outside its type's range.
constexpr std::uint32_t kFat16MinClusters = 4085;
constexpr std::uint32_t kFat32MinClusters = 65525;
// The most 32-byte entries one subfolder may hold, its dot entries included.
constexpr std::uint32_t kMaxDirectoryEntries = 65536;
constexpr size_t kEntryBytes = 32;
// Two buffers of this size take turns, so a writer holds 16 MiB.
constexpr size_t kWriteBlockBytes = 8u << 20;
// partBytes is rounded up to a multiple of this, so every part starts on a page boundary within
// its buffer.
constexpr size_t kPageBytes = 4096; // a block's parts start on page boundaries
constexpr size_t kFillThreads = 4;
constexpr size_t kParallelFillBytes = 1u << 20; // smaller blocks are filled on one thread
// Attribute values written at byte 11 of a short entry.
constexpr std::uint8_t kAttrVolume = 0x08, kAttrDirectory = 0x10, kAttrArchive = 0x20;

struct SourceFile {
    std::string name, path, relative;
    std::uint64_t size = 0;
    std::time_t mtime = 0;
    // cluster is the first cluster, or 0 for an empty file, which gets none.
    std::uint32_t cluster = 0, clusters = 0;
};

struct SourceDir {
    std::string name;
    std::time_t mtime = 0;
    std::vector<SourceFile> files;
    // The finished bytes of the folder's table, built in step 2.
    std::vector<std::uint8_t> entries;
    std::uint32_t cluster = 0, clusters = 0;
};

// Rounds up: 100 bytes in 4096-byte clusters give 1. The result is cut to 32 bits.
std::uint32_t CeilDiv(std::uint64_t value, std::uint64_t unit) { return static_cast<std::uint32_t>((value + unit - 1) / unit); }

bool StatFile(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

// One named entry of a directory: its long-name entries when it needs them, then its short entry.
class DirectoryBuilder {
public:
    // Counts the 32-byte entries a name takes.
    static size_t EntriesFor(const std::string& name)
    {
        // A plain short name takes one entry. Any other name takes its short alias plus one long
        // entry per 13 units of LongName: 20 units give 1 + (20 + 12) / 13 = 3 entries.
        if (PlainShortName(name))
            return 1;
        return 1 + (LongName(name)->size() + 12) / 13;
    }

    // "." points at the folder's own cluster and ".." at its parent, where 0 stands for the root.
    void AddDotEntries(std::uint32_t self, std::uint32_t parent, std::time_t when)
    {
        ShortName dot, dotdot;
        dot.fill(' ');
        dotdot.fill(' ');
        dot[0] = '.';
        dotdot[0] = dotdot[1] = '.';
        AddShort(dot, kAttrDirectory, self, 0, when);
        AddShort(dotdot, kAttrDirectory, parent, 0, when);
    }

    // A plain name is claimed in the table and written as it is. Any other name gets an alias from
    // the table, and its long entries go just before the alias's short entry.
    void Add(const std::string& name, std::uint8_t attributes, std::uint32_t cluster, std::uint32_t size, std::time_t when)
    {
        if (auto plain = PlainShortName(name)) {
            m_names.Take(*plain);
            AddShort(*plain, attributes, cluster, size, when);
            return;
        }
        const ShortName alias = m_names.MakeAlias(name);
        const std::vector<std::uint8_t> longEntries = LongNameEntries(*LongName(name), alias);
        m_bytes.insert(m_bytes.end(), longEntries.begin(), longEntries.end());
        AddShort(alias, attributes, cluster, size, when);
    }

    // Plain names first, so that an alias never takes a name a file holds as it is.
    void Reserve(const std::string& name)
    {
        if (auto plain = PlainShortName(name))
            m_names.Take(*plain);
    }

    // Short entry layout: 0–10 name, 11 attributes, 14/16 creation time and date, 18 access date,
    // 20 high cluster word, 22/24 write time and date, 26 low cluster word, 28 size. The other
    // bytes stay zero.
    void AddShort(const ShortName& name, std::uint8_t attributes, std::uint32_t cluster, std::uint32_t size, std::time_t when)
    {
        std::uint8_t entry[kEntryBytes] = {};
        std::copy(name.begin(), name.end(), entry);
        entry[11] = attributes;
        const std::uint16_t time = FatTime(when), date = FatDate(when);
        Put16(entry + 14, time);
        Put16(entry + 16, date);
        Put16(entry + 18, date);
        Put16(entry + 20, static_cast<std::uint16_t>(cluster >> 16));
        Put16(entry + 22, time);
        Put16(entry + 24, date);
        Put16(entry + 26, static_cast<std::uint16_t>(cluster));
        Put32(entry + 28, size);
        m_bytes.insert(m_bytes.end(), entry, entry + kEntryBytes);
    }

    // Moves the bytes out, so it is called once, after the last entry.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    ShortNameTable m_names;
};

// Lists one folder of the output, refusing names FAT cannot hold.
SourceDir ReadSourceDir(const std::string& sourceFolder, const std::string& name, std::time_t fallbackTime)
{
    SourceDir dir;
    dir.name = name;
    const std::string path = sourceFolder + "/" + name;
    struct stat info {};
    // A folder that is missing, or is not a folder, takes fallbackTime.
    dir.mtime = StatFile(path, info) && S_ISDIR(info.st_mode) ? info.st_mtime : fallbackTime;
    // Maps each folded name to its original; a failed emplace means two names clash.
    std::map<std::string, std::string> folded;
    for (const FolderFile& found : ListFolderFileSizes(path)) {
        SourceFile file;
        file.name = found.name;
        file.path = path + "/" + found.name;
        file.relative = name + "/" + found.name;
        if (!LongName(found.name) || !folded.emplace(FoldedName(found.name), found.name).second)
            Fail(kCopyFailed, kBadName, file.relative);
        // The size field of a short entry holds 32 bits, so a larger file cannot be listed.
        if (found.size > 0xFFFFFFFFull)
            Fail(kCopyFailed, kTooLarge, file.relative);
        file.size = found.size;
        file.mtime = found.mtime;
        dir.files.push_back(std::move(file));
    }
    return dir;
}

// Hands out clusters front to back and refuses what does not fit.
class ClusterAllocator {
public:
    explicit ClusterAllocator(std::uint32_t clusterCount) : m_count(clusterCount) {}
    // Clusters are numbered from 2, so m_next - 2 clusters are already used. With a count of 100
    // and m_next 98, taking 5 gives 96 + 5 = 101 > 100 and fails. A request for 0 returns 0 and
    // takes nothing.
    std::uint32_t Take(std::uint32_t clusters, const std::string& what)
    {
        if (clusters == 0)
            return 0;
        if (std::uint64_t(m_next - 2) + clusters > m_count)
            Fail(kCopyFailed, kTooLarge, what);
        const std::uint32_t first = m_next;
        m_next += clusters;
        return first;
    }
    // The first cluster not handed out; the FSInfo sector records it.
    std::uint32_t Next() const { return m_next; }

private:
    std::uint32_t m_count;
    std::uint32_t m_next = 2;
};

// Writes one block at its offset; the errno of a failed write, else 0. A durable image has each
// block's writeback started as soon as it is written, so that the closing sync finds little
// left to do.
int WriteBlock(int fd, const std::uint8_t* block, size_t size, std::uint64_t offset, bool durable)
{
    size_t done = 0;
    while (done < size) {
        // pwrite writes at an explicit offset, so the helper thread shares no file position. Short
        // writes continue and EINTR is retried.
        const ssize_t wrote = ::pwrite(fd, block + done, size - done, static_cast<off_t>(offset + done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        done += static_cast<size_t>(wrote);
    }
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a durable image starts writeback per block.
    if (durable)
        ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)durable;
#endif
    return 0;
}

// One stretch of the image: bytes held in memory, a source file's bytes, or (neither) zeros.
struct ImagePiece {
    std::uint64_t offset = 0, size = 0;
    const std::uint8_t* bytes = nullptr;
    const SourceFile* file = nullptr;
};

// The image up to its last cluster as pieces, front to back without gaps.
class ImagePlan {
public:
    void Bytes(const std::vector<std::uint8_t>& bytes) { Add(bytes.size(), bytes.data(), nullptr); }
    void File(const SourceFile& file) { Add(file.size, nullptr, &file); }
    void Zeros(std::uint64_t size) { Add(size, nullptr, nullptr); }
    // The bytes followed by zeros up to `size`.
    void Padded(const std::vector<std::uint8_t>& bytes, std::uint64_t size)
    {
        Bytes(bytes);
        // size must be at least bytes.size(); callers pass whole-cluster or whole-sector sizes.
        Zeros(size - bytes.size());
    }
    std::uint64_t End() const { return m_end; }

    // Copies the image's bytes [from, to) into `into`, reading the source files they come from.
    void Fill(std::uint64_t from, std::uint64_t to, std::uint8_t* into) const
    {
        // The last piece that starts at or before `from`.
        auto piece = std::upper_bound(m_pieces.begin(), m_pieces.end(), from,
                         [](std::uint64_t at, const ImagePiece& p) { return at < p.offset; })
            - 1;
        // from must lie below End and to at most End. With pieces at 0 (512 bytes) and 512 (1024
        // bytes), Fill(600, 1000) starts in the second piece with skip 88 and copies min(1024 -
        // 88, 400) = 400 bytes.
        for (; from < to; ++piece) {
            const std::uint64_t skip = from - piece->offset;
            const size_t size = static_cast<size_t>(std::min(piece->size - skip, to - from));
            if (piece->bytes)
                std::memcpy(into, piece->bytes + skip, size);
            else if (piece->file)
                ReadFilePart(*piece->file, skip, into, size);
            else
                std::memset(into, 0, size);
            into += size;
            from += size;
        }
    }

private:
    void Add(std::uint64_t size, const std::uint8_t* bytes, const SourceFile* file)
    {
        if (size == 0)
            return;
        m_pieces.push_back({m_end, size, bytes, file});
        m_end += size;
    }
    static void ReadFilePart(const SourceFile& file, std::uint64_t offset, std::uint8_t* into, size_t size)
    {
        // Each call opens its own descriptor, so parts filled on different threads share no
        // descriptor; it is closed on both paths.
        const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail(kCopyFailed, kReadError, file.relative, errno);
        while (size > 0) {
            const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            // A zero return means the file ended before the listed size.
            if (got <= 0) {
                const int error = got < 0 ? errno : 0; // 0: the file shrank since it was listed
                ::close(fd);
                Fail(kCopyFailed, kReadError, file.relative, error);
            }
            into += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<size_t>(got);
        }
        ::close(fd);
    }

    std::vector<ImagePiece> m_pieces;
    std::uint64_t m_end = 0;
};

// Writes the planned image front to back in large blocks, keeps its CRC and reports progress.
// Two buffers take turns: while one is filled, a helper thread writes the other. A block is
// filled in parts side by side, since reading the source files is the longest step; each part's
// CRC is taken while its bytes are fresh in the cache, and the parts' CRCs are combined in order.
class BlockWriter {
public:
    BlockWriter(int fd, const ImagePlan& plan, std::string imageName, JobSignals& signals, bool durable)
        : m_fd(fd), m_durable(durable), m_plan(plan), m_imageName(std::move(imageName)), m_signals(signals)
    {
        // Both buffers are allocated once and reused for every block.
        for (auto& buffer : m_buffers)
            buffer.reset(new std::uint8_t[kWriteBlockBytes]);
    }
    // Joins any write in flight, so a Fail thrown inside Write never destroys a joinable thread,
    // which would end the process.
    ~BlockWriter() { JoinHelpers(); }

    // Writes every block and waits until all of them are written.
    void Write()
    {
        // The current buffer is filled while the previous block is written. FinishBlock then waits
        // for that write before this block's write starts, so at most one write runs and it never
        // uses the buffer being filled.
        for (std::uint64_t offset = 0; offset < m_plan.End(); offset += kWriteBlockBytes) {
            m_signals.CheckRunning();
            const size_t size = static_cast<size_t>(std::min<std::uint64_t>(kWriteBlockBytes, m_plan.End() - offset));
            std::uint8_t* block = m_buffers[m_current].get();
            Fill(block, offset, size);
            FinishBlock();
            // The write thread stores its errno in m_writeError, which FinishBlock reads only
            // after the join.
            m_writeThread = std::thread([this, block, size, offset] { m_writeError = WriteBlock(m_fd, block, size, offset, m_durable); });
            m_current ^= 1;
            m_signals.ReportShare(offset + size, m_plan.End());
        }
        // Waits for and checks the last block.
        FinishBlock();
    }

    std::uint32_t Crc() const { return m_crc; } // after Write

private:
    // Fills a block and takes its CRC; the first failing part's failure is the block's.
    void Fill(std::uint8_t* block, std::uint64_t offset, size_t size)
    {
        // An 8 MiB block gives 4 parts of 2 MiB. A last block of 1,500,000 bytes gives 375,000
        // rounded up to 376,832, so part 3 runs from 1,130,496 to 1,500,000. The min in fillPart
        // keeps every part within size, even when a part is left empty.
        const size_t parts = size >= kParallelFillBytes ? kFillThreads : 1;
        const size_t partBytes = (size / parts + kPageBytes - 1) / kPageBytes * kPageBytes;
        struct Part {
            size_t from = 0, to = 0;
            std::uint32_t crc = 0;
            std::exception_ptr failure;
        };
        std::vector<Part> done(parts);
        auto fillPart = [&](size_t index) {
            Part& part = done[index];
            part.from = std::min(size, index * partBytes);
            part.to = std::min(size, part.from + partBytes);
            try {
                m_plan.Fill(offset + part.from, offset + part.to, block + part.from);
                part.crc = Crc32(0, block + part.from, part.to - part.from);
            } catch (...) {
                part.failure = std::current_exception();
            }
        };
        std::vector<std::thread> helpers;
        for (size_t index = 1; index < parts; ++index) {
            try {
                // Helpers fill parts 1 and up; this thread fills part 0.
                helpers.emplace_back(fillPart, index);
            } catch (const std::system_error&) {
                fillPart(index); // no thread to be had: this one fills the part
            }
        }
        fillPart(0);
        for (std::thread& helper : helpers)
            helper.join();
        // Failures are rethrown only after every helper has joined. The CRCs are combined in part
        // order, so m_crc equals one CRC running over every block in turn.
        for (const Part& part : done) {
            if (part.failure)
                std::rethrow_exception(part.failure);
            m_crc = Crc32Combine(m_crc, part.crc, part.to - part.from);
        }
    }
    void JoinHelpers()
    {
        if (m_writeThread.joinable())
            m_writeThread.join();
    }
    // Waits for the block in flight; its write error fails the image.
    void FinishBlock()
    {
        JoinHelpers();
        // Takes the error and resets it in one step, so a failure is reported once.
        if (const int error = std::exchange(m_writeError, 0)) {
            // The same errors count as no room as in the drive copy.
            const bool full = error == ENOSPC || error == EFBIG || error == EDQUOT;
            Fail(kCopyFailed, full ? kNoRoom : kWriteError, m_imageName, error);
        }
    }

    int m_fd;
    bool m_durable;
    const ImagePlan& m_plan;
    std::string m_imageName;
    JobSignals& m_signals;
    std::unique_ptr<std::uint8_t[]> m_buffers[2];
    int m_current = 0;
    std::uint32_t m_crc = 0;
    int m_writeError = 0;
    std::thread m_writeThread;
};

std::string PaddedLabel(const std::string& label)
{
    // An empty label becomes "NO NAME"; a longer one is cut to 11 characters and a shorter one is
    // padded with spaces.
    std::string padded = label.empty() ? std::string("NO NAME") : label.substr(0, 11);
    padded.resize(11, ' ');
    return padded;
}

std::vector<std::uint8_t> BootSector(const FatLayout& layout, std::uint32_t serial)
{
    const Geometry& g = layout.geometry;
    std::vector<std::uint8_t> sector(g.bytesPerSector, 0);
    std::uint8_t* s = sector.data();
    const bool fat32 = g.fatType == 32;
    // Code starts after the extended fields, which are longer for FAT32. The short jump counts
    // from the end of its two bytes, so s[1] = codeOffset - 2, e.g. 0x3C for FAT16.
    const size_t codeOffset = fat32 ? 0x5A : 0x3E;
    s[0] = 0xEB;
    s[1] = static_cast<std::uint8_t>(codeOffset - 2);
    s[2] = 0x90;
    std::memcpy(s + 3, "MSWIN4.1", 8);
    Put16(s + 11, g.bytesPerSector);
    s[13] = g.sectorsPerCluster;
    Put16(s + 14, g.reservedSectors);
    s[16] = g.fatCount;
    Put16(s + 17, fat32 ? 0 : g.rootEntries);
    // The 16-bit total is used only for FAT16 below 65536 sectors; otherwise the 32-bit field at
    // 32 holds it, e.g. 100,000 sectors give 0 here and 100000 there.
    Put16(s + 19, !fat32 && layout.totalSectors < 0x10000 ? static_cast<std::uint16_t>(layout.totalSectors) : 0);
    s[21] = g.media;
    // FAT32 stores its FAT size in the 32-bit field at 36 instead.
    Put16(s + 22, fat32 ? 0 : static_cast<std::uint16_t>(layout.fatSectors));
    Put16(s + 24, 32); // sectors per track
    Put16(s + 26, 64); // heads
    Put32(s + 32, fat32 || layout.totalSectors >= 0x10000 ? layout.totalSectors : 0);
    // The extended fields start at 36 for FAT16 and at 64 for FAT32.
    std::uint8_t* ext = s + 36;
    if (fat32) {
        Put32(s + 36, layout.fatSectors);
        Put32(s + 44, 2); // root cluster
        Put16(s + 48, 1); // FSInfo sector
        Put16(s + 50, 6); // backup boot sector
        ext = s + 64;
    }
    ext[0] = 0x80; // drive number
    ext[2] = 0x29; // extended boot signature
    Put32(ext + 3, serial);
    std::memcpy(ext + 7, PaddedLabel(g.volumeLabel).data(), 11);
    std::memcpy(ext + 18, fat32 ? "FAT32   " : "FAT16   ", 8);
    s[codeOffset] = 0xF4; // hlt; jmp back: the image is not bootable
    s[codeOffset + 1] = 0xEB;
    s[codeOffset + 2] = 0xFD;
    s[510] = 0x55;
    s[511] = 0xAA;
    return sector;
}

std::vector<std::uint8_t> FsInfoSector(const FatLayout& layout, std::uint32_t nextCluster)
{
    std::vector<std::uint8_t> sector(layout.geometry.bytesPerSector, 0);
    Put32(&sector[0], 0x41615252);
    Put32(&sector[484], 0x61417272);
    // The free count is the clusters not handed out: a count of 70000 with nextCluster 1002 gives
    // 69000. The next-free hint is all ones when every cluster is taken.
    Put32(&sector[488], layout.clusterCount - (nextCluster - 2));
    Put32(&sector[492], nextCluster - 2 < layout.clusterCount ? nextCluster : 0xFFFFFFFF);
    Put32(&sector[508], 0xAA550000);
    return sector;
}

// The reserved sectors: the boot sector and, for FAT32, FSInfo at 1, the backup boot sector at 6
// and the backup FSInfo at 7.
std::vector<std::uint8_t> ReservedRegion(const FatLayout& layout, std::uint32_t serial, std::uint32_t nextCluster)
{
    const size_t sectorBytes = layout.geometry.bytesPerSector;
    // Sized to all reserved sectors; ComputeLayout requires 8 for FAT32, so sectors 6 and 7 exist.
    std::vector<std::uint8_t> region(layout.geometry.reservedSectors * sectorBytes, 0);
    const std::vector<std::uint8_t> boot = BootSector(layout, serial);
    std::copy(boot.begin(), boot.end(), region.begin());
    if (layout.geometry.fatType == 32) {
        const std::vector<std::uint8_t> info = FsInfoSector(layout, nextCluster);
        std::copy(info.begin(), info.end(), region.begin() + sectorBytes);
        std::copy(boot.begin(), boot.end(), region.begin() + 6 * sectorBytes);
        std::copy(info.begin(), info.end(), region.begin() + 7 * sectorBytes);
    }
    return region;
}

class FatTable {
public:
    explicit FatTable(const FatLayout& layout) : m_fat32(layout.geometry.fatType == 32)
    {
        m_bytes.assign(std::size_t(layout.fatSectors) * layout.geometry.bytesPerSector, 0);
        // Entries 0 and 1 are reserved: 0 carries the media byte in its low bits and 1 ends a
        // chain. Every other entry stays 0, meaning free.
        Set(0, (m_fat32 ? 0x0FFFFF00u : 0xFF00u) | layout.geometry.media);
        Set(1, EndOfChain());
    }
    // Links each cluster to the next and ends the last. First 10 with count 3 gives 10→11, 11→12,
    // 12→end. A count of 0 changes nothing, which covers empty files and the FAT16 root.
    void Chain(std::uint32_t first, std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            Set(first + i, i + 1 < count ? first + i + 1 : EndOfChain());
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::uint32_t EndOfChain() const { return m_fat32 ? 0x0FFFFFFFu : 0xFFFFu; }
    void Set(std::uint32_t cluster, std::uint32_t value)
    {
        // Entries are 4 bytes for FAT32 and 2 for FAT16; ComputeLayout sized the table for
        // clusterCount + 2 entries.
        if (m_fat32)
            Put32(&m_bytes[cluster * 4], value);
        else
            Put16(&m_bytes[cluster * 2], static_cast<std::uint16_t>(value));
    }
    bool m_fat32;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace

std::optional<FatLayout> ComputeLayout(const Geometry& g)
{
    const bool fat32 = g.fatType == 32;
    // Requires type 16 or 32, a power-of-two sector of 512 to 4096 bytes, a power-of-two cluster
    // of at most 32 KiB, one or two FATs, enough reserved sectors, a label of at most 11
    // characters, and an image of whole sectors whose count fits 32 bits.
    if ((g.fatType != 16 && !fat32) || g.bytesPerSector < 512 || g.bytesPerSector > 4096 || (g.bytesPerSector & (g.bytesPerSector - 1))
        || g.sectorsPerCluster == 0 || (g.sectorsPerCluster & (g.sectorsPerCluster - 1)) || g.ClusterBytes() > 32768
        || g.fatCount < 1 || g.fatCount > 2 || g.reservedSectors < (fat32 ? 8 : 1) || g.volumeLabel.size() > 11
        || g.imageBytes % g.bytesPerSector != 0 || g.imageBytes / g.bytesPerSector > 0xFFFFFFFFull)
        return std::nullopt;
    // The FAT32 root lives in clusters, so it takes no fixed entries; the FAT16 root must fill
    // whole sectors.
    if (fat32 ? g.rootEntries != 0 : (g.rootEntries == 0 || (g.rootEntries * kEntryBytes) % g.bytesPerSector != 0))
        return std::nullopt;
    FatLayout layout;
    layout.geometry = g;
    layout.totalSectors = static_cast<std::uint32_t>(g.imageBytes / g.bytesPerSector);
    layout.rootDirSectors = static_cast<std::uint32_t>(g.rootEntries * kEntryBytes / g.bytesPerSector);
    const std::uint32_t entryBytes = fat32 ? 4 : 2;
    // The smallest FAT that holds an entry for every cluster it leaves room for.
    const std::uint64_t fixed = std::uint64_t(g.reservedSectors) + layout.rootDirSectors;
    // Grows the FAT one sector at a time. FAT16 with 512-byte sectors, 4 per cluster, 1 reserved,
    // 512 root entries (32 sectors), 2 FATs and 65536 sectors: 63 sectors leave 16344 clusters
    // needing 32692 bytes > 32256, while 64 leave 16343 needing 32690 ≤ 32768, so the first data
    // sector is 161.
    for (std::uint32_t fat = 1;; ++fat) {
        const std::uint64_t used = fixed + std::uint64_t(g.fatCount) * fat;
        // Fails once the fixed areas and FATs fill the image.
        if (used >= layout.totalSectors)
            return std::nullopt;
        const std::uint64_t clusters = (layout.totalSectors - used) / g.sectorsPerCluster;
        if ((clusters + 2) * entryBytes <= std::uint64_t(fat) * g.bytesPerSector) {
            layout.fatSectors = fat;
            layout.firstDataSector = static_cast<std::uint32_t>(used);
            layout.clusterCount = static_cast<std::uint32_t>(clusters);
            break;
        }
    }
    const std::uint32_t n = layout.clusterCount;
    // The result must fall in the chosen type's cluster range; the example's 16343 fits FAT16.
    const bool typeFits = fat32 ? (n >= kFat32MinClusters && n <= 0x0FFFFFF5u) : (n >= kFat16MinClusters && n < kFat32MinClusters);
    return typeFits ? std::optional<FatLayout>(layout) : std::nullopt;
}

bool IsUsableGeometry(const Geometry& geometry) { return ComputeLayout(geometry).has_value(); }

std::uint16_t FatDate(std::time_t when)
{
    std::tm local {};
    // tm_year counts from 1900, so 80 and 207 bound the 7-bit year field (0–127). Years outside it
    // clamp to the lowest or highest date it can hold.
    if (!::localtime_r(&when, &local) || local.tm_year < 80)
        return (1 << 5) | 1; // 1980-01-01
    if (local.tm_year > 207)
        return static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
    return static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

std::uint16_t FatTime(std::time_t when)
{
    std::tm local {};
    if (!::localtime_r(&when, &local) || local.tm_year < 80)
        return 0;
    if (local.tm_year > 207)
        return static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
    // Seconds are stored in 2-second units, so a leap second of 60 is clamped to 59, which gives
    // 29.
    return static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (std::min(local.tm_sec, 59) / 2));
}

ImageSummary WriteFatImage(const std::string& sourceFolder, const FatLayout& layout, int fd, const std::string& imageName,
    JobSignals& signals, bool durable)
{
    const Geometry& g = layout.geometry;
    const bool fat32 = g.fatType == 32;
    const std::uint32_t clusterBytes = g.ClusterBytes();

    // 1. The plan: what goes where.
    struct stat qpnlInfo {};
    // The QPNL folder's time is used for folders without their own time and for the label; it is 0
    // when QPNL is missing.
    const std::time_t qpnlTime = StatFile(sourceFolder + "/QPNL", qpnlInfo) ? qpnlInfo.st_mtime : 0;
    std::vector<SourceDir> dirs;
    for (const std::string& name : {std::string("Font"), std::string("QPNL")}) // byte order of the names
        dirs.push_back(ReadSourceDir(sourceFolder, name, qpnlTime));

    const bool hasLabel = !g.volumeLabel.empty();
    // The label takes one root entry.
    size_t rootEntries = hasLabel ? 1 : 0;
    for (const SourceDir& dir : dirs)
        rootEntries += DirectoryBuilder::EntriesFor(dir.name);
    // The FAT16 root has a fixed number of entries.
    if (!fat32 && rootEntries > g.rootEntries)
        Fail(kCopyFailed, kTooLarge, "");

    ClusterAllocator clusters(layout.clusterCount);
    std::uint32_t rootCluster = 0, rootClusters = 0;
    // The FAT32 root is taken first, so it starts at cluster 2, the root cluster the boot sector
    // records.
    if (fat32) {
        rootClusters = CeilDiv(rootEntries * kEntryBytes, clusterBytes);
        rootCluster = clusters.Take(rootClusters, "");
    }
    for (SourceDir& dir : dirs) {
        // 2 for the "." and ".." entries.
        size_t entries = 2;
        for (const SourceFile& file : dir.files)
            entries += DirectoryBuilder::EntriesFor(file.name);
        if (entries > kMaxDirectoryEntries)
            Fail(kCopyFailed, kTooLarge, dir.name);
        // 100 entries of 32 bytes are 3200 bytes, one 4096-byte cluster.
        dir.clusters = CeilDiv(entries * kEntryBytes, clusterBytes);
        dir.cluster = clusters.Take(dir.clusters, dir.name);
    }
    int fileCount = 0;
    std::uint64_t fileBytes = 0;
    for (SourceDir& dir : dirs)
        for (SourceFile& file : dir.files) {
            file.clusters = CeilDiv(file.size, clusterBytes);
            file.cluster = clusters.Take(file.clusters, file.relative);
            ++fileCount;
            fileBytes += file.size;
        }

    // 2. Directories and FATs in memory.
    FatTable fat(layout);
    fat.Chain(rootCluster, rootClusters);
    for (SourceDir& dir : dirs) {
        DirectoryBuilder builder;
        builder.AddDotEntries(dir.cluster, 0, dir.mtime);
        // Every plain name is claimed before any alias is made.
        for (const SourceFile& file : dir.files)
            builder.Reserve(file.name);
        for (const SourceFile& file : dir.files)
            builder.Add(file.name, kAttrArchive, file.cluster, static_cast<std::uint32_t>(file.size), file.mtime);
        dir.entries = builder.Take();
        fat.Chain(dir.cluster, dir.clusters);
        for (const SourceFile& file : dir.files)
            fat.Chain(file.cluster, file.clusters);
    }
    DirectoryBuilder rootBuilder;
    if (hasLabel) {
        ShortName label;
        const std::string padded = PaddedLabel(g.volumeLabel);
        std::copy(padded.begin(), padded.end(), label.begin());
        rootBuilder.AddShort(label, kAttrVolume, 0, 0, qpnlTime);
    }
    for (const SourceDir& dir : dirs)
        rootBuilder.Reserve(dir.name);
    for (const SourceDir& dir : dirs)
        rootBuilder.Add(dir.name, kAttrDirectory, dir.cluster, 0, dir.mtime);
    const std::vector<std::uint8_t> root = rootBuilder.Take();

    // The serial number comes from what the directories say (names, sizes, times, places).
    std::uint32_t serial = Crc32(0, root.data(), root.size());
    // The root first, then Font and QPNL in order; the same directories give the same serial.
    for (const SourceDir& dir : dirs)
        serial = Crc32(serial, dir.entries.data(), dir.entries.size());

    // 3. Front to back.
    const std::vector<std::uint8_t> reserved = ReservedRegion(layout, serial, clusters.Next());
    ImagePlan plan;
    // Pieces follow the order clusters were handed out (root, folder tables, files), so each
    // piece's offset matches its cluster. Every area is padded to whole clusters, or to whole
    // sectors for the FAT16 root.
    plan.Bytes(reserved);
    for (int i = 0; i < g.fatCount; ++i)
        plan.Bytes(fat.Bytes());
    plan.Padded(root, fat32 ? std::uint64_t(rootClusters) * clusterBytes : std::uint64_t(layout.rootDirSectors) * g.bytesPerSector);
    for (const SourceDir& dir : dirs)
        plan.Padded(dir.entries, std::uint64_t(dir.clusters) * clusterBytes);
    for (const SourceDir& dir : dirs)
        for (const SourceFile& file : dir.files) {
            plan.File(file);
            plan.Zeros(std::uint64_t(file.clusters) * clusterBytes - file.size);
        }
    // The end of the last used cluster; nothing past it is planned.
    const std::uint64_t endOfData = plan.End();
    // An older image's bytes after this one's last cluster go (the cut frees only them); the
    // bytes before are all overwritten in place, which spares freeing and allocating them again.
    if (::ftruncate(fd, static_cast<off_t>(endOfData)) != 0 || ::ftruncate(fd, static_cast<off_t>(g.imageBytes)) != 0) {
        // Errors that mean no room become kNoRoom.
        const int error = errno;
        Fail(kCopyFailed, error == EFBIG || error == ENOSPC ? kNoRoom : kWriteError, imageName, error);
    }
    // Writes only up to the plan's end; the rest of the image, left by ftruncate, reads as zeros.
    BlockWriter out(fd, plan, imageName, signals, durable);
    out.Write();

    ImageSummary summary;
    summary.imageBytes = g.imageBytes;
    summary.files = fileCount;
    summary.fileBytes = fileBytes;
    // Crc32Zeros gets the count of bytes past the plan's end, so the summary's CRC covers the full
    // image size.
    summary.crc32 = Crc32Zeros(out.Crc(), g.imageBytes - plan.End());
    return summary;
}

} // namespace halvex
