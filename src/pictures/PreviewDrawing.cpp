/*
 * Draws progress-bar and picture previews onto a caller's QImage with QPainter. DrawProgressBar
 * picks a painter by mode. Colour bars paint a gradient and gap stripes onto a scratch surface,
 * then copy only the filled length into the target. Icon bars draw the loaded icon at a position
 * proportional to the value. Tiled bars repeat the icon on a scratch surface and copy the filled
 * part. The fill length and the icon travel share the same value-to-range scaling in 64-bit
 * arithmetic.
 */
#include "pictures/PreviewDrawing.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QColor ColorOf(quint32 color)
{
    // Reads an editor colour word 0x00BBGGRR: red comes from the low byte and blue from the third
    // byte.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

int Channel(quint32 color, int shift)
{
    return int((color >> shift) & 0xFF);
}

bool IsHorizontal(int mode)
{
    // Modes are taken mod 4, so 0, 1, 4, 5, 8 and 9 run horizontally, and 2, 3, 6, 7, 10 and 11
    // run vertically.
    return mode % 4 < 2;
}

// Whether the bar grows from the far edge (right or bottom).
bool FromFarEdge(int mode)
{
    return mode % 2 == 1;
}

// The part of the bar's length [from, to), counted from its start edge, as a rectangle of the
// area.
QRect SpanRect(int mode, const QRect& area, int from, int to)
{
    const int length = IsHorizontal(mode) ? area.width() : area.height();
    // Far-edge modes mirror the span; for example, in an area 100 long, [0, 30) becomes [70, 100).
    const int a = FromFarEdge(mode) ? length - to : from;
    const int b = FromFarEdge(mode) ? length - from : to;
    if (IsHorizontal(mode))
        return QRect(area.left() + a, area.top(), b - a, area.height());
    return QRect(area.left(), area.top() + a, area.width(), b - a);
}

// The filled length of a bar of the length at its value; the whole bar when the range is empty.
qint64 FillLength(const DrawProgressBarRecord& record, int length)
{
    const qint64 range = qint64(record.maximum) - record.minimum;
    // An empty range would divide by zero, so the bar is drawn full.
    if (range == 0)
        return length;
    // For example, minimum 0, maximum 200, value 50 and length 80 give 50 * 80 / 200 = 20. Values
    // outside the range clamp to 0 or to the full length.
    return std::clamp<qint64>((qint64(record.value) - record.minimum) * length / range, 0, length);
}

// The icon's travel at the value; 0 when the range is empty.
qint64 Travel(const DrawProgressBarRecord& record, int room)
{
    const qint64 range = qint64(record.maximum) - record.minimum;
    // Unlike FillLength, the result is not clamped to the room.
    if (range == 0)
        return 0;
    return qint64(room) * (qint64(record.value) - record.minimum) / range;
}

void CopyRect(QImage& target, const QImage& surface, const QRect& rect)
{
    // Clipping to the surface keeps the source rectangle inside the scratch image; an empty
    // overlap draws nothing.
    const QRect clipped = rect.intersected(surface.rect());
    if (clipped.isEmpty())
        return;
    QPainter painter(&target);
    // Source composition copies the surface's pixels as they are instead of blending them over the
    // target.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(clipped.topLeft(), surface, clipped);
}

void DrawColourBar(QImage& target, const DrawProgressBarRecord& record, const QRect& area)
{
    // The scratch surface is sized by the element rectangle, not by the area; a zero or negative
    // size draws nothing.
    const int width = record.elementRect.Width(), height = record.elementRect.Height();
    if (width <= 0 || height <= 0)
        return;
    QImage surface(width, height, QImage::Format_RGB32);
    // The gap colour is the base, so any part the gradient does not reach shows it.
    surface.fill(ColorOf(record.gapColor));
    const int mode = record.mode;
    switch (mode) {
    // Modes 0 and 1 paint columns and swap the end colours to follow the direction; modes 2 and 3
    // paint rows. The gradient spans from the surface origin to the area's far corner, because
    // right() + 1 and bottom() + 1 are exclusive edges.
    case 0: FillGradientColumns(surface, 0, 0, area.right() + 1, area.bottom() + 1, record.color1, record.color2); break;
    case 1: FillGradientColumns(surface, 0, 0, area.right() + 1, area.bottom() + 1, record.color2, record.color1); break;
    case 2: FillGradientRows(surface, area.right() + 1, area.bottom() + 1, record.color1, record.color2); break;
    default: FillGradientRows(surface, area.right() + 1, area.bottom() + 1, record.color2, record.color1); break;
    }

    const int length = IsHorizontal(mode) ? area.width() : area.height();
    if (record.gapWidth > 0) {
        // Each period is stepWidth of bar followed by gapWidth of gap colour. For example, length
        // 50, step 8 and gap 2 give period 10 and count 5, with gaps at [8, 10), [18, 20) and so
        // on up to [48, 50).
        const int period = record.stepWidth + record.gapWidth;
        const int count = period > 0 ? int(float(length) / float(period)) : 0;
        QPainter painter(&surface);
        const QColor gap = ColorOf(record.gapColor);
        for (int k = 0; k < count; ++k)
            painter.fillRect(SpanRect(mode, area, k * period + record.stepWidth, (k + 1) * period), gap);
        // A trailing part longer than the step paints its tail as gap. For example, length 59,
        // step 8 and gap 2 give count 5 and rest 58, so [58, 59) is painted.
        const int rest = count * period + record.stepWidth;
        if (length - rest >= 1)
            painter.fillRect(SpanRect(mode, area, rest, length), gap);
    }

    // The fill is measured along the element's whole width or height. The copy rectangle starts at
    // the bar's start edge, so only the filled part replaces target pixels.
    const int fill = int(FillLength(record, IsHorizontal(mode) ? width : height));
    const QRect whole(0, 0, width, height);
    CopyRect(target, surface, SpanRect(mode, whole, 0, fill));
}

void DrawIconBar(QImage& target, const DrawProgressBarRecord& record, const QImage& icon, const QRect& area)
{
    const int width = record.elementRect.Width(), height = record.elementRect.Height();
    // right and bottom are the exclusive edges of the area.
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    QPoint at;
    switch (record.mode) {
    // The icon moves across width - icon width - 1 pixels. For example, width 100, icon 20,
    // minimum 0, maximum 10 and value 5 give 79 * 5 / 10 = 39.
    case 4: at = {area.left() + int(Travel(record, width - icon.width() - 1)), area.top()}; break;
    case 5:
        // Reversed modes count back from the far edge and are held at the area's near edge by the
        // max.
        at = {std::max(right - icon.width() - int(Travel(record, width - icon.width() - 1)), area.left()), area.top()};
        break;
    case 6: at = {area.left(), area.top() + int(Travel(record, height - icon.height() - 1))}; break;
    default:
        at = {area.left(), std::max(bottom - icon.height() - int(Travel(record, height - icon.height() - 1)), area.top())};
        break;
    }
    // The default composition blends the icon's transparent pixels over the target.
    QPainter(&target).drawImage(at, icon);
}

void DrawTiledBar(QImage& target, const DrawProgressBarRecord& record, const QImage& icon, const QRect& area)
{
    const int width = record.elementRect.Width(), height = record.elementRect.Height();
    if (width <= 0 || height <= 0)
        return;
    // Modes 8 and 9 tile along x; modes 10 and 11 tile along y.
    const bool horizontal = record.mode < 10;
    const int length = horizontal ? width : height;
    // Each tile takes the icon's length plus the gap. A period of zero or less would never
    // advance, so nothing is drawn.
    const int period = (horizontal ? icon.width() : icon.height()) + record.gapWidth;
    if (period <= 0)
        return;
    QImage surface(width, height, QImage::Format_RGB32);
    surface.fill(ColorOf(record.gapColor));
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    {
        QPainter painter(&surface);
        // This is the ceiling of length / period; for example, length 50 and period 12 give 61 /
        // 12 = 5 tiles, the last one partly off the surface.
        const int count = (length - 1 + period) / period;
        for (int k = 0; k < count; ++k) {
            switch (record.mode) {
            case 8: painter.drawImage(area.left() + k * period, area.top(), icon); break;
            case 9: painter.drawImage(right - icon.width() - k * period, area.top(), icon); break;
            case 10: painter.drawImage(area.left(), area.top() + k * period, icon); break;
            default: painter.drawImage(area.left(), bottom - icon.height() - k * period, icon); break;
            }
        }
    }
    // Only the filled part is copied, and the copy is one icon thick across the bar rather than
    // the whole surface.
    const int fill = int(FillLength(record, length));
    switch (record.mode) {
    case 8: CopyRect(target, surface, QRect(area.left(), area.top(), fill, icon.height())); break;
    case 9: CopyRect(target, surface, QRect(right - fill, area.top(), fill, icon.height())); break;
    case 10: CopyRect(target, surface, QRect(area.left(), area.top(), icon.width(), fill)); break;
    default: CopyRect(target, surface, QRect(area.left(), bottom - fill, icon.width(), fill)); break;
    }
}

} // namespace

quint32 BlendStep(quint32 a, quint32 b, int i, int n)
{
    // An n of zero or less returns a unchanged, which avoids dividing by zero.
    if (n <= 0)
        return a;
    quint32 result = 0;
    for (int shift : {0, 8, 16}) {
        const int ca = Channel(a, shift), cb = Channel(b, shift);
        // Integer division truncates toward zero, including for a falling channel; for example,
        // 200 to 100 at step 1 of 3 gives 200 + (-100) / 3 = 167.
        result |= quint32((ca + (cb - ca) * i / n) & 0xFF) << shift;
    }
    return result;
}

void FillGradientColumns(QImage& target, int left, int top, int right, int bottom, quint32 a, quint32 b)
{
    const int n = right - left;
    if (n <= 0 || bottom <= top)
        return;
    QPainter painter(&target);
    // Each one-pixel column gets its own step, so the last column is step n - 1 and stops short of
    // b.
    for (int i = 0; i < n; ++i)
        painter.fillRect(QRect(left + i, top, 1, bottom - top), ColorOf(BlendStep(a, b, i, n)));
}

void FillGradientRows(QImage& target, int width, int height, quint32 a, quint32 b)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter painter(&target);
    for (int i = 0; i < height; ++i)
        painter.fillRect(QRect(0, i, width, 1), ColorOf(BlendStep(a, b, i, height)));
}

int DrawProgressBar(QImage* target, const DrawProgressBarRecord& record, int left, int top, int right, int bottom)
{
    if (!target || target->isNull())
        return 0;
    // QRect's right and bottom are inclusive, hence the - 1 to keep the area as [left, right) x
    // [top, bottom).
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (record.mode >= 0 && record.mode <= 3) {
        DrawColourBar(*target, record, area);
        return 1;
    }
    QImage icon;
    // An icon path that is empty, is not a file or fails to load leaves the icon null, and the
    // result is still 1.
    if (!record.iconPath.isEmpty() && QFileInfo(record.iconPath).isFile())
        icon.load(record.iconPath);
    if (icon.isNull())
        return 1;
    // Modes below 0 or above 11 reach neither branch and draw nothing.
    if (record.mode >= 4 && record.mode <= 7)
        DrawIconBar(*target, record, icon, area);
    else if (record.mode >= 8 && record.mode <= 11)
        DrawTiledBar(*target, record, icon, area);
    return 1;
}

int DrawImageFile(QImage* target, const QString& path, int x)
{
    // Unlike DrawProgressBar, a missing or unreadable picture returns 0.
    if (!target || path.isEmpty() || !QFileInfo(path).isFile())
        return 0;
    QImage picture(path);
    if (picture.isNull())
        return 0;
    QPainter painter(target);
    // Source composition replaces the target's pixels, alpha included, instead of blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, 0, picture);
    return 1;
}
