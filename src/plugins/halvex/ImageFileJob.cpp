/*
 * Runs one image job. It checks format.bin and the request's folders, builds the FAT layout for
 * the size code, and writes the image under "<image>.part". It then syncs that file, renames it
 * into place, and only after that writes the check file. A failure ends the job through Fail, and
 * PartialFiles removes the temporary, the image and the check file on any exit that does not set
 * keep. The format path can be overridden under a mutex and is otherwise looked up beside the
 * loaded library.
 */
#include "FatImage.h"
#include "FormatFile.h"
#include "Jobs.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <mutex>

namespace halvex {

using namespace ImageLibraryContract;

namespace {

// This mutex guards the override string, which SetFormatFilePath may change while jobs read it.
std::mutex& FormatPathMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& FormatPathOverride()
{
    static std::string path;
    return path;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "img" gives ".", "/img" gives "/", and "a/b/img" gives "a/b".
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes a small file whole under a temporary name, then renames it into place.
bool WriteSmallFile(const std::string& path, const std::string& text)
{
    // Rename follows only a full write, fsync and close, so path holds either its old file or the
    // whole new text.
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

std::string CheckFileText(const FatLayout& layout, const std::string& imageName, const ImageSummary& summary)
{
    char text[512];
    // crc32 prints as eight lower-case hex digits, for example "0000abcd".
    std::snprintf(text, sizeof text,
        "format_version=%u\nimage_file=%s\nimage_size=%" PRIu64 "\nsize_code=%u\nfat_type=FAT%u\nfiles=%d\nfile_bytes=%" PRIu64 "\ncrc32=%08" PRIx32 "\n",
        unsigned(kFormatVersion), imageName.c_str(), summary.imageBytes, unsigned(layout.geometry.sizeCode),
        unsigned(layout.geometry.fatType), summary.files, summary.fileBytes, summary.crc32);
    return text;
}

// A regular file with no other name, so that writing it changes nothing else.
bool IsPlainFile(int fd)
{
    struct stat info {};
    // Requiring st_nlink == 1 rules out hard links, whose other names would see the overwrite.
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

// The image is written under its temporary name. An older image (a plain file) becomes that
// file and is overwritten in place, which costs less than deleting it first; anything else
// under either name goes.
void ReuseOldImage(const std::string& image, const std::string& temporary)
{
    // lstat does not follow links, so a symlink at the image name is unlinked rather than renamed
    // or written through.
    struct stat info {};
    if (::lstat(image.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
        && ::rename(image.c_str(), temporary.c_str()) == 0)
        return;
    ::unlink(image.c_str());
    // A leftover temporary that is not a single-link regular file is removed so that open creates
    // a fresh one, while a plain one is kept to be overwritten.
    if (::lstat(temporary.c_str(), &info) == 0 && !(S_ISREG(info.st_mode) && info.st_nlink == 1))
        ::unlink(temporary.c_str());
}

// Removes the partial image and whatever check file a failure leaves, keeping errno.
struct PartialFiles {
    std::string temporary, image, check;
    bool keep = false;
    ~PartialFiles()
    {
        if (keep)
            return;
        const int saved = errno;
        // Empty paths are skipped. The image path is removed as well, so a failure after the
        // rename leaves no image behind.
        for (const std::string* path : {&temporary, &image, &check})
            if (!path->empty())
                ::unlink(path->c_str());
        errno = saved;
    }
};

} // namespace

// An override set through SetFormatFilePath wins. Otherwise dladdr on this function finds the
// loaded library and the file is taken from its folder, falling back to the bare name, which
// resolves against the working directory.
std::string FormatFilePath()
{
    {
        std::lock_guard lock(FormatPathMutex());
        if (!FormatPathOverride().empty())
            return FormatPathOverride();
    }
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&FormatFilePath), &info) == 0 || !info.dli_fname)
        return kFormatFileName;
    return FolderOf(info.dli_fname) + "/" + kFormatFileName;
}

void SetFormatFilePath(const std::string& path)
{
    std::lock_guard lock(FormatPathMutex());
    FormatPathOverride() = path;
}

FormatFile CheckedFormatFile()
{
    // Missing and damaged files fail with different codes, so only a Valid file reaches the
    // caller.
    FormatFile format = ReadFormatFile(FormatFilePath());
    if (format.check == FormatCheck::Missing)
        Fail(kFormatMissing);
    if (format.check == FormatCheck::Damaged)
        Fail(kFormatDamaged);
    return format;
}

Outcome RunImageFileJob(const ImageFileRequest& request, JobSignals& signals)
{
    const FormatFile format = CheckedFormatFile();
    if (!IsFolder(request.source) || !IsFolder(request.source + "/QPNL"))
        Fail(kNoQpnlFolder);
    const Geometry* geometry = format.Find(request.sizeCode);
    const auto layout = geometry ? ComputeLayout(*geometry) : std::nullopt;
    if (!layout)
        Fail(kCopyFailed); // a size code this format.bin does not know
    const std::string imageFolder = FolderOf(request.image);
    // The image folder must be writable, while the check file only needs an existing folder. Both
    // names must be non-empty, so "out/" is refused.
    if (!IsFolder(imageFolder) || ::access(imageFolder.c_str(), W_OK) != 0 || NameOf(request.image).empty()
        || NameOf(request.check).empty() || !IsFolder(FolderOf(request.check)))
        Fail(kNoDestination);
    // This is the last point before any file on disk is touched.
    signals.CheckRunning();

    // From here on, any throw removes the temporary, the image and the check file, so once writing
    // starts the old image does not survive a failure.
    PartialFiles partial{request.image + ".part", request.image, request.check};
    ReuseOldImage(request.image, partial.temporary);
    ::unlink(request.check.c_str());
    // There is no O_TRUNC, so a reused old image is overwritten in place. O_NOFOLLOW makes open
    // fail on a symlink.
    const int fd = ::open(partial.temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        Fail(kNoDestination);
    ImageSummary summary;
    // On any exception the descriptor is closed before rethrowing, and PartialFiles removes the
    // files during unwinding.
    try {
        // This check runs on the open descriptor, so it judges the file actually being written
        // rather than the name.
        if (!IsPlainFile(fd))
            Fail(kNoDestination);
        summary = WriteFatImage(request.source, *layout, fd, NameOf(request.image), signals, request.durable);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // errno is saved right after fdatasync because close may overwrite it. The close error is
    // reported only when the sync succeeded.
    const bool synced = !request.durable || ::fdatasync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !synced)
        Fail(kCopyFailed, kWriteError, NameOf(request.image), synced ? errno : syncError);
    signals.CheckRunning();
    // The image gets its final name only once it is synced and closed, and the check file is
    // written after that.
    if (::rename(partial.temporary.c_str(), request.image.c_str()) != 0)
        Fail(kCopyFailed, kWriteError, NameOf(request.image), errno);
    if (!WriteSmallFile(request.check, CheckFileText(*layout, NameOf(request.image), summary)))
        Fail(kCopyFailed, kWriteError, NameOf(request.check), errno);
    // Both files are in place at this point, and keep stops PartialFiles from removing them.
    partial.keep = true;
    return Outcome{};
}

} // namespace halvex
