#pragma once
// The call contract of the DGUS extraction library ("libvorcast.so"), shared by the library and
// the program that loads it.
//
// int Start_DWIN_Extraction(const char* dgusFolder, const char* workFolder, int* running, int* progress)
//
// Both paths are UTF-8 (QFile::encodeName), zero-terminated, of any length; the work folder ends
// with "/". The library copies both, starts one worker thread and returns 0 at once. A call while
// its worker runs stores kExtractionStopped into that call's progress and does nothing else.
// The worker keeps *progress between 1 and 99, reads *running between files and stops when it
// is 0; its last access to either integer stores one final code. Both sides reach the integers
// through std::atomic_ref<int>.

extern "C" {
using StartDwinExtractionFn = int (*)(const char* dgusFolder, const char* workFolder, int* running, int* progress);
}

inline constexpr char kStartDwinExtractionName[] = "Start_DWIN_Extraction";

// Final codes stored into the progress integer.
inline constexpr int kExtractionSucceeded = 100;
inline constexpr int kExtractionNotDgus = 444;    // no DWIN_SET folder, or no touch or display file
inline constexpr int kExtractionDamaged = 555;    // a DGUS file is damaged or of an unknown kind
inline constexpr int kExtractionStopped = 777;    // the work folder cannot be written, or stopped
