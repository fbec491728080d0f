#pragma once
// Small file and folder helpers of the working copy and the save.
#include <QString>

// Copies a file over another through "<target>.tmp~" beside the target and a rename, so that a
// failed copy never leaves a truncated target; an existing target is replaced only by a whole
// copy. False (and no temporary file left) when anything failed.
bool CopyFileReplacing(const QString& source, const QString& target);

// The path with exactly one trailing "/", or without any.
QString WithSlash(const QString& path);
QString WithoutSlash(QString path);

// Whether the path is a folder whose entries can be listed.
bool IsReadableFolder(const QString& path);
