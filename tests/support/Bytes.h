#pragma once
// Golden-byte helpers for format tests.
#include <QByteArray>
#include <QString>

#include <initializer_list>

// Bytes from a list of values 0..255.
QByteArray Bytes(std::initializer_list<int> values);
// Bytes from a hex text; spaces are ignored ("FF FE FF 00").
QByteArray HexBytes(const char* hex);
// A readable dump for failure messages ("FF FE FF 00").
std::string HexDump(const QByteArray& bytes);
