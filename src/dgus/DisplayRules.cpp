#include "dgus/DisplayRules.h"

#include <iterator>

#include "dgus/ConversionContext.h"
#include "editor/ElementKind.h"
#include "project/NoReference.h"

namespace {

constexpr qint64 kNoLocationPointer = 0xFFFF;

// A row of the standard fonts: the largest size it takes, its entry (0 to 9 ASCII, 10 to 15
// Chinese) and its character size.
struct FontRow {
    int upTo;
    int entry;
    int width;
    int height;
};
constexpr FontRow kAsciiTextFonts[] = {
    {16, 0, 8, 16},   {18, 1, 9, 18},   {22, 2, 10, 20},  {25, 3, 12, 24},  {30, 4, 14, 28},
    {40, 5, 16, 32},  {56, 6, 24, 48},  {68, 7, 32, 64},  {78, 8, 36, 72},  {136, 9, 64, 128},
};
constexpr FontRow kGbkTextFonts[] = {
    {16, 10, 16, 16}, {20, 11, 18, 18}, {25, 12, 24, 24}, {30, 13, 28, 28}, {40, 14, 32, 32}, {52, 15, 48, 48},
};
constexpr FontRow kClockFonts[] = {
    {8, 0, 8, 16},    {9, 1, 9, 18},    {10, 2, 10, 20},  {13, 3, 12, 24},  {15, 4, 14, 28},
    {20, 5, 16, 32},  {28, 6, 24, 48},  {34, 7, 32, 64},  {40, 8, 36, 72},  {70, 9, 64, 128},
};

template <std::size_t N>
std::optional<DwLadderFont> FontOf(const FontRow (&rows)[N], DwStandardFonts& fonts, int size)
{
    for (const FontRow& row : rows) {
        if (size <= row.upTo) {
            fonts.MarkUsed(row.entry);
            return DwLadderFont{fonts[row.entry].name, row.height, row.width};
        }
    }
    return std::nullopt;
}

} // namespace

quint32 ConvertDgusColor(int dgusColor)
{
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
    for (const DwIcon& icon : context.icons)
        if (icon.library == library && icon.index == index)
            return QString::asprintf("DI%04d-%d_%d", icon.id, library, index);
    return std::nullopt;
}

QString DgusIconName(DwConversionContext& context, int library, int index, const DwCsvPlace& place)
{
    if (std::optional<QString> name = FindDgusIcon(context, library, index))
        return *name;
    context.Report(DwProblem{DwProblem::Kind::IconNotListed, place.file, place.line, -1, DgusIconFile(library, index), 0});
    return kNoReference;
}

QString DgusLocationPointer(DwConversionContext& context, qint64 word, const DwCsvPlace& place)
{
    if (word == 0 || word == kNoLocationPointer)
        return QStringLiteral("0xFFFF");
    if (IsDgusVpWord(word))
        return DgusVpName(int(word));
    context.Report(DwProblem{DwProblem::Kind::LocationPointerOutOfRange, place.file, place.line, -1, QString(), word});
    return QStringLiteral("0xFFFF");
}

QString ConvertRtcFormat(const QString& dgusFormat)
{
    if (dgusFormat.isEmpty())
        return QStringLiteral("HH:mm:ss");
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

std::optional<DwLadderFont> AsciiTextFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kAsciiTextFonts, fonts, size);
}

std::optional<DwLadderFont> GbkTextFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kGbkTextFonts, fonts, size);
}

std::optional<DwLadderFont> ClockFont(DwStandardFonts& fonts, int size)
{
    return FontOf(kClockFonts, fonts, size);
}
