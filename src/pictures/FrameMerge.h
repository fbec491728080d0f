#pragma once
// Joins the temporary frame files of an animation into its compiled file.
#include <cstdint>

#include <QString>
#include <QStringList>

// Writes the sources, in list order, into the target (replacing it) and then deletes the
// sources that were copied. A source that cannot be opened is skipped and kept.
// Returns 0 when done; -1 when the target path or the list is empty, the target cannot be
// written, a source is empty or cannot be read whole (the sources are then kept and no target
// is written); -2 when memory for a source cannot be obtained.
std::int16_t MergeAndRemoveFiles(const QString& targetPath, const QStringList& sourcePaths);
