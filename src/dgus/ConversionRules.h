#pragma once
// What the element conversions of a DGUS import share: DGUS colours and VP names, the standard
// fonts that DGUS font sizes map onto, the icon lookup, the clock format, and the key number as
// element id.
#include <QString>
#include <QtGlobal>

#include <optional>

class CPageElement;
class CWorkArea;
class DwConversionContext;

// Where a record comes from, for the lines that name it.
struct DwSource {
    QString file;
    int line = 0;
};

// A 16-bit DGUS colour (5 bits red, 6 green, 5 blue) as an element colour 0x00BBGGRR.
quint32 ConvertDgusColor(int dgusColor);

// The name of a DGUS VP word, "0x%06X_0x%04X" of (0x080000 + 2 x VP, VP); "None", with a
// WARNING naming the source, for a VP outside the 16-bit VP words (0 to 0x7FFF).
QString DgusVpName(DwConversionContext& context, int vp, const DwSource& source);

// A row of the standard fonts: the largest DGUS size it takes, its font entry and its character
// size in pixels.
struct DwFontRow {
    int limit;
    int entry;
    int width;
    int height;
};
// The ASCII font ladder (sizes from 8 x 16 to 64 x 128), the Chinese one and the clock's: the
// first row whose limit the size does not exceed; none above the last.
const DwFontRow* FontLadder(int size);
const DwFontRow* GbkFontLadder(int size);
const DwFontRow* ClockFontLadder(int size);
// The row's font name, marked used for the registration after the import.
QString UseStandardFont(DwConversionContext& context, const DwFontRow& row);

// The name of the first DGUS icon of the library and index, "DI%04d-%d_%d"; none when the
// icon list has no such icon.
std::optional<QString> FindDgusIcon(const DwConversionContext& context, int library, int index);
// The same, or "None" with a WARNING naming the source.
QString DgusIconName(DwConversionContext& context, int library, int index, const DwSource& source);
// The picture file of a DGUS icon in the work folder's "ICON/", "<library>_<index>.bmp".
QString DgusIconFile(int library, int index);

// The location pointer of a Decimal Icon from its DGUS word: "0xFFFF" (none) for 0 and 0xFFFF,
// the VP name for a VP word, and "0xFFFF" with a WARNING for any other value.
QString DgusLocationPointer(DwConversionContext& context, int word, const DwSource& source);

// The element's clock format for a DGUS clock format text, by the capital letters it holds.
QString ConvertRtcFormat(const QString& dgusFormat);

// The key's wanted number becomes its element id when it is free in the page's allocator of
// the key's kind (the drawn id goes back); a number in use, or one at or above the Virtual
// Key limit (with a WARNING naming the source), leaves the drawn id.
void TakeKeyNumberAsId(DwConversionContext& context, CWorkArea& page, CPageElement& key, int number,
                       const DwSource& source);

// A page link: the page's name, or "None" with a WARNING naming the source.
QString DgusPageLink(DwConversionContext& context, int page, const DwSource& source);
// A Touch Key's pressed look: the background's name with option 3 ("Show Cropped BgImg"), or
// "None" with a WARNING naming the source.
void SetDgusPressedLook(DwConversionContext& context, CPageElement& key, int background, const DwSource& source);
