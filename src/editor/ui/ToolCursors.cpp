#include "editor/ui/ToolCursors.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "editor/ui/ElementPictures.h"

namespace {

constexpr int kCursorSize = 32;
constexpr int kHotSpot = 7;
constexpr int kPictureSize = 16;

// A cross at the hot spot and the tool's picture below and right of it.
QPixmap DrawToolPixmap(const QIcon& picture)
{
    QPixmap pixmap(kCursorSize, kCursorSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A black cross with a white edge stays visible on any page.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(color, width));
        painter.drawLine(kHotSpot, 0, kHotSpot, 2 * kHotSpot);
        painter.drawLine(0, kHotSpot, 2 * kHotSpot, kHotSpot);
    }
    const int corner = 2 * kHotSpot + 1;
    painter.drawPixmap(corner, corner, picture.pixmap(kPictureSize, kPictureSize));
    return pixmap;
}

} // namespace

QCursor ToolCursor(int kind)
{
    const QIcon picture = ElementIcon(kind);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    static QHash<int, QCursor> cursors;
    auto it = cursors.find(kind);
    if (it == cursors.end())
        it = cursors.insert(kind, QCursor(DrawToolPixmap(picture), kHotSpot, kHotSpot));
    return *it;
}
