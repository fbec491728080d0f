#pragma once
// Reading a whole file.
#include <QByteArray>
#include <QString>

// Reads the whole file into `bytes`. False, with `bytes` empty, when the file cannot be opened
// or a read fails part-way (a file cut short is never taken for the whole); `error` then says
// why.
bool ReadFileBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
