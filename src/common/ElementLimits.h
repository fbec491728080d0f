#pragma once
// The largest number of elements of each kind on one page (also the exclusive upper bound of that
// kind's ids), read once at start-up from section "[ELEMENT_NUMBER_CONFIG]" of "config.ini".
#include <array>

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The 18 limit slots, in stored order.
enum ElementLimitSlot : int {
    kLimitTouchKey,       // MAX_TPK, kind 100
    kLimitVirtualKey,     // MAX_VPK, kind 123
    kLimitStringVariable, // MAX_STR, kind 101
    kLimitNumberVariable, // MAX_NUM, kind 103
    kLimitGraph,          // MAX_Gra, kind 109
    kLimitBitmap,         // MAX_Bit, kind 107
    kLimitStaticString,   // MAX_SST, kind 102
    kLimitStaticIcon,     // MAX_ICO, kind 106
    kLimitAnimation,      // MAX_ANI, kind 105
    kLimitRealTimeClock,  // MAX_RTC, kind 104
    kLimitProgressBar,    // MAX_PRO, kind 120
    kLimitIndexedIcon,    // MAX_IDX, kind 121
    kLimitDecimalIcon,    // MAX_I32, kind 122
    kLimitTimer,          // MAX_TIM, kind 124
    kLimitDrawPad,        // no key, kind 118, always 8
    kLimitBitIcon,        // MAX_BIT, kind 125
    kLimitQrCode,         // MAX_QRC, kind 126
    kLimitTachometer,     // MAX_TCH, kind 127
    kElementLimitSlotCount
};

struct ElementLimits {
    std::array<quint16, kElementLimitSlotCount> slots = Defaults();

    static std::array<quint16, kElementLimitSlotCount> Defaults();

    quint16 operator[](ElementLimitSlot slot) const { return slots[slot]; }
    // The limit of an element kind code (100 Touch Key ... 127 Tachometer); 0 for a code that is
    // no limited kind.
    quint16 ForKind(int kind) const;

    // Reads the limits from a "config.ini" (opened read-only, never written). A missing or
    // unreadable file leaves every default.
    static ElementLimits Read(const QString& path);
    // Applies one line of the section (`Read` does this for each line from the section header on).
    void ApplyLine(QByteArrayView line);
};

// The value of a "KEY=value;" line: the signed decimal number between the first "=" and the next
// ";" (leading blanks skipped, reading stops at the first non-digit, no digits give 0, long digit
// runs saturate). -1 when the "=" or the ";" is missing or the ";" follows the "=" directly.
int ParseIniNumber(QByteArrayView line);

// The "config.ini" in force: the user's config folder's one when present, else the program's.
QString ElementLimitsPath();
