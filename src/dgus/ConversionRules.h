#pragma once
// Rules that the element conversions of a DGUS import share: the VP names of DGUS VP words, the
// page links and pressed looks of keys, the DGUS key codes, the standard fonts that DGUS font
// sizes choose, the first settings of a new key, and a DGUS key number as a Virtual Key's id. A value that names nothing of the new
// project leaves the element's field as it was and writes a WARNING naming the file and line.
#include <QString>

#include <optional>

#include "dgus/DgusProblem.h"
#include "pictures/PixelRect.h"

class CPageElement;
class CWorkArea;
class DwConversionContext;
class DwStandardFonts;

// Where a record comes from: its CSV file and 1-based line.
struct DwCsvPlace {
    QString file;
    int line = 0;
};

// What every record of a kind's file has.
struct DwCsvRecord {
    DwCsvPlace place;
};

// A record that gives its element a box on the page.
struct DwBoxRecord : DwCsvRecord {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    PixelRect Box() const { return {left, top, right, bottom}; }
    void SetBox(const PixelRect& box)
    {
        left = box.left;
        top = box.top;
        right = box.right;
        bottom = box.bottom;
    }
};

// Reports the problem at the record's place, with its value and text.
void ReportAt(DwConversionContext& context, DwProblem::Kind kind, const DwCsvPlace& place, qint64 value = 0,
              const QString& text = {});

// The 16-bit VP of a DGUS VP word: "0x%06X_0x%04X" of (0x080000 + 2 x VP, VP). Only for the
// words 0 to 0x7FFF (IsDgusVpWord).
QString DgusVpName(int vp);
bool IsDgusVpWord(qint64 vp);
// The element's VP name becomes the DGUS VP's; a VP outside the words keeps it, with a WARNING.
void SetDgusVpName(DwConversionContext& context, CPageElement& element, qint64 vp, const DwCsvPlace& place);

// The name of the page of that number, or "None" with a WARNING.
QString LinkedPageName(DwConversionContext& context, int page, const DwCsvPlace& place);
// Below the kind's limit, the element links to the page of that number.
void SetPageLink(DwConversionContext& context, CPageElement& element, int page, int limit, const DwCsvPlace& place);
// Below the kind's limit, the key's pressed look is the background of that number, shown
// cropped (option 3); a number that names no background leaves "None" and option 0.
void SetPressedLook(DwConversionContext& context, CPageElement& key, int picture, int limit, const DwCsvPlace& place);

// A DGUS key code sets the key's function, value and VP. Codes from 0xFF00 mean "no key code"
// and change nothing.
void ApplyKeyCode(CPageElement& key, int code);

// The standard font of a DGUS font size: the size doubled (kept to 8 bits) up to a row limit of
// 16, 18, 22, 25, 30, 40, 56, 68, 78 or 136. The font is marked as used. None above 136.
struct DwLadderFont {
    QString name;
    int height = 0;
    int width = 0; // of a character
};
std::optional<DwLadderFont> FontLadder(DwStandardFonts& fonts, int fontSize);
// The standard font a size itself chooses (not doubled): an ASCII text's from the ASCII fonts
// (up to 16, 18, 22, 25, 30, 40, 56, 68, 78, 136), a Chinese text's from the Chinese ones (up
// to 16, 20, 25, 30, 40, 52), a clock's from the ASCII fonts (up to 8, 9, 10, 13, 15, 20, 28,
// 34, 40, 70). The font is marked as used; none above the last row.
std::optional<DwLadderFont> AsciiTextFont(DwStandardFonts& fonts, int size);
std::optional<DwLadderFont> GbkTextFont(DwStandardFonts& fonts, int size);
std::optional<DwLadderFont> ClockFont(DwStandardFonts& fonts, int size);

// Where a key's pop-up shows an area of the keyboard or menu page: the window on this page, and
// the left and top of the area on that page.
struct DwPopup {
    PixelRect window;
    int areaX = 0;
    int areaY = 0;
};
// The pop-up window of a key: it shows the area of the page of that number.
void SetPopupWindow(DwConversionContext& context, CPageElement& window, const DwPopup& popup, int page,
                    const DwCsvPlace& place);

// The VP of a keyboard's typed text.
inline const QString kKeyboardBufferVp = QStringLiteral("0x000000-BUFF");

// A key just made on a page: its rectangle, "Signed", and option 1 for a Virtual Key; a Touch
// Key is named "Touch Key".
void StartKey(CPageElement& key, int kind, const PixelRect& rect);

// The key number becomes the id of a Virtual Key just made on the page when no element of the
// kind has it; the key keeps the id it was given when one has, and, with a WARNING, when the
// number is not below the kind's limit.
void TakeKeyNumberAsId(DwConversionContext& context, CWorkArea& page, CPageElement& key, int number,
                       const DwCsvPlace& place);
