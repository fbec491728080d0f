#pragma once
// The layout of the page database "Pages.bin": a header of page flags and record counts, the
// page and background records of the page slots, then one list of fixed-size records per record
// kind (two or three lists for kinds whose VP width chooses the list). "Pages2.bin" holds the Bit
// Icon and QR Code records.
#include <QByteArray>
#include <QtGlobal>

namespace PageDatabase {

constexpr int kPageSlots = 1000;
constexpr int kCountSlots = 25;
constexpr int kListCount = 23;
constexpr int kHeaderSize = kPageSlots + 2 * kCountSlots; // 1050
constexpr int kFirstListCount = 2;                        // counts 0 and 1 are the page slots
constexpr int kMaxListRecords = 0xFFFF;                   // a count is a u16

// Record kinds: the element kinds for element records, and these.
namespace RecordKind {
constexpr int kBackground = 17;
constexpr int kPageEvent = 18;
constexpr int kPageLink = 19;
constexpr int kPopupWindow = 20;
constexpr int kPipKeyboardTitle = 21;
constexpr int kPipNumberKeyboardTitle = 22;
constexpr int kPipRtcTitle = 23;
constexpr int kPage = 108;
constexpr int kBitIcon = 125;
constexpr int kQrCode = 126;
} // namespace RecordKind

constexpr int kPageRecordSize = 6;
constexpr int kBackgroundRecordSize = 16;
constexpr int kPages2RecordSize = 40;
constexpr int kPages2LinkOffset = 8;

// One list of the page database. A kind whose VP width chooses the list names the record byte
// that holds the width and the width this list takes.
struct ListLayout {
    int kind;
    int otherKind; // a second kind sharing the list, or 0
    int recordSize;
    int linkOffset;
    int widthOffset; // -1: one list for the kind
    int width;
};

// The lists in file order; list i has count index i + 2.
extern const ListLayout kLists[kListCount];

// The index into kLists of the list that takes a record of the kind, -1 when none does (also
// when the record's width byte names no list of its kind, or the record is too short to hold it).
int ListIndexOf(int kind, const QByteArray& record);

// The size of a record of the kind, 0 for kinds without one.
int RecordSize(int kind);

} // namespace PageDatabase
