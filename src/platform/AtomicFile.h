#pragma once
// Writing a whole file in place through a temporary file and a rename: a failed write never
// truncates the only copy.
#include <QByteArrayView>
#include <QString>

// Writes `bytes` as the file `path`. False (and the old file untouched) when the file cannot be
// created, written completely or committed; `error` then says why.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);
