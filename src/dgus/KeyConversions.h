#pragma once
// The DGUS touch keys and virtual keys of a page, kind by kind: a reader turns the kind's CSV file
// into records, a converter turns the records into Touch Keys (kind 100) or Virtual Keys (kind
// 123) of the page and empties the list, and a page step does both for one page number.
//
// Touch keys: standard keys (a page jump or a key code), return keys (write a value into a VP),
// increment keys (step a VP), and text, number and menu keys that pop up a keyboard or a menu
// through their pop-up pair. Virtual keys have no place on the screen: their readers set them in
// rows at the top of the page, and their key number becomes their id.
#include <QString>

#include <vector>

#include "dgus/ConversionContext.h"
#include "dgus/ConversionRules.h"
#include "pictures/PixelRect.h"

class CWorkArea;

// The columns a pop-up comes from: the area's corners on the pop-up page (0 again on every
// line) and its place on this page.
struct DwPopupColumns : DwPopup {
    qint32 areaLeft = 0;
    qint32 areaTop = 0;
    qint32 areaRight = 0;
    qint32 areaBottom = 0;
    qint32 popX = 0;
    qint32 popY = 0;
};

// The typed-text title of a text keyboard.
struct DwTextTitle {
    qint32 titleLeft = 0;
    qint32 titleTop = 0;
    qint32 titleRight = 0;
    qint32 titleBottom = 0; // used when the font size has no standard font
    quint8 fontSize = 0;
    quint8 maskFlag = 0;
};

struct DwStandardTpk : DwBoxRecord {
    qint32 targetPage = 0;  // 1000 or more: the key code applies
    qint32 pressedLook = 0; // a background; 0xFF00 or more: none
    qint32 keyCode = 0;
};

struct DwReturnTpk : DwBoxRecord {
    qint32 targetPage = 0;  // 1000 or more: none
    qint32 pressedLook = 0; // 1000 or more: none
    qint32 vp = 0;
    qint32 value = 0;
};

struct DwAdjustTpk : DwBoxRecord {
    quint16 targetPage = 0;
    quint16 pressedLook = 0;
    quint16 vp = 0;
    quint16 direction = 0; // 0 subtracts
    quint16 wrap = 0;      // 0 stops at the limit
    quint16 step = 0;
    quint16 minimum = 0;
    quint16 maximum = 0;
};

struct DwTextTpk : DwBoxRecord, DwPopupColumns, DwTextTitle {
    qint32 targetPage = 0;
    qint32 pressedLook = 0;
    qint32 vp = 0;
    quint8 inputColumn = 0;  // half the input length
    quint8 inputLength = 0;  // twice the column, kept to 8 bits
    qint32 keyboardPage = 0; // negative: no pop-up
};

struct DwVarTpk : DwBoxRecord, DwPopupColumns {
    qint32 targetPage = 0;
    qint32 pressedLook = 0;
    qint32 vp = 0;
    quint8 vpType = 0; // 0: 16-bit, 1: 32-bit, other: 64-bit
    quint8 integerDigits = 0;
    quint8 decimalColumn = 0;
    quint8 decimalDigits = 0; // the column, plus 1 for the point when not 0, kept to 8 bits
    qint32 titleX = 0;        // the title ends here
    qint32 titleY = 0;
    quint8 fontSize = 0;
    quint8 maskFlag = 0;      // 0: the title shows "*"
    qint32 keyboardPage = 0;  // negative: no pop-up
};

struct DwPipTpk : DwBoxRecord, DwPopupColumns {
    qint32 targetPage = 0;
    qint32 pressedLook = 0;
    qint32 vp = 0;
    qint32 menuPage = 0; // negative: no pop-up
};

struct DwVpkPip : DwBoxRecord, DwPopupColumns {
    quint8 keyNumber = 0;
    quint16 targetPage = 0;
    qint32 vp = 0;
    quint16 menuPage = 0;
};

struct DwVpkStandard : DwBoxRecord {
    quint8 keyNumber = 0;
    quint16 targetPage = 0;
    quint8 keyCode = 0;
};

struct DwVpkText : DwBoxRecord, DwPopup, DwTextTitle {
    quint8 keyNumber = 0;
    quint16 targetPage = 0; // 0xFF00 or more: none
    qint32 vp = 0;
    quint8 inputLength = 0; // half the input length
    quint16 keyboardPage = 0;
    qint32 windowLeft = 0;
    qint32 windowTop = 0;
    qint32 windowRight = 0;
    qint32 windowBottom = 0;
    quint16 xPop = 0;
    quint16 yPop = 0;
};

// Readers: the list is emptied, then each line of the file gives a record, whose box is the
// key's rectangle. False when the file does not exist or is refused (its problem goes to
// `report`). The virtual-key readers place the keys in rows within the screen width.
bool ReadTpkStandardCsv(const QString& path, std::vector<DwStandardTpk>& list, const DwProblemSink& report);
bool ReadTpkReturnCsv(const QString& path, std::vector<DwReturnTpk>& list, const DwProblemSink& report);
bool ReadTpkIncCsv(const QString& path, std::vector<DwAdjustTpk>& list, const DwProblemSink& report);
bool ReadTpkTextCsv(const QString& path, std::vector<DwTextTpk>& list, const DwProblemSink& report);
bool ReadTpkVarCsv(const QString& path, std::vector<DwVarTpk>& list, const DwProblemSink& report);
bool ReadTpkPipCsv(const QString& path, std::vector<DwPipTpk>& list, const DwProblemSink& report);
bool ReadVpkPipCsv(const QString& path, std::vector<DwVpkPip>& list, int screenWidth, const DwProblemSink& report);
bool ReadVpkStandardCsv(const QString& path, std::vector<DwVpkStandard>& list, int screenWidth,
                        const DwProblemSink& report);
bool ReadVpkTextCsv(const QString& path, std::vector<DwVpkText>& list, int screenWidth, const DwProblemSink& report);

// Converters: every record becomes a key of the page (until the page holds the kind's limit);
// the list is emptied.
void ConvertTpkStandard(DwConversionContext& context, CWorkArea& page, std::vector<DwStandardTpk>& list);
void ConvertTpkReturn(DwConversionContext& context, CWorkArea& page, std::vector<DwReturnTpk>& list);
void ConvertTpkInc(DwConversionContext& context, CWorkArea& page, std::vector<DwAdjustTpk>& list);
void ConvertTpkText(DwConversionContext& context, CWorkArea& page, std::vector<DwTextTpk>& list);
void ConvertTpkVar(DwConversionContext& context, CWorkArea& page, std::vector<DwVarTpk>& list);
void ConvertTpkPip(DwConversionContext& context, CWorkArea& page, std::vector<DwPipTpk>& list);
void ConvertVpkPip(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkPip>& list);
void ConvertVpkStandard(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkStandard>& list);
void ConvertVpkText(DwConversionContext& context, CWorkArea& page, std::vector<DwVpkText>& list);

// Page steps: the kind's file of the page number, read and converted.
void ImportTpkStandard(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkReturn(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkInc(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkText(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkVar(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportTpkPip(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVpkPip(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVpkStandard(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVpkText(DwConversionContext& context, CWorkArea& page, int pageNumber);
