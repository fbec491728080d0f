#pragma once
// Whole-file output of the build's converters.
#include <cstdint>
#include <vector>

#include <QString>

// Creates or replaces the file with exactly these bytes, through a temporary file that is
// renamed into place, so that a failed write leaves no partial file behind.
bool WriteFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes);
