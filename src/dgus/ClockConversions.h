#pragma once
// The DGUS clocks of a page as Real Time Clocks, and the DGUS keys that set the clock as Virtual
// Keys (VPK/RTC) and Touch Keys (TPK/RTC) that pop up the clock keyboard ("PIP RTC"). Readers,
// converters and page steps as for the displays.
#include <QString>

#include <cstdint>
#include <vector>

#include "dgus/DisplayRules.h"

class CWorkArea;
class DwConversionContext;

// Right and bottom: left + 10 and top + 16.
struct DwRtcVar : DwBoxRecord {
    quint32 textColor = 0;
    std::uint8_t unused = 0;
    std::uint8_t charSize = 0;
    std::uint8_t spare = 0;
    QString format; // the element's clock format
};

// A clock-setting key of either file; the box is the key's.
struct DwVpkRtc : DwBoxRecord {
    std::uint8_t keyNumber = 0;
    int vp = 0;
    std::uint16_t keyLinkPage = 0;
    int titleLeft = 0;
    int titleTop = 0;
    int titleRight = 0;
    int titleBottom = 0;
    quint32 textColor = 0;
    std::uint8_t flag = 0;
    std::uint8_t charSize = 0;
    std::uint16_t keyboardPage = 0;
    int windowLeft = 0;
    int windowTop = 0;
    int windowRight = 0;
    int windowBottom = 0;
    std::uint16_t areaLeft = 0;
    std::uint16_t areaTop = 0;
    std::uint16_t areaRight = 0;  // read only for the window's size
    std::uint16_t areaBottom = 0;
    std::uint16_t pressedLook = 0;
};

bool ReadDigRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwRtcVar>& list);
// The virtual keys get their places in rows from (250, 5, 270, 25), 20 pixels apart.
bool ReadVpkRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwVpkRtc>& list);
bool ReadTpkRtcCsv(DwConversionContext& context, const QString& path, std::vector<DwVpkRtc>& list);

void ConvertDigRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwRtcVar>& list);
void ConvertVpkRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkRtc>& list);
void ConvertTpkRtc(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkRtc>& list);

void ImportDigRtc(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVpkRtc(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkRtc(DwConversionContext& context, CWorkArea& page, int pageNumber);
