#pragma once
// Writing a whole file in place through a temporary file and a rename: a failed write never
// truncates the only copy.
#include <QByteArrayView>
#include <QString>

// Writes `bytes` as the file `path`. False (and the old file untouched) when the file cannot be
// created, written completely or committed; `error` then says why.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Copies the file `source` over `target` the same way: the target is replaced only by a whole
// copy. False (and the old target untouched) when the source cannot be read or the copy cannot
// be written completely.
bool CopyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);
