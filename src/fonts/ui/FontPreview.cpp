/*
 * A fixed-size widget, at least 1 by 1 pixel, that paints its cell image at the top left over
 * black.
 */
#include "fonts/ui/FontPreview.h"

#include <QPainter>

CFontPreview::CFontPreview(int cellWidth, int cellHeight, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(std::max(1, cellWidth), std::max(1, cellHeight));
    SetCell({});
}

void CFontPreview::SetCell(const QImage& cell)
{
    if (cell.isNull()) {
        // A null image becomes a black picture of the widget's size.
        m_cell = QImage(width(), height(), QImage::Format_RGB32);
        m_cell.fill(Qt::black);
    } else {
        m_cell = cell;
    }
    update();
}

void CFontPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_cell);
}
