/*
 * Finds module drives by joining two sources: removable disks under the sysfs root, each with the
 * "major:minor" numbers of itself and its partitions, and the mount table, each mount with its
 * device numbers, root, mount point and read-only flag. ScanModuleDrives keeps disks whose vendor
 * begins with "QELMAR" and that have a mount of the whole file system on one of their devices,
 * asks the size callback for that mount point, classifies the size and sorts the result by entry
 * text. All outside inputs come through ModuleDriveScanInputs, so a scan can also run over a
 * prepared folder tree and mount file.
 */
#include "platform/ModuleDrives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Capacity is judged in decimal millions of bytes, not in powers of two.
constexpr std::uint64_t kMillion = 1000000;

// The file's first line without its line end; nothing when it cannot be read.
std::optional<std::string> ReadSysfsLine(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    std::getline(in, line);
    // Drops a trailing carriage return as well as the "\n" that getline already removed.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Trims spaces and tabs at both ends; an all-blank text gives an empty string. It is used on
// "removable" and "dev" only; vendor and model keep their padding.
std::string StripBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

struct Disk {
    std::string vendor, product;
    std::set<std::string> devices; // "major:minor" of the disk and its partitions
};

// One entry per folder in <root>/block whose "removable" file reads "1". A block folder that
// cannot be listed gives no disks, as the error_code form of the iterator then starts at its end.
// A missing vendor or model file reads as "(NULL)".
std::vector<Disk> RemovableDisks(const std::string& sysfsRoot)
{
    std::vector<Disk> disks;
    std::error_code error;
    const fs::path block = fs::path(sysfsRoot) / "block";
    for (const fs::directory_entry& entry : fs::directory_iterator(block, error)) {
        const fs::path disk = entry.path();
        if (StripBlanks(ReadSysfsLine(disk / "removable").value_or("")) != "1")
            continue;
        Disk found;
        found.vendor = ReadSysfsLine(disk / "device" / "vendor").value_or("(NULL)");
        found.product = ReadSysfsLine(disk / "device" / "model").value_or("(NULL)");
        if (auto dev = ReadSysfsLine(disk / "dev"))
            found.devices.insert(StripBlanks(*dev));
        std::error_code partError;
        // Partitions are the subfolders holding a "partition" file; their device numbers join the
        // disk's set so that a mount of any partition leads back to this disk.
        for (const fs::directory_entry& part : fs::directory_iterator(disk, partError)) {
            std::error_code isError;
            if (!fs::exists(part.path() / "partition", isError))
                continue;
            if (auto dev = ReadSysfsLine(part.path() / "dev"))
                found.devices.insert(StripBlanks(*dev));
        }
        disks.push_back(std::move(found));
    }
    return disks;
}

struct Mount {
    std::string device, root, mountPoint;
    bool readOnly = false;
};

// Matches whole comma-separated items only, so "ro" is not found inside a longer option.
bool HasOption(const std::string& options, const std::string& option)
{
    std::stringstream list(options);
    std::string item;
    while (std::getline(list, item, ','))
        if (item == option)
            return true;
    return false;
}

// An unreadable table gives no mounts; a line with fewer than six fields is skipped.
std::vector<Mount> ReadMountTable(const std::string& path)
{
    std::vector<Mount> mounts;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::stringstream fields(line);
        std::vector<std::string> field;
        for (std::string f; fields >> f;)
            field.push_back(f);
        if (field.size() < 6)
            continue;
        Mount mount;
        // The "major:minor" field has the same form as the sysfs "dev" files, which is how a mount
        // is tied to a disk.
        mount.device = field[2];
        mount.root = UnescapeMountPath(field[3]);
        mount.mountPoint = UnescapeMountPath(field[4]);
        mount.readOnly = HasOption(field[5], "ro");
        // The optional fields vary in number, so the super-options are found as the third field
        // after the "-" separator; without a "-", or with fewer than three fields after it, only
        // the mount's own options count. Example: "... rw,nosuid - vfat /dev/sdb1 ro,fmask=0022"
        // is read-only.
        auto dash = std::find(field.begin() + 6, field.end(), "-");
        if (field.end() - dash > 3 && HasOption(*(dash + 3), "ro"))
            mount.readOnly = true;
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

// Keeps a lone "/": "/media/m//" becomes "/media/m", "/" stays "/".
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

ModuleDriveScanInputs DefaultModuleDriveScanInputs()
{
    ModuleDriveScanInputs inputs;
    // An unset or empty variable leaves the default path.
    if (const char* sys = std::getenv("QVL_SYSFS_ROOT"); sys && *sys)
        inputs.sysfsRoot = sys;
    if (const char* mounts = std::getenv("QVL_MOUNTINFO"); mounts && *mounts)
        inputs.mountTable = mounts;
    inputs.volumeBytes = VolumeTotalBytes;
    return inputs;
}

std::optional<std::uint64_t> VolumeTotalBytes(const std::string& root)
{
    struct statvfs info {};
    if (statvfs(root.c_str(), &info) != 0)
        return std::nullopt;
    // Both factors are widened to 64 bits before multiplying.
    return static_cast<std::uint64_t>(info.f_blocks) * static_cast<std::uint64_t>(info.f_frsize);
}

int CapacityClass(std::optional<std::uint64_t> totalBytes)
{
    if (!totalBytes || *totalBytes == 0)
        return 0;
    // Integer division truncates: 190,999,999 bytes is 190 millions, class 128; 512,000,000 is
    // 512, class 512; 2,000,000,000 is 2000, class 256.
    const std::uint64_t millions = *totalBytes / kMillion;
    if (millions <= 190)
        return 128;
    if (millions <= 350)
        return 256;
    if (millions <= 650)
        return 512;
    return 256;
}

int LibraryModeForClass(int capacityClass)
{
    // Class 0 would give 2, but ScanModuleDrives drops class 0 before asking.
    return capacityClass == 128 ? 1 : 2;
}

std::string UnescapeMountPath(const std::string& field)
{
    std::string path;
    for (size_t i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash; only the four listed escapes are decoded and
        // any other backslash is copied as it stands. Example: "my\040disk" becomes "my disk".
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits == "040" || digits == "011" || digits == "012" || digits == "134") {
                // Read in base 8, "040" is 32, a space.
                path += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        path += field[i];
    }
    return path;
}

std::vector<ModuleDrive> ScanModuleDrives(const ModuleDriveScanInputs& inputs)
{
    const std::vector<Mount> mounts = ReadMountTable(inputs.mountTable);
    std::vector<ModuleDrive> drives;
    for (const Disk& disk : RemovableDisks(inputs.sysfsRoot)) {
        // A prefix test, so the blanks that pad the vendor string do not matter.
        if (disk.vendor.rfind("QELMAR", 0) != 0)
            continue;
        auto mount = std::find_if(mounts.begin(), mounts.end(),
            [&](const Mount& m) { return m.root == "/" && disk.devices.count(m.device) != 0; });
        if (mount == mounts.end())
            continue;
        ModuleDrive drive;
        drive.root = WithoutTrailingSlash(mount->mountPoint);
        drive.vendor = disk.vendor;
        drive.product = disk.product;
        // Without a callback the size is unknown, the class is 0 and the drive is skipped.
        const auto bytes = inputs.volumeBytes ? inputs.volumeBytes(drive.root) : std::nullopt;
        drive.capacityClass = CapacityClass(bytes);
        if (drive.capacityClass == 0)
            continue;
        // A nonzero class implies a size was returned, so bytes holds a value here.
        drive.totalBytes = *bytes;
        drive.mode = LibraryModeForClass(drive.capacityClass);
        drive.readOnly = mount->readOnly;
        drives.push_back(std::move(drive));
    }
    // Drives with equal entry texts keep the order in which sysfs listed them.
    std::stable_sort(drives.begin(), drives.end(), [](const ModuleDrive& a, const ModuleDrive& b) {
        return ModuleDriveEntryText(a) < ModuleDriveEntryText(b);
    });
    return drives;
}

std::optional<ModuleDrive> FindModuleDrive(const std::string& root, const ModuleDriveScanInputs& inputs)
{
    const std::string wanted = WithoutTrailingSlash(root);
    // Each call runs a whole new scan.
    for (ModuleDrive& drive : ScanModuleDrives(inputs))
        if (drive.root == wanted)
            return std::move(drive);
    return std::nullopt;
}

std::string ModuleDriveEntryText(const ModuleDrive& drive)
{
    // The first 9 characters, counting a UTF-8 sequence as one.
    size_t end = 0;
    // Each step passes one lead byte and then every continuation byte (10xxxxxx). Example: for
    // "Ünit-Panel", "Ü" takes two bytes, so nine characters end at byte 10 and the text is
    // "Ünit-Pane".
    for (int characters = 0; end < drive.product.size() && characters < 9; ++characters) {
        ++end;
        while (end < drive.product.size() && (static_cast<unsigned char>(drive.product[end]) & 0xC0) == 0x80)
            ++end;
    }
    return "QELMAR " + drive.product.substr(0, end) + " [ " + drive.root + " ]";
}
