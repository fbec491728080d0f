#pragma once
// The files that go onto a module drive and their byte-exact comparison. Plain C++ and POSIX,
// shared by the editor's verify and the image library's read-back. Paths are UTF-8.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The names of the regular files directly in `folder` (symbolic links followed, folders left
// out), in the byte order of their names. Empty when the folder cannot be listed.
std::vector<std::string> ListFolderFiles(const std::string& folder);

// The same files with their sizes and modification times, found in the same look.
struct FolderFile {
    std::string name;
    std::uint64_t size = 0;
    std::time_t mtime = 0;
};
std::vector<FolderFile> ListFolderFileSizes(const std::string& folder);

// The names of the folders directly in `folder` (symbolic links followed), in the byte order of
// their names. The module's folders are flat: a copy or an image leaves these out.
std::vector<std::string> ListSubfolders(const std::string& folder);

// The two folders of the output that reach the module, in the order they are compared.
inline const std::vector<std::string>& ModuleFolderNames()
{
    static const std::vector<std::string> names{"QPNL", "Font"};
    return names;
}

// Asks the kernel to forget its cached pages of the file, so that the next read comes from the
// medium. Quietly does nothing where the platform cannot.
void DropFileCache(int fd);

struct FileComparison {
    enum Result { Equal, Differs, ReadError } result = Equal;
    int errorNumber = 0;   // for ReadError
    bool failedOnA = true; // for ReadError: which file failed
};

// Reads both files once in 1 MiB blocks, after dropping the cached pages of `a` (the copy on the
// drive), and compares their lengths and bytes.
FileComparison CompareFiles(const std::string& a, const std::string& b);

// True when both files open for reading, their lengths are equal and their bytes are equal.
bool CompareFilesExact(const std::string& a, const std::string& b);
