#include "editor/ui/ToolCursors.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "editor/ElementKind.h"

namespace {

constexpr int kCursorSize = 32;
constexpr int kHotSpot = 7;

// The short name each tool's cursor shows.
const char* ToolTag(int kind)
{
    using namespace ElementKind;
    switch (kind) {
    case kTouchKey: return "TK";
    case kStringVariable: return "SV";
    case kStaticString: return "ST";
    case kNumberVariable: return "NV";
    case kRealTimeClock: return "RTC";
    case kAnimation: return "AN";
    case kStaticIcon: return "IC";
    case kBitmap: return "BM";
    case kGraph: return "GR";
    case kDrawPad: return "DP";
    case kProgressBar: return "PB";
    case kIndexedIcon: return "IX";
    case kDecimalIcon: return "DI";
    case kVirtualKey: return "VK";
    case kTimer: return "TM";
    case kBitIcon: return "BI";
    case kQrCode: return "QR";
    case kTachometer: return "TA";
    default: return nullptr;
    }
}

QPixmap DrawToolPixmap(const char* tag)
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
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QRect textRect(kHotSpot + 2, kHotSpot + 3, kCursorSize - kHotSpot - 2, kCursorSize - kHotSpot - 3);
    painter.setPen(Qt::white);
    painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, QLatin1String(tag));
    painter.setPen(Qt::black);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, QLatin1String(tag));
    return pixmap;
}

} // namespace

QCursor ToolCursor(int kind)
{
    const char* tag = ToolTag(kind);
    if (!tag)
        return QCursor(Qt::ArrowCursor);
    static QHash<int, QCursor> cursors;
    auto it = cursors.find(kind);
    if (it == cursors.end())
        it = cursors.insert(kind, QCursor(DrawToolPixmap(tag), kHotSpot, kHotSpot));
    return *it;
}
