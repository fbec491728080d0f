#pragma once
#include <QString>

// Copies a file over another through "<target>.tmp~" beside the target and a rename, so that a
// failed copy never leaves a truncated target; an existing target is replaced only by a whole
// copy. False (and no temporary file left) when anything failed.
bool CopyFileReplacing(const QString& source, const QString& target);
