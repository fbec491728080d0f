/*
 * Lists the entries of a folder by type through stat, and compares two files byte for byte.
 * CompareFiles opens both, compares their sizes, drops the page cache of the first so that its
 * bytes come from the medium, then reads both in step in 1 MiB blocks through ReadFull until both
 * end or a block differs.
 */
#include "platform/ModuleFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// 1 MiB; each comparison allocates two buffers of this size.
constexpr size_t kBlockBytes = 1 << 20;

// Closes on scope exit, so every return in CompareFiles releases whichever descriptors were
// opened.
struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to `size` bytes, going on after short reads; -1 with errno on an error.
ssize_t ReadFull(int fd, char* buffer, size_t size)
{
    // Gives fewer than `size` bytes only at end of file; interrupted reads are retried, and any
    // other error returns -1 with errno as read left it.
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

namespace {

// The entries directly in `folder` whose type (symbolic links followed) `wanted` accepts, with
// what stat says of them, in the byte order of their names.
template <typename Wanted>
std::vector<std::pair<std::string, struct stat>> ListFolderEntries(const std::string& folder, Wanted wanted)
{
    std::vector<std::pair<std::string, struct stat>> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    // readdir returns entries in no fixed order, hence the sort afterwards.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // stat follows symbolic links; an entry whose stat fails, such as a link to nothing, is
        // left out.
        if (::stat((folder + "/" + name).c_str(), &info) == 0 && wanted(info.st_mode))
            entries.emplace_back(name, info);
    }
    ::closedir(dir);
    // Plain string comparison: "Font" comes before "QPNL", which comes before "font".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

template <typename Wanted>
std::vector<std::string> ListFolderNames(const std::string& folder, Wanted wanted)
{
    std::vector<std::string> names;
    for (auto& entry : ListFolderEntries(folder, wanted))
        names.push_back(std::move(entry.first));
    return names;
}

bool IsFile(mode_t mode) { return S_ISREG(mode); }
bool IsFolder(mode_t mode) { return S_ISDIR(mode); }

} // namespace

std::vector<std::string> ListFolderFiles(const std::string& folder)
{
    return ListFolderNames(folder, IsFile);
}

std::vector<FolderFile> ListFolderFileSizes(const std::string& folder)
{
    std::vector<FolderFile> files;
    for (auto& [name, info] : ListFolderEntries(folder, IsFile))
        files.push_back({std::move(name), static_cast<std::uint64_t>(info.st_size), info.st_mtime});
    return files;
}

std::vector<std::string> ListSubfolders(const std::string& folder)
{
    return ListFolderNames(folder, IsFolder);
}

// Offset 0 and length 0 cover the whole file.
void DropFileCache(int fd)
{
#ifdef POSIX_FADV_DONTNEED
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
#else
    (void)fd;
#endif
}

FileComparison CompareFiles(const std::string& a, const std::string& b)
{
    FileComparison comparison;
    FdCloser fa{::open(a.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fa.fd < 0)
        return {FileComparison::ReadError, errno, true};
    FdCloser fb{::open(b.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fb.fd < 0)
        return {FileComparison::ReadError, errno, false};
    struct stat sa {}, sb {};
    if (::fstat(fa.fd, &sa) != 0)
        return {FileComparison::ReadError, errno, true};
    if (::fstat(fb.fd, &sb) != 0)
        return {FileComparison::ReadError, errno, false};
    // Files of different sizes are judged different without reading either.
    if (sa.st_size != sb.st_size)
        return {FileComparison::Differs, 0, true};
    // Only the first file's cache is dropped; the second may be read from cached pages.
    DropFileCache(fa.fd);
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fa.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    ::posix_fadvise(fb.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    std::unique_ptr<char[]> bufferA(new char[kBlockBytes]);
    std::unique_ptr<char[]> bufferB(new char[kBlockBytes]);
    for (;;) {
        const ssize_t gotA = ReadFull(fa.fd, bufferA.get(), kBlockBytes);
        if (gotA < 0)
            return {FileComparison::ReadError, errno, true};
        const ssize_t gotB = ReadFull(fb.fd, bufferB.get(), kBlockBytes);
        if (gotB < 0)
            return {FileComparison::ReadError, errno, false};
        // Unequal counts within a block, as when a file changed length after fstat, also count as
        // a difference.
        if (gotA != gotB || std::memcmp(bufferA.get(), bufferB.get(), static_cast<size_t>(gotA)) != 0)
            return {FileComparison::Differs, 0, true};
        // Both ended together after equal blocks, so the default Equal result stands.
        if (gotA == 0)
            return comparison;
    }
}

bool CompareFilesExact(const std::string& a, const std::string& b)
{
    // A read error counts as not equal.
    return CompareFiles(a, b).result == FileComparison::Equal;
}
