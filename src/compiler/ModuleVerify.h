#pragma once
// The download's verify without a window: compares the drive's "QPNL" and "Font" with the output
// folder's, file by file, in name order, "QPNL" first.
#include <QString>

#include <atomic>
#include <functional>

struct ModuleVerifyResult {
    bool passed = false;
    int total = 0;      // n: the files directly in the output's two folders
    int compared = 0;   // k: the files found equal before the walk ended
    QString failedFile; // "QPNL/name" or "Font/name"; empty when it passed or a drive folder is missing
};

// Runs on any thread; `progress` (may be empty) gets (k, n) once before the first comparison and
// after every file found equal. A set `stop` flag ends the walk between two files (not passed).
ModuleVerifyResult VerifyModuleFiles(const QString& outputFolder, const QString& driveRoot,
    const std::function<void(int k, int n)>& progress = {}, const std::atomic<bool>* stop = nullptr);

// True when both files open for reading and are equal in length and bytes; the first file's
// cached pages are dropped first, so a file on a drive is read from the drive.
bool CompareFilesExact(const QString& a, const QString& b);
