#include "dgus/ConversionRules.h"

#include <iterator>

#include "common/ElementLimits.h"
#include "dgus/ConversionContext.h"
#include "editor/ElementKind.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/NoReference.h"
#include "project/PageProject.h"

namespace {

constexpr int kVpWordLimit = 0x8000;
constexpr int kNoLocationPointer = 0xFFFF;
constexpr int kShowCroppedBackground = 3;

// Entries 0 to 9 of the standard fonts are the ASCII sizes, 10 to 15 the Chinese ones.
constexpr DwFontRow kFontLadder[] = {
    {16, 0, 8, 16},   {18, 1, 9, 18},   {22, 2, 10, 20},  {25, 3, 12, 24},  {30, 4, 14, 28},
    {40, 5, 16, 32},  {56, 6, 24, 48},  {68, 7, 32, 64},  {78, 8, 36, 72},  {136, 9, 64, 128},
};
constexpr DwFontRow kGbkFontLadder[] = {
    {16, 10, 16, 16}, {20, 11, 18, 18}, {25, 12, 24, 24}, {30, 13, 28, 28}, {40, 14, 32, 32}, {52, 15, 48, 48},
};
constexpr DwFontRow kClockFontLadder[] = {
    {8, 0, 8, 16},    {9, 1, 9, 18},    {10, 2, 10, 20},  {13, 3, 12, 24},  {15, 4, 14, 28},
    {20, 5, 16, 32},  {28, 6, 24, 48},  {34, 7, 32, 64},  {40, 8, 36, 72},  {70, 9, 64, 128},
};

template <std::size_t N>
const DwFontRow* RowFor(const DwFontRow (&ladder)[N], int size)
{
    for (const DwFontRow& row : ladder)
        if (size <= row.limit)
            return &row;
    return nullptr;
}

QString VpNameOf(int vp)
{
    return QString::asprintf("0x%06X_0x%04X", 0x080000 + 2 * vp, vp);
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

QString DgusVpName(DwConversionContext& context, int vp, const DwSource& source)
{
    if (vp >= 0 && vp < kVpWordLimit)
        return VpNameOf(vp);
    context.Report(DwProblem{DwProblem::Kind::VpGetsNoName, source.file, source.line, -1, QString(), vp});
    return kNoReference;
}

const DwFontRow* FontLadder(int size)
{
    return RowFor(kFontLadder, size);
}

const DwFontRow* GbkFontLadder(int size)
{
    return RowFor(kGbkFontLadder, size);
}

const DwFontRow* ClockFontLadder(int size)
{
    return RowFor(kClockFontLadder, size);
}

QString UseStandardFont(DwConversionContext& context, const DwFontRow& row)
{
    context.standardFonts.MarkUsed(row.entry);
    return context.standardFonts[row.entry].name;
}

std::optional<QString> FindDgusIcon(const DwConversionContext& context, int library, int index)
{
    for (const DwIcon& icon : context.icons)
        if (icon.library == library && icon.index == index)
            return QString::asprintf("DI%04d-%d_%d", icon.id, library, index);
    return std::nullopt;
}

QString DgusIconName(DwConversionContext& context, int library, int index, const DwSource& source)
{
    if (std::optional<QString> name = FindDgusIcon(context, library, index))
        return *name;
    context.Report(
        DwProblem{DwProblem::Kind::IconNotListed, source.file, source.line, -1, DgusIconFile(library, index), 0});
    return kNoReference;
}

QString DgusIconFile(int library, int index)
{
    return QStringLiteral("%1_%2.bmp").arg(library).arg(index);
}

QString DgusLocationPointer(DwConversionContext& context, int word, const DwSource& source)
{
    if (word == 0 || word == kNoLocationPointer)
        return QStringLiteral("0xFFFF");
    if (word > 0 && word < kVpWordLimit)
        return VpNameOf(word);
    context.Report(DwProblem{DwProblem::Kind::LocationPointerOutOfRange, source.file, source.line, -1, QString(), word});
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

void TakeKeyNumberAsId(DwConversionContext& context, CWorkArea& page, CPageElement& key, int number,
                       const DwSource& source)
{
    if (key.kind == ElementKind::kVirtualKey && number >= context.project.Limits().ForKind(key.kind)) {
        context.Report(DwProblem{DwProblem::Kind::KeyNumberOutOfRange, source.file, source.line, -1,
                                 QString::number(key.id), number});
        return;
    }
    if (page.elements.ReserveId(key.kind, number) != 0)
        return;
    page.elements.ReleaseElementId(key.kind, key.id);
    key.id = number;
    key.RefreshLabel();
}

QString DgusPageLink(DwConversionContext& context, int page, const DwSource& source)
{
    const QString name = context.PageName(page);
    if (name == kNoReference)
        context.Report(DwProblem{DwProblem::Kind::PageMissing, source.file, source.line, -1, QString(), page});
    return name;
}

void SetDgusPressedLook(DwConversionContext& context, CPageElement& key, int background, const DwSource& source)
{
    key.iconName = context.BackgroundName(background);
    if (key.iconName == kNoReference)
        context.Report(
            DwProblem{DwProblem::Kind::BackgroundMissing, source.file, source.line, -1, QString(), background});
    else
        key.option = kShowCroppedBackground;
}
