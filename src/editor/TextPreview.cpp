/*
 * Turns page elements into what the module would show and draws it into an element's image.
 * MakeTextPreview picks the code-page bytes, the alignment code and the spacing for each text
 * kind, and fills a clock's or timer's text from the given time first. DrawTextPreview then hands
 * those bytes to the font simulator. Decimal Icons go through MakeDecimalDigits, which pads or
 * clamps the value into integer and fraction digits, and DrawIconRow walks that row twice through
 * an IconDrawer: once to measure it, once to draw it at the aligned start. DrawPictureRegion
 * copies a cut of a picture file, or fills the area with a colour when the picture cannot be read.
 */
#include "editor/TextPreview.h"

#include "common/HexEscapes.h"
#include "editor/ElementCodes.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "fonts/FontSimulator.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "platform/Saturating.h"
#include "project/Table.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// Byte limits applied after the code-page conversion: string, pop-up title and static-string texts
// are cut to this many bytes, number texts to kMaxNumberBytes.
constexpr int kMaxTextBytes = 127;
constexpr int kMaxNumberBytes = 20;
// Clocks draw with this alignment code, whatever the element's own alignment is.
constexpr int kClockAlignmentCode = 1;
// Cap on a Decimal Icon's integer digits and on each digit count read from its settings.
constexpr int kMaxDecimalDigits = 18;

// Icons of a Decimal Icon's row, counted from its first icon.
constexpr int kPointIcon = 10;
constexpr int kMinusIcon = 11;

QColor ColorOf(quint32 bgr)
{
    // The colour is stored as 0x00BBGGRR, so red is the low byte: 0x0000FF gives pure red and
    // 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Four copies of the mask's first character, else the text.
QString ShownText(const CPageElement& element)
{
    return element.mask.isEmpty() ? element.text : QString(4, element.mask.at(0));
}

QByteArray Limited(QByteArray bytes, int maxBytes)
{
    // The cut happens after the conversion to bytes, so the limit counts bytes, not characters.
    bytes.truncate(maxBytes);
    return bytes;
}

// The fields that clocks and timers print; each -1 for an invalid time.
struct TimeFields {
    int hour = -1;
    int minute = -1;
    int second = -1;
};

TimeFields FieldsOf(const QTime& time)
{
    // An invalid time keeps all three fields at -1, which the %02d formats print as "-1".
    if (!time.isValid())
        return {};
    return {time.hour(), time.minute(), time.second()};
}

// A digit count of a Decimal Icon: the leading digits, limited to what the row can show (0 for
// a negative count and anything else).
int DigitCount(const QString& text)
{
    // "3" gives 3, while "-2" and a text with no leading digits such as "Auto" give 0.
    return text.startsWith(u'-') ? 0 : int(LeadingDigits(text, kMaxDecimalDigits));
}

// "digits, with at most one '-' and only in front"
bool IsIntegerText(const QString& text)
{
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    // A sign alone or an empty text is no integer: for "-" the start is 1 and the size is 1, so
    // nothing follows the sign.
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// Draws icon first + digit, or the nearest lower icon down to `first` that exists.
void DrawDigitIcon(IconDrawer& icons, QImage& target, quint32 first, int digit, int& x, bool draw)
{
    // Example: digit 7 with no icon B+7 falls back to B+6, then B+5, down to B+0; when none of
    // them exists, nothing is drawn and x stays where it was.
    for (int d = digit; d >= 0; --d)
        if (icons.DrawIconById(target, first + quint32(d), x, true, draw))
            return;
}

// One pass over the icon row from x: measures (draw unset) or draws.
void DrawIconRow(IconDrawer& icons, QImage& target, quint32 first, const DecimalDigits& digits, int& x, bool draw)
{
    // Measuring and drawing share this walk, so the measured width is exactly the drawn width.
    if (digits.negative)
        icons.DrawIconById(target, first + kMinusIcon, x, true, draw);
    for (QChar c : digits.integerPart)
        DrawDigitIcon(icons, target, first, c.unicode() - u'0', x, draw);
    if (!digits.fractionPart.isEmpty()) {
        // When the row has no point icon, the last integer digit's icon stands in its place; with
        // no integer digits, nothing marks the point.
        if (!icons.DrawIconById(target, first + kPointIcon, x, true, draw) && !digits.integerPart.isEmpty())
            DrawDigitIcon(icons, target, first, digits.integerPart.back().unicode() - u'0', x, draw);
    }
    for (QChar c : digits.fractionPart)
        DrawDigitIcon(icons, target, first, c.unicode() - u'0', x, draw);
}

} // namespace

QString TimerText(const QString& format, const QTime& time)
{
    const auto [hour, minute, second] = FieldsOf(time);
    if (format == QLatin1String("HH:mm:ss"))
        return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    if (format == QLatin1String("mm:ss"))
        return QString::asprintf("%02d:%02d", minute, second);
    return QString::asprintf("%02d", second);
}

QString MakeClockText(int formatCode, const QDateTime& now)
{
    static const char* const kWeekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    const QDate date = now.date();
    const int year = date.isValid() ? date.year() : 0;
    const int month = date.isValid() ? date.month() : 0;
    const int day = date.isValid() ? date.day() : 0;
    // Qt's dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0, so it indexes
    // "SUN". An invalid date uses "SUN" and prints 0 in every date field.
    const char* weekday = kWeekdays[date.isValid() ? date.dayOfWeek() % 7 : 0];
    const auto [hour, minute, second] = FieldsOf(now.time());
    // Codes 1 to 10 pick the date, date-time and weekday forms or single fields; code 0 and any
    // unknown code fall to hours:minutes:seconds.
    switch (formatCode) {
    case 1:
        return QString::asprintf("%04d-%02d-%02d", year, month, day);
    case 2:
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    case 3:
        return QString::asprintf("%s %04d-%02d-%02d", weekday, year, month, day);
    case 4:
        return QString::asprintf("%s %04d-%02d-%02d %02d:%02d:%02d", weekday, year, month, day, hour, minute, second);
    case 5:
        return QString::asprintf("%04d", year);
    case 6:
        return QString::asprintf("%02d", month);
    case 7:
        return QString::asprintf("%02d", day);
    case 8:
        return QString::asprintf("%02d", hour);
    case 9:
        return QString::asprintf("%02d", minute);
    case 10:
        return QString::asprintf("%02d", second);
    default:
        return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    }
}

void MakeClockText(CPageElement& element, int formatCode, const QDateTime& now)
{
    element.text = MakeClockText(formatCode, now);
}

std::optional<TextPreview> MakeTextPreview(CPageElement& element, const QDateTime& now)
{
    // The element's alignment is turned into a module code once; every kind uses it except clocks.
    const int align = AlignmentToCode(element.align);
    switch (element.kind) {
    case ElementKind::kStringVariable:
        // Only string texts can be proportional, which a spacing of -1 selects; the other kinds
        // draw with fixed spacing.
        return TextPreview{Limited(CodePage::FromUnicode(ShownText(element)), kMaxTextBytes), align,
                           element.spacing == -1};
    case ElementKind::kNumberVariable:
        return TextPreview{Limited(CodePage::FromUnicode(ShownText(element)), kMaxNumberBytes), align, false};
    case ElementKind::kPopupTitle:
        return TextPreview{Limited(CodePage::FromUnicode(ShownText(element)), kMaxTextBytes), align, false};
    case ElementKind::kStaticString: {
        // A static string with no stored text draws nothing.
        if (element.iconName2.isEmpty())
            return std::nullopt;
        // The text is kept as hex escapes in iconName2; once decoded, it ends at the first NUL
        // byte and is then cut to the byte limit.
        QByteArray bytes = DecodeHexEscapes(element.iconName2);
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        return TextPreview{Limited(bytes, kMaxTextBytes), align, false};
    }
    case ElementKind::kRealTimeClock:
        // A clock writes its text into the element first, so the element keeps the shown time
        // after the preview.
        MakeClockText(element, ClockFormatToCode(element.format), now);
        return TextPreview{CodePage::FromUnicode(element.text), kClockAlignmentCode, false};
    case ElementKind::kTimer:
        // A timer shows the time of day of `now` in its format.
        element.text = TimerText(element.format, now.time());
        return TextPreview{CodePage::FromUnicode(element.text), align, false};
    default:
        return std::nullopt;
    }
}

void DrawTextPreview(CPageElement& element, CFontSimulator& simulator, QImage& target, const QDateTime& now)
{
    const std::optional<TextPreview> preview = MakeTextPreview(element, now);
    // Kinds without text leave the target untouched and the simulator's colour unchanged.
    if (!preview)
        return;
    simulator.textColor = element.foreColor;
    const PixelRect& r = element.pageRect;
    // The text rectangle is the element's rectangle on the page, in module pixels.
    simulator.RenderText(preview->bytes, TextRect{r.left, r.top, r.right, r.bottom},
                         std::uint16_t(preview->alignmentCode), target, preview->proportional);
}

TableIconDrawer::TableIconDrawer(const CTable& icons, QString iconsFolder)
    : m_icons(icons), m_iconsFolder(std::move(iconsFolder))
{
}

int TableIconDrawer::DrawIconById(QImage& target, quint32 iconId, int& x, bool advance, bool draw)
{
    const CUnit* icon = m_icons.FindById(iconId);
    // The file name comes from the project file: only a picture inside the icons folder is drawn.
    if (!icon || !IsSinglePathComponent(icon->fileName))
        return 0;
    const QString path = PathInFolder(m_iconsFolder, icon->fileName + QStringLiteral(".bmp"));
    // A missing or unreadable file returns 0 before x moves, which lets DrawDigitIcon try the next
    // lower icon.
    if (!QFileInfo(path).isFile())
        return 0;
    const QImage picture(path);
    if (picture.isNull())
        return 0;
    if (draw) {
        QPainter painter(&target);
        // Source mode copies the icon's pixels, alpha included, instead of blending them over the
        // target.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, 0, picture);
    }
    if (advance)
        x = SaturatingAdd(x, picture.width());
    return 1;
}

DecimalDigits MakeDecimalDigits(const QString& valueText, const QString& integerDigits, const QString& decimalDigits)
{
    // A value text that is no integer, such as "1.5" or "", counts as 0.
    const QString text = IsIntegerText(valueText) ? valueText : QStringLiteral("0");
    DecimalDigits result;
    result.negative = text.startsWith(u'-');
    const QString digits = result.negative ? text.mid(1) : text;

    const int fractionCount = DigitCount(decimalDigits);
    // Example: value "12345" with integer digits "Auto" and decimal digits "2" gives 2 fraction
    // digits and max(1, 5 - 2) = 3 integer digits, a total of 5, so the integer part is "123" and
    // the fraction is "45".
    int integerCount = integerDigits == QLatin1String("Auto") ? std::max<int>(1, int(digits.size()) - fractionCount)
                                                              : DigitCount(integerDigits);
    integerCount = std::min(integerCount, kMaxDecimalDigits);
    const int total = integerCount + fractionCount;

    // Digit by digit: a value with more digits than the row shows is all nines.
    const QString shown = digits.size() > total ? QString(total, u'9') : digits.rightJustified(total, u'0');
    // Written like an unsigned number: no integer digits still show the integer part 0.
    result.integerPart = integerCount > 0 ? shown.left(integerCount) : QStringLiteral("0");
    // Example: value "7" with integer digits "3" and decimal digits "2" is padded to "00007",
    // giving integer "000" and fraction "07"; value "123456" with 2 and 1 shows "999". A minus
    // sign is never among these digits.
    result.fractionPart = shown.mid(integerCount);
    return result;
}

void DrawDecimalIcons(CPageElement& element, QImage& target, const QString& alignment, IconDrawer& icons)
{
    // The text is replaced in the element itself, not only for this drawing.
    if (!IsIntegerText(element.text))
        element.text = QStringLiteral("0");
    const DecimalDigits digits = MakeDecimalDigits(element.text, element.integerDigits, element.decimalDigits);
    // The first icon's id is the leading digits of the four characters that follow the first two
    // of its name.
    const quint32 first = quint32(LeadingDigits(QStringView(element.iconName).mid(2, 4), INT_MAX));

    int width = 0;
    // This first pass, with draw unset, only measures the row width into `width`.
    DrawIconRow(icons, target, first, digits, width, false);
    const qint64 elementWidth = element.pageRect.Width();
    qint64 start = width;
    if (alignment == QLatin1String("Left"))
        start = 0;
    else if (alignment == QLatin1String("Center"))
        start = (elementWidth - width) / 2;
    else if (alignment == QLatin1String("Right"))
        start = elementWidth - width;
    // The start is worked out in 64 bits and saturated, so a huge width cannot wrap.
    int x = SaturateToInt(start);
    DrawIconRow(icons, target, first, digits, x, true);
}

void DrawPictureRegion(QImage& target, int left, int top, int right, int bottom, const QString& picturePath,
                       quint32 fillColor)
{
    // Width and height are worked out in 64 bits and saturated, so edges far apart do not overflow
    // an int.
    const QRect region(left, top, SaturateToInt(qint64(right) - left), SaturateToInt(qint64(bottom) - top));
    const QImage picture = QFileInfo(picturePath).isFile() ? QImage(picturePath) : QImage();
    QPainter painter(&target);
    if (picture.isNull()) {
        // The fill covers the region's size at the target's origin, the same place a picture cut
        // would go.
        painter.fillRect(QRect(0, 0, region.width(), region.height()), ColorOf(fillColor));
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode copies the cut pixels as they are, replacing what the target held.
    painter.drawImage(QPoint(0, 0), picture, region);
}
