#pragma once
// Finding display modules plugged in as USB drives: removable disks in sysfs whose SCSI vendor
// string begins with "QELMAR", mounted according to the mount table. Plain C++, shared by the
// editor and the image library.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ModuleDrive {
    std::string root;    // the mount point, without a trailing "/"
    std::string vendor;  // as sysfs gives it, padded with blanks
    std::string product;
    std::uint64_t totalBytes = 0;
    int capacityClass = 0; // 128, 256 or 512
    int mode = 2;          // the image library's mode: 1 for class 128, else 2
    bool readOnly = false;
};

struct ModuleDriveScanInputs {
    std::string sysfsRoot = "/sys";
    std::string mountTable = "/proc/self/mountinfo";
    // Total bytes of the volume mounted at a root; nothing when that cannot be asked.
    std::function<std::optional<std::uint64_t>(const std::string& root)> volumeBytes;
};

// The real inputs: "/sys" and "/proc/self/mountinfo", or QVL_SYSFS_ROOT and QVL_MOUNTINFO when
// these are set, with statvfs for the size.
ModuleDriveScanInputs DefaultModuleDriveScanInputs();

// Total bytes of the file system at `root` (blocks × fragment size); nothing when statvfs fails.
std::optional<std::uint64_t> VolumeTotalBytes(const std::string& root);

// The capacity class of a volume by its size in whole millions of bytes: up to 190 is 128,
// 191 to 350 is 256, 351 to 650 is 512, above 650 is 256; no size (or none known) is 0.
int CapacityClass(std::optional<std::uint64_t> totalBytes);
// The image library's mode for a class: 1 for 128, else 2.
int LibraryModeForClass(int capacityClass);

// Every mounted module drive with a known size, sorted by its entry text.
std::vector<ModuleDrive> ScanModuleDrives(const ModuleDriveScanInputs& inputs = DefaultModuleDriveScanInputs());

// The module drive mounted at `root` (trailing "/" ignored), if the scan finds one.
std::optional<ModuleDrive> FindModuleDrive(const std::string& root,
    const ModuleDriveScanInputs& inputs = DefaultModuleDriveScanInputs());

// "QELMAR " + the first 9 characters of the product + " [ " + the mount point + " ]".
std::string ModuleDriveEntryText(const ModuleDrive& drive);

// A mount point of the mount table with its octal escapes (\040 \011 \012 \134) undone.
std::string UnescapeMountPath(const std::string& field);
