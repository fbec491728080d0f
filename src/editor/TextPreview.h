#pragma once
// What text elements, clocks, timers and icon rows show on the canvas, drawn into the element's
// image at module pixels the way the module draws them.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

class CFontSimulator;
class CPageElement;
class CTable;

// The bytes a text kind sends to its font, with the alignment code and spacing they are drawn
// with; none for kinds (or texts) that draw nothing. A clock or timer stores its text in the
// element's text first.
struct TextPreview {
    QByteArray bytes;
    int alignmentCode = 0;
    bool proportional = false;
};
std::optional<TextPreview> MakeTextPreview(CPageElement& element, const QDateTime& now);

// Draws the text of a text kind (string, number and static-string texts, pop-up titles, clocks
// and timers) into the target with the element's font simulator, which has its font selected.
// `now` is the local time that clocks and timers show.
void DrawTextPreview(CPageElement& element, CFontSimulator& simulator, QImage& target,
                     const QDateTime& now = QDateTime::currentDateTime());

// The text of a timer of the format at the time: "HH:mm:ss" hours, minutes and seconds, "mm:ss"
// minutes and seconds, any other format the seconds, each in two digits (-1 for an invalid time).
QString TimerText(const QString& format, const QTime& time);

// The clock text of a clock format code (0 to 10; other codes as 0) at the given local time.
// Fields of an invalid time print -1 (time) or 0 (date).
QString MakeClockText(int formatCode, const QDateTime& now);
// The same, stored in the element's text.
void MakeClockText(CPageElement& element, int formatCode, const QDateTime& now);

// Draws icons of the project's icon table at (x, 0) of a target.
class IconDrawer {
public:
    virtual ~IconDrawer() = default;
    // 1 when the icon's picture exists: drawn when `draw` is set, x moved past it when `advance`
    // is set; else 0, nothing drawn and x unchanged.
    virtual int DrawIconById(QImage& target, quint32 iconId, int& x, bool advance, bool draw) = 0;
};

// Icons from an icon table and its folder of pictures ("<file name>.bmp").
class TableIconDrawer : public IconDrawer {
public:
    TableIconDrawer(const CTable& icons, QString iconsFolder);
    int DrawIconById(QImage& target, quint32 iconId, int& x, bool advance, bool draw) override;

private:
    const CTable& m_icons;
    QString m_iconsFolder;
};

// Draws a Decimal Icon's value as a row of icons: icon B + d for the digit d, B + 10 for the
// point and B + 11 for the minus sign, where B is the id of the element's first icon. The row is
// placed by the alignment text within the element's width. A value text that is no integer
// becomes "0" in the element.
void DrawDecimalIcons(CPageElement& element, QImage& target, const QString& alignment, IconDrawer& icons);

// The digits a Decimal Icon shows for its value text: the integer and fraction digits padded to
// their counts (the integer part has at least one digit), the value clamped to all nines when it
// has more digits; a text that is no integer shows 0.
struct DecimalDigits {
    bool negative = false;
    QString integerPart;
    QString fractionPart;
};
DecimalDigits MakeDecimalDigits(const QString& text, const QString& integerDigits, const QString& decimalDigits);

// Copies the region (left, top)-(right, bottom) of a picture file to (0, 0) of the target at the
// same size; when the picture cannot be read, fills that size with the colour (0x00BBGGRR).
void DrawPictureRegion(QImage& target, int left, int top, int right, int bottom, const QString& picturePath,
                       quint32 fillColor);
