#pragma once
// The call contract between the editor and its image library (libhalvex.so): the exports, their
// argument buffers, the progress and final codes, and the failure details. Plain C++, included by
// the program's loader and by the library itself.
#include <cstddef>

extern "C" {
// Copies the output folder's "QPNL" and "Font" onto the module drive registered under `drive`.
typedef void (*StartCreatingImageFn)(char outputPath[256], char drive, unsigned char mode, int* running,
    int* progress);
// Writes a FAT disk image of the source folder's "QPNL" and "Font", and its check file. The
// library needs no work buffer: the program passes null.
typedef void (*StartCreatingImageFileFn)(char source[512], char image[512], char check[512],
    unsigned char sizeCode, int* running, int* progress, void* workBuffer);
// Binds a letter 'a'..'z' to the mount point of a module drive (UTF-8). 0 when bound.
typedef int (*RegisterModuleDriveFn)(char drive, const char* root);
// After a final code other than 100: the reason (see FailureDetailCode) and, in `file`, the file
// concerned, relative to the output or drive folder (UTF-8, zero-terminated, cut to `size`).
typedef int (*GetFailureDetailFn)(char* file, int size);
}

namespace ImageLibraryContract {

inline constexpr const char* kLibraryFileName = "libhalvex.so";
inline constexpr const char* kFormatFileName = "format.bin";

inline constexpr const char* kStartCopyExport = "Start_Creating_Image";
inline constexpr const char* kStartImageFileExport = "Start_Creating_Image_File";
inline constexpr const char* kRegisterDriveExport = "Register_Module_Drive";
inline constexpr const char* kFailureDetailExport = "Get_Failure_Detail";

inline constexpr std::size_t kOutputPathBufferSize = 256; // copy: the output folder
inline constexpr std::size_t kImagePathBufferSize = 512;  // image: source, image and check file

// Progress below 100 is the percent of bytes done; these two are intermediate states.
inline constexpr int kPreparingDrive = 114;
inline constexpr int kFlushing = 115;

// Final codes.
inline constexpr int kSuccess = 100;
inline constexpr int kOutputNotFolder = 111;
inline constexpr int kNoQpnlFolder = 222;
inline constexpr int kFormatMissing = 333;
inline constexpr int kFormatDamaged = 444;
inline constexpr int kCancelled = 555;
inline constexpr int kCopyFailed = 666;
inline constexpr int kNoDestination = 777;
inline constexpr int kNoRoomOnDrive = 778;

// Whether a progress value read as unsigned 32-bit is a final code.
inline constexpr bool IsFinalCode(unsigned int progress) { return progress >= 100 && progress != 114 && progress != 115; }

// Reasons of Get_Failure_Detail; the errno of a read or write error stands above the low byte.
enum FailureReason : int {
    kNoFailure = 0,
    kReadError = 1,
    kWriteError = 2,
    kReadBackDiffers = 3,
    kNoRoom = 4,
    kDriveGone = 5,
    kTooLarge = 6,
    kBadName = 7,
};
inline constexpr int FailureDetailCode(FailureReason reason, int errorNumber = 0) { return reason | (errorNumber << 8); }
inline constexpr FailureReason FailureReasonOf(int code) { return static_cast<FailureReason>(code & 0xFF); }
inline constexpr int FailureErrnoOf(int code) { return code >> 8; }

} // namespace ImageLibraryContract
