#pragma once
// Small file and folder helpers of the working copy and the save.
#include <QString>

// The path with exactly one trailing "/", or without any.
QString WithSlash(const QString& path);
QString WithoutSlash(QString path);

// Whether the path is a folder whose entries can be listed.
bool IsReadableFolder(const QString& path);
