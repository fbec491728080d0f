#pragma once
// What the display conversions of a DGUS import share besides the key rules: DGUS colours, the
// icon lookup, the location pointer of art-digit numbers, the box of a text and the clock format.
#include <QString>
#include <QtGlobal>

#include <optional>

#include "dgus/ConversionRules.h"

class CPageElement;
class DwConversionContext;

// A 16-bit DGUS colour (5 bits red, 6 green, 5 blue) as an element colour 0x00BBGGRR.
quint32 ConvertDgusColor(int dgusColor);

// The picture file of a DGUS icon in the work folder's "ICON/", "<library>_<index>.bmp".
QString DgusIconFile(int library, int index);
// The name of the first DGUS icon of the library and index, "DI%04d-%d_%d"; none when the
// icon list has no such icon.
std::optional<QString> FindDgusIcon(const DwConversionContext& context, int library, int index);
// The same, or "None" with a WARNING naming the place.
QString DgusIconName(DwConversionContext& context, int library, int index, const DwCsvPlace& place);

// The location pointer of a Decimal Icon from its DGUS word: "0xFFFF" (none) for 0 and 0xFFFF,
// the VP name for a VP word, and "0xFFFF" with a WARNING for any other value.
QString DgusLocationPointer(DwConversionContext& context, qint64 word, const DwCsvPlace& place);

// The element's box for a text from the box's left and top: with a font, `characters` of its
// width wide and its height high, and the element takes the font; then the right and bottom held
// at the screen's edges.
void SetTextBox(const DwConversionContext& context, CPageElement& element, PixelRect box,
                const std::optional<DwLadderFont>& font, qint64 characters);

// The element's clock format for a DGUS clock format text, by the capital letters it holds.
QString ConvertRtcFormat(const QString& dgusFormat);
