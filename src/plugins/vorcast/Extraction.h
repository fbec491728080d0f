#pragma once
// One extraction: reads a DGUS project folder and writes the work folder (CSV files in code
// page 936 and 24-bit BMP pictures) with its "extract.log".
#include <QString>

#include <functional>

namespace vorcast {

// Told the progress (1 to 99) between files; returns false to stop the run.
using ProgressFn = std::function<bool(int progress)>;

// Returns the final code: 100, or 444, 555, 777 (ExtractionLibraryContract.h).
int ExtractDgusProject(const QString& dgusFolder, const QString& workFolder, const ProgressFn& progress);

} // namespace vorcast
