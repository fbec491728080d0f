#pragma once
// The pickers of the colour dialog: the honeycomb of colours and the grey-scale strip of its
// Standard page, the colour plane and the luminance bar of its Custom page, and the swatch
// that shows the new colour over the current one. Colours are words 0x00BBGGRR.
#include <QPolygonF>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "properties/ColourMath.h"

// Hexagonal cells of fixed colours; a click picks the cell's colour, a double-click also asks
// to end the dialog. The cell of the selected colour is outlined.
class CellPicker : public QWidget {
    Q_OBJECT
public:
    explicit CellPicker(QWidget* parent = nullptr);

    // Outlines the cell of the colour (none when no cell has it).
    void setSelected(std::uint32_t colour);
    std::uint32_t selected() const { return m_selected; }
    int cellCount() const { return int(m_cells.size()); }
    std::uint32_t cellColour(int index) const { return m_cells[size_t(index)].colour; }
    // The cell's centre in widget pixels.
    QPoint cellCentre(int index) const;

Q_SIGNALS:
    void picked(std::uint32_t colour);
    void doubleClicked();

protected:
    struct Cell {
        QPointF centre; // in cell radii from the picker's origin
        std::uint32_t colour;
    };
    // The cells and the extent they take, in cell radii.
    virtual std::vector<Cell> MakeCells(QSizeF& extent) const = 0;
    void rebuild();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPolygonF CellPolygon(int index) const;
    int CellAt(const QPointF& point) const;

    std::vector<Cell> m_cells;
    QSizeF m_extent;
    double m_radius = 1;
    QPointF m_origin;
    std::uint32_t m_selected = 0xFFFFFFFF;
};

// A honeycomb of colour cells: white in the middle, rings of hues growing more saturated
// outward.
class HexagonPicker : public CellPicker {
    Q_OBJECT
public:
    explicit HexagonPicker(QWidget* parent = nullptr);

protected:
    std::vector<Cell> MakeCells(QSizeF& extent) const override;
};

// A strip of grey cells from white to black.
class GreyScalePicker : public CellPicker {
    Q_OBJECT
public:
    explicit GreyScalePicker(QWidget* parent = nullptr);

protected:
    std::vector<Cell> MakeCells(QSizeF& extent) const override;
};

// Hue across, saturation down (full at the top), drawn at mid luminance; a cross marks the
// colour's hue and saturation. A click or a drag picks; a double-click asks to end the dialog.
class ColourPlane : public QWidget {
    Q_OBJECT
public:
    explicit ColourPlane(QWidget* parent = nullptr);

    void setHsl(const Hsl& hsl);
    Hsl hsl() const { return m_hsl; }
    // The point that shows a hue and saturation.
    QPoint pointOf(double hue, double saturation) const;

Q_SIGNALS:
    // Hue and saturation of the point; the luminance is the one set.
    void picked(const Hsl& hsl);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pickAt(const QPoint& point);

    Hsl m_hsl;
    QImage m_image;
};

// The luminance of the colour's hue and saturation, white at the top, black at the bottom, with
// a marker at the colour's luminance. A click or a drag picks.
class LuminanceBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 14;

    explicit LuminanceBar(QWidget* parent = nullptr);

    void setHsl(const Hsl& hsl);
    Hsl hsl() const { return m_hsl; }
    int yOf(double luminance) const;

Q_SIGNALS:
    // The colour's hue and saturation with the luminance of the point.
    void picked(const Hsl& hsl);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pickAt(int y);

    Hsl m_hsl;
};

// The new colour over the current one.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    void setColours(std::uint32_t newColour, std::uint32_t current);
    std::uint32_t newColour() const { return m_new; }
    std::uint32_t currentColour() const { return m_current; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_new = 0;
    std::uint32_t m_current = 0;
};
