#pragma once
#include <QString>

#include "project/ArchiveObject.h"
#include "project/VpMemory.h"

// One VP of the project: its linear address, two size values and its text. The text begins with
// the address in the linear form ("0x%06X", graphs "0x%06x"), so its first eight characters
// identify the VP; the rest is the suffix the creator chose.
class CAddress : public CObject {
    DECLARE_ARCHIVE_CLASS(CAddress)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    CAddress() = default;
    CAddress(qint32 address, QString text, qint32 extra1 = 0, qint32 extra2 = 0)
        : address(address), extra1(extra1), extra2(extra2), text(std::move(text)) {}

    qint32 address = VpMemory::kNoAddress;
    qint32 extra1 = 0; // bitmaps: width in pixels; graphs: array length in bytes (number of points)
    qint32 extra2 = 0; // bitmaps: height in pixels
    QString text;

    // The text in the register form: the word part chosen by the text's region and computed
    // from the numeric address, then the suffix; empty when the text names no VP region.
    QString GetWordAddressText() const;

    void Serialize(CArchive& ar) override;
};
