/*
 * Gathers the helpers the display conversions share. DGUS colours become element colours, and a
 * library and index become a picture file name and an icon reference. A location pointer word
 * becomes a VP name, a text's box is sized from its font and the screen, and DGUS clock formats
 * become element formats.
 */
#include "dgus/DisplayRules.h"

#include <algorithm>

#include "dgus/ConversionContext.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "platform/Saturating.h"
#include "project/PageProject.h"
#include "project/NoReference.h"

namespace {

constexpr qint64 kNoLocationPointer = 0xFFFF;

} // namespace

quint32 ConvertDgusColor(int dgusColor)
{
    // Only the low 16 bits count. The four listed colours map to full 255 channels; others expand
    // their bits. For example, 0x07E0 gives red 0, green 252 and blue 0, and 0xFFFF would give
    // 248, 252, 248 without its case.
    const int c = dgusColor & 0xFFFF;
    switch (c) {
    case 0xFFFF: return Rgb(255, 255, 255);
    case 0xF800: return Rgb(255, 0, 0);
    case 0x07FF: return Rgb(0, 255, 255);
    case 0x001F: return Rgb(0, 0, 255);
    default: return Rgb((c >> 8) & 0xF8, (c >> 3) & 0xFC, (c << 3) & 0xF8);
    }
}

QString DgusIconFile(int library, int index)
{
    return QStringLiteral("%1_%2.bmp").arg(library).arg(index);
}

std::optional<QString> FindDgusIcon(const DwConversionContext& context, int library, int index)
{
    // Linear search in which the first icon with this library and index wins.
    for (const DwIcon& icon : context.icons)
        if (icon.library == library && icon.index == index)
            return QString::asprintf("DI%04d-%d_%d", icon.id, library, index);
    return std::nullopt;
}

QString DgusIconName(DwConversionContext& context, int library, int index, const DwCsvPlace& place)
{
    if (std::optional<QString> name = FindDgusIcon(context, library, index))
        return *name;
    ReportAt(context, DwProblem::Kind::IconNotListed, place, 0, DgusIconFile(library, index));
    return kNoReference;
}

QString DgusLocationPointer(DwConversionContext& context, qint64 word, const DwCsvPlace& place)
{
    if (word == 0 || word == kNoLocationPointer)
        return QStringLiteral("0xFFFF");
    if (IsDgusVpWord(word))
        return DgusVpName(int(word));
    ReportAt(context, DwProblem::Kind::LocationPointerOutOfRange, place, word);
    return QStringLiteral("0xFFFF");
}

void SetTextBox(const DwConversionContext& context, CPageElement& element, PixelRect box,
                const std::optional<DwLadderFont>& font, qint64 characters)
{
    if (font) {
        element.fontName = font->name;
        // The width is characters times the font width, computed in 64 bits and saturated. For
        // example, 5 characters of a 12-wide font at left 100 give right 160.
        box.right = SaturateToInt(box.left + characters * font->width);
        box.bottom = SaturateToInt(qint64(box.top) + font->height);
    }
    // Applied with or without a font, so a box past the screen's edge is cut back.
    box.right = std::min(box.right, context.project.ScreenWidth());
    box.bottom = std::min(box.bottom, context.project.ScreenHeight());
    element.pageRect = box;
}

QString ConvertRtcFormat(const QString& dgusFormat)
{
    if (dgusFormat.isEmpty())
        return QStringLiteral("HH:mm:ss");
    // Only which letters appear matters, not their order or count. For example, "YMD" gives
    // YYYY-MM-dd and "HQ" gives HH:mm:ss, while a text with none of the letters ends like an empty
    // one.
    const auto has = [&dgusFormat](char letter) { return dgusFormat.contains(QLatin1Char(letter)); };
    const bool y = has('Y'), m = has('M'), d = has('D'), h = has('H');
    if (y) {
        if (m && d && h)
            return has('W') ? QStringLiteral("W YYYY-MM-dd HH:mm:ss") : QStringLiteral("YYYY-MM-dd HH:mm:ss");
        return m ? QStringLiteral("YYYY-MM-dd") : QStringLiteral("YYYY");
    }
    if (m) {
        if (d)
            return h ? QStringLiteral("YYYY-MM-dd HH:mm:ss") : QStringLiteral("YYYY-MM-dd");
        return QStringLiteral("MM");
    }
    if (d)
        return QStringLiteral("DD");
    if (h)
        return has('Q') ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH");
    if (has('Q'))
        return QStringLiteral("mm");
    if (has('S'))
        return QStringLiteral("ss");
    return QStringLiteral("HH:mm:ss");
}

