#pragma once
// The flat record an element takes on the clipboard: 10,360 bytes at fixed offsets, texts as
// 128 UTF-16 units, no run-time state (a pop-up companion is a record of its own).
#include <QByteArray>
#include <QByteArrayView>

class CPageElement;

inline constexpr int kElementClipRecordSize = 10360;

// Zero-fills the record and writes the element's members at their offsets. A text longer than
// 127 units keeps its first 127.
void WriteElementClipRecord(const CPageElement& element, char* record);
QByteArray MakeElementClipRecord(const CPageElement& element);
// Sets the element's members from a record of kElementClipRecordSize bytes and clears its
// selection; the other run-time members stay as they are.
void ReadElementClipRecord(CPageElement& element, QByteArrayView record);
