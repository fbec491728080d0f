#pragma once
// The DGUS variable displays of a page as elements: texts as String Variables, numbers as Number
// Variables, art-digit numbers as Decimal Icons, sliders as Progress Bars, icons and bit icons
// as Indexed Icons, basic graphics as Draw Pads and QR codes as QR Codes; and the page
// animations as the pages' auto-jump links. Each kind has its reader (the per-page CSV file into
// records, true when the file was read), its converter (the records into elements of the page,
// emptying the list) and its page step.
#include <QString>

#include <cstdint>
#include <vector>

#include "dgus/DisplayRules.h"

class CWorkArea;
class DwConversionContext;

// Left and top: columns 2 and 3, replaced by non-empty columns 5 and 6.
struct DwTextVar : DwBoxRecord {
    int vp = 0;
    int spare1 = 0;
    int spare2 = 0;
    quint32 textColor = 0;
    std::uint16_t textLength = 0;
    std::uint8_t fontField = 0;
    std::uint8_t gbkSelector = 0; // 0: an ASCII font
    std::uint8_t gbkSize = 0;
    std::uint8_t asciiSize = 0;
    std::uint8_t flags = 0;
    std::uint8_t more1 = 0;
    std::uint8_t more2 = 0;
};

// Right and bottom: left + 10 and top + 10.
struct DwDataVar : DwBoxRecord {
    int vp = 0;
    quint32 textColor = 0;
    std::uint8_t unused = 0;
    std::uint8_t charSize = 0;
    std::uint8_t alignment = 0; // 0 left, 1 right, else centre
    std::uint8_t integerDigits = 0;
    std::uint8_t decimalDigits = 0;
    std::uint8_t varType = 0;
};

// Right: the right end of the number; left from the digit pictures; bottom: top + the digit
// picture's height.
struct DwArtVar : DwBoxRecord {
    int vp = 0;
    int locationPointer = 0;
    std::uint16_t library = 0;
    std::uint16_t firstIcon = 0;
    std::uint8_t unused = 0;
    std::uint8_t integerDigits = 0;
    std::uint8_t decimalDigits = 0;
    std::uint8_t varType = 0;
    std::uint8_t alignment = 0; // 1 right, else left
};

struct DwSliderVar : DwCsvRecord {
    int vp = 0;
    std::uint16_t startValue = 0;
    std::uint16_t endValue = 0;
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::uint16_t iconIndex = 0;
    std::uint16_t top = 0;
    std::uint16_t unused1 = 0;
    std::uint16_t library = 0;
    std::uint8_t unused2 = 0;
    std::uint16_t unused3 = 0;
    std::uint16_t unused4 = 0;
};

// Right and bottom: left and top + the first icon's size.
struct DwIconVar : DwBoxRecord {
    int vp = 0;
    std::uint16_t minValue = 0;
    std::uint16_t maxValue = 0;
    std::uint16_t library = 0;
    std::uint16_t firstIcon = 0;
    std::uint16_t lastIcon = 0;
    std::uint8_t displayMode = 0; // 0: transparent
};

// The box: (x, y) and the icon's size.
struct DwBitIcon : DwBoxRecord {
    int vp = 0;
    int secondValue = 0;
    std::uint8_t library = 0;
    std::uint8_t further1 = 0;
    std::uint8_t further2 = 0;
    std::uint16_t iconIndex = 0; // a DGUS icon index is a word
    std::uint8_t further3 = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

struct DwBasicGraphic : DwBoxRecord {
    int vp = 0;
};

struct DwQrCodeVar : DwCsvRecord {
    int vp = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t scale = 0;
};

struct DwAniPage : DwCsvRecord {
    int first = 0; // stays 0
    std::uint16_t firstPage = 0;
    std::uint16_t lastPage = 0;
    std::uint16_t last = 0;
};

// The "Compile As" width of a DGUS variable type: 16, 32, or 0 ("Auto") from type 7 on.
int DataVarWidth(int varType);
int ArtVarWidth(int varType);

// Readers. A text box without width or height, and an art-digit number, icon or bit icon
// without its pictures, make no record, with a WARNING; so does a QR code without room on the
// screen.
bool ReadVarTextCsv(DwConversionContext& context, const QString& path, std::vector<DwTextVar>& list);
bool ReadVarDataCsv(DwConversionContext& context, const QString& path, std::vector<DwDataVar>& list);
bool ReadWordArtCsv(DwConversionContext& context, const QString& path, std::vector<DwArtVar>& list);
bool ReadSliderCsv(DwConversionContext& context, const QString& path, std::vector<DwSliderVar>& list);
bool ReadVarIconCsv(DwConversionContext& context, const QString& path, std::vector<DwIconVar>& list);
bool ReadVarBitCsv(DwConversionContext& context, const QString& path, std::vector<DwBitIcon>& list);
bool ReadGraphicCsv(DwConversionContext& context, const QString& path, std::vector<DwBasicGraphic>& list);
bool ReadVarQrCsv(DwConversionContext& context, const QString& path, std::vector<DwQrCodeVar>& list);
bool ReadAniImageCsv(DwConversionContext& context, const QString& path, std::vector<DwAniPage>& list);

// Converters.
void ConvertVarText(DwConversionContext& context, CWorkArea& page, std::vector<DwTextVar>& list);
void ConvertVarData(DwConversionContext& context, CWorkArea& page, std::vector<DwDataVar>& list);
void ConvertWordArt(DwConversionContext& context, CWorkArea& page, std::vector<DwArtVar>& list);
void ConvertSlider(DwConversionContext& context, CWorkArea& page, std::vector<DwSliderVar>& list);
void ConvertVarIcon(DwConversionContext& context, CWorkArea& page, std::vector<DwIconVar>& list);
void ConvertVarBit(DwConversionContext& context, CWorkArea& page, std::vector<DwBitIcon>& list);
void ConvertGraphic(DwConversionContext& context, CWorkArea& page, std::vector<DwBasicGraphic>& list);
void ConvertVarQr(DwConversionContext& context, CWorkArea& page, std::vector<DwQrCodeVar>& list);
// The records chain their pages in the context's next-page table (each page of a range to the
// next, the last back to the first); then the page of that number links to its table entry, if
// any. A link to a page the project lacks is not written, with a WARNING.
void ConvertAniImage(DwConversionContext& context, CWorkArea& page, int pageNumber, std::vector<DwAniPage>& list);

// Page steps.
void ImportVarText(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVarData(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportWordArt(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportSlider(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVarIcon(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVarBit(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportGraphic(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportVarQr(DwConversionContext& context, CWorkArea& page, int pageNumber);
void ImportAniImage(DwConversionContext& context, CWorkArea& page, int pageNumber);
