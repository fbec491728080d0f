/*
 * Builds toolbar icons at run time: each icon is a rounded tile with a short centred mark, drawn
 * at 16, 24 and 32 pixels, in a normal form and a grey disabled form.
 */
#include "app/ui/ToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawTile(const QString& mark, const QColor& colour, int size, bool disabled)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = disabled ? QColor(200, 200, 200) : colour;
    painter.setPen(fill.darker(140));
    painter.setBrush(fill);
    // The 1.5-pixel inset keeps the outline pen inside the pixmap, and the corner radius is a
    // sixth of the size, so the tile has the same shape at each size.
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 6.0, size / 6.0);
    QFont font = painter.font();
    font.setBold(true);
    // Marks longer than two characters get a smaller font so they fit the tile; at size 24 that is
    // 7 pixels instead of 9.
    font.setPixelSize(mark.size() > 2 ? size * 3 / 10 : size * 4 / 10);
    painter.setFont(font);
    painter.setPen(disabled ? QColor(240, 240, 240) : Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, mark);
    return pixmap;
}

} // namespace

QIcon TileIcon(const QString& mark, const QColor& colour)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        icon.addPixmap(DrawTile(mark, colour, size, false), QIcon::Normal);
        icon.addPixmap(DrawTile(mark, colour, size, true), QIcon::Disabled);
    }
    return icon;
}
