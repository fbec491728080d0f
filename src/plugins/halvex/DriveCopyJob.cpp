/*
 * Copies the output's module folders onto a mounted module drive as plain files. RunCopyJob checks
 * the output folder and the drive, lists each module folder's files, refuses names the FAT drive
 * cannot hold, and compares the room needed with the free room plus what the old files free. It
 * then removes the old files and copies every file through one DriveWriter, which reports a share
 * of the job's total bytes. Each file is flushed and compared with its source, and a final syncfs
 * and drive check end the job. Failures leave through Fail; the two hooks, guarded by one mutex,
 * let tests replace the free-room probe and run code after each written block.
 */
#include "FatNames.h"
#include "FormatFile.h"
#include "Jobs.h"
#include "platform/ModuleDrives.h"
#include "platform/ModuleFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <memory>
#include <mutex>

namespace halvex {

using namespace ImageLibraryContract;

namespace {

// 4 MiB per read and write; each DriveWriter allocates this buffer once and reuses it for every
// file.
constexpr size_t kCopyBlockBytes = 4u << 20;

// An empty function means the real behaviour is used. The mutex keeps a setter and a running job
// from touching the same std::function at once.
struct Hooks {
    std::mutex mutex;
    std::function<void(const std::string&)> afterBlock;
    std::function<std::optional<std::uint64_t>(const std::string&)> freeRoom;
};

Hooks& TestHooks()
{
    static Hooks hooks;
    return hooks;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct OutputFile {
    std::string relative, source, destination;
    std::uint64_t size = 0;
};

// Bytes the caller may use: f_bavail blocks times f_frsize, e.g. 1000 blocks of 4096 give
// 4,096,000. A failed statvfs gives nullopt, which RunCopyJob treats as no room. The probe hook
// runs while the mutex is held.
std::optional<std::uint64_t> FreeBytes(const std::string& root)
{
    {
        std::lock_guard lock(TestHooks().mutex);
        if (TestHooks().freeRoom)
            return TestHooks().freeRoom(root);
    }
    struct statvfs info {};
    if (::statvfs(root.c_str(), &info) != 0)
        return std::nullopt;
    return std::uint64_t(info.f_bavail) * info.f_frsize;
}

// Falls back to 4096 when statvfs fails or reports a zero unit, so RoundUp never divides by zero.
std::uint64_t AllocationUnit(const std::string& root)
{
    struct statvfs info {};
    if (::statvfs(root.c_str(), &info) != 0 || info.f_frsize == 0)
        return 4096;
    return info.f_frsize;
}

// Rounds up to whole units: 5000 bytes with a 4096 unit give (5000 + 4095) / 4096 = 2 units, so
// 8192; 0 stays 0.
std::uint64_t RoundUp(std::uint64_t bytes, std::uint64_t unit) { return (bytes + unit - 1) / unit * unit; }

// The module drive still mounted at the root, writable; 777 when not.
void CheckDrive(const std::string& root, const std::string& file, FailureReason reason)
{
    // Fails when the scan finds no drive at the root, when it is read-only, or when access denies
    // writing. The reason passed in tells the stage: kNoFailure for the first check, kDriveGone
    // after writing.
    const auto drive = FindModuleDrive(root);
    if (!drive || drive->readOnly || ::access(root.c_str(), W_OK) != 0)
        Fail(kNoDestination, reason, file);
}

// A write error is the drive gone when the scan no longer finds it, else a failed copy.
[[noreturn]] void FailWrite(const std::string& root, const std::string& file, int error)
{
    // Checked first, so a drive that vanished is reported as gone rather than as a write error.
    CheckDrive(root, file, kDriveGone);
    // Disk full, file too large and quota exceeded all count as no room.
    const bool full = error == ENOSPC || error == EFBIG || error == EDQUOT;
    Fail(kCopyFailed, full ? kNoRoom : kWriteError, file, error);
}

// Closes on scope exit, so the Fail paths leak no descriptor; setting fd to -1 hands the
// descriptor off.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// write may take fewer bytes than asked, so this loops until all are written. EINTR is retried,
// and any other error ends in FailWrite, which does not return.
void WriteAll(int fd, const char* data, size_t size, const std::string& root, const std::string& file)
{
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            FailWrite(root, file, errno);
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
}

// m_done accumulates over every file of the job, so progress is a share of the whole job rather
// than of one file.
class DriveWriter {
public:
    DriveWriter(std::string root, std::uint64_t total, JobSignals& signals)
        : m_root(std::move(root)), m_total(total), m_signals(signals), m_buffer(new char[kCopyBlockBytes])
    {
    }

    // Writes one file in large blocks, flushes it, drops its cache and reads it back.
    void Copy(const OutputFile& file)
    {
        Fd source{::open(file.source.c_str(), O_RDONLY | O_CLOEXEC)};
        if (source.fd < 0)
            Fail(kCopyFailed, kReadError, file.relative, errno);
        // O_TRUNC overwrites an existing file, and O_NOFOLLOW refuses a symbolic link at the
        // destination. Mode 0644 applies only when the file is created.
        Fd target{::open(file.destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644)};
        if (target.fd < 0)
            FailWrite(m_root, file.relative, errno);
        std::uint64_t written = 0;
        for (;;) {
            // Checked before each block, so a stop takes effect within one 4 MiB block.
            m_signals.CheckRunning();
            const ssize_t got = ::read(source.fd, m_buffer.get(), kCopyBlockBytes);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                Fail(kCopyFailed, kReadError, file.relative, errno);
            if (got == 0)
                break;
            WriteAll(target.fd, m_buffer.get(), static_cast<size_t>(got), m_root, file.relative);
#ifdef SYNC_FILE_RANGE_WRITE
            // Starts the block's writeback now, so that the file's fsync finds little left to do.
            ::sync_file_range(target.fd, static_cast<off_t>(written), static_cast<off_t>(got), SYNC_FILE_RANGE_WRITE);
#endif
            // written is this file's offset, used by sync_file_range for the next block.
            written += static_cast<std::uint64_t>(got);
            m_done += static_cast<std::uint64_t>(got);
            // With files of 6 MiB and 2 MiB, total is 8 MiB, and the first block reports 4 of 8.
            m_signals.ReportShare(m_done, m_total);
            AfterBlock(file.destination);
        }
        if (::fsync(target.fd) != 0)
            FailWrite(m_root, file.relative, errno);
        DropFileCache(target.fd);
        // The descriptor is taken out of the guard before closing, so the destructor cannot close
        // it a second time, and an error from close can still be reported.
        const int fd = target.fd;
        target.fd = -1;
        if (::close(fd) != 0)
            FailWrite(m_root, file.relative, errno);
        // A read error or any difference from the source fails the job under the file's relative
        // name.
        const FileComparison comparison = CompareFiles(file.destination, file.source);
        if (comparison.result == FileComparison::ReadError)
            Fail(kCopyFailed, kReadError, file.relative, comparison.errorNumber);
        if (comparison.result == FileComparison::Differs)
            Fail(kCopyFailed, kReadBackDiffers, file.relative);
        // Checked after every file, so a drive that disappears during the job is reported as gone.
        CheckDrive(m_root, file.relative, kDriveGone);
    }

private:
    // The hook is copied under the mutex and called unlocked, so the hook itself may call
    // SetDriveWriteHook without a deadlock.
    static void AfterBlock(const std::string& path)
    {
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard lock(TestHooks().mutex);
            hook = TestHooks().afterBlock;
        }
        if (hook)
            hook(path);
    }

    std::string m_root;
    std::uint64_t m_total;
    JobSignals& m_signals;
    std::unique_ptr<char[]> m_buffer;
    std::uint64_t m_done = 0;
};

// Removes every entry directly in a drive folder that is not a folder (files and links, never
// followed), and makes the folder when it is missing. Subfolders stay.
void ClearDriveFolder(const std::string& root, const std::string& name)
{
    const std::string folder = root + "/" + name;
    struct stat info {};
    // Any lstat failure leads to mkdir; a failed mkdir goes through FailWrite.
    if (::lstat(folder.c_str(), &info) != 0) {
        if (::mkdir(folder.c_str(), 0755) != 0)
            FailWrite(root, name, errno);
        return;
    }
    // A non-folder at the folder's name is not removed; it fails with ENOTDIR.
    if (!S_ISDIR(info.st_mode))
        Fail(kCopyFailed, kWriteError, name, ENOTDIR);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        FailWrite(root, name, errno);
    // Names are collected first and unlinked after closedir, so the folder is not changed while it
    // is being read.
    std::vector<std::string> doomed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        // Entries that vanish before lstat are skipped.
        if (file != "." && file != ".." && ::lstat((folder + "/" + file).c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            doomed.push_back(file);
    }
    ::closedir(dir);
    for (const std::string& file : doomed)
        if (::unlink((folder + "/" + file).c_str()) != 0)
            FailWrite(root, name + "/" + file, errno);
}

} // namespace

// Passing an empty function restores the default of no call.
void SetDriveWriteHook(std::function<void(const std::string& drivePath)> hook)
{
    std::lock_guard lock(TestHooks().mutex);
    TestHooks().afterBlock = std::move(hook);
}

// Passing an empty function restores the statvfs probe.
void SetFreeRoomProbe(std::function<std::optional<std::uint64_t>(const std::string& root)> probe)
{
    std::lock_guard lock(TestHooks().mutex);
    TestHooks().freeRoom = std::move(probe);
}

Outcome RunCopyJob(const CopyRequest& request, JobSignals& signals)
{
    CheckedFormatFile();
    // The checks run in order: the output folder, its QPNL subfolder, a registered drive root that
    // is a folder, then a writable module drive.
    if (!IsFolder(request.outputFolder))
        Fail(kOutputNotFolder);
    if (!IsFolder(request.outputFolder + "/QPNL"))
        Fail(kNoQpnlFolder);
    const std::string& root = request.driveRoot;
    if (root.empty() || !IsFolder(root))
        Fail(kNoDestination);
    CheckDrive(root, "", kNoFailure);

    // What is written, and whether it fits once the old files are gone.
    const std::uint64_t unit = AllocationUnit(root);
    std::vector<OutputFile> files;
    std::uint64_t total = 0, needed = 0, freed = 0;
    // needed counts one unit for each folder plus every file rounded to units. With a 4096 unit
    // and files of 5000 and 100 bytes, needed is 4096 + 8192 + 4096 = 16384 and total is 5100.
    for (const std::string& name : ModuleFolderNames()) {
        needed += unit; // the folder itself
        // Two names with the same FoldedName would clash on the drive, so the second one fails.
        std::set<std::string> folded;
        for (const FolderFile& found : ListFolderFileSizes(request.outputFolder + "/" + name)) {
            const std::string& fileName = found.name;
            OutputFile file{name + "/" + fileName, request.outputFolder + "/" + name + "/" + fileName, root + "/" + name + "/" + fileName, found.size};
            // The module's drive is FAT: refuse what it cannot hold before anything is touched.
            if (!LongName(fileName) || !folded.insert(FoldedName(fileName)).second)
                Fail(kCopyFailed, kBadName, file.relative);
            total += file.size;
            needed += RoundUp(file.size, unit);
            files.push_back(std::move(file));
        }
        // freed counts the existing entries that stat can read, each rounded to units; an entry
        // stat cannot read adds nothing.
        for (const std::string& old : ListFolderFiles(root + "/" + name)) {
            struct stat info {};
            if (::stat((root + "/" + name + "/" + old).c_str(), &info) == 0)
                freed += RoundUp(static_cast<std::uint64_t>(info.st_size), unit);
        }
    }
    const auto free = FreeBytes(root);
    // A failed probe counts as no room. The failure names the first file, or nothing when there is
    // no file to write.
    if (!free || needed > *free + freed)
        Fail(kNoRoomOnDrive, kNoRoom, files.empty() ? std::string() : files.front().relative);
    // The last stop point before the drive is changed.
    signals.CheckRunning();

    signals.Report(kPreparingDrive);
    // Every folder is cleared before any file is copied.
    for (const std::string& name : ModuleFolderNames())
        ClearDriveFolder(root, name);

    DriveWriter writer(root, total, signals);
    for (const OutputFile& file : files)
        writer.Copy(file);

    signals.Report(kFlushing);
    // syncfs flushes the whole filesystem that holds the root. A failed open and a failed syncfs
    // both go through FailWrite with errno.
    Fd rootFd{::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (rootFd.fd < 0 || ::syncfs(rootFd.fd) != 0)
        FailWrite(root, "", errno);
    // A final check, so a drive removed during the flush is reported as gone.
    CheckDrive(root, "", kDriveGone);
    return Outcome{};
}

} // namespace halvex
