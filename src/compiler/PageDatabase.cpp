#include "compiler/PageDatabase.h"

namespace PageDatabase {

const ListLayout kLists[kListCount] = {
    {100, 0, 112, 108, -1, 0},  // Touch Key
    {101, 0, 32, 28, -1, 0},    // String Variable
    {103, 0, 48, 36, 12, 16},   // Number Variable or Timer, 16-bit VP
    {103, 0, 48, 36, 12, 32},   // the same, 32-bit VP
    {103, 0, 48, 36, 12, 64},   // the same, 64-bit VP
    {104, 0, 24, 20, -1, 0},    // Real Time Clock
    {105, 0, 36, 32, -1, 0},    // Animation
    {22, 0, 48, 36, -1, 0},     // pop-up title of a "PIP Number Keyboard" key
    {23, 0, 32, 28, -1, 0},     // pop-up title of a "PIP RTC" key
    {118, 0, 36, 32, -1, 0},    // Draw Pad
    {102, 0, 152, 148, -1, 0},  // Static String
    {106, 0, 28, 24, -1, 0},    // Static Icon
    {107, 0, 28, 24, -1, 0},    // Bitmap
    {109, 0, 28, 24, -1, 0},    // Graph
    {18, 0, 88, 84, -1, 0},     // page event
    {19, 0, 12, 8, -1, 0},      // page link
    {120, 0, 68, 64, -1, 0},    // Progress Bar
    {121, 127, 48, 44, -1, 0},  // Indexed Icon and Tachometer
    {122, 0, 56, 40, 25, 16},   // Decimal Icon, 16-bit VP
    {122, 0, 56, 40, 25, 32},   // the same, 32-bit VP
    {20, 0, 24, 20, -1, 0},     // pop-up window
    {21, 0, 32, 28, -1, 0},     // pop-up title of a "PIP Keyboard" key
    {123, 0, 116, 112, -1, 0},  // Virtual Key
};

int ListIndexOf(int kind, const QByteArray& record)
{
    for (int i = 0; i < kListCount; ++i) {
        const ListLayout& list = kLists[i];
        if (list.kind != kind && list.otherKind != kind)
            continue;
        if (list.widthOffset < 0)
            return i;
        if (list.widthOffset < record.size() && uchar(record[list.widthOffset]) == list.width)
            return i;
    }
    return -1;
}

int RecordSize(int kind)
{
    switch (kind) {
    case RecordKind::kPage: return kPageRecordSize;
    case RecordKind::kBackground: return kBackgroundRecordSize;
    case RecordKind::kBitIcon:
    case RecordKind::kQrCode: return kPages2RecordSize;
    default: break;
    }
    for (const ListLayout& list : kLists)
        if (list.kind == kind || list.otherKind == kind)
            return list.recordSize;
    return 0;
}

} // namespace PageDatabase
