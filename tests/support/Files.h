#pragma once
// File helpers for tests that work in temporary folders.
#include <QByteArray>
#include <QString>

// Writes the file (fails the test when it cannot be created).
void WriteFile(const QString& path, const QByteArray& content = QByteArray("x"));
// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
