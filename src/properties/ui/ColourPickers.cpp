/*
 * Draws the pickers and turns mouse input on them into colours. CellPicker lays out hexagonal
 * cells that a subclass's MakeCells gives in units of the cell radius, and rebuild scales and
 * centres them in the widget whenever it is resized. A click hit-tests the hexagons and emits the
 * cell's colour word. ColourPlane caches a hue-by-saturation image on each resize, and
 * LuminanceBar paints one column for its held hue and saturation. Each of these two keeps the
 * whole Hsl it was given and emits it with only its own components replaced, so the caller keeps
 * them in step through setHsl.
 */
#include "properties/ui/ColourPickers.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "properties/ui/ColourEditor.h"

namespace {

// Pointy-topped hexagons of radius 1 sit √3 apart along a row and 1.5 apart between rows.
const double kSqrt3 = std::sqrt(3.0);
// Rings of cells around the white one in the middle of the honeycomb.
constexpr int kHexRings = 6;
// Number of grey cells: white first, black last.
constexpr int kGreyCells = 15;

QColor QtColour(std::uint32_t colour)
{
    // Passes 0 as the automatic colour, so a cell or swatch holding the automatic word draws as
    // the word 0.
    return ToQColor(colour, 0);
}

// The six corners of a pointy-topped hexagon.
QPolygonF Hexagon(const QPointF& centre, double radius)
{
    QPolygonF polygon;
    for (int i = 0; i < 6; ++i) {
        // Corners at -30, 30, 90, 150, 210 and 270 degrees. With y growing down, 90 is the bottom
        // point and 270 the top point.
        const double angle = std::numbers::pi / 180 * (60 * i - 30);
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

std::uint32_t WordOfHsl(double hue, double saturation, double luminance)
{
    return ColourWord(HslToRgb(Hsl{hue, saturation, luminance}));
}

} // namespace

// ---- cell pickers ----

CellPicker::CellPicker(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(60, 20);
}

void CellPicker::rebuild()
{
    m_cells = MakeCells(m_extent);
    // The largest radius at which the whole extent fits. For example, the honeycomb extent is
    // about 22.5 × 20, so a 225 × 100 widget gets min(10.0, 5) = 5.
    const double radius = std::min(width() / m_extent.width(), height() / m_extent.height());
    // At least 1, so a tiny widget still gets hexagons of nonzero size.
    m_radius = std::max(radius, 1.0);
    // Splits the leftover space evenly so the cells sit centred.
    m_origin = QPointF((width() - m_extent.width() * m_radius) / 2, (height() - m_extent.height() * m_radius) / 2);
    update();
}

void CellPicker::setSelected(std::uint32_t colour)
{
    m_selected = colour;
    update();
}

QPoint CellPicker::cellCentre(int index) const
{
    return (m_origin + m_cells[size_t(index)].centre * m_radius).toPoint();
}

QPolygonF CellPicker::CellPolygon(int index) const
{
    return Hexagon(m_origin + m_cells[size_t(index)].centre * m_radius, m_radius);
}

int CellPicker::CellAt(const QPointF& point) const
{
    // Linear hit test over every hexagon. The first one containing the point wins, and a point in
    // a gap or outside the cells gives -1.
    for (int i = 0; i < cellCount(); ++i)
        if (CellPolygon(i).containsPoint(point, Qt::OddEvenFill))
            return i;
    return -1;
}

void CellPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int selectedCell = -1;
    for (int i = 0; i < cellCount(); ++i) {
        // The border in the window colour separates neighbouring cells.
        painter.setPen(QPen(palette().color(QPalette::Window), 1));
        painter.setBrush(QtColour(m_cells[size_t(i)].colour));
        painter.drawPolygon(CellPolygon(i));
        // When several cells share the colour, only the first one is outlined.
        if (m_cells[size_t(i)].colour == m_selected && selectedCell < 0)
            selectedCell = i;
    }
    // The outline is drawn after all cells so no neighbour paints over it. A black 2-pixel hexagon
    // with a white one 2 pixels inside shows on both light and dark cells.
    if (selectedCell >= 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolygon(CellPolygon(selectedCell));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPolygon(Hexagon(m_origin + m_cells[size_t(selectedCell)].centre * m_radius, m_radius - 2));
    }
}

void CellPicker::mousePressEvent(QMouseEvent* event)
{
    // Presses with other buttons, and presses that miss every cell, are ignored.
    const int cell = event->button() == Qt::LeftButton ? CellAt(event->position()) : -1;
    if (cell < 0)
        return;
    setSelected(m_cells[size_t(cell)].colour);
    // Emitted even when the picked colour was already selected.
    Q_EMIT picked(m_selected);
}

void CellPicker::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int cell = event->button() == Qt::LeftButton ? CellAt(event->position()) : -1;
    if (cell < 0)
        return;
    setSelected(m_cells[size_t(cell)].colour);
    Q_EMIT picked(m_selected);
    // Emitted after picked, so the receiver already holds the colour when it ends the dialog.
    Q_EMIT doubleClicked();
}

void CellPicker::resizeEvent(QResizeEvent* event)
{
    // Cells are regenerated and rescaled before the base class handles the resize.
    rebuild();
    QWidget::resizeEvent(event);
}

HexagonPicker::HexagonPicker(QWidget* parent) : CellPicker(parent)
{
    // rebuild is called here rather than in CellPicker's constructor. There the virtual MakeCells
    // would still be the pure one.
    rebuild();
}

std::vector<CellPicker::Cell> HexagonPicker::MakeCells(QSizeF& extent) const
{
    // Axial coordinates q, r of every cell within kHexRings of the middle; the ring gives the
    // luminance (white in the middle, full colour outside), the angle the hue.
    std::vector<Cell> cells;
    // Puts the top row's point and the widest row's left edge at 0. x = √3·6.5 is half of the
    // 13-cell middle row, and y = 1.5·6 + 1 lies 9 rows below a centre at y = 1.
    const QPointF middle(kSqrt3 * (kHexRings + 0.5), 1.5 * kHexRings + 1);
    for (int r = -kHexRings; r <= kHexRings; ++r) {
        for (int q = -kHexRings; q <= kHexRings; ++q) {
            // Hex distance from the middle cell. Keeping ring ≤ 6 leaves 1 + 3·6·7 = 127 cells.
            const int ring = std::max({std::abs(q), std::abs(r), std::abs(q + r)});
            if (ring > kHexRings)
                continue;
            // Axial to pixel: x = √3·(q + r/2), y = 1.5·r.
            const QPointF offset(kSqrt3 * (q + r / 2.0), 1.5 * r);
            // y is negated so hue rises anticlockwise on screen, and the angle is scaled to turns.
            // The cell to the right (q=1, r=0) gets 0, and the cell above (q=1, r=-2, offset (0,
            // -3)) gets 0.25.
            double hue = std::atan2(-offset.y(), offset.x()) / (2 * std::numbers::pi);
            if (hue < 0)
                hue += 1;
            // Luminance is 1 in the middle, 0.75 at ring 3 and 0.5 at ring 6.
            const double luminance = 1.0 - 0.5 * ring / kHexRings;
            // The middle cell gets white directly, since atan2(0, 0) gives no meaningful hue.
            cells.push_back(Cell{middle + offset, ring == 0 ? WordOfHsl(0, 0, 1) : WordOfHsl(hue, 1, luminance)});
        }
    }
    // Widest row √3·13 wide; 12 row gaps of 1.5 plus the points above and below give 20.
    extent = QSizeF(kSqrt3 * (2 * kHexRings + 1), 3.0 * kHexRings + 2);
    return cells;
}

GreyScalePicker::GreyScalePicker(QWidget* parent) : CellPicker(parent)
{
    rebuild();
}

std::vector<CellPicker::Cell> GreyScalePicker::MakeCells(QSizeF& extent) const
{
    std::vector<Cell> cells;
    for (int i = 0; i < kGreyCells; ++i) {
        // Integer steps from 255 down to 0: i = 7 gives 255 − 1785/14 = 255 − 127 = 128.
        const int grey = 255 - i * 255 / (kGreyCells - 1);
        // One row of cells touching side to side, centred 1 radius down.
        cells.push_back(Cell{QPointF(kSqrt3 * (i + 0.5), 1), ColourWord(Rgb8{grey, grey, grey})});
    }
    // Height 2 is one hexagon from point to point.
    extent = QSizeF(kSqrt3 * kGreyCells, 2);
    return cells;
}

// ---- colour plane ----

ColourPlane::ColourPlane(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(60, 40);
    setCursor(Qt::CrossCursor);
}

void ColourPlane::setHsl(const Hsl& hsl)
{
    m_hsl = hsl;
    update();
}

QPoint ColourPlane::pointOf(double hue, double saturation) const
{
    // Inverse of pickAt's mapping, rounded to the nearest pixel, with full saturation at the top.
    return QPoint(int(hue * (width() - 1) + 0.5), int((1 - saturation) * (height() - 1) + 0.5));
}

void ColourPlane::resizeEvent(QResizeEvent* event)
{
    // The image is rebuilt on every resize at luminance 0.5, where hues are at full colour, so
    // paintEvent only blits it.
    m_image = QImage(size(), QImage::Format_RGB32);
    for (int y = 0; y < m_image.height(); ++y) {
        // max(1, …) keeps a one-pixel-high widget from dividing by zero.
        const double saturation = 1 - double(y) / std::max(1, m_image.height() - 1);
        for (int x = 0; x < m_image.width(); ++x) {
            const double hue = double(x) / std::max(1, m_image.width() - 1);
            const Rgb8 rgb = HslToRgb(Hsl{hue, saturation, 0.5});
            m_image.setPixel(x, y, qRgb(rgb.red, rgb.green, rgb.blue));
        }
    }
    QWidget::resizeEvent(event);
}

void ColourPlane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
    const QPoint at = pointOf(m_hsl.hue, m_hsl.saturation);
    painter.setPen(QPen(Qt::black, 2));
    // Four arms from 3 to 8 pixels out, leaving the colour under the centre visible.
    painter.drawLine(at.x() - 8, at.y(), at.x() - 3, at.y());
    painter.drawLine(at.x() + 3, at.y(), at.x() + 8, at.y());
    painter.drawLine(at.x(), at.y() - 8, at.x(), at.y() - 3);
    painter.drawLine(at.x(), at.y() + 3, at.x(), at.y() + 8);
}

void ColourPlane::pickAt(const QPoint& point)
{
    // Clamped because a drag can leave the widget.
    const double hue = std::clamp(double(point.x()) / std::max(1, width() - 1), 0.0, 1.0);
    const double saturation = 1 - std::clamp(double(point.y()) / std::max(1, height() - 1), 0.0, 1.0);
    m_hsl.hue = hue;
    m_hsl.saturation = saturation;
    update();
    // Luminance stays as set; only hue and saturation come from the point.
    Q_EMIT picked(m_hsl);
}

void ColourPlane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void ColourPlane::mouseMoveEvent(QMouseEvent* event)
{
    // During a move button() is NoButton, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void ColourPlane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pickAt(event->position().toPoint());
    Q_EMIT doubleClicked();
}

// ---- luminance bar ----

LuminanceBar::LuminanceBar(QWidget* parent) : QWidget(parent)
{
    // The bar plus 8 pixels for the marker.
    setMinimumSize(kBarWidth + 8, 40);
}

void LuminanceBar::setHsl(const Hsl& hsl)
{
    m_hsl = hsl;
    update();
}

int LuminanceBar::yOf(double luminance) const
{
    return int((1 - luminance) * (height() - 1) + 0.5);
}

void LuminanceBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Recomputed on each paint, one line per row, from the held hue and saturation.
    for (int y = 0; y < height(); ++y) {
        const double luminance = 1 - double(y) / std::max(1, height() - 1);
        const Rgb8 rgb = HslToRgb(Hsl{m_hsl.hue, m_hsl.saturation, luminance});
        painter.setPen(QColor(rgb.red, rgb.green, rgb.blue));
        painter.drawLine(0, y, kBarWidth - 1, y);
    }
    // The marker: a small triangle beside the bar pointing at the luminance.
    const int y = yOf(m_hsl.luminance);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    // Tip one pixel right of the bar, base at the right edge and 8 pixels tall.
    painter.drawPolygon(QPolygon({QPoint(kBarWidth + 1, y), QPoint(width() - 1, y - 4), QPoint(width() - 1, y + 4)}));
}

void LuminanceBar::pickAt(int y)
{
    // Top row gives luminance 1 and bottom row 0; points outside the widget are clamped.
    m_hsl.luminance = 1 - std::clamp(double(y) / std::max(1, height() - 1), 0.0, 1.0);
    update();
    Q_EMIT picked(m_hsl);
}

void LuminanceBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position().toPoint().y());
}

void LuminanceBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint().y());
}

// ---- swatch ----

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(40, 40);
}

void ColourSwatch::setColours(std::uint32_t newColour, std::uint32_t current)
{
    m_new = newColour;
    m_current = current;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Shrunk by one pixel so drawRect's outline stays inside the widget.
    const QRect area = rect().adjusted(0, 0, -1, -1);
    // The new colour fills the top half including the middle row, and the current colour fills the
    // rows below it.
    const int middle = area.top() + area.height() / 2;
    painter.fillRect(QRect(area.topLeft(), QPoint(area.right(), middle)), QtColour(m_new));
    painter.fillRect(QRect(QPoint(area.left(), middle + 1), area.bottomRight()), QtColour(m_current));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(area);
}
